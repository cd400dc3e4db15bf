#include "TrajectoryRayCastClosestCallback.h"

TrajectoryRayCastClosestCallback::TrajectoryRayCastClosestCallback(b2Body* ignoreBody)
	: m_ignoreBody(ignoreBody), m_hit(false), m_hitPoint(0.0f, 0.0f)
{
}

float TrajectoryRayCastClosestCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point,
													  const b2Vec2& normal, float fraction)
{
	B2_NOT_USED(normal);
	if (fixture->GetBody() == m_ignoreBody)
	{
		// -1 skips this fixture and keeps the ray at its full length.
		return -1.0f;
	}
	m_hit = true;
	m_hitPoint = point;
	// Clipping the ray to this hit leaves only closer fixtures to report.
	return fraction;
}
