#include "scenes/common/ClosestHitCallback.h"

ClosestHitCallback::ClosestHitCallback(const b2Body* ignoreBody)
	: m_ignoreBody(ignoreBody), m_hit(false), m_hitBody(nullptr), m_hitPoint(0.0f, 0.0f)
{
}

float ClosestHitCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
										float fraction)
{
	B2_NOT_USED(normal);
	if (m_ignoreBody != nullptr && fixture->GetBody() == m_ignoreBody)
	{
		// -1 skips this fixture and keeps the ray at its full length.
		return -1.0f;
	}
	m_hit = true;
	m_hitBody = fixture->GetBody();
	m_hitPoint = point;
	return fraction;
}
