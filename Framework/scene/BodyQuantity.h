// The quantities of one body that can be plotted, whatever the scene: its speed, position,
// angle, angular speed and kinetic energy.
#ifndef BODY_QUANTITY_H
#define BODY_QUANTITY_H

#include <box2d/box2d.h>

#include <string>

struct BodyQuantity
{
	const char* name;
	float (*read)(const b2Body* body);
};

extern const BodyQuantity bodyQuantities[];
extern const int bodyQuantityCount;

// The quantity of that name, or null.
const BodyQuantity* BodyQuantityNamed(const std::string& name);

#endif
