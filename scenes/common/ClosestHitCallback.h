// Finds the closest fixture along a ray: every report shortens the ray to the reported
// fraction, so only closer fixtures are reported after it and the last one kept is the
// nearest. The fixtures of one body (none when it is null) are passed over.
#ifndef CLOSEST_HIT_CALLBACK_H
#define CLOSEST_HIT_CALLBACK_H

#include <box2d/box2d.h>

class ClosestHitCallback : public b2RayCastCallback
{
public:
	explicit ClosestHitCallback(const b2Body* ignoreBody = nullptr);

	float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

	const b2Body* m_ignoreBody;
	bool m_hit;
	// Null and (0, 0) until something is hit.
	b2Body* m_hitBody;
	b2Vec2 m_hitPoint;
};

#endif
