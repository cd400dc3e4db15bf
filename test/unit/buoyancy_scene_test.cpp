// The basin scene as a user sees it: boxes float at their Archimedes depths, bodies out of
// the water fall freely, and what floats in the tank goes where the tank goes.
#include "scenes/buoyancy/vantor_Buoyancy.h"
#include "scenes/buoyancy/vantor_Buoyancy_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The basin's water surface.
const float kSurfaceY = 1.7507973f + 7.5164766f;

// The scene body that starts at the table position.
b2Body* BodyAt(b2World* world, const b2Vec2& start)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if ((body->GetPosition() - start).Length() < 1e-4f)
		{
			return body;
		}
	}
	return nullptr;
}

b2Fixture* SensorOf(b2Body* body)
{
	for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		if (f->IsSensor())
		{
			return f;
		}
	}
	return nullptr;
}

// The area of a single-fixture body that lies in the fluid fixture.
float ImmersedArea(b2Fixture* fluid, b2Body* body)
{
	std::vector<b2Vec2> overlap;
	float area = 0.0f;
	if (overlapPolygonOfFixtures(fluid, body->GetFixtureList(), overlap))
	{
		polygonCentroidAndArea(overlap, area);
	}
	return area;
}

class BuoyancyScene : public ::testing::Test
{
protected:
	BuoyancyScene()
	{
		b2World* world = m_scene.GetWorld();
		m_basin = BodyAt(world, b2Vec2(-11.126293f, 1.7507973f));
		m_tank = BodyAt(world, b2Vec2(13.320151f, 2.8232327f));
		m_box1 = BodyAt(world, b2Vec2(-10.156105f, 1.7526531f));
		m_box15 = BodyAt(world, b2Vec2(-7.782896f, 1.825902f));
		m_box2 = BodyAt(world, b2Vec2(-5.4099784f, 1.763031f));
		m_octagons[0] = BodyAt(world, b2Vec2(13.439578f, 14.12565f));
		m_octagons[1] = BodyAt(world, b2Vec2(12.921072f, 9.424398f));
	}

	void Run(int steps)
	{
		for (int i = 0; i < steps; ++i)
		{
			m_scene.Step(&m_settings);
		}
	}

	bool Outlined(b2Body* body) const
	{
		for (const std::vector<b2Vec2>& overlap : m_scene.GetOverlaps())
		{
			for (const b2Vec2& v : overlap)
			{
				if (body->GetFixtureList()->TestPoint(v))
				{
					return true;
				}
			}
		}
		return false;
	}

	vantor_Buoyancy m_scene;
	RunSettings m_settings;
	b2Body* m_basin;
	b2Body* m_tank;
	b2Body* m_box1;
	b2Body* m_box15;
	b2Body* m_box2;
	b2Body* m_octagons[2];
};
}

TEST_F(BuoyancyScene, BuildsTheTabledWorld)
{
	ASSERT_NE(nullptr, m_basin);
	ASSERT_NE(nullptr, m_tank);
	ASSERT_NE(nullptr, m_box1);
	ASSERT_NE(nullptr, m_box15);
	ASSERT_NE(nullptr, m_box2);
	EXPECT_TRUE(m_basin->GetFixtureList()->IsSensor());
	EXPECT_EQ(2.0f, m_basin->GetFixtureList()->GetDensity());
	EXPECT_EQ(b2_dynamicBody, m_tank->GetType());
	ASSERT_NE(nullptr, SensorOf(m_tank));
	EXPECT_EQ(2.0f, SensorOf(m_tank)->GetDensity());
	EXPECT_FLOAT_EQ(4.0f, m_box1->GetMass());
	EXPECT_FLOAT_EQ(6.0f, m_box15->GetMass());
	EXPECT_FLOAT_EQ(8.0f, m_box2->GetMass());
	EXPECT_TRUE(m_scene.GetFluidPairs().GetPairs().empty());
}

// Placed in the basin with its centre on the surface, each box bobs about the depth at
// which the displaced water weighs as much as it does: its time-averaged immersed share is
// its density over the water's.
TEST_F(BuoyancyScene, FloatingBoxesSettleAtTheirArchimedesDepths)
{
	struct Case
	{
		b2Body* box;
		float x;
		float share;
	};
	const Case cases[] = {{m_box1, -16.0f, 0.5f}, {m_box15, -19.5f, 0.75f}};
	for (const Case& c : cases)
	{
		c.box->SetTransform(b2Vec2(c.x, kSurfaceY), 0.0f);
	}
	Run(300);

	const int window = 1200;
	float sums[2] = {0.0f, 0.0f};
	for (int i = 0; i < window; ++i)
	{
		m_scene.Step(&m_settings);
		for (int k = 0; k < 2; ++k)
		{
			sums[k] += ImmersedArea(m_basin->GetFixtureList(), cases[k].box) / 4.0f;
		}
	}
	for (int k = 0; k < 2; ++k)
	{
		EXPECT_NEAR(cases[k].share, sums[k] / window, 0.03f) << "box " << k;
		EXPECT_TRUE(Outlined(cases[k].box));
	}
}

TEST_F(BuoyancyScene, ABoxAsDenseAsTheWaterNeitherRisesNorSinks)
{
	m_box2->SetTransform(b2Vec2(-35.0f, 5.0f), 0.0f);
	// Its first step in the water, before the contact is known, is a free fall: still it.
	Run(2);
	m_box2->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	m_box2->SetAngularVelocity(0.0f);
	b2Vec2 start = m_box2->GetPosition();
	Run(600);
	EXPECT_NEAR(4.0f, ImmersedArea(m_basin->GetFixtureList(), m_box2), 1e-3f);
	EXPECT_NEAR(start.y, m_box2->GetPosition().y, 0.05f);
	EXPECT_NEAR(start.x, m_box2->GetPosition().x, 0.05f);
}

TEST_F(BuoyancyScene, ABodyOutOfTheWaterFallsFreely)
{
	// Lifted into the air of the room, far from both waters.
	m_box1->SetTransform(b2Vec2(0.0f, 30.0f), 0.0f);
	m_box1->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	const int steps = 30;
	Run(steps);
	EXPECT_NEAR(-10.0f * steps / 60.0f, m_box1->GetLinearVelocity().y, 1e-3f);
	EXPECT_NEAR(0.0f, m_box1->GetLinearVelocity().x, 1e-6f);
	EXPECT_FALSE(Outlined(m_box1));
	for (const FluidPairSet::Pair& pair : m_scene.GetFluidPairs().GetPairs())
	{
		EXPECT_NE(m_box1, pair.second->GetBody());
	}
}

TEST_F(BuoyancyScene, TheFallingBodiesEndUpFloatingAndOutlined)
{
	Run(600);
	// The planks, the eight-sided body and the two octagons are all in water.
	EXPECT_GE(m_scene.GetOverlaps().size(), 6u);
	EXPECT_LE(m_scene.GetOverlaps().size(), m_scene.GetFluidPairs().GetPairs().size());
	for (b2Body* octagon : m_octagons)
	{
		EXPECT_GT(ImmersedArea(SensorOf(m_tank), octagon), 0.5f);
		EXPECT_TRUE(Outlined(octagon));
	}
	// The boxes still standing on the floor beside the basin feel no water.
	EXPECT_FALSE(Outlined(m_box1));
	EXPECT_FALSE(Outlined(m_box2));
}

TEST_F(BuoyancyScene, TheTankCarriesWhatFloatsInIt)
{
	Run(300);
	b2Vec2 tankStart = m_tank->GetPosition();
	b2Vec2 octagonStart[2] = {m_octagons[0]->GetPosition(), m_octagons[1]->GetPosition()};
	for (b2Body* octagon : m_octagons)
	{
		ASSERT_GT(ImmersedArea(SensorOf(m_tank), octagon), 0.5f);
	}

	// Drag the tank up by 3 m over two seconds, then hold it there.
	b2Vec2 grip = m_tank->GetWorldCenter();
	m_scene.MousePressed(grip);
	ASSERT_NE(nullptr, m_scene.GetGrabJoint());
	for (int i = 1; i <= 120; ++i)
	{
		m_scene.MouseMoved(grip + b2Vec2(0.0f, 3.0f * i / 120.0f));
		m_scene.Step(&m_settings);
	}
	Run(120);

	float lift = m_tank->GetPosition().y - tankStart.y;
	ASSERT_GT(lift, 2.5f);
	for (int k = 0; k < 2; ++k)
	{
		EXPECT_NEAR(lift, m_octagons[k]->GetPosition().y - octagonStart[k].y, 1.0f) << "octagon " << k;
		EXPECT_GT(ImmersedArea(SensorOf(m_tank), m_octagons[k]), 0.5f);
	}
}
