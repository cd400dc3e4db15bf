/*
 * Stores the kind that callers check before casting to a derived class.
 */
#include "scenes/car/FixtureUserDataR.h"

FixtureUserDataR::FixtureUserDataR(int kind)
	: m_kind(kind)
{
}

FixtureUserDataR::~FixtureUserDataR()
{
}
