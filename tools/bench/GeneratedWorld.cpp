// A generated world for the document figures: a document's reader, writer and direct build
// all work on it, and it is the same world every time.

#include "bench/GeneratedWorld.h"

#include "base/Box2DAdaptation.h"
#include "document/AtomicFile.h"
#include "document/Tavrel.h"

#include <cmath>
#include <vector>

namespace
{
// AddBody lays out the grid with this length and Build uses it to find the row ends, so both must
// share it. Body 99 ends the first row at x = 147, and body 100 starts the next at x = -150, y =
// 3.
const int kRowLength = 100;
}

// The caller owns the returned world and must delete it. The body count includes the ground, so a
// count of 100 gives the ground and 99 grid bodies, and a count of 0 or 1 the ground alone.
b2World* GeneratedWorld::Build(NameStore* names)
{
	// The maps are keyed by pointers into the world built before, which may be gone by now.
	m_bodyNames.clear();
	m_fixtureNames.clear();
	m_jointNames.clear();

	b2World* world = new b2World(b2Vec2(0.0f, -10.0f));
	// Switches a reader would warn about are off, so reading prints nothing.
	world->SetWarmStarting(false);
	world->SetContinuousPhysics(false);
	world->SetSubStepping(false);

	std::vector<b2Body*> bodies;
	bodies.reserve(m_bodyCount);
	b2Body* ground = AddGround(world, names);
	// The ground takes slot 0, so that bodies[i] is the body AddBody made from number i.
	bodies.push_back(ground);
	for (int i = 1; i < m_bodyCount; ++i)
	{
		bodies.push_back(AddBody(world, i, names));
	}

	std::vector<b2Joint*> revolutes;
	int jointNumber = 0;
	// Pairs are (1, 2), (3, 4) and so on, so no grid body is in two of them.
	for (int i = 1; i + 1 < m_bodyCount; i += 2)
	{
		// Neighbours in a row only: a joint from a row's end to the next row's start would
		// span the whole grid and tear the world apart in its first steps.
		if (i % kRowLength == kRowLength - 1)
		{
			// Pair (99, 100) is left out here without using up a joint number, so the cycle of
			// joint types goes on unbroken.
			continue;
		}
		b2Joint* joint = AddJoint(world, bodies[i], bodies[i + 1], ground, jointNumber++);
		if (joint == nullptr)
		{
			continue;
		}
		if (joint->GetType() == e_revoluteJoint && joint->GetBodyB()->GetType() == b2_dynamicBody)
		{
			revolutes.push_back(joint);
		}
		if (jointNumber % 10 == 0)
		{
			Name(names, joint, "joint" + std::to_string(jointNumber));
		}
	}
	// A few gears couple neighbouring revolute joints; a gear turns dynamic bodies only.
	for (size_t k = 0; k + 1 < revolutes.size() && k < 40; k += 2)
	{
		// Stepping by two keeps a joint from being shared by two gears, and the bound of 40 allows
		// 20 gears at most. Testing k + 1 rather than size() - 1 keeps an empty list from wrapping
		// round.
		b2GearJointDef gd;
		gd.joint1 = revolutes[k];
		gd.joint2 = revolutes[k + 1];
		// Body B is the right one for both kinds of revolute joint: the second neighbour of a
		// pair, or the body hinged to the ground.
		gd.bodyA = revolutes[k]->GetBodyB();
		gd.bodyB = revolutes[k + 1]->GetBodyB();
		gd.ratio = 2.0f;
		world->CreateJoint(&gd);
	}
	return world;
}

void GeneratedWorld::Name(NameStore* names, b2Body* body, const std::string& name)
{
	if (names != nullptr)
	{
		names->nameBody(body, name);
	}
	else
	{
		m_bodyNames[body] = name;
	}
}

void GeneratedWorld::Name(NameStore* names, b2Fixture* fixture, const std::string& name)
{
	if (names != nullptr)
	{
		names->nameFixture(fixture, name);
	}
	else
	{
		m_fixtureNames[fixture] = name;
	}
}

void GeneratedWorld::Name(NameStore* names, b2Joint* joint, const std::string& name)
{
	if (names != nullptr)
	{
		names->nameJoint(joint, name);
	}
	else
	{
		m_jointNames[joint] = name;
	}
}

b2Body* GeneratedWorld::AddGround(b2World* world, NameStore* names)
{
	b2BodyDef bd;
	b2Body* ground = world->CreateBody(&bd);
	Name(names, ground, "ground");

	b2EdgeShape edge;
	edge.SetTwoSided(b2Vec2(-200.0f, -5.0f), b2Vec2(200.0f, -5.0f));
	ground->CreateFixture(&edge, 0.0f);
	// The outer two points are ghost vertices: they smooth contacts at the ends and are not solid
	// themselves.
	edge.SetOneSided(b2Vec2(-210.0f, -6.0f), b2Vec2(-200.0f, -6.0f), b2Vec2(200.0f, -6.0f),
					 b2Vec2(210.0f, -6.0f));
	ground->CreateFixture(&edge, 0.0f);

	std::vector<b2Vec2> points;
	for (int i = 0; i < 60; ++i)
	{
		// The points run from right to left because a chain collides on the right of its
		// direction, which is then the top. The ghost vertices at 207 and -220 carry on the 7 m
		// spacing at both ends.
		points.push_back(b2Vec2(200.0f - 7.0f * i, -8.0f + 0.5f * sinf(0.3f * i)));
	}
	b2ChainShape chain;
	chain.CreateChain(points.data(), static_cast<int32>(points.size()), b2Vec2(207.0f, -8.0f),
					  b2Vec2(-220.0f, -8.0f));
	b2Fixture* chainFixture = ground->CreateFixture(&chain, 0.0f);
	Name(names, chainFixture, "track");

	const b2Vec2 square[4] = {b2Vec2(-250.0f, -20.0f), b2Vec2(250.0f, -20.0f), b2Vec2(250.0f, 400.0f),
							  b2Vec2(-250.0f, 400.0f)};
	b2ChainShape loop;
	loop.CreateLoop(square, 4);
	ground->CreateFixture(&loop, 0.0f);
	return ground;
}

// Every property comes from remainders of i, with no random numbers, which keeps the world
// repeatable. Body 123 is dynamic, stands at (-81, 3), is turned by 1.23 rad and gets the
// triangle.
b2Body* GeneratedWorld::AddBody(b2World* world, int i, NameStore* names)
{
	// A grid kRowLength wide, 3 m apart: nothing overlaps.
	b2BodyDef bd;
	int kind = i % 10;
	bd.type = kind == 8 ? b2_staticBody : (kind == 9 ? b2_kinematicBody : b2_dynamicBody);
	bd.position.Set(-150.0f + 3.0f * (i % kRowLength), 3.0f * (i / kRowLength));
	// The remainder keeps the angle below 6.28, just under a full turn.
	bd.angle = 0.01f * (i % 628);
	// Only what falls moves: a kinematic body sent on its way would plough through the
	// piles forever.
	if (bd.type == b2_dynamicBody)
	{
		bd.linearVelocity.Set(0.1f * (i % 7), -0.05f * (i % 5));
		bd.angularVelocity = 0.02f * (i % 11);
	}
	// Damped, so that the pendulums and pulleys among the joints come to rest.
	bd.linearDamping = (i % 4 == 0) ? 1.0f : 0.5f;
	bd.angularDamping = 0.5f;
	bd.gravityScale = (i % 13 == 0) ? 0.5f : 1.0f;
	bd.bullet = i % 97 == 0;
	bd.fixedRotation = i % 89 == 0;
	bd.awake = i % 3 != 0;
	b2Body* body = world->CreateBody(&bd);
	if (i % 2 == 0)
	{
		// Bodies 20 and 40 are both "barrel", so names repeat; body 22 is "body22" and odd ones
		// have no name.
		Name(names, body, i % 20 == 0 ? "barrel" : "body" + std::to_string(i));
	}

	b2FixtureDef fd;
	fd.density = 1.0f + 0.25f * (i % 4);
	fd.friction = 0.2f + 0.1f * (i % 5);
	fd.restitution = (i % 6 == 0) ? 0.3f : 0.0f;
	// Groups are 0, -1 and -2. Two fixtures of the same negative group never collide; the others
	// go by category and mask, and the default mask accepts all four categories.
	fd.filter.groupIndex = static_cast<int16>(-(i % 3));
	fd.filter.categoryBits = static_cast<uint16>(1 << (i % 4));

	// Both shapes are declared outside the switch because fd.shape points at one of them until
	// CreateFixture has cloned it.
	b2CircleShape circle;
	b2PolygonShape polygon;
	// No shape reaches more than about 1 m from its body's origin, under half the 3 m spacing;
	// larger ones could overlap at the start.
	switch (i % 5)
	{
	case 0:
		circle.m_radius = 0.5f + 0.01f * (i % 40);
		circle.m_p.Set(0.1f, -0.1f);
		fd.shape = &circle;
		break;
	case 1:
		polygon.SetAsBox(0.5f + 0.01f * (i % 30), 0.4f);
		fd.shape = &polygon;
		break;
	case 2:
	{
		b2Vec2 hexagon[6];
		for (int k = 0; k < 6; ++k)
		{
			float a = k * b2_pi / 3.0f;
			hexagon[k].Set(0.7f * cosf(a), 0.7f * sinf(a));
		}
		polygon.Set(hexagon, 6);
		fd.shape = &polygon;
		break;
	}
	case 3:
	{
		const b2Vec2 triangle[3] = {b2Vec2(-0.6f, -0.4f), b2Vec2(0.6f, -0.4f), b2Vec2(0.0f, 0.7f)};
		polygon.Set(triangle, 3);
		fd.shape = &polygon;
		break;
	}
	default:
		polygon.SetAsBox(0.3f, 0.6f, b2Vec2(0.2f, 0.0f), 0.3f);
		fd.shape = &polygon;
		break;
	}
	b2Fixture* fixture = body->CreateFixture(&fd);
	if (i % 25 == 0)
	{
		Name(names, fixture, "water");
	}

	// Every seventh body has a second, sensor fixture.
	if (i % 7 == 0)
	{
		b2CircleShape sensor;
		sensor.m_radius = 0.3f;
		b2FixtureDef sd;
		sd.shape = &sensor;
		sd.isSensor = true;
		sd.density = 0.0f;
		body->CreateFixture(&sd);
	}
	return body;
}

// Nine numbers in a row give each case once.
b2Joint* GeneratedWorld::AddJoint(b2World* world, b2Body* a, b2Body* b, b2Body* ground, int number)
{
	b2Vec2 middle = 0.5f * (a->GetPosition() + b->GetPosition());
	switch (number % 9)
	{
	case 0:
	{
		b2RevoluteJointDef jd;
		jd.Initialize(a, b, middle);
		jd.enableLimit = number % 2 == 0;
		jd.lowerAngle = -0.5f;
		jd.upperAngle = 0.5f;
		// The motor speed stays at its default of 0, so the motor acts as a brake of up to 10 N m.
		jd.enableMotor = true;
		jd.maxMotorTorque = 10.0f;
		return world->CreateJoint(&jd);
	}
	case 1:
	{
		b2PrismaticJointDef jd;
		jd.Initialize(a, b, middle, b2Vec2(1.0f, 0.0f));
		jd.enableLimit = true;
		jd.lowerTranslation = -1.0f;
		jd.upperTranslation = 1.0f;
		return world->CreateJoint(&jd);
	}
	case 2:
	{
		b2DistanceJointDef jd;
		jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
		SetDistanceSpring(jd, number % 2 == 0 ? 0.0f : 4.0f, 0.5f);
		return world->CreateJoint(&jd);
	}
	case 3:
	{
		b2WheelJointDef jd;
		jd.Initialize(a, b, b->GetPosition(), b2Vec2(0.0f, 1.0f));
		SetWheelSpring(jd, 4.0f, 0.7f);
		jd.enableMotor = true;
		jd.maxMotorTorque = 20.0f;
		jd.motorSpeed = 1.0f;
		return world->CreateJoint(&jd);
	}
	case 4:
	{
		b2WeldJointDef jd;
		jd.Initialize(a, b, middle);
		// Initialize has stored the present difference in angle, mostly 0.01 rad between
		// neighbours; zero makes the weld pull both to the same angle.
		jd.referenceAngle = 0.0f;
		return world->CreateJoint(&jd);
	}
	case 5:
	{
		b2FrictionJointDef jd;
		jd.Initialize(a, b, middle);
		jd.maxForce = 10.0f;
		jd.maxTorque = 5.0f;
		return world->CreateJoint(&jd);
	}
	case 6:
	{
		// A rope: a distance joint that only limits the length.
		b2DistanceJointDef jd;
		jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
		// Neighbours start 3 m apart, so they may come closer freely but not part beyond 3 m.
		jd.minLength = 0.0f;
		jd.maxLength = jd.length;
		jd.stiffness = 0.0f;
		jd.damping = 0.0f;
		return world->CreateJoint(&jd);
	}
	case 7:
	{
		b2PulleyJointDef jd;
		b2Vec2 pa = a->GetPosition();
		b2Vec2 pb = b->GetPosition();
		// With 5 m of rope on each side and a ratio of 1, one body sinks as far as the other
		// rises.
		jd.Initialize(a, b, pa + b2Vec2(0.0f, 5.0f), pb + b2Vec2(0.0f, 5.0f), pa, pb, 1.0f);
		return world->CreateJoint(&jd);
	}
	default:
	{
		// Hinged to the ground.
		b2RevoluteJointDef jd;
		// The ground must be body A, as Build takes body B for the gears; b gets no joint here.
		jd.Initialize(ground, a, a->GetPosition());
		return world->CreateJoint(&jd);
	}
	}
}

// The body count is set even when writing fails, and the world is deleted either way.
bool GeneratedWorld::Write(const std::string& path, int* bodies, std::string* why)
{
	Tavrel writer(false);
	b2World* world = Build(&writer.names());
	*bodies = world->GetBodyCount();
	const bool written = AtomicFile::Replace(path, writer.saveToString(world), why) == AtomicFile::e_written;
	delete world;
	return written;
}
