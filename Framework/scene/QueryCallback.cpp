/*
 * Tests each fixture Box2D's query reports against the exact point; returning false ends the query
 * at the first match.
 */
#include "scene/QueryCallback.h"

bool QueryCallback::ReportFixture(b2Fixture* fixture)
{
	if (fixture->GetBody()->GetType() == b2_dynamicBody && fixture->TestPoint(m_probe))
	{
		m_found = fixture;
		return false;
	}
	return true;
}
