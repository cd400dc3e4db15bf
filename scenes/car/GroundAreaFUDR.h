// A patch of ground that changes the grip and the rolling drag of the tires touching it
// (water: same traction, thirty times the drag).
#ifndef GROUND_AREA_FUDR_H
#define GROUND_AREA_FUDR_H

#include "scenes/car/FixtureUserDataR.h"

class GroundAreaFUDR : public FixtureUserDataR
{
public:
	GroundAreaFUDR(float tractionFactor, float dragFactor);

	float m_tractionFactor;
	float m_dragFactor;
};

#endif
