/*
 * Keeps both factors as given; tires read them when recomputing their surface.
 */
#include "scenes/car/GroundAreaFUDR.h"

GroundAreaFUDR::GroundAreaFUDR(float tractionFactor, float dragFactor)
	: FixtureUserDataR(KIND_GROUND_AREA), m_tractionFactor(tractionFactor), m_dragFactor(dragFactor)
{
}
