/*
 * Passes goodbyes on, then frees the fixture's own data object.
 */
#include "scenes/car/MyDestructionListenerR.h"

#include "base/Box2DAdaptation.h"
#include "scenes/car/FixtureUserDataR.h"

void MyDestructionListenerR::SayGoodbye(b2Joint* joint)
{
	if (m_next != nullptr)
	{
		m_next->SayGoodbye(joint);
	}
}

void MyDestructionListenerR::SayGoodbye(b2Fixture* fixture)
{
	// Forwarded first, so the next listener still finds the data object alive.
	if (m_next != nullptr)
	{
		m_next->SayGoodbye(fixture);
	}
	FixtureUserDataR* data = FixtureObject<FixtureUserDataR>(fixture);
	if (data != nullptr)
	{
		delete data;
		SetFixtureObject<FixtureUserDataR>(fixture, nullptr);
	}
}
