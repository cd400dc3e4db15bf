/*
 * Keeps the point reported last; returning its fraction clips the ray there, so later reports can
 * only be nearer.
 */
#include "HovercarRayCastClosestCallback.h"

HovercarRayCastClosestCallback::HovercarRayCastClosestCallback()
	: m_hit(false), m_hitPoint(0.0f, 0.0f)
{
}

float HovercarRayCastClosestCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
													float fraction)
{
	B2_NOT_USED(fixture);
	B2_NOT_USED(normal);
	m_hit = true;
	m_hitPoint = point;
	return fraction;
}
