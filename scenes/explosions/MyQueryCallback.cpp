#include "scenes/explosions/MyQueryCallback.h"

bool MyQueryCallback::ReportFixture(b2Fixture* fixture)
{
	m_bodies.push_back(fixture->GetBody());
	// Keep going: every overlapping fixture is wanted.
	return true;
}
