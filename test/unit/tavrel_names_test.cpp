// Names that cannot go stale: the library hands a destroyed object's address to the next one
// it makes, and a deleted world's memory to the next world, so a name must go with its object.
// Also one joint written on its own, with indices of its own world.
#include "document/Tavrel.h"

#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const char* const kNamedWorld = R"({"autoClearForces": true, "body": [
	{"name": "ground"},
	{"name": "barrel", "type": 2, "fixture": [{"name": "water", "density": 1, "circle": {"radius": 0.5}}]}],
	"joint": [{"type": "rope", "name": "rope", "bodyA": 0, "bodyB": 1, "maxLength": 2}]})";

bool Mentions(const std::string& document, const std::string& name)
{
	return document.find("\"name\" : \"" + name + "\"") != std::string::npos;
}

// A body in the barrel's place, with a fixture and a joint like the barrel's.
b2Body* AddLikeTheBarrel(b2World* world, b2Body* ground)
{
	b2Body* body = AddBall(world, b2Vec2(1.0f, 1.0f), 0.5f);
	b2DistanceJointDef rope;
	rope.bodyA = ground;
	rope.bodyB = body;
	SetRope(rope, 2.0f);
	world->CreateJoint(&rope);
	return body;
}

TEST(TavrelNames, ADestroyedBodysNamesGoWithIt)
{
	Tavrel tavrel(false);
	CoutCapture capture;
	std::unique_ptr<b2World> world(tavrel.loadFromString(kNamedWorld));
	ASSERT_TRUE(world);
	b2Body* barrel = tavrel.names().findBody("barrel");
	b2Body* ground = tavrel.names().findBody("ground");
	ASSERT_NE(barrel, nullptr);
	b2Fixture* water = barrel->GetFixtureList();
	b2Joint* rope = world->GetJointList();

	tavrel.names().forgetBody(barrel);
	world->DestroyBody(barrel);
	// The library's block allocator gives the freed blocks to the next objects of their size.
	b2Body* newcomer = AddLikeTheBarrel(world.get(), ground);
	ASSERT_EQ(newcomer, barrel);
	ASSERT_EQ(newcomer->GetFixtureList(), water);
	ASSERT_EQ(world->GetJointList(), rope);

	EXPECT_EQ(tavrel.names().bodyName(newcomer), "");
	EXPECT_EQ(tavrel.names().fixtureName(water), "");
	EXPECT_EQ(tavrel.names().jointName(rope), "");
	EXPECT_EQ(tavrel.names().findBody("barrel"), nullptr);
	std::string saved = tavrel.saveToString(world.get());
	EXPECT_FALSE(Mentions(saved, "barrel")) << saved;
	EXPECT_FALSE(Mentions(saved, "water")) << saved;
	EXPECT_FALSE(Mentions(saved, "rope")) << saved;
	EXPECT_TRUE(Mentions(saved, "ground")) << saved;
}

TEST(TavrelNames, DestroyedFixturesAndJointsForgetTheirNames)
{
	Tavrel tavrel(false);
	CoutCapture capture;
	std::unique_ptr<b2World> world(tavrel.loadFromString(kNamedWorld));
	ASSERT_TRUE(world);
	b2Body* barrel = tavrel.names().findBody("barrel");
	b2Fixture* water = tavrel.names().findFixture("water");
	b2Joint* rope = tavrel.names().findJoint("rope");
	ASSERT_NE(water, nullptr);
	ASSERT_NE(rope, nullptr);

	tavrel.names().forgetFixture(water);
	barrel->DestroyFixture(water);
	tavrel.names().forgetJoint(rope);
	world->DestroyJoint(rope);
	b2Body* ground = tavrel.names().findBody("ground");
	b2Body* extra = AddLikeTheBarrel(world.get(), ground);
	ASSERT_EQ(extra->GetFixtureList(), water);
	ASSERT_EQ(world->GetJointList(), rope);

	std::string saved = tavrel.saveToString(world.get());
	EXPECT_FALSE(Mentions(saved, "water")) << saved;
	EXPECT_FALSE(Mentions(saved, "rope")) << saved;
	EXPECT_TRUE(Mentions(saved, "barrel")) << saved;
}

TEST(TavrelNames, ADeletedWorldsNamesNeverApplyToANewOne)
{
	Tavrel tavrel(false);
	CoutCapture capture;
	b2World* first = tavrel.loadFromString(kNamedWorld);
	ASSERT_NE(first, nullptr);
	delete first;
	// The same document without names: the new world and its objects take the freed memory.
	std::string unnamed = kNamedWorld;
	for (const char* name : {"\"ground\"", "\"barrel\"", "\"water\"", "\"rope\""})
	{
		unnamed.replace(unnamed.find(name), std::string(name).size(), "\"\"");
	}
	std::unique_ptr<b2World> second(tavrel.loadFromString(unnamed));
	ASSERT_TRUE(second);
	if (second.get() != first)
	{
		// AddressSanitizer holds freed memory back from the next allocation.
		GTEST_SKIP() << "the allocator did not hand the deleted world's memory to the new one";
	}

	EXPECT_EQ(tavrel.names().findBody("barrel"), nullptr);
	EXPECT_EQ(tavrel.names().findFixture("water"), nullptr);
	EXPECT_EQ(tavrel.names().findJoint("rope"), nullptr);
	std::string saved = tavrel.saveToString(second.get());
	EXPECT_FALSE(Mentions(saved, "barrel")) << saved;

	// A world that was named but not read is forgotten by whoever deletes it.
	tavrel.names().nameBody(second->GetBodyList(), "drum");
	EXPECT_NE(tavrel.names().findBody("drum"), nullptr);
	tavrel.names().forgetWorld(second.get());
	EXPECT_EQ(tavrel.names().findBody("drum"), nullptr);
}

TEST(TavrelNames, NamesOfLiveWorldsStayApart)
{
	// Two worlds read by one reader keep their names side by side.
	Tavrel tavrel(false);
	CoutCapture capture;
	std::unique_ptr<b2World> first(tavrel.loadFromString(kNamedWorld));
	std::unique_ptr<b2World> second(tavrel.loadFromString(kNamedWorld));
	std::vector<b2Body*> barrels;
	ASSERT_EQ(tavrel.names().findBodies("barrel", barrels), 2);
	EXPECT_NE(barrels[0]->GetWorld(), barrels[1]->GetWorld());
	tavrel.names().forgetWorld(first.get());
	barrels.clear();
	ASSERT_EQ(tavrel.names().findBodies("barrel", barrels), 1);
	EXPECT_EQ(barrels[0]->GetWorld(), second.get());
	EXPECT_TRUE(Mentions(tavrel.saveToString(second.get()), "barrel"));
}

TEST(TavrelJointValue, AJointWrittenAloneNamesItsOwnWorldsIndices)
{
	// A world whose joints are listed against their document order, and another written first
	// so that its indices are what the reader last numbered.
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	b2Body* left = AddBox(world.get(), b2Vec2(-2.0f, 2.0f), 0.5f, 0.5f);
	b2Body* right = AddBox(world.get(), b2Vec2(2.0f, 2.0f), 0.5f, 0.5f);
	b2RevoluteJointDef hinge;
	hinge.Initialize(ground, left, left->GetPosition());
	b2Joint* first = world->CreateJoint(&hinge);
	hinge.Initialize(ground, right, right->GetPosition());
	b2Joint* second = world->CreateJoint(&hinge);
	b2GearJointDef gearDef;
	gearDef.bodyA = left;
	gearDef.bodyB = right;
	gearDef.joint1 = second;
	gearDef.joint2 = first;
	gearDef.ratio = 1.0f;
	b2Joint* gear = world->CreateJoint(&gearDef);

	Tavrel tavrel(false);
	WorldPtr other(new b2World(b2Vec2(0.0f, 0.0f)));
	AddBall(other.get(), b2Vec2(0.0f, 0.0f), 1.0f);
	AddBall(other.get(), b2Vec2(3.0f, 0.0f), 1.0f);
	tavrel.saveToString(other.get());

	Json::Value value = tavrel.jointToValue(gear);
	EXPECT_EQ(value["type"].asString(), "gear");
	// The library gives a gear body B of each joint it couples.
	EXPECT_EQ(value["bodyA"].asInt(), 2);
	EXPECT_EQ(value["bodyB"].asInt(), 1);
	EXPECT_EQ(value["joint1"].asInt(), 1);
	EXPECT_EQ(value["joint2"].asInt(), 0);
	// The same as in the whole world's document.
	EXPECT_EQ(value, tavrel.worldToValue(world.get())["joint"][2]);
	EXPECT_EQ(tavrel.jointToValue(second)["bodyB"].asInt(), 2);
}
}
