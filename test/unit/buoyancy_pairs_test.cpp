// The fluid pair set: which touching fixtures make a (fluid, floating) pair, how pairs come
// and go with the contacts, and the forces and outlines handed back for each overlap.
#include "scene/ForceLog.h"
#include "scenes/buoyancy/FluidPairSet.h"
#include "scenes/buoyancy/vantor_Buoyancy_functions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A world whose contacts feed one fluid pair set.
class PairBench : public b2ContactListener
{
public:
	PairBench() : m_world(b2Vec2(0.0f, 0.0f)) { m_world.SetContactListener(this); }

	void BeginContact(b2Contact* contact) override { m_lastFloating = m_pairs.BeginContact(contact); }
	void EndContact(b2Contact* contact) override { m_pairs.EndContact(contact); }

	b2Fixture* AddBox(b2BodyType type, const b2Vec2& position, float halfSize, bool sensor)
	{
		b2BodyDef bd;
		bd.type = type;
		bd.position = position;
		b2Body* body = m_world.CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(halfSize, halfSize);
		b2FixtureDef fd;
		fd.shape = &box;
		fd.density = 2.0f;
		fd.isSensor = sensor;
		return body->CreateFixture(&fd);
	}

	void Step() { m_world.Step(1.0f / 60.0f, 8, 3); }

	b2World m_world;
	FluidPairSet m_pairs;
	b2Fixture* m_lastFloating = nullptr;
};

typedef FluidPairSet::Pair Pair;
}

TEST(BuoyancyPairs, ASensorAndADynamicFixtureMakeAPairWhileTheyTouch)
{
	PairBench bench;
	b2Fixture* water = bench.AddBox(b2_staticBody, b2Vec2(0, 0), 5, true);
	b2Fixture* box = bench.AddBox(b2_dynamicBody, b2Vec2(0, 0), 1, false);
	bench.Step();
	ASSERT_EQ(1u, bench.m_pairs.GetPairs().size());
	EXPECT_EQ(Pair(water, box), *bench.m_pairs.GetPairs().begin());
	EXPECT_EQ(box, bench.m_lastFloating);

	box->GetBody()->SetTransform(b2Vec2(50, 0), 0);
	bench.Step();
	EXPECT_TRUE(bench.m_pairs.GetPairs().empty());
}

TEST(BuoyancyPairs, OnlyASensorAgainstAFixtureOfADynamicBodyCounts)
{
	struct Case
	{
		const char* name;
		b2BodyType typeA;
		bool sensorA;
		b2BodyType typeB;
		bool sensorB;
		size_t pairs;
	};
	const Case cases[] = {
		// A dynamic tank's water resting on a static floor: the floor does not float.
		{"dynamic sensor on static solid", b2_dynamicBody, true, b2_staticBody, false, 0},
		{"two solids", b2_dynamicBody, false, b2_dynamicBody, false, 0},
		{"static sensor and kinematic solid", b2_staticBody, true, b2_kinematicBody, false, 0},
		{"static sensor and dynamic solid", b2_staticBody, true, b2_dynamicBody, false, 1},
		// Water in water: recorded once, not both ways.
		{"two dynamic sensors", b2_dynamicBody, true, b2_dynamicBody, true, 1},
		{"static sensor and dynamic sensor", b2_staticBody, true, b2_dynamicBody, true, 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		PairBench bench;
		b2Fixture* a = bench.AddBox(c.typeA, b2Vec2(0, 0), 2, c.sensorA);
		b2Fixture* b = bench.AddBox(c.typeB, b2Vec2(1, 0), 2, c.sensorB);
		if (c.typeB == b2_kinematicBody)
		{
			b->GetBody()->SetLinearVelocity(b2Vec2(0.1f, 0));
		}
		bench.Step();
		ASSERT_EQ(c.pairs, bench.m_pairs.GetPairs().size());
		if (c.pairs == 1)
		{
			// The fluid is a sensor; the floating fixture belongs to a dynamic body.
			const Pair& pair = *bench.m_pairs.GetPairs().begin();
			EXPECT_TRUE(pair.first->IsSensor());
			EXPECT_EQ(b2_dynamicBody, pair.second->GetBody()->GetType());
			EXPECT_TRUE((pair == Pair(a, b)) || (pair == Pair(b, a)));
		}
	}
}

TEST(BuoyancyPairs, ADestroyedBodyLeavesTheSet)
{
	ForceLog forces;
	PairBench bench;
	bench.AddBox(b2_staticBody, b2Vec2(0, 0), 5, true);
	b2Fixture* box = bench.AddBox(b2_dynamicBody, b2Vec2(0, 0), 1, false);
	bench.Step();
	ASSERT_EQ(1u, bench.m_pairs.GetPairs().size());
	bench.m_world.DestroyBody(box->GetBody());
	EXPECT_TRUE(bench.m_pairs.GetPairs().empty());
	std::vector<std::vector<b2Vec2>> overlaps;
	bench.m_pairs.ApplyForces(&overlaps, FluidConstants(), forces);
	EXPECT_TRUE(overlaps.empty());
}

TEST(BuoyancyPairs, ForcesAndOutlinesOnlyForPairsThatOverlapInArea)
{
	ForceLog forces;
	PairBench bench;
	bench.AddBox(b2_staticBody, b2Vec2(0, 0), 5, true);
	b2Fixture* inside = bench.AddBox(b2_dynamicBody, b2Vec2(-2, 0), 1, false);
	// Side by side with the water's right edge: touching, but no area in common.
	b2Fixture* touching = bench.AddBox(b2_dynamicBody, b2Vec2(6, 0), 1, false);
	b2Fixture* away = bench.AddBox(b2_dynamicBody, b2Vec2(20, 0), 1, false);
	bench.Step();
	ASSERT_EQ(2u, bench.m_pairs.GetPairs().size());

	std::vector<std::vector<b2Vec2>> overlaps = {{b2Vec2(1, 1)}};
	bench.m_pairs.ApplyForces(&overlaps, FluidConstants(), forces);
	ASSERT_EQ(1u, overlaps.size());
	float area = 0.0f;
	b2Vec2 centroid = polygonCentroidAndArea(overlaps[0], area);
	EXPECT_NEAR(4.0f, area, 1e-4f);
	EXPECT_NEAR(-2.0f, centroid.x, 1e-4f);

	bench.Step();
	// Buoyancy of 2 x 4 x 10 on a mass of 8 for one step.
	EXPECT_NEAR(10.0f / 60.0f, inside->GetBody()->GetLinearVelocity().y, 1e-4f);
	EXPECT_EQ(0.0f, touching->GetBody()->GetLinearVelocity().Length());
	EXPECT_EQ(0.0f, away->GetBody()->GetLinearVelocity().Length());
}
