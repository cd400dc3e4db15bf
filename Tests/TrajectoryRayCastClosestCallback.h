// Finds the closest fixture along a ray, passing over every fixture of one body (the
// projectile whose own path is being traced).
#ifndef TRAJECTORY_RAY_CAST_CLOSEST_CALLBACK_H
#define TRAJECTORY_RAY_CAST_CLOSEST_CALLBACK_H

#include <box2d/box2d.h>

class TrajectoryRayCastClosestCallback : public b2RayCastCallback
{
public:
	explicit TrajectoryRayCastClosestCallback(b2Body* ignoreBody);

	float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
						float fraction) override;

	b2Body* m_ignoreBody;
	bool m_hit;
	b2Vec2 m_hitPoint;
};

#endif
