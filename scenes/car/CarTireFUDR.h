// Marks the fixture of a car tire; the tire itself is the user data of the fixture's body.
#ifndef CAR_TIRE_FUDR_H
#define CAR_TIRE_FUDR_H

#include "scenes/car/FixtureUserDataR.h"

class CarTireFUDR : public FixtureUserDataR
{
public:
	CarTireFUDR();
};

#endif
