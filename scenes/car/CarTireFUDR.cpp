/*
 * Tags a fixture as a car tire and holds nothing else.
 */
#include "scenes/car/CarTireFUDR.h"

CarTireFUDR::CarTireFUDR()
	: FixtureUserDataR(KIND_CAR_TIRE)
{
}
