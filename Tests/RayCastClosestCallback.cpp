#include "RayCastClosestCallback.h"

float RayCastClosestCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
											float fraction)
{
	B2_NOT_USED(normal);
	m_body = fixture->GetBody();
	m_point = point;
	// Clipping the ray here leaves only closer fixtures to report, so the last one kept is
	// the closest.
	return fraction;
}
