// Reading scene documents: encodings, defaults, names and lookups, joint numbering, springs
// and files.
#include "document/Tavrel.h"

#include "support/CoutCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace
{
using WorldPtr = std::unique_ptr<b2World>;

// The bodies in document order (the world lists the newest first).
std::vector<b2Body*> Bodies(b2World* world)
{
	std::vector<b2Body*> bodies;
	for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
	{
		bodies.insert(bodies.begin(), b);
	}
	return bodies;
}

std::vector<b2Joint*> Joints(b2World* world)
{
	std::vector<b2Joint*> joints;
	for (b2Joint* j = world->GetJointList(); j; j = j->GetNext())
	{
		joints.insert(joints.begin(), j);
	}
	return joints;
}

// A quiet world header so that tests of bodies and joints print nothing of their own.
const std::string kQuiet = "\"autoClearForces\": true, ";

WorldPtr Read(Tavrel& tavrel, const std::string& text, std::string* printed = nullptr)
{
	CoutCapture capture;
	WorldPtr world(tavrel.loadFromString(text));
	if (printed != nullptr)
	{
		*printed = capture.Text();
	}
	return world;
}

// A world holding one body whose members are given.
WorldPtr ReadBody(const std::string& members)
{
	Tavrel tavrel(false);
	return Read(tavrel, "{" + kQuiet + "\"body\": [{" + members + "}]}");
}

struct FloatCase
{
	const char* encoded;
	float expected;
};

TEST(TavrelReadEncodings, FloatsInEveryForm)
{
	const FloatCase cases[] = {
		{"1", 1.0f}, {"1.0", 1.0f}, {"\"3F800000\"", 1.0f}, {"\"BF800000\"", -1.0f},
		{"\"3f800000\"", 1.0f}, {"-2", -2.0f}, {"0.25", 0.25f}, {"\"C1200000\"", -10.0f},
		// Bad values read as the default: null, malformed patterns, non-finite, wrong types.
		{"null", 0.0f}, {"\"3F8000\"", 0.0f}, {"\"3F80000G\"", 0.0f}, {"\"7FC00000\"", 0.0f},
		{"\"7F800000\"", 0.0f}, {"1e300", 0.0f}, {"[1]", 0.0f}, {"{}", 0.0f},
		{"true", 0.0f}, {"\"1.5\"", 0.0f}};
	for (const FloatCase& c : cases)
	{
		WorldPtr world = ReadBody(std::string("\"angle\": ") + c.encoded);
		ASSERT_TRUE(world) << c.encoded;
		EXPECT_EQ(Bodies(world.get())[0]->GetAngle(), c.expected) << c.encoded;
	}
	WorldPtr missing = ReadBody("");
	EXPECT_EQ(Bodies(missing.get())[0]->GetAngle(), 0.0f);
	// A key with another default keeps it for bad values too.
	WorldPtr scale = ReadBody("\"gravityScale\": \"nonsense\"");
	EXPECT_EQ(Bodies(scale.get())[0]->GetGravityScale(), 1.0f);
}

TEST(TavrelReadEncodings, Vectors)
{
	struct Case
	{
		const char* encoded;
		b2Vec2 expected;
	};
	const Case cases[] = {
		{"0", b2Vec2(0, 0)}, {"7", b2Vec2(0, 0)}, {"{\"y\": 2}", b2Vec2(0, 2)},
		{"{\"x\": \"40000000\", \"y\": -1.5}", b2Vec2(2, -1.5f)}, {"{\"x\": 1, \"y\": null}", b2Vec2(1, 0)},
		{"[1, 2]", b2Vec2(0, 0)}, {"\"40000000\"", b2Vec2(0, 0)}, {"{\"x\": \"FF800000\", \"y\": 3}", b2Vec2(0, 3)}};
	for (const Case& c : cases)
	{
		WorldPtr world = ReadBody(std::string("\"position\": ") + c.encoded);
		b2Vec2 p = Bodies(world.get())[0]->GetPosition();
		EXPECT_EQ(p.x, c.expected.x) << c.encoded;
		EXPECT_EQ(p.y, c.expected.y) << c.encoded;
	}
}

TEST(TavrelReadEncodings, BodyFlagsAndDefaults)
{
	WorldPtr plain = ReadBody("");
	b2Body* body = Bodies(plain.get())[0];
	EXPECT_EQ(body->GetType(), b2_staticBody);
	EXPECT_TRUE(body->IsSleepingAllowed());
	EXPECT_TRUE(body->IsEnabled());
	EXPECT_FALSE(body->IsBullet());
	EXPECT_FALSE(body->IsFixedRotation());
	EXPECT_EQ(body->GetGravityScale(), 1.0f);

	// A dynamic body written without "awake" was asleep and reads back asleep.
	WorldPtr asleep = ReadBody("\"type\": 2");
	EXPECT_FALSE(Bodies(asleep.get())[0]->IsAwake());
	WorldPtr flags = ReadBody("\"type\": 2, \"awake\": true, \"allowSleep\": false, \"active\": false, "
							  "\"bullet\": true, \"fixedRotation\": true, \"linearDamping\": 0.5, "
							  "\"angularDamping\": \"3F000000\", \"gravityScale\": -1, "
							  "\"linearVelocity\": {\"x\": 3}, \"angularVelocity\": 2");
	body = Bodies(flags.get())[0];
	EXPECT_EQ(body->GetType(), b2_dynamicBody);
	EXPECT_TRUE(body->IsAwake());
	EXPECT_FALSE(body->IsSleepingAllowed());
	EXPECT_FALSE(body->IsEnabled());
	EXPECT_TRUE(body->IsBullet());
	EXPECT_TRUE(body->IsFixedRotation());
	EXPECT_EQ(body->GetLinearDamping(), 0.5f);
	EXPECT_EQ(body->GetAngularDamping(), 0.5f);
	EXPECT_EQ(body->GetGravityScale(), -1.0f);
	EXPECT_EQ(body->GetLinearVelocity().x, 3.0f);
	EXPECT_EQ(body->GetAngularVelocity(), 2.0f);

	// Types outside 0..2, of the wrong JSON type, and negative damping read as defaults.
	const char* badTypes[] = {"\"type\": 3", "\"type\": -1", "\"type\": \"2\"", "\"type\": 2.5"};
	for (const char* bad : badTypes)
	{
		WorldPtr world = ReadBody(bad);
		EXPECT_EQ(Bodies(world.get())[0]->GetType(), b2_staticBody) << bad;
	}
	WorldPtr kinematic = ReadBody("\"type\": 1.0, \"linearDamping\": -3");
	EXPECT_EQ(Bodies(kinematic.get())[0]->GetType(), b2_kinematicBody);
	EXPECT_EQ(Bodies(kinematic.get())[0]->GetLinearDamping(), 0.0f);
}

TEST(TavrelReadEncodings, MassDataOverridesDensities)
{
	WorldPtr world = ReadBody("\"type\": 2, \"fixture\": [{\"density\": 5, \"circle\": {\"radius\": 1}}], "
							  "\"massData-mass\": 2, \"massData-center\": {\"x\": 1}, \"massData-I\": 3");
	b2Body* body = Bodies(world.get())[0];
	EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
	EXPECT_FLOAT_EQ(body->GetLocalCenter().x, 1.0f);
	EXPECT_FLOAT_EQ(body->GetInertia(), 3.0f);
	// Without mass data a dynamic body gets the library's unit mass, whatever its fixtures.
	WorldPtr bare = ReadBody("\"type\": 2, \"fixture\": [{\"density\": 5, \"circle\": {\"radius\": 1}}]");
	EXPECT_FLOAT_EQ(Bodies(bare.get())[0]->GetMass(), 1.0f);
}

TEST(TavrelReadEncodings, FixtureDefaultsAndShapeKeys)
{
	WorldPtr world = ReadBody("\"fixture\": ["
							  "{\"circle\": {\"radius\": 0.5, \"center\": {\"x\": 1}}, \"polygon\": {}},"
							  "{\"circle\": null, \"polygon\": {\"vertices\": {\"x\": [0, 1, 0], \"y\": [0, 0, 1]}},"
							  " \"friction\": 0.5, \"restitution\": 0.25, \"density\": 2, \"sensor\": true,"
							  " \"filter-categoryBits\": 65535, \"filter-maskBits\": 3, \"filter-groupIndex\": -32768},"
							  "{\"name\": \"nothing\", \"friction\": 1},"
							  "{\"edge\": {\"vertex1\": 0, \"vertex2\": {\"x\": 1}}, "
							  " \"filter-categoryBits\": 70000, \"filter-maskBits\": -1, \"filter-groupIndex\": 40000}]");
	b2Body* body = Bodies(world.get())[0];
	std::vector<b2Fixture*> fixtures;
	for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
	{
		fixtures.insert(fixtures.begin(), f);
	}
	ASSERT_EQ(fixtures.size(), 3u);

	// The first shape key wins; absent numbers are 0, not the library's defaults.
	ASSERT_EQ(fixtures[0]->GetType(), b2Shape::e_circle);
	EXPECT_EQ(static_cast<b2CircleShape*>(fixtures[0]->GetShape())->m_p.x, 1.0f);
	EXPECT_EQ(fixtures[0]->GetFriction(), 0.0f);
	EXPECT_EQ(fixtures[0]->GetDensity(), 0.0f);
	EXPECT_EQ(fixtures[0]->GetFilterData().categoryBits, 1);
	EXPECT_EQ(fixtures[0]->GetFilterData().maskBits, 0xFFFF);

	// A null shape key is passed over for the next.
	ASSERT_EQ(fixtures[1]->GetType(), b2Shape::e_polygon);
	EXPECT_EQ(static_cast<b2PolygonShape*>(fixtures[1]->GetShape())->m_count, 3);
	EXPECT_EQ(fixtures[1]->GetFriction(), 0.5f);
	EXPECT_EQ(fixtures[1]->GetRestitution(), 0.25f);
	EXPECT_EQ(fixtures[1]->GetDensity(), 2.0f);
	EXPECT_TRUE(fixtures[1]->IsSensor());
	EXPECT_EQ(fixtures[1]->GetFilterData().categoryBits, 0xFFFF);
	EXPECT_EQ(fixtures[1]->GetFilterData().maskBits, 3);
	EXPECT_EQ(fixtures[1]->GetFilterData().groupIndex, -32768);

	// Filter values outside their 16-bit ranges read as the defaults.
	ASSERT_EQ(fixtures[2]->GetType(), b2Shape::e_edge);
	EXPECT_EQ(fixtures[2]->GetFilterData().categoryBits, 1);
	EXPECT_EQ(fixtures[2]->GetFilterData().maskBits, 0xFFFF);
	EXPECT_EQ(fixtures[2]->GetFilterData().groupIndex, 0);
}

TEST(TavrelReadEncodings, ShapesAndGhostVertices)
{
	WorldPtr world = ReadBody(
		"\"fixture\": ["
		"{\"polygon\": {\"vertices\": {\"x\": [\"3F800000\", 1, 0, 0], \"y\": [0, 1, 1]}}},"
		"{\"edge\": {\"vertex1\": 0, \"vertex2\": {\"x\": 1}, \"hasVertex0\": true, \"vertex0\": {\"x\": -1}}},"
		"{\"edge\": {\"vertex1\": 0, \"vertex2\": {\"x\": 1}, \"hasVertex0\": true, \"vertex0\": {\"x\": -1},"
		" \"hasVertex3\": true, \"vertex3\": {\"x\": 2, \"y\": 1}}},"
		"{\"chain\": {\"vertices\": {\"x\": [0, 1, 2], \"y\": [0, 0, 1]}, \"hasNextVertex\": true,"
		" \"nextVertex\": {\"x\": 3, \"y\": 3}}},"
		"{\"loop\": {\"vertices\": {\"x\": [0, 1, 1, 0], \"y\": [0, 0, 1, 1]}}}]");
	std::vector<b2Fixture*> fixtures;
	for (b2Fixture* f = Bodies(world.get())[0]->GetFixtureList(); f; f = f->GetNext())
	{
		fixtures.insert(fixtures.begin(), f);
	}
	ASSERT_EQ(fixtures.size(), 5u);
	// The missing "y" element of the fourth vertex reads as 0: a unit square.
	b2MassData square;
	fixtures[0]->GetShape()->ComputeMass(&square, 1.0f);
	EXPECT_FLOAT_EQ(square.mass, 1.0f);

	// One ghost vertex: a plain two-sided edge; both: one-sided.
	b2EdgeShape* twoSided = static_cast<b2EdgeShape*>(fixtures[1]->GetShape());
	EXPECT_FALSE(twoSided->m_oneSided);
	b2EdgeShape* oneSided = static_cast<b2EdgeShape*>(fixtures[2]->GetShape());
	EXPECT_TRUE(oneSided->m_oneSided);
	EXPECT_EQ(oneSided->m_vertex0.x, -1.0f);
	EXPECT_EQ(oneSided->m_vertex3.y, 1.0f);

	// A missing ghost vertex continues the chain straight on; a given one is kept.
	b2ChainShape* chain = static_cast<b2ChainShape*>(fixtures[3]->GetShape());
	EXPECT_EQ(chain->m_count, 3);
	EXPECT_EQ(chain->m_prevVertex.x, -1.0f);
	EXPECT_EQ(chain->m_prevVertex.y, 0.0f);
	EXPECT_EQ(chain->m_nextVertex.x, 3.0f);
	EXPECT_EQ(chain->m_nextVertex.y, 3.0f);

	b2ChainShape* loop = static_cast<b2ChainShape*>(fixtures[4]->GetShape());
	EXPECT_EQ(loop->m_count, 5);
	EXPECT_EQ(loop->m_vertices[4].x, loop->m_vertices[0].x);
}

TEST(TavrelReadEncodings, ArraysEndAtTheFirstNull)
{
	Tavrel tavrel(false);
	WorldPtr world = Read(tavrel, "{" + kQuiet + "\"body\": [{\"type\": 2}, null, {\"type\": 2}],"
								  "\"joint\": [{\"type\": \"weld\", \"bodyA\": 0, \"bodyB\": 1},"
								  "{\"type\": \"weld\", \"bodyA\": 2, \"bodyB\": 0}]}");
	EXPECT_EQ(world->GetBodyCount(), 1);
	EXPECT_EQ(world->GetJointCount(), 0);
}

TEST(TavrelReadEncodings, WorldSettingsAndNotes)
{
	Tavrel tavrel(false);
	std::string printed;
	WorldPtr quiet = Read(tavrel, "{\"gravity\": {\"y\": -10}, \"allowSleep\": true, \"autoClearForces\": true,"
								  " \"warmStarting\": false, \"continuousPhysics\": false, \"subStepping\": false}",
						  &printed);
	EXPECT_EQ(printed, "");
	EXPECT_EQ(quiet->GetGravity().y, -10.0f);
	EXPECT_TRUE(quiet->GetAllowSleeping());
	EXPECT_TRUE(quiet->GetAutoClearForces());
	EXPECT_FALSE(quiet->GetWarmStarting());
	EXPECT_FALSE(quiet->GetContinuousPhysics());

	WorldPtr bare = Read(tavrel, "{}", &printed);
	EXPECT_EQ(printed, "Note: world is not set to auto clear forces.\n"
					   "Recreated behaviour may differ from original.\n");
	EXPECT_FALSE(bare->GetAllowSleeping());
	EXPECT_FALSE(bare->GetAutoClearForces());
	EXPECT_FALSE(bare->GetWarmStarting());
	EXPECT_FALSE(bare->GetContinuousPhysics());
	EXPECT_FALSE(bare->GetSubStepping());

	Read(tavrel, "{\"autoClearForces\": true, \"warmStarting\": true, \"continuousPhysics\": true,"
				 " \"subStepping\": true}",
		 &printed);
	EXPECT_EQ(printed, "Note: world is set to use warm starting.\n"
					   "Note: world is set to use continuous physics.\n"
					   "Note: world is set to use sub stepping.\n"
					   "Recreated behaviour may differ from original.\n");
}

TEST(TavrelNames, LookupsAcrossTwoReads)
{
	const std::string text = "{" + kQuiet +
							 "\"body\": [{\"name\": \"barrel\", \"type\": 2},"
							 " {\"name\": \"barrel\", \"type\": 2, \"fixture\": [{\"name\": \"barrel\","
							 "  \"circle\": {\"radius\": 1}}, {\"name\": \"lost\"}]},"
							 " {\"name\": \"\", \"type\": 2}],"
							 "\"joint\": [{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1, \"name\": \"pin\"},"
							 " {\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 2},"
							 " {\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1, \"ratio\": 1.0}]}";
	Tavrel tavrel(false);
	WorldPtr first = Read(tavrel, text);
	std::vector<b2Body*> barrels;
	EXPECT_EQ(tavrel.names().findBodies("barrel", barrels), 2);
	std::vector<b2Fixture*> fixtures;
	EXPECT_EQ(tavrel.names().findFixtures("barrel", fixtures), 1);
	EXPECT_EQ(tavrel.names().findBodies("barrel", barrels), 4);
	EXPECT_EQ(tavrel.names().findFixture("lost"), nullptr);
	EXPECT_EQ(tavrel.names().findBody("Barrel"), nullptr);
	EXPECT_EQ(tavrel.names().findBody("nobody"), nullptr);
	EXPECT_EQ(tavrel.names().bodyName(Bodies(first.get())[2]), "");
	EXPECT_EQ(tavrel.names().jointName(Joints(first.get())[0]), "pin");
	EXPECT_EQ(tavrel.names().findJoint("pin"), Joints(first.get())[0]);

	// A second read: a new, independent world whose gear couples only its own joints.
	WorldPtr second = Read(tavrel, text);
	ASSERT_EQ(second->GetJointCount(), 3);
	std::vector<b2Joint*> joints = Joints(second.get());
	b2GearJoint* gear = static_cast<b2GearJoint*>(joints[2]);
	ASSERT_EQ(gear->GetType(), e_gearJoint);
	EXPECT_EQ(gear->GetJoint1(), joints[0]);
	EXPECT_EQ(gear->GetJoint2(), joints[1]);
	std::vector<b2Joint*> pins;
	EXPECT_EQ(tavrel.names().findJoints("pin", pins), 2);
	barrels.clear();
	EXPECT_EQ(tavrel.names().findBodies("barrel", barrels), 4);
	EXPECT_EQ(tavrel.names().bodyName(Bodies(first.get())[0]), "barrel");
	EXPECT_EQ(tavrel.names().bodyName(Bodies(second.get())[0]), "barrel");

	// Naming replaces the entry.
	tavrel.names().nameBody(Bodies(second.get())[0], "drum");
	EXPECT_EQ(tavrel.names().bodyName(Bodies(second.get())[0]), "drum");
	EXPECT_EQ(tavrel.names().findBody("drum"), Bodies(second.get())[0]);
	tavrel.names().nameFixture(fixtures[0], "rim");
	EXPECT_EQ(tavrel.names().fixtureName(fixtures[0]), "rim");
}

TEST(TavrelJointNumbering, GearJointsComeAfterTheJointsTheyCouple)
{
	const std::string bodies = "\"body\": [{}, {\"type\": 2, \"massData-mass\": 1, \"massData-I\": 1},"
							   " {\"type\": 2, \"massData-mass\": 1, \"massData-I\": 1}]";
	// A gear written before the revolute joints still couples them: they are numbered 0 and 1.
	Tavrel tavrel(false);
	WorldPtr world = Read(tavrel, "{" + kQuiet + bodies + ", \"joint\": ["
							  "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1, \"ratio\": 2.0},"
							  "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1, \"name\": \"first\"},"
							  "{\"type\": \"prismatic\", \"bodyA\": 0, \"bodyB\": 2, \"localAxisA\": {\"x\": 1}, \"name\": \"second\"}]}");
	ASSERT_EQ(world->GetJointCount(), 3);
	b2GearJoint* gear = static_cast<b2GearJoint*>(Joints(world.get())[2]);
	ASSERT_EQ(gear->GetType(), e_gearJoint);
	EXPECT_EQ(gear->GetJoint1(), tavrel.names().findJoint("first"));
	EXPECT_EQ(gear->GetJoint2(), tavrel.names().findJoint("second"));
	EXPECT_EQ(gear->GetRatio(), 2.0f);

	// A skipped joint keeps its number: the gear's indices still name the right joints, and a
	// gear whose entry is the skipped one is itself skipped, with a line saying why.
	std::string printed;
	WorldPtr holes = Read(tavrel, "{" + kQuiet + bodies + ", \"joint\": ["
							  "{\"type\": \"revolute\", \"bodyA\": -1, \"bodyB\": 1},"
							  "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1, \"name\": \"a\"},"
							  "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 1, \"joint2\": 3},"
							  "{\"type\": \"spring\", \"bodyA\": 0, \"bodyB\": 2},"
							  "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1},"
							  "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 2, \"name\": \"b\"},"
							  "{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 1, \"joint2\": 2}]}",
						  &printed);
	// Numbering: 0 skipped (no body -1), 1 "a", 2 skipped (unknown type), 3 "b", then the gears.
	ASSERT_EQ(holes->GetJointCount(), 3);
	gear = static_cast<b2GearJoint*>(Joints(holes.get())[2]);
	ASSERT_EQ(gear->GetType(), e_gearJoint);
	EXPECT_EQ(gear->GetJoint1(), tavrel.names().findJoint("a"));
	EXPECT_EQ(gear->GetJoint2(), tavrel.names().findJoint("b"));
	EXPECT_EQ(printed, "Joint 0 (revolute) skipped: its bodyA, -1, is not the index of a body.\n"
					   "Joint 3 (spring) skipped: \"spring\" is not a joint type.\n"
					   "Joint 4 (gear) skipped: its joint1 is missing or was skipped.\n"
					   "Joint 6 (gear) skipped: its joint2 is missing or was skipped.\n");
}

TEST(TavrelJointNumbering, WeldMouseAndPrismaticKeys)
{
	Tavrel tavrel(false);
	WorldPtr world = Read(tavrel, "{" + kQuiet +
									  "\"body\": [{}, {\"type\": 2, \"awake\": true, \"position\": {\"x\": 1, \"y\": 2},"
									  " \"massData-mass\": 1, \"massData-I\": 1}],"
									  "\"joint\": [{\"type\": \"weld\", \"bodyA\": 0, \"bodyB\": 1, \"refAngle\": 0.5,"
									  " \"anchorA\": {\"x\": 1, \"y\": 2}},"
									  "{\"type\": \"mouse\", \"bodyA\": 0, \"bodyB\": 1, \"anchorB\": {\"x\": 1.5, \"y\": 2},"
									  " \"target\": {\"x\": 3, \"y\": 4}, \"maxForce\": 100, \"frequency\": 5, \"dampingRatio\": 0.7},"
									  "{\"type\": \"prismatic\", \"bodyA\": 0, \"bodyB\": 1, \"localAxis1\": {\"y\": 1},"
									  " \"collideConnected\": true}]}");
	std::vector<b2Joint*> joints = Joints(world.get());
	ASSERT_EQ(joints.size(), 3u);
	// Read as written, so that bodies welded at an angle stay at it.
	EXPECT_EQ(static_cast<b2WeldJoint*>(joints[0])->GetReferenceAngle(), 0.5f);
	EXPECT_EQ(static_cast<b2WeldJoint*>(joints[0])->GetLocalAnchorA().y, 2.0f);

	b2MouseJoint* mouse = static_cast<b2MouseJoint*>(joints[1]);
	EXPECT_FLOAT_EQ(mouse->GetAnchorB().x, 1.5f);
	EXPECT_FLOAT_EQ(mouse->GetAnchorB().y, 2.0f);
	EXPECT_EQ(mouse->GetTarget().x, 3.0f);
	EXPECT_EQ(mouse->GetTarget().y, 4.0f);
	EXPECT_EQ(mouse->GetMaxForce(), 100.0f);
	// 5 Hz on a 1 kg body: stiffness m (2 pi f)^2.
	EXPECT_NEAR(mouse->GetStiffness(), 4.0f * b2_pi * b2_pi * 25.0f, 0.01f);

	b2PrismaticJoint* prismatic = static_cast<b2PrismaticJoint*>(joints[2]);
	EXPECT_EQ(prismatic->GetLocalAxisA().y, 1.0f);
	EXPECT_TRUE(prismatic->GetCollideConnected());
}

TEST(TavrelJointKeys, HingePulleyAndGearMoveAsDocumented)
{
	// Bodies without fixtures, so nothing collides: a hinged bar, two pulley loads of 1 kg
	// hung 1 m and 3 m below their ground anchors, and two geared wheels, the first spinning.
	const std::string dynamic = "\"type\": 2, \"awake\": true, \"allowSleep\": false, "
								"\"massData-mass\": 1, \"massData-I\": 1, ";
	Tavrel tavrel(false);
	WorldPtr world = Read(tavrel, "{\"gravity\": {\"y\": -10}, " + kQuiet + "\"body\": [{}, {" + dynamic +
									  "\"position\": 0}, {" + dynamic + "\"position\": {\"x\": 10, \"y\": 9}}, {" +
									  dynamic + "\"position\": {\"x\": 12, \"y\": 7}}, {" + dynamic +
									  "\"position\": {\"x\": 20}, \"angularVelocity\": 2}, {" + dynamic +
									  "\"position\": {\"x\": 22}, \"angularVelocity\": 3}],"
									  "\"joint\": [{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1, \"refAngle\": 0.5,"
									  " \"enableLimit\": true, \"lowerLimit\": 0, \"upperLimit\": 0},"
									  "{\"type\": \"pulley\", \"bodyA\": 2, \"bodyB\": 3, \"groundAnchorA\": {\"x\": 10, \"y\": 10},"
									  " \"groundAnchorB\": {\"x\": 12, \"y\": 10}, \"lengthA\": 1, \"lengthB\": 3, \"ratio\": 2},"
									  "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 4, \"anchorA\": {\"x\": 20}},"
									  "{\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 5, \"anchorA\": {\"x\": 22}},"
									  "{\"type\": \"gear\", \"bodyA\": 4, \"bodyB\": 5, \"joint1\": 2, \"joint2\": 3}]}");
	ASSERT_EQ(world->GetJointCount(), 5);
	std::vector<b2Body*> bodies = Bodies(world.get());
	for (int i = 0; i < 30; ++i)
	{
		world->Step(1.0f / 60.0f, 8, 3);
	}

	// A hinge locked at joint angle 0 holds its bar at the reference angle.
	EXPECT_NEAR(bodies[1]->GetAngle(), 0.5f, 0.01f);

	// The lighter side of the pulley (ratio 2) sinks, and the rope keeps the length it was
	// written with: lengthA + 2 lengthB = 7.
	float lengthA = b2Distance(bodies[2]->GetPosition(), b2Vec2(10.0f, 10.0f));
	float lengthB = b2Distance(bodies[3]->GetPosition(), b2Vec2(12.0f, 10.0f));
	EXPECT_GT(lengthA, 1.3f);
	EXPECT_NEAR(lengthA + 2.0f * lengthB, 7.0f, 0.02f);

	// A gear without a ratio has ratio 0: its first joint is held still, its second runs free.
	EXPECT_NEAR(bodies[4]->GetAngle(), 0.0f, 0.01f);
	EXPECT_NEAR(bodies[5]->GetAngularVelocity(), 3.0f, 0.01f);
}

// A 2 kg ball hung 2 m below a static anchor by a joint given in the document.
WorldPtr HangingBall(Tavrel& tavrel, const std::string& joint, float startDrop, float sideSpeed)
{
	char ball[256];
	std::snprintf(ball, sizeof ball,
				  "{\"type\": 2, \"awake\": true, \"allowSleep\": false, \"position\": {\"y\": %g},"
				  " \"linearVelocity\": {\"x\": %g}, \"fixture\": [{\"density\": 1, \"circle\": {\"radius\": 0.1}}],"
				  " \"massData-mass\": 2, \"massData-I\": 0.01}",
				  -startDrop, sideSpeed);
	return Read(tavrel, "{\"gravity\": {\"y\": -10}, " + kQuiet + "\"body\": [{}, " + ball +
							"], \"joint\": [{\"bodyA\": 0, \"bodyB\": 1, " + joint + "}]}");
}

TEST(TavrelSprings, RigidSoftAndRope)
{
	Tavrel tavrel(false);
	const float dt = 1.0f / 60.0f;

	// Rigid: swinging sideways, the ball keeps its distance.
	WorldPtr rigid = HangingBall(tavrel, "\"type\": \"distance\", \"length\": 2", 2.0f, 3.0f);
	b2Body* ball = Bodies(rigid.get())[1];
	float worst = 0.0f;
	for (int i = 0; i < 180; ++i)
	{
		rigid->Step(dt, 8, 3);
		worst = b2Max(worst, b2Abs(ball->GetPosition().Length() - 2.0f));
	}
	EXPECT_LT(worst, 0.01f);
	EXPECT_GT(b2Abs(ball->GetPosition().x), 0.1f);

	// Soft, critically damped at 2 Hz: it settles below its length by m g / k = g / omega^2.
	WorldPtr soft = HangingBall(tavrel, "\"type\": \"distance\", \"length\": 2, \"frequency\": 2, \"dampingRatio\": 1", 2.0f, 0.0f);
	ball = Bodies(soft.get())[1];
	for (int i = 0; i < 300; ++i)
	{
		soft->Step(dt, 8, 3);
	}
	float omega = 2.0f * b2_pi * 2.0f;
	EXPECT_NEAR(-ball->GetPosition().y - 2.0f, 10.0f / (omega * omega), 0.01f);

	// A rope of 3 m: the ball starts 1 m down, falls to the rope's length and no farther.
	WorldPtr rope = HangingBall(tavrel, "\"type\": \"rope\", \"maxLength\": 3", 1.0f, 0.0f);
	ball = Bodies(rope.get())[1];
	float farthest = 0.0f;
	for (int i = 0; i < 180; ++i)
	{
		rope->Step(dt, 8, 3);
		farthest = b2Max(farthest, ball->GetPosition().Length());
	}
	EXPECT_LT(farthest, 3.02f);
	EXPECT_NEAR(ball->GetPosition().Length(), 3.0f, 0.02f);
}

class TavrelFiles : public ::testing::Test
{
protected:
	void TearDown() override { std::remove(m_path.c_str()); }
	std::string m_path = "tavrel_files_test.json";
};

TEST_F(TavrelFiles, MissingFileNullPathAndBadText)
{
	Tavrel tavrel(false);
	{
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromFile("no_such_dir/racetrack.json"), nullptr);
		EXPECT_EQ(capture.Text(), "Could not open file no_such_dir/racetrack.json for reading\n");
	}
	{
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromFile(nullptr), nullptr);
		EXPECT_EQ(capture.Text(), "");
	}
	std::ofstream(m_path) << "{ \"gravity\": ";
	{
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromFile(m_path.c_str()), nullptr);
		std::string printed = capture.Text();
		EXPECT_EQ(printed.rfind("Failed to parse " + m_path + "\n* Line 1", 0), 0u) << printed;
	}
	{
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromString("{\"body\": [}"), nullptr);
		EXPECT_EQ(capture.Text().rfind("Failed to parse string\n* Line 1, Column 11", 0), 0u) << capture.Text();
	}
}

// The car race reads its track through the same reader: the track opens without a line.
TEST_F(TavrelFiles, TheTrackReadsWithoutALine)
{
	Tavrel tavrel(false);
	CoutCapture capture;
	std::unique_ptr<b2World> track(tavrel.loadFromFile(TESTBED_SOURCE_DIR "/racetrack.json"));
	ASSERT_TRUE(track);
	EXPECT_EQ(capture.Text(), "");
	EXPECT_EQ(tavrel.names().findBody("track")->GetFixtureList()->GetFriction(), 0.2f);
}

TEST_F(TavrelFiles, CommentedDocumentAndUnwritablePath)
{
	std::ofstream(m_path) << "// a track\n{ /* settings */ \"autoClearForces\": true, // on\n"
							 "  \"body\": [ { \"type\": 2 //dynamic\n, \"name\": \"car\", \"massData-mass\": 1 } ] }\n// the end\n";
	Tavrel tavrel(false);
	std::unique_ptr<b2World> world;
	{
		CoutCapture capture;
		world.reset(tavrel.loadFromFile(m_path.c_str()));
		EXPECT_EQ(capture.Text(), "");
	}
	ASSERT_TRUE(world);
	ASSERT_NE(tavrel.names().findBody("car"), nullptr);
	EXPECT_EQ(tavrel.names().findBody("car")->GetType(), b2_dynamicBody);

	CoutCapture capture;
	EXPECT_FALSE(tavrel.saveToFile(world.get(), "no_such_dir/out.json"));
	EXPECT_EQ(capture.Text(), "Could not open file no_such_dir/out.json for writing\n");
	EXPECT_FALSE(tavrel.saveToFile(nullptr, m_path.c_str()));
	EXPECT_FALSE(tavrel.saveToFile(world.get(), nullptr));
	EXPECT_EQ(capture.Text(), "Could not open file no_such_dir/out.json for writing\n");
	EXPECT_TRUE(tavrel.saveToFile(world.get(), m_path.c_str()));
	EXPECT_NE(TempFolder::Read(m_path).find("\"car\""), std::string::npos);
}

// A file read from outside is read only when it is a regular file: a folder or a pipe is
// refused at once, never waited for.
TEST_F(TavrelFiles, OnlyARegularFileIsRead)
{
	const std::string pipe = m_path + ".pipe";
	ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
	Tavrel tavrel(false);
	for (const std::string& path : {std::string("."), pipe})
	{
		CoutCapture capture;
		EXPECT_EQ(tavrel.loadFromFile(path.c_str()), nullptr);
		EXPECT_EQ(capture.Text(), "Could not open file " + path + " for reading\n");
	}
	std::remove(pipe.c_str());
}
}
