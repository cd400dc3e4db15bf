// The quantities of one body that can be plotted, whatever the scene: its speed, position,
// angle, angular speed and kinetic energy.
#ifndef BODY_QUANTITY_H
#define BODY_QUANTITY_H

#include <box2d/box2d.h>

struct BodyQuantity
{
	const char* name;
	float (*read)(const b2Body* body);
};

extern const BodyQuantity bodyQuantities[];
extern const int bodyQuantityCount;

#endif
