/*
 * Finds the body at a point, within a tolerance. BodyAt queries the world with a box around the
 * point and passes the picker as the callback. ReportFixture then keeps the best fixture so far,
 * by rank first and distance second.
 */
#include "scene/BodyPicker.h"

#include <box2d/b2_distance.h>

namespace
{
// Lower goes first.
int Rank(const b2Fixture* fixture)
{
	// Dynamic, kinematic and static give 0, 1 and 2, and for sensors 3, 4 and 5, so a solid
	// fixture beats a sensor whatever their bodies.
	int rank = fixture->IsSensor() ? 3 : 0;
	switch (fixture->GetBody()->GetType())
	{
	case b2_dynamicBody:
		return rank;
	case b2_kinematicBody:
		return rank + 1;
	case b2_staticBody:
		break;
	}
	return rank + 2;
}
}

b2Body* BodyPicker::BodyAt(b2World* world, const b2Vec2& point, float tolerance)
{
	BodyPicker picker(point, tolerance);
	b2AABB box;
	const b2Vec2 reach(tolerance, tolerance);
	box.lowerBound = point - reach;
	box.upperBound = point + reach;
	world->QueryAABB(&picker, box);
	return picker.m_best != nullptr ? picker.m_best->GetBody() : nullptr;
}

float BodyPicker::DistanceTo(b2Fixture* fixture) const
{
	if (fixture->TestPoint(m_point))
	{
		return 0.0f;
	}
	const b2Shape* shape = fixture->GetShape();
	const b2Transform& transform = fixture->GetBody()->GetTransform();
	b2DistanceInput input;
	// The point is in world coordinates already, hence the identity transform for B.
	input.proxyB.Set(&m_point, 1, 0.0f);
	input.transformA = transform;
	input.transformB.SetIdentity();
	input.useRadii = true;
	float nearest = b2_maxFloat;
	for (int32 child = 0; child < shape->GetChildCount(); ++child)
	{
		input.proxyA.Set(shape, child);
		b2SimplexCache cache;
		cache.count = 0;
		b2DistanceOutput output;
		b2Distance(&output, &cache, &input);
		nearest = b2Min(nearest, output.distance);
	}
	return nearest;
}

bool BodyPicker::ReportFixture(b2Fixture* fixture)
{
	const float distance = DistanceTo(fixture);
	if (distance > m_tolerance)
	{
		// True keeps the query going, since a better fixture may still come.
		return true;
	}
	const int rank = Rank(fixture);
	if (m_best == nullptr || rank < m_bestRank || (rank == m_bestRank && distance < m_bestDistance))
	{
		m_best = fixture;
		m_bestRank = rank;
		m_bestDistance = distance;
	}
	return true;
}
