/*
 * Decides from velocities and contact points whether a touch passes through a platform, and keeps
 * the passing ones in a set. Judge or LetPass adds a contact when its touch begins, KeepPassing
 * looks it up before each solve, and Forget takes it out at the end.
 */
#include "scenes/oneway/OneWayPlatformRule.h"

b2PolygonShape OneWayPlatformRule::PlatformShape(int scale)
{
	const b2Vec2 vertices[] = {b2Vec2(0.0f, -0.75f), b2Vec2(2.5f, -0.5f), b2Vec2(2.5f, 0.5f), b2Vec2(-2.5f, 0.5f),
							   b2Vec2(-2.5f, -0.5f)};
	const float factor = 1.0f / scale;
	b2Vec2 scaled[5];
	for (int i = 0; i < 5; ++i)
	{
		scaled[i] = factor * vertices[i];
	}
	b2PolygonShape shape;
	shape.Set(scaled, 5);
	return shape;
}

float OneWayPlatformRule::HeightThreshold(int scale, float tolerance)
{
	// The tolerance is not scaled: 0.05 leaves 0.45 at scale 1 but only 0.05 at scale 5.
	return 0.5f / scale - tolerance;
}

bool OneWayPlatformRule::IsPassable(const b2Body* platform, const b2Body* other, const b2Vec2* points,
									int32 pointCount, float heightThreshold)
{
	const b2Rot& q = platform->GetTransform().q;
	const b2Vec2 origin = platform->GetPosition();
	for (int32 i = 0; i < pointCount; ++i)
	{
		const b2Vec2& p = points[i];
		// Velocities are taken at the contact point, so the spin of either body counts too.
		b2Vec2 r = other->GetLinearVelocityFromWorldPoint(p) - platform->GetLinearVelocityFromWorldPoint(p);

		// The relative velocity along the platform's up axis.
		float u = -q.s * r.x + q.c * r.y;
		if (u < -1.0f)
		{
			// Falling onto the platform.
			return false;
		}

		// Points separating at 1 or more skip the height test and never hold the touch.
		if (u < 1.0f)
		{
			// A slow touch holds near the upper face.
			float h = -q.s * (p.x - origin.x) + q.c * (p.y - origin.y);
			if (h > heightThreshold)
			{
				return false;
			}
		}
	}
	return true;
}

bool OneWayPlatformRule::Judge(b2Contact* contact, const b2Fixture* platform, const b2Fixture* other,
							   float heightThreshold)
{
	b2WorldManifold worldManifold;
	contact->GetWorldManifold(&worldManifold);
	// Only the first pointCount world points are filled in, so the loop must not read further.
	int32 pointCount = contact->GetManifold()->pointCount;

	if (IsPassable(platform->GetBody(), other->GetBody(), worldManifold.points, pointCount, heightThreshold) ==
		false)
	{
		return false;
	}

	LetPass(contact);
	return true;
}

void OneWayPlatformRule::LetPass(b2Contact* contact)
{
	contact->SetEnabled(false);
	m_passing.insert(contact);
}

void OneWayPlatformRule::KeepPassing(b2Contact* contact, ForceLog& forces) const
{
	if (m_passing.count(contact) != 0)
	{
		forces.DisableContact(contact);
	}
}

bool OneWayPlatformRule::Forget(b2Contact* contact)
{
	// A touch that ends leaves its contact solid.
	contact->SetEnabled(true);
	// Box2D can reuse a freed contact's address, so an entry left behind could let an unrelated
	// touch pass.
	return m_passing.erase(contact) != 0;
}
