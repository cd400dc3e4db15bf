// Writing scene documents: the exact encodings, the numbering, and round trips of a world
// holding every shape type and all ten joint types.
#include "base/Box2DAdaptation.h"
#include "document/Tavrel.h"

#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
// Reads a document number in either of its forms: a string of exactly eight characters goes
// through decodeHexFloat, and a JSON number is taken as it stands. When it returns false, f is
// left untouched, so a caller must test the result before using f. Booleans are not numeric to
// jsoncpp and fall through, as do objects and arrays.
bool AsFloat(const Json::Value& v, float& f)
{
	if (v.isString() && v.asString().size() == 8)
	{
		f = Tavrel::decodeHexFloat(v.asString());
		return true;
	}
	if (v.isNumeric())
	{
		f = v.asFloat();
		return true;
	}
	return false;
}

// Two documents agree key by key: the same keys and types everywhere; floats equal within a
// few units of rounding (spring frequencies and inertias pass through the bodies' masses).
void ExpectSameDocument(const Json::Value& a, const Json::Value& b, const std::string& path)
{
	float fa;
	float fb;
	// Floats are tried before the types are compared, because the writer gives 0 and 1 as integers
	// and other values as strings. A mass of 1 that comes back as 0.9999999 changes its JSON type
	// but still has to count as equal.
	if (AsFloat(a, fa) && AsFloat(b, fb))
	{
		// The tolerance is absolute up to magnitude 1 and relative beyond it: 1e-5 for a value of
		// 0.2, 1e-4 for one of 10.
		EXPECT_NEAR(fa, fb, 1e-5f * b2Max(1.0f, b2Abs(fa))) << path;
		return;
	}
	// A failed ASSERT leaves only this call of the recursion; the callers go on with their other
	// keys, so one run can report several differences, each with its path.
	ASSERT_EQ(a.type(), b.type()) << path;
	if (a.isObject())
	{
		EXPECT_EQ(a.getMemberNames(), b.getMemberNames()) << path;
		for (const std::string& key : a.getMemberNames())
		{
			// A key that b lacks has already been reported by the comparison of the names;
			// descending into it would only add a second failure against a null value.
			if (b.isMember(key))
			{
				ExpectSameDocument(a[key], b[key], path + "." + key);
			}
		}
	}
	else if (a.isArray())
	{
		// The sizes have to agree before the loop, which indexes b by the length of a.
		ASSERT_EQ(a.size(), b.size()) << path;
		for (Json::ArrayIndex i = 0; i < a.size(); ++i)
		{
			ExpectSameDocument(a[i], b[i], path + "[" + std::to_string(i) + "]");
		}
	}
	else
	{
		EXPECT_EQ(a, b) << path;
	}
}

// Gives the bodies in the order of their creation. Box2D puts a new body at the head of its list,
// so each one visited is older than the last and goes in front. This makes an index mean the same
// body in two worlds built in the same order, and the same as in the document's "body" array.
std::vector<b2Body*> Bodies(b2World* world)
{
	std::vector<b2Body*> bodies;
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		bodies.insert(bodies.begin(), body);
	}
	return bodies;
}

// Pins the rule for single values: in bit-pattern mode 0 and 1 are integers and other values the
// eight hex digits of the float. For -10 that is C1200000: sign bit set, exponent 130 - 127 = 3,
// fraction 1.25, and -1.25 * 8 = -10.
TEST(TavrelWriteEncodings, ExamplesInBothModes)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* box = AddBox(world.get(), b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
	b2Body* shifted = AddBody(world.get(), b2_dynamicBody, b2Vec2(1.0f, 2.0f));
	b2PolygonShape offCentre;
	// Half a unit wide and centred on (0.5, 0.5), the box has its corners at 0 and 1, the two
	// values with an integer form. Their x values run 0, 1, 1, 0.
	offCentre.SetAsBox(0.5f, 0.5f, b2Vec2(0.5f, 0.5f), 0.0f);
	shifted->CreateFixture(&offCentre, 1.0f);

	Tavrel hex(false);
	Json::Value doc = hex.worldToValue(world.get());
	EXPECT_TRUE(doc["gravity"]["x"].isInt());
	EXPECT_EQ(doc["gravity"]["x"].asInt(), 0);
	EXPECT_EQ(doc["gravity"]["y"], Json::Value("C1200000"));
	const Json::Value& fixture = doc["body"][0]["fixture"][0];
	EXPECT_EQ(fixture["friction"], Json::Value("3E4CCCCD"));
	EXPECT_TRUE(fixture["density"].isInt());
	EXPECT_EQ(fixture["density"].asInt(), 1);
	const Json::Value& xs = fixture["polygon"]["vertices"]["x"];
	ASSERT_EQ(xs.size(), 4u);
	// The patterns of 0.5 and -0.5 differ only in the sign bit. Either is accepted at each corner,
	// so the check does not depend on where the polygon starts.
	for (const Json::Value& x : xs)
	{
		EXPECT_TRUE(x == Json::Value("3F000000") || x == Json::Value("BF000000")) << x;
	}
	// A vertex component 0 is the integer 0, and 1.0 the bit pattern.
	const Json::Value& shiftedXs = doc["body"][1]["fixture"][0]["polygon"]["vertices"]["x"];
	EXPECT_TRUE(shiftedXs[0].isInt());
	EXPECT_EQ(shiftedXs[1], Json::Value("3F800000"));
	EXPECT_EQ(doc["body"][1]["position"]["x"].asInt(), 1);
	EXPECT_EQ(doc["body"][1]["position"]["y"], Json::Value("40000000"));

	Tavrel decimal(true);
	// Decimal mode keeps the integer form for a density of 1, while other scalars become reals
	// that convert back to exactly the same float.
	doc = decimal.worldToValue(world.get());
	EXPECT_TRUE(doc["gravity"]["y"].isDouble());
	EXPECT_EQ(doc["gravity"]["y"].asFloat(), -10.0f);
	EXPECT_EQ(doc["body"][0]["fixture"][0]["friction"].asFloat(), 0.2f);
	EXPECT_TRUE(doc["body"][0]["fixture"][0]["density"].isInt());
	// Vertex lists in decimal mode are reals throughout, 0 and 1 included.
	const Json::Value& decimalXs = doc["body"][1]["fixture"][0]["polygon"]["vertices"]["x"];
	EXPECT_EQ(decimalXs[0].type(), Json::realValue);
	EXPECT_EQ(decimalXs[1].type(), Json::realValue);

	// A vector with both components zero shrinks to the single integer 0, whereas (0, -10) above
	// stayed an object with an x of 0.
	world->SetGravity(b2Vec2(0.0f, 0.0f));
	doc = hex.worldToValue(world.get());
	EXPECT_TRUE(doc["gravity"].isInt());
	EXPECT_EQ(doc["gravity"].asInt(), 0);
	(void)box;
}

// The expected lists are in alphabetical order because jsoncpp returns member names sorted; a new
// key has to be inserted at its sorted place.
TEST(TavrelWriteEncodings, OmissionRulesAndTypeComments)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	AddBody(world.get(), b2_kinematicBody, b2Vec2(0.0f, 0.0f));
	AddBox(world.get(), b2Vec2(0.0f, 0.0f), 1.0f, 1.0f);
	Tavrel tavrel(false);
	Json::Value doc = tavrel.worldToValue(world.get());
	Json::Value::Members expected = {"angle", "angularVelocity", "linearVelocity", "position", "type"};
	EXPECT_EQ(doc["body"][0].getMemberNames(), expected);
	EXPECT_FALSE(doc.isMember("joint"));
	Json::Value::Members dynamic = {"angle", "angularVelocity", "awake", "fixture", "linearVelocity",
									"massData-I", "massData-mass", "position", "type"};
	// The box is centred on its body, so no centre of mass is written; the static body above has
	// no mass keys, no "awake" and no "fixture" either.
	EXPECT_EQ(doc["body"][2].getMemberNames(), dynamic);

	std::string text = tavrel.saveToString(world.get());
	EXPECT_NE(text.find("\"type\" : 0 //static\n"), std::string::npos) << text;
	EXPECT_NE(text.find("\"type\" : 1 //kinematic\n"), std::string::npos);
	EXPECT_NE(text.find("\"type\" : 2 //dynamic\n"), std::string::npos);
	EXPECT_NE(text.find("\n   \"allowSleep\" : true,\n"), std::string::npos);
	EXPECT_EQ(tavrel.saveToString(nullptr), "");

	// Each world setting is written from its own flag.
	world->SetAutoClearForces(false);
	// Only one flag was changed, so the two settings now differ, and a writer that took both from
	// one getter would fail here.
	doc = tavrel.worldToValue(world.get());
	EXPECT_TRUE(doc["allowSleep"].asBool());
	EXPECT_FALSE(doc["autoClearForces"].asBool());

	// A world without bodies has no "body" key.
	WorldPtr empty(new b2World(b2Vec2(0.0f, 0.0f)));
	EXPECT_FALSE(tavrel.worldToValue(empty.get()).isMember("body"));
}

TEST(TavrelWriteEncodings, GearJointsLastWithTheirIndices)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	b2Body* left = AddBall(world.get(), b2Vec2(-1.0f, 0.0f), 0.5f);
	b2Body* right = AddBall(world.get(), b2Vec2(1.0f, 0.0f), 0.5f);
	b2RevoluteJointDef def;
	def.Initialize(ground, left, left->GetPosition());
	b2Joint* first = world->CreateJoint(&def);
	def.Initialize(ground, right, right->GetPosition());
	b2Joint* second = world->CreateJoint(&def);
	b2GearJointDef gear;
	gear.bodyA = left;
	gear.bodyB = right;
	// The hinges are coupled in reverse order of creation, so the expected indices 1 and 0 can
	// only come from looking the joints up, not from counting.
	gear.joint1 = second;
	gear.joint2 = first;
	gear.ratio = 1.0f;
	world->CreateJoint(&gear);
	// Set on the body without a step being taken: the hinge's speed is 2 - 0 against the static
	// ground while its angle is still zero.
	left->SetAngularVelocity(2.0f);
	// Newest first in the world's list: the gear heads it.
	ASSERT_EQ(world->GetJointList()->GetType(), e_gearJoint);

	Tavrel tavrel(false);
	Json::Value doc = tavrel.worldToValue(world.get());
	ASSERT_EQ(doc["joint"].size(), 3u);
	EXPECT_EQ(doc["joint"][2]["type"].asString(), "gear");
	// The spinning hinge's speed, not its (zero) angle.
	float speed = 0.0f;
	ASSERT_TRUE(AsFloat(doc["joint"][0]["jointSpeed"], speed));
	EXPECT_EQ(speed, 2.0f);
	EXPECT_EQ(doc["joint"][2]["joint1"].asInt(), 1);
	EXPECT_EQ(doc["joint"][2]["joint2"].asInt(), 0);
	// The gear's ratio is an exception to the integer rule: it is 1 here and still a real in both
	// modes.
	EXPECT_EQ(doc["joint"][2]["ratio"].type(), Json::realValue);
	EXPECT_EQ(Tavrel(true).worldToValue(world.get())["joint"][2]["ratio"].type(), Json::realValue);
	// Like every joint but the mouse joint, the gear has its local anchors: here the hinges'.
	EXPECT_TRUE(doc["joint"][2].isMember("anchorA"));
	EXPECT_TRUE(doc["joint"][2].isMember("anchorB"));
	// Both index maps start afresh: writing again gives the same document.
	EXPECT_EQ(tavrel.saveToString(world.get()), tavrel.saveToString(world.get()));
	// The index queries answer for the latest write. A null body gives 0, the same number as the
	// first body, so the result alone does not tell the two apart.
	EXPECT_EQ(tavrel.jointIndex(world->GetJointList()), 2);
	EXPECT_EQ(tavrel.bodyIndex(right), 2);
	EXPECT_EQ(tavrel.bodyIndex(nullptr), 0);
}

// What is left out takes its joints with it, a gear goes with a joint it couples, and the
// rest is numbered as if the left-out objects had never been there.
TEST(TavrelWriteEncodings, LeftOutObjectsTakeTheirJointsAlong)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	// Created first on purpose: without it every later body moves down by one, so ground becomes
	// 0, left 1 and right 2, and stale numbering would show in the surviving hinge.
	b2Body* scaffold = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 5.0f));
	b2Body* left = AddBall(world.get(), b2Vec2(-1.0f, 5.0f), 0.5f);
	b2Body* right = AddBall(world.get(), b2Vec2(1.0f, 5.0f), 0.5f);
	b2RevoluteJointDef hinge;
	hinge.Initialize(ground, left, left->GetPosition());
	b2Joint* leftHinge = world->CreateJoint(&hinge);
	hinge.Initialize(ground, right, right->GetPosition());
	b2Joint* rightHinge = world->CreateJoint(&hinge);
	b2GearJointDef gear;
	gear.bodyA = left;
	gear.bodyB = right;
	gear.joint1 = leftHinge;
	gear.joint2 = rightHinge;
	world->CreateJoint(&gear);
	b2DistanceJointDef rod;
	rod.Initialize(scaffold, right, scaffold->GetPosition(), right->GetPosition());
	world->CreateJoint(&rod);

	Tavrel tavrel(false);
	// Objects have to be marked before the write. Of the four joints, the left hinge is named
	// here, the gear goes because it couples that hinge, and the rod because it ends on the
	// scaffold.
	tavrel.leaveOut(scaffold);
	tavrel.leaveOut(leftHinge);
	Json::Value doc = tavrel.worldToValue(world.get());
	ASSERT_EQ(doc["body"].size(), 3u);
	ASSERT_EQ(doc["joint"].size(), 1u) << "the rod and the gear go with what they hang on";
	EXPECT_EQ(doc["joint"][0]["type"].asString(), "revolute");
	EXPECT_EQ(doc["joint"][0]["bodyA"].asInt(), 0);
	EXPECT_EQ(doc["joint"][0]["bodyB"].asInt(), 2);
	EXPECT_EQ(tavrel.bodiesWritten(), 3);
	EXPECT_EQ(tavrel.jointsWritten(), 1);
	// A fresh Tavrel reads the result, so nothing marked in the writing one can influence it, and
	// the indices in the document must stand on their own.
	std::unique_ptr<b2World> back(Tavrel(false).valueToWorld(doc));
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->GetBodyCount(), 3);
	EXPECT_EQ(back->GetJointCount(), 1);
}

// An unsupported joint still takes its place in the "joint" array, which keeps the indices of the
// others valid. Having no "type", it is not created on reading, and the bodies are read all the
// same.
TEST(TavrelWriteEncodings, UnknownJointTypeKeepsOnlyTheCommonKeys)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	b2Body* box = AddBox(world.get(), b2Vec2(0.0f, 1.0f), 0.5f, 0.5f);
	b2MotorJointDef motor;
	motor.Initialize(ground, box);
	world->CreateJoint(&motor);
	Tavrel tavrel(false);
	// The capture has to begin before the write, since the message is printed during it.
	CoutCapture capture;
	Json::Value doc = tavrel.worldToValue(world.get());
	EXPECT_EQ(capture.Text(), "Unknown joint type not stored in snapshot : 11\n");
	Json::Value::Members expected = {"bodyA", "bodyB"};
	EXPECT_EQ(doc["joint"][0].getMemberNames(), expected);
	WorldPtr back(tavrel.valueToWorld(doc));
	EXPECT_EQ(back->GetJointCount(), 0);
	EXPECT_EQ(back->GetBodyCount(), 2);
}

TEST(TavrelWriteEncodings, HexPatterns)
{
	EXPECT_EQ(Tavrel::encodeHexFloat(1.0f), "3F800000");
	EXPECT_EQ(Tavrel::encodeHexFloat(-1.0f), "BF800000");
	EXPECT_EQ(Tavrel::encodeHexFloat(0.2f), "3E4CCCCD");
	EXPECT_EQ(Tavrel::decodeHexFloat("C1200000"), -10.0f);
	// The smallest float above zero, a subnormal, survives decoding; a string that is no pattern,
	// on the next line, gives 0 rather than an error.
	EXPECT_EQ(Tavrel::decodeHexFloat("00000001"), 1.4e-45f);
	EXPECT_EQ(Tavrel::decodeHexFloat("XYZ"), 0.0f);
	const float samples[] = {3.14159f, -1e-30f, 123456.789f, 1e30f};
	for (float f : samples)
	{
		// Exact equality is right here, because the text holds every bit of the float.
		EXPECT_EQ(Tavrel::decodeHexFloat(Tavrel::encodeHexFloat(f)), f);
	}
}

// The parameter is the constructor flag of Tavrel: false for bit patterns, true for decimals.
class TavrelRoundTrip : public ::testing::TestWithParam<bool>
{
};

// One Tavrel builds, writes and reads, so its name records cover both worlds. The documents are
// compared first, while both worlds are still unstepped, and the motion afterwards, which catches
// state that the document comparison would not show.
TEST_P(TavrelRoundTrip, EveryShapeAndJointReadsBackAndMovesAlike)
{
	Tavrel tavrel(GetParam());
	WorldPtr original = EverythingWorld(tavrel);
	Json::Value written = tavrel.worldToValue(original.get());
	ASSERT_EQ(written["joint"].size(), 10u);

	std::unique_ptr<b2World> copy;
	{
		CoutCapture capture;
		copy.reset(tavrel.loadFromString(tavrel.saveToString(original.get())));
		// The recreated world is told apart only by the notes on its settings.
		EXPECT_EQ(capture.Text(), "Note: world is set to use warm starting.\n"
								  "Note: world is set to use continuous physics.\n"
								  "Recreated behaviour may differ from original.\n");
	}
	ASSERT_TRUE(copy);
	EXPECT_EQ(copy->GetBodyCount(), original->GetBodyCount());
	EXPECT_EQ(copy->GetJointCount(), original->GetJointCount());
	ExpectSameDocument(written, tavrel.worldToValue(copy.get()), "world");

	// Names of the new world's objects are recorded beside the old ones.
	std::vector<b2Body*> crates;
	EXPECT_EQ(tavrel.names().findBodies("crate", crates), 4);
	b2Joint* rope = nullptr;
	// The search walks the joints of the copy, because the original's rope is recorded under the
	// same name.
	for (b2Joint* j = copy->GetJointList(); j; j = j->GetNext())
	{
		if (tavrel.names().jointName(j) == "rope")
		{
			rope = j;
		}
	}
	ASSERT_NE(rope, nullptr);
	ASSERT_EQ(rope->GetType(), e_distanceJoint);
	EXPECT_EQ(static_cast<b2DistanceJoint*>(rope)->GetMaxLength(), 4.5f);
	EXPECT_EQ(static_cast<b2DistanceJoint*>(rope)->GetMinLength(), b2_linearSlop);

	std::vector<b2Body*> before = Bodies(original.get());
	std::vector<b2Body*> after = Bodies(copy.get());
	// Two seconds of simulated time. Both worlds need the same time step and iteration counts, or
	// the solver's results would differ for reasons that have nothing to do with the document.
	for (int i = 0; i < 120; ++i)
	{
		original->Step(1.0f / 60.0f, 8, 3);
		copy->Step(1.0f / 60.0f, 8, 3);
	}
	float moved = 0.0f;
	for (size_t i = 0; i < before.size(); ++i)
	{
		EXPECT_NEAR(before[i]->GetPosition().x, after[i]->GetPosition().x, 1e-3f) << "body " << i;
		EXPECT_NEAR(before[i]->GetPosition().y, after[i]->GetPosition().y, 1e-3f) << "body " << i;
		EXPECT_NEAR(before[i]->GetAngle(), after[i]->GetAngle(), 1e-3f) << "body " << i;
		moved = b2Max(moved, b2Distance(before[i]->GetPosition(), after[i]->GetPosition()));
	}
	// Two worlds that never moved would agree as well, so one body must end clearly away from (6,
	// 4).
	EXPECT_GT(b2Distance(before[4]->GetPosition(), b2Vec2(6.0f, 4.0f)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(FloatModes, TavrelRoundTrip, ::testing::Values(false, true));

TEST(TavrelRoundTripFile, ThreeSpaceIndentedFileReadsBack)
{
	const char* path = "tavrel_writer_test.json";
	Tavrel tavrel(false);
	WorldPtr original = EverythingWorld(tavrel);
	tavrel.saveToFile(original.get(), path);
	std::ifstream file(path);
	std::stringstream text;
	text << file.rdbuf();
	// Searching backwards from position 0 can match only at the very start, which makes this a
	// prefix test.
	EXPECT_EQ(text.str().rfind("{\n   \"allowSleep\" : true,\n", 0), 0u) << text.str().substr(0, 80);
	EXPECT_NE(text.str().find("\n      {\n         \"angle\""), std::string::npos);
	CoutCapture capture;
	WorldPtr copy(tavrel.loadFromFile(path));
	// Removed before the assertion, which would otherwise leave the test early and the file
	// behind.
	std::remove(path);
	ASSERT_TRUE(copy);
	ExpectSameDocument(tavrel.worldToValue(original.get()), tavrel.worldToValue(copy.get()), "file");
}

// Each spring is given as frequency and damping ratio, turned into stiffness and damping in the
// definition, and recovered from the created joint. The definition's bodies have to be set before
// the spring, because the conversion depends on their masses. The balls differ in size, so mixing
// up the bodies' masses has a chance to show.
TEST(TavrelAdaptation, SpringsBackFromStiffness)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	b2Body* a = AddBall(world.get(), b2Vec2(0.0f, 1.0f), 0.5f);
	b2Body* b = AddBall(world.get(), b2Vec2(2.0f, 1.0f), 0.3f);
	float hz;
	float ratio;

	b2DistanceJointDef distance;
	distance.Initialize(a, b, a->GetPosition(), b->GetPosition());
	SetDistanceSpring(distance, 3.0f, 0.4f);
	GetDistanceSpring(static_cast<b2DistanceJoint*>(world->CreateJoint(&distance)), hz, ratio);
	EXPECT_NEAR(hz, 3.0f, 1e-4f);
	EXPECT_NEAR(ratio, 0.4f, 1e-5f);

	b2WeldJointDef weld;
	weld.Initialize(a, b, b2Vec2(1.0f, 1.0f));
	SetWeldSpring(weld, 1.5f, 0.9f);
	GetWeldSpring(static_cast<b2WeldJoint*>(world->CreateJoint(&weld)), hz, ratio);
	EXPECT_NEAR(hz, 1.5f, 1e-4f);
	EXPECT_NEAR(ratio, 0.9f, 1e-5f);

	b2MouseJointDef mouse;
	// This definition has no Initialize, so bodies and target are filled in by hand, again before
	// the spring.
	mouse.bodyA = ground;
	mouse.bodyB = a;
	mouse.target = a->GetPosition();
	SetMouseSpring(mouse, 5.0f, 0.7f);
	GetMouseSpring(static_cast<b2MouseJoint*>(world->CreateJoint(&mouse)), hz, ratio);
	EXPECT_NEAR(hz, 5.0f, 1e-4f);
	EXPECT_NEAR(ratio, 0.7f, 1e-5f);

	b2WheelJointDef wheel;
	wheel.Initialize(a, b, b->GetPosition(), b2Vec2(0.0f, 1.0f));
	// Zero frequency means no stiffness, and without stiffness no ratio can be recovered: the 0.7
	// passed in comes back as exactly 0.
	SetWheelSpring(wheel, 0.0f, 0.7f);
	GetWheelSpring(static_cast<b2WheelJoint*>(world->CreateJoint(&wheel)), hz, ratio);
	EXPECT_EQ(hz, 0.0f);
	EXPECT_EQ(ratio, 0.0f);

	// A rigid distance joint is no rope; a rope is.
	SetDistanceSpring(distance, 0.0f, 0.0f);
	EXPECT_FALSE(IsRope(static_cast<b2DistanceJoint*>(world->CreateJoint(&distance))));
	// The definition is reused, since joints already created keep their own values; only the one
	// created after this call is a rope.
	SetRope(distance, 3.0f);
	EXPECT_TRUE(IsRope(static_cast<b2DistanceJoint*>(world->CreateJoint(&distance))));
}
}
