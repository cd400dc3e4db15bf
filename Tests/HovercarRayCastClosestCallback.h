// Finds the closest point a ray hits: every report shortens the ray to the reported
// fraction, so the last point kept is the nearest. Nothing is skipped.
#ifndef HOVERCAR_RAY_CAST_CLOSEST_CALLBACK_H
#define HOVERCAR_RAY_CAST_CLOSEST_CALLBACK_H

#include <box2d/box2d.h>

class HovercarRayCastClosestCallback : public b2RayCastCallback
{
public:
	HovercarRayCastClosestCallback();

	float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

	bool m_hit;
	b2Vec2 m_hitPoint;
};

#endif
