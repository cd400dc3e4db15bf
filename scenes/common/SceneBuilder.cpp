/*
 * Turns table rows into Box2D bodies, fixtures and joints. CreateBodies fills an array in row
 * order and CreateJoints looks bodies up in it by index, so the two tables must agree and the
 * bodies come first. Definitions and shapes can be locals because Box2D copies what it needs when
 * it creates an object.
 */
#include "scenes/common/SceneBuilder.h"

#include "base/Box2DAdaptation.h"
#include "base/WorldIndex.h"

#include <algorithm>

namespace
{
const float kLauncherRadius = 2.0f;
const float kLauncherTorque = 250.0f;
}

b2Fixture* AddFixture(b2Body* body, const FixtureRow& row)
{
	b2PolygonShape polygon;
	b2CircleShape circle;
	b2FixtureDef fd;
	switch (row.shape)
	{
	case e_box:
		polygon.SetAsBox(row.hx, row.hy);
		fd.shape = &polygon;
		break;
	case e_polygon:
		// Set builds the convex hull of the points, so their order does not matter and a dent
		// would be filled in.
		polygon.Set(row.vertices, row.count);
		fd.shape = &polygon;
		break;
	case e_circle:
		circle.m_radius = row.hx;
		fd.shape = &circle;
		break;
	}
	fd.density = row.density;
	fd.friction = row.friction;
	fd.restitution = row.restitution;
	fd.isSensor = row.sensor;
	fd.filter.categoryBits = row.category;
	fd.filter.maskBits = row.mask;
	fd.filter.groupIndex = row.group;
	return body->CreateFixture(&fd);
}

b2Body* CreateBody(b2World* world, const BodyRow& row)
{
	b2BodyDef bd;
	bd.type = row.type;
	bd.position = row.position;
	bd.angle = row.angle;
	bd.linearDamping = row.linearDamping;
	bd.angularDamping = row.angularDamping;
	b2Body* body = world->CreateBody(&bd);
	for (int32 i = 0; i < row.fixtureCount; ++i)
	{
		AddFixture(body, row.fixtures[i]);
	}
	return body;
}

void CreateBodies(b2World* world, const BodyRow* rows, int32 count, b2Body** bodies)
{
	for (int32 i = 0; i < count; ++i)
	{
		bodies[i] = CreateBody(world, rows[i]);
	}
}

void CreateJoints(b2World* world, const JointRow* rows, int32 count, b2Body* const* bodies)
{
	for (int32 i = 0; i < count; ++i)
	{
		const JointRow& row = rows[i];
		if (row.type == e_distanceJoint)
		{
			b2DistanceJointDef jd;
			jd.bodyA = bodies[row.bodyA];
			jd.bodyB = bodies[row.bodyB];
			jd.localAnchorA = row.localAnchorA;
			jd.localAnchorB = row.localAnchorB;
			jd.length = row.length;
			// The spring is worked out from the masses of jd's bodies, so both must be set by now.
			SetDistanceSpring(jd, row.frequencyHz, row.dampingRatio);
			world->CreateJoint(&jd);
		}
		else
		{
			// Every type but a distance joint ends up here. The reference angle stays 0, so the
			// limits, in radians, bound bodyB's angle minus bodyA's.
			b2RevoluteJointDef jd;
			jd.bodyA = bodies[row.bodyA];
			jd.bodyB = bodies[row.bodyB];
			jd.localAnchorA = row.localAnchorA;
			jd.localAnchorB = row.localAnchorB;
			jd.enableLimit = row.enableLimit;
			jd.lowerAngle = row.lowerAngle;
			jd.upperAngle = row.upperAngle;
			world->CreateJoint(&jd);
		}
	}
}

void AddBoxes(b2Body* body, const BoxRow* rows, int32 count, float density, float friction)
{
	for (int32 i = 0; i < count; ++i)
	{
		b2PolygonShape box;
		box.SetAsBox(rows[i].hx, rows[i].hy, rows[i].center, 0.0f);
		b2FixtureDef fd;
		fd.shape = &box;
		fd.density = density;
		fd.friction = friction;
		body->CreateFixture(&fd);
	}
}

void AddRoom(b2Body* body, const RoomRow& room, float density, float friction, b2Fixture** pieces)
{
	const float halfHeight = 0.5f * room.height;
	// With halfWidth 20, height 40 and floorY 0, the walls are centred at y = 20 and the space
	// inside runs from x = -19 to 19 and y = 1 to 39.
	const BoxRow boxes[] = {
		{room.halfWidth, 1.0f, b2Vec2(0.0f, room.floorY)},
		{room.halfWidth, 1.0f, b2Vec2(0.0f, room.height)},
		{1.0f, halfHeight, b2Vec2(-room.halfWidth, halfHeight)},
		{1.0f, halfHeight, b2Vec2(room.halfWidth, halfHeight)},
	};
	AddBoxes(body, boxes, 4, density, friction);
	if (pieces != nullptr)
	{
		// The room's are the body's last four.
		const std::vector<b2Fixture*> fixtures = FixturesInOrder(body);
		// Counting from the end leaves out fixtures the body had before; pieces needs room for
		// four pointers.
		std::copy(fixtures.end() - 4, fixtures.end(), pieces);
	}
}

b2Body* CreateLauncher(b2World* world, b2Body* ground, const b2Vec2& position, float friction)
{
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position = position;
	b2Body* launcher = world->CreateBody(&bd);
	b2CircleShape wheel;
	wheel.m_radius = kLauncherRadius;
	b2FixtureDef fd;
	fd.shape = &wheel;
	fd.density = 1.0f;
	fd.friction = friction;
	launcher->CreateFixture(&fd);

	b2RevoluteJointDef jd;
	jd.bodyA = ground;
	jd.bodyB = launcher;
	jd.localAnchorA = ground->GetLocalPoint(position);
	jd.localAnchorB.SetZero();
	jd.enableMotor = true;
	jd.motorSpeed = 0.0f;
	jd.maxMotorTorque = kLauncherTorque;
	world->CreateJoint(&jd);
	return launcher;
}

void Launch(b2Body* projectile, const b2Vec2& position, float angle, const b2Vec2& velocity)
{
	// Neither SetTransform nor a zero velocity wakes a sleeping body. SetTransform also needs an
	// unlocked world, so call this between steps, not from a contact callback.
	projectile->SetAwake(true);
	projectile->SetGravityScale(1.0f);
	projectile->SetAngularVelocity(0.0f);
	projectile->SetTransform(position, angle);
	projectile->SetLinearVelocity(velocity);
}

void Launch(b2Body* projectile, const b2Body* launcher, const b2Vec2& offset, float speed)
{
	// With the launcher at 90 degrees, a speed of 10 gives the velocity (0, 10); the launcher's
	// own motion is not added.
	Launch(projectile, launcher->GetWorldPoint(offset), launcher->GetAngle(),
		   launcher->GetWorldVector(b2Vec2(speed, 0.0f)));
}
