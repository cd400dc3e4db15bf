// The body a click at a point means. A fixture counts when it holds the point or passes
// within the tolerance of it: edges and chains hold no points, and a thin shape is hard to hit
// exactly. Static bodies count as much as moving ones, so the ground can be inspected too.
// Among the fixtures in reach a collider goes before a sensor (the car race's water covers
// whole regions), then a dynamic body before a kinematic and a static one, then the nearest.
#ifndef BODY_PICKER_H
#define BODY_PICKER_H

#include <box2d/box2d.h>

class BodyPicker : public b2QueryCallback
{
public:
	// Null when nothing is in reach.
	static b2Body* BodyAt(b2World* world, const b2Vec2& point, float tolerance);

	bool ReportFixture(b2Fixture* fixture) override;

private:
	BodyPicker(const b2Vec2& point, float tolerance) : m_point(point), m_tolerance(tolerance) {}

	// How far the fixture's shape lies from the point; 0 inside it.
	float DistanceTo(b2Fixture* fixture) const;

	b2Vec2 m_point;
	float m_tolerance;
	b2Fixture* m_best = nullptr;
	int m_bestRank = 0;
	float m_bestDistance = 0.0f;
};

#endif
