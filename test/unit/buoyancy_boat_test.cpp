// The motor boat on the endless sea: it floats, drives while a is held in the water,
// throws spray from a ring of 32 blocks, and the world wraps at x = 450 with the view.
#include "scenes/buoyancy/vantor_Buoyancy_boat.h"
#include "scenes/buoyancy/vantor_Buoyancy_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{
const b2Vec2 kSeaPosition(237.38318f, 1.7507973f);
const b2Vec2 kHullStart(-7.3804474f, 10.798484f);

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

// The largest gap between the two anchors of any revolute joint: hinges hold together.
float WidestHinge(b2World* world)
{
	float widest = 0.0f;
	for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext())
	{
		if (joint->GetType() == e_revoluteJoint)
		{
			widest = b2Max(widest, (joint->GetAnchorA() - joint->GetAnchorB()).Length());
		}
	}
	return widest;
}

class BuoyancyBoat : public ::testing::Test
{
protected:
	BuoyancyBoat()
	{
		// The same draws every time, so the order in which the scene takes them can be checked.
		std::srand(11);
		for (float& r : m_draws)
		{
			r = RandomUnitFloat();
		}
		std::srand(11);
		m_scene = new vantor_Buoyancy_boat;
		m_sea = BodyAt(m_scene->GetWorld(), kSeaPosition);
		m_hull = BodyAt(m_scene->GetWorld(), kHullStart);
	}

	~BuoyancyBoat() override { delete m_scene; }

	void Run(int steps)
	{
		for (int i = 0; i < steps; ++i)
		{
			m_scene->Step(&m_settings);
		}
	}

	// The share of the hull (the boat's largest fixture) under the sea.
	float HullShareUnder() const
	{
		const b2Fixture* hull = nullptr;
		for (const b2Fixture* f = m_hull->GetFixtureList(); f != nullptr; f = f->GetNext())
		{
			if (f->GetFilterData().maskBits == 0xFFFE)
			{
				hull = f;
			}
		}
		std::vector<b2Vec2> polygon;
		float hullArea = 0.0f;
		const b2PolygonShape* shape = static_cast<const b2PolygonShape*>(hull->GetShape());
		for (int32 i = 0; i < shape->m_count; ++i)
		{
			polygon.push_back(shape->m_vertices[i]);
		}
		polygonCentroidAndArea(polygon, hullArea);
		std::vector<b2Vec2> under;
		float area = 0.0f;
		if (overlapPolygonOfFixtures(m_sea->GetFixtureList(), hull, under))
		{
			polygonCentroidAndArea(under, area);
		}
		return area / hullArea;
	}

	int SprayBlockCount() const
	{
		int count = 0;
		for (int i = 0; i < vantor_Buoyancy_boat::kSprayCapacity; ++i)
		{
			count += m_scene->GetSprayBlock(i) != nullptr ? 1 : 0;
		}
		return count;
	}

	float m_draws[200];
	vantor_Buoyancy_boat* m_scene;
	RunSettings m_settings;
	b2Body* m_sea;
	b2Body* m_hull;
};
}

TEST_F(BuoyancyBoat, BuildsTheBoatItsPoleAndBall)
{
	b2World* world = m_scene->GetWorld();
	ASSERT_NE(nullptr, m_sea);
	ASSERT_NE(nullptr, m_hull);
	EXPECT_TRUE(m_sea->GetFixtureList()->IsSensor());
	EXPECT_EQ(2.0f, m_sea->GetFixtureList()->GetDensity());
	EXPECT_EQ(2, m_sea->GetFixtureList()->GetFilterData().categoryBits);
	int hullFixtures = 0;
	for (b2Fixture* f = m_hull->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		++hullFixtures;
	}
	EXPECT_EQ(5, hullFixtures);
	// Hull, ballast and trims: 0.85 x hull area + 30 x ballast disc + the light parts.
	EXPECT_NEAR(30.3f, m_hull->GetMass(), 0.1f);

	// The springs are soft: each distance joint has a stiffness and lets its length vary.
	int springs = 0;
	for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext())
	{
		if (joint->GetType() == e_distanceJoint)
		{
			b2DistanceJoint* spring = static_cast<b2DistanceJoint*>(joint);
			EXPECT_GT(spring->GetStiffness(), 0.0f);
			EXPECT_LT(spring->GetMinLength(), spring->GetLength());
			EXPECT_GT(spring->GetMaxLength(), spring->GetLength());
			EXPECT_FALSE(joint->GetCollideConnected());
			++springs;
		}
		else
		{
			b2RevoluteJoint* hinge = static_cast<b2RevoluteJoint*>(joint);
			EXPECT_TRUE(hinge->IsLimitEnabled());
			EXPECT_LT(hinge->GetLowerLimit(), 0.0f);
			EXPECT_GT(hinge->GetUpperLimit(), 0.0f);
		}
	}
	EXPECT_EQ(4, springs);
}

TEST_F(BuoyancyBoat, TheSeaBedIsARandomLineUpTo3mHighAndEachRunDrawsTheSameOne)
{
	// Evenly along x from 0, each point at its own random height between 0 and 3.
	const int n = vantor_Buoyancy_boat::kSeaBedPointCount;
	float lowest = 3.0f;
	float highest = 0.0f;
	for (int i = 0; i < n; ++i)
	{
		const b2Vec2& p = m_scene->GetSeaBedPoint(i);
		EXPECT_FLOAT_EQ(p.x, 3.0f * i);
		EXPECT_GE(p.y, 0.0f);
		EXPECT_LE(p.y, 3.0f);
		lowest = b2Min(lowest, p.y);
		highest = b2Max(highest, p.y);
	}
	EXPECT_GT(highest - lowest, 2.0f);

	// The generator's sequence makes the same sea bed from the same state.
	std::srand(11);
	vantor_Buoyancy_boat again;
	for (int i = 0; i < n; ++i)
	{
		EXPECT_EQ(again.GetSeaBedPoint(i), m_scene->GetSeaBedPoint(i)) << i;
	}
}

TEST_F(BuoyancyBoat, TheHelpLineComesBeforeTheBaseText)
{
	std::vector<std::string> lines;
	m_scene->GetDraw().SetTextLog(&lines);
	m_settings.paused = 1;
	m_scene->SetTextLine(30);
	m_scene->Step(&m_settings);
	m_scene->GetDraw().SetTextLog(nullptr);
	ASSERT_EQ(2u, lines.size());
	EXPECT_EQ("Press a to drive the boat", lines[0]);
	EXPECT_EQ("****PAUSED****", lines[1]);
}

TEST_F(BuoyancyBoat, TheBoatIsKnownOnceTheHullReachesTheSea)
{
	// Before the hull falls in, a does nothing and the view stays put.
	EXPECT_EQ(nullptr, m_scene->GetBoat());
	m_scene->KeyPressed('a');
	b2Vec2 view = m_settings.cameraCenter;
	m_scene->Step(&m_settings);
	ASSERT_EQ(nullptr, m_scene->GetBoat());
	EXPECT_EQ(view.x, m_settings.cameraCenter.x);
	EXPECT_EQ(view.y, m_settings.cameraCenter.y);
	EXPECT_EQ(0, SprayBlockCount());
	m_scene->KeyReleased('a');

	Run(60);
	EXPECT_EQ(m_hull, m_scene->GetBoat());
}

TEST_F(BuoyancyBoat, ABombInTheSeaIsNeverTakenForTheBoat)
{
	// A bomb that reaches the sea before the hull does.
	m_scene->FireBomb(b2Vec2(-30.0f, 10.5f), b2Vec2(0.0f, -30.0f));
	m_scene->Step(&m_settings);
	ASSERT_NE(nullptr, m_scene->GetBomb());
	Run(60);
	EXPECT_EQ(m_hull, m_scene->GetBoat());
	// Replacing the bomb destroys the old one; the boat drives on.
	m_scene->FireBomb(b2Vec2(-30.0f, 10.5f), b2Vec2(0.0f, -30.0f));
	m_scene->KeyPressed('a');
	Run(30);
	EXPECT_GT(m_hull->GetLinearVelocity().x, 1.0f);
}

TEST_F(BuoyancyBoat, ABoxInTheSeaIsNeverTakenForTheBoat)
{
	// A loose box already floating before the hull falls in.
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position.Set(-30.0f, 10.0f);
	b2Body* box = m_scene->GetWorld()->CreateBody(&bd);
	b2PolygonShape shape;
	shape.SetAsBox(0.5f, 0.5f);
	box->CreateFixture(&shape, 1.0f);

	b2Vec2 view = m_settings.cameraCenter;
	m_scene->Step(&m_settings);
	ASSERT_EQ(1u, m_scene->GetFluidPairs().GetPairs().size());
	EXPECT_EQ(nullptr, m_scene->GetBoat());
	EXPECT_EQ(view.x, m_settings.cameraCenter.x);
	Run(60);
	EXPECT_EQ(m_hull, m_scene->GetBoat());
}

TEST_F(BuoyancyBoat, TheBoatFloatsAtTheSurface)
{
	Run(300);
	float x = m_hull->GetPosition().x;
	for (int i = 0; i < 900; ++i)
	{
		m_scene->Step(&m_settings);
		float share = HullShareUnder();
		ASSERT_GT(share, 0.2f) << "step " << i;
		ASSERT_LT(share, 0.9f) << "step " << i;
		ASSERT_LT(b2Abs(m_hull->GetAngle()), 0.5f) << "step " << i;
	}
	// It bobs and drifts a little but goes nowhere of its own accord.
	EXPECT_NEAR(x, m_hull->GetPosition().x, 5.0f);
	EXPECT_LT(WidestHinge(m_scene->GetWorld()), 0.01f);
	// The view has come to the boat.
	EXPECT_NEAR(m_hull->GetWorldCenter().x, m_settings.cameraCenter.x, 2.0f);
	EXPECT_NEAR(m_hull->GetWorldCenter().y, m_settings.cameraCenter.y, 2.0f);
}

TEST_F(BuoyancyBoat, HoldingADrivesTheBoatForwardAndReleasingStopsIt)
{
	Run(120);
	float x = m_hull->GetPosition().x;
	m_scene->KeyPressed('a');
	Run(300);
	// Five seconds of thrust: tens of metres forward, staying afloat, the view ahead of it.
	EXPECT_GT(m_hull->GetPosition().x - x, 40.0f);
	EXPECT_GT(m_hull->GetLinearVelocity().x, 10.0f);
	EXPECT_GT(HullShareUnder(), 0.05f);
	EXPECT_NEAR(m_hull->GetWorldCenter().x + 0.25f * m_hull->GetLinearVelocity().x, m_settings.cameraCenter.x, 5.0f);
	EXPECT_GT(m_settings.cameraCenter.x, m_hull->GetWorldCenter().x);
}

// Two identical seas: one boat keeps the key held, its twin has it released. The only
// difference between them is the thrust.
TEST_F(BuoyancyBoat, TheThrustIsFixedToTheHullAndEndsWithTheKey)
{
	const int settle = 120;
	const int drive = 120;
	Run(settle);
	m_scene->KeyPressed('a');
	Run(drive);
	b2Vec2 velocity = m_hull->GetLinearVelocity();
	// Forces applied in a frame act in the next frame's world step; the key's last thrust
	// is applied at the end of the frame after its release.
	m_scene->Step(&m_settings);
	float angle = m_hull->GetAngle();
	m_scene->Step(&m_settings);
	b2Vec2 driven = m_hull->GetLinearVelocity();
	b2Vec2 drivenPosition = m_hull->GetPosition();

	std::srand(11);
	vantor_Buoyancy_boat twin;
	RunSettings twinSettings;
	b2Body* twinHull = BodyAt(twin.GetWorld(), kHullStart);
	for (int i = 0; i < settle; ++i)
	{
		twin.Step(&twinSettings);
	}
	twin.KeyPressed('a');
	for (int i = 0; i < drive; ++i)
	{
		twin.Step(&twinSettings);
	}
	ASSERT_EQ(velocity.x, twinHull->GetLinearVelocity().x);
	twin.KeyReleased('a');
	twin.Step(&twinSettings);
	ASSERT_EQ(angle, twinHull->GetAngle());
	twin.Step(&twinSettings);

	// One frame of 400 forward and 25 down in the hull's frame, on the boat's mass.
	b2Vec2 thrust = b2Mul(b2Rot(angle), b2Vec2(400.0f, -25.0f));
	b2Vec2 gain = (twinHull->GetMass() * 60.0f) * (driven - twinHull->GetLinearVelocity());
	EXPECT_NEAR(thrust.x, gain.x, 20.0f);
	EXPECT_NEAR(thrust.y, gain.y, 20.0f);

	// The released boat keeps falling behind.
	for (int i = 0; i < 120; ++i)
	{
		m_scene->Step(&m_settings);
		twin.Step(&twinSettings);
	}
	EXPECT_GT(m_hull->GetPosition().x - twinHull->GetPosition().x, 5.0f);
	EXPECT_LT(twinHull->GetPosition().x - drivenPosition.x, m_hull->GetPosition().x - drivenPosition.x);
}

TEST_F(BuoyancyBoat, EveryDrivingFrameInTheWaterThrowsOneSprayBlock)
{
	Run(120);
	m_scene->KeyPressed('a');
	int draw = 100;
	for (int frame = 0; frame < 40; ++frame)
	{
		m_scene->Step(&m_settings);
		int slot = frame % vantor_Buoyancy_boat::kSprayCapacity;
		const b2Body* block = m_scene->GetSprayBlock(slot);
		ASSERT_NE(nullptr, block) << "frame " << frame;
		// Thrown from the boat, turned by the second draw, at the velocity of the first in
		// the hull's frame: 50 m/s back and 20 to 60 m/s down.
		float r = m_draws[draw++];
		float angle = m_draws[draw++];
		EXPECT_EQ(m_hull->GetPosition().x, block->GetPosition().x);
		EXPECT_EQ(m_hull->GetPosition().y, block->GetPosition().y);
		EXPECT_EQ(angle, block->GetAngle());
		b2Vec2 velocity = m_hull->GetWorldVector(b2Vec2(-50.0f, -20.0f - 40.0f * r));
		EXPECT_NEAR(velocity.x, block->GetLinearVelocity().x, 1e-4f);
		EXPECT_NEAR(velocity.y, block->GetLinearVelocity().y, 1e-4f);
		EXPECT_EQ(b2_dynamicBody, block->GetType());
		EXPECT_FLOAT_EQ(0.25f * 1.75f, block->GetMass());
	}
	m_scene->KeyReleased('a');
	m_scene->Step(&m_settings);
	// Released: no block thrown, no draw taken.
	EXPECT_EQ(m_draws[draw], RandomUnitFloat());
}

TEST_F(BuoyancyBoat, TheThirtyThirdBlockReusesTheFirst)
{
	Run(120);
	m_scene->KeyPressed('a');
	Run(32);
	ASSERT_EQ(32, SprayBlockCount());
	std::map<const b2Body*, int> distinct;
	for (int i = 0; i < vantor_Buoyancy_boat::kSprayCapacity; ++i)
	{
		distinct[m_scene->GetSprayBlock(i)] = i;
	}
	EXPECT_EQ(32u, distinct.size());
	const b2Body* first = m_scene->GetSprayBlock(0);
	ASSERT_GT((first->GetPosition() - m_hull->GetPosition()).Length(), 1.0f);
	int bodies = m_scene->GetWorld()->GetBodyCount();

	m_scene->Step(&m_settings);
	EXPECT_EQ(bodies, m_scene->GetWorld()->GetBodyCount());
	EXPECT_EQ(first, m_scene->GetSprayBlock(0));
	EXPECT_EQ(m_hull->GetPosition().x, first->GetPosition().x);
	EXPECT_EQ(m_hull->GetPosition().y, first->GetPosition().y);
}

TEST_F(BuoyancyBoat, NoThrustOrSprayWhileTheBoatIsLiftedOutOfTheWater)
{
	Run(120);
	// Drag the boat up into the air by a point of its hull.
	b2Vec2 grip = m_hull->GetWorldPoint(b2Vec2(7.0f, 1.0f));
	m_scene->MousePressed(grip);
	ASSERT_NE(nullptr, m_scene->GetGrabJoint());
	b2Vec2 above = grip + b2Vec2(0.0f, 10.0f);
	m_scene->MouseMoved(above);
	Run(120);
	ASSERT_GT(m_hull->GetPosition().y, 10.1f);

	m_scene->KeyPressed('a');
	for (int i = 0; i < 60; ++i)
	{
		m_scene->Step(&m_settings);
		ASSERT_GT(m_hull->GetPosition().y, 10.1f);
	}
	EXPECT_EQ(0, SprayBlockCount());
	EXPECT_EQ(m_draws[100], RandomUnitFloat());
	// Held by the grip only: no thrust pulls it forward off the pointer.
	EXPECT_NEAR(above.x, m_hull->GetWorldPoint(b2Vec2(7.0f, 1.0f)).x, 0.1f);
}

TEST_F(BuoyancyBoat, TheWorldAndTheViewWrapPastFourHundredFifty)
{
	Run(120);
	m_scene->KeyPressed('a');
	b2World* world = m_scene->GetWorld();

	std::map<b2Body*, b2Vec2> before;
	b2Vec2 viewBefore;
	bool wrapped = false;
	for (int frame = 0; frame < 3000 && !wrapped; ++frame)
	{
		before.clear();
		for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			before[body] = body->GetPosition();
		}
		viewBefore = m_settings.cameraCenter;
		m_scene->Step(&m_settings);
		wrapped = m_hull->GetPosition().x < before[m_hull].x - 100.0f;
		if (!wrapped)
		{
			ASSERT_LE(m_hull->GetPosition().x, 450.0f);
		}
	}
	ASSERT_TRUE(wrapped);
	EXPECT_GT(before[m_hull].x, 440.0f);
	EXPECT_NEAR(before[m_hull].x - 900.0f, m_hull->GetPosition().x, 2.0f);

	// Every dynamic body, spray included, jumped 900 m back; nothing static moved.
	int moved = 0;
	for (const auto& entry : before)
	{
		b2Vec2 shift = entry.first->GetPosition() - entry.second;
		if (entry.first != m_hull && entry.first->GetPosition() == m_hull->GetPosition())
		{
			// The block thrown in this frame, from the boat's new place.
			++moved;
		}
		else if (entry.first->GetType() == b2_dynamicBody)
		{
			EXPECT_NEAR(-900.0f, shift.x, 2.0f);
			++moved;
		}
		else
		{
			EXPECT_EQ(0.0f, shift.Length());
		}
	}
	EXPECT_EQ(5 + 32, moved);
	EXPECT_NEAR(-900.0f, m_settings.cameraCenter.x - viewBefore.x, 5.0f);
	EXPECT_NEAR(m_hull->GetPosition().x, m_settings.cameraCenter.x, 20.0f);
	EXPECT_LT(WidestHinge(world), 0.01f);

	// The boat sails on from the far end of the sea, pole and ball still attached.
	float x = m_hull->GetPosition().x;
	Run(120);
	EXPECT_GT(m_hull->GetPosition().x, x + 20.0f);
	EXPECT_GT(HullShareUnder(), 0.05f);
	EXPECT_LT(WidestHinge(world), 0.01f);
	EXPECT_NEAR(m_hull->GetPosition().x, m_settings.cameraCenter.x, 30.0f);
}

TEST_F(BuoyancyBoat, ABoatDraggedPastTheWrapStaysWithThePointer)
{
	Run(120);
	// Everything moved near the end of the sea, as if the boat had sailed there.
	b2Vec2 offset(445.0f - m_hull->GetPosition().x, 0.0f);
	for (b2Body* body = m_scene->GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body->GetType() == b2_dynamicBody)
		{
			body->SetTransform(body->GetPosition() + offset, body->GetAngle());
		}
	}
	m_settings.cameraCenter = m_hull->GetPosition();
	Run(10);

	// The user grips the hull and pulls it 10 m on, past x = 450, then holds the mouse still.
	b2Vec2 grip = m_hull->GetWorldPoint(b2Vec2(7.0f, 1.0f));
	m_scene->MousePressed(grip);
	ASSERT_NE(nullptr, m_scene->GetGrabJoint());
	b2Vec2 pointer = grip + b2Vec2(10.0f, 0.0f);
	m_scene->MouseMoved(pointer);
	int frame = 0;
	while (m_hull->GetPosition().x > 0.0f && frame < 300)
	{
		m_scene->Step(&m_settings);
		++frame;
	}
	ASSERT_LT(m_hull->GetPosition().x, 0.0f);

	// The pointer's spot on the screen jumped back with the view, and so did the grip's target.
	b2Vec2 target = m_scene->GetGrabJoint()->GetTarget();
	EXPECT_NEAR(pointer.x - 900.0f, target.x, 1e-3f);
	EXPECT_NEAR(pointer.y, target.y, 1e-3f);
	Run(120);
	EXPECT_NEAR(pointer.x - 900.0f, m_hull->GetWorldPoint(b2Vec2(7.0f, 1.0f)).x, 1.0f);
	EXPECT_LT(WidestHinge(m_scene->GetWorld()), 0.01f);
}
