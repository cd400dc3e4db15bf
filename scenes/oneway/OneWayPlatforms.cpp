/*
 * Builds a platform body with its single tagged fixture from a table row, and offers the path rate
 * and the contact tolerance as tunable values.
 */
#include "scenes/oneway/OneWayPlatforms.h"

#include "base/Box2DAdaptation.h"
#include "scenes/oneway/OneWayPlatformRule.h"

b2Body* CreatePlatform(b2World* world, const PlatformRow& row, float friction)
{
	b2BodyDef bd;
	bd.type = row.type;
	bd.position = row.position;
	bd.angle = row.angle;
	b2Body* body = world->CreateBody(&bd);

	// The tag is also the divisor of the size, so it must not be zero: tag 4 gives a slab 1.25
	// wide and 0.25 thick.
	const b2PolygonShape shape = OneWayPlatformRule::PlatformShape(row.tag);
	b2FixtureDef fd;
	fd.shape = &shape;
	fd.friction = friction;
	fd.density = row.density;
	SetFixtureTag(fd, row.tag);
	body->CreateFixture(&fd);
	return body;
}

SceneTunables PlatformTunables(PathClock& clock, float* tolerance)
{
	return {
		SceneTunable::Float("Mover speed", clock.RateField(), PathClock::defaultRate, 0.0f, 0.1f,
							"Radians per step along the moving platforms' paths (a turn in 2 pi / speed steps)"),
		SceneTunable::Float("Tolerance", tolerance, OneWayPlatformRule::defaultTolerance, 0.0f, 0.5f,
							"How far below a platform's upper face a slow touch still holds"),
	};
}
