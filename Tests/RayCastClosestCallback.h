// Finds the closest fixture along a ray: the body it belongs to and the point where the ray
// meets it. The body stays null when the ray hits nothing.
#ifndef RAY_CAST_CLOSEST_CALLBACK_H
#define RAY_CAST_CLOSEST_CALLBACK_H

#include <box2d/box2d.h>

class RayCastClosestCallback : public b2RayCastCallback
{
public:
	float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
						float fraction) override;

	b2Body* m_body = nullptr;
	b2Vec2 m_point = b2Vec2(0.0f, 0.0f);
};

#endif
