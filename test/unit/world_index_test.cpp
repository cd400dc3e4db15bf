// Bodies, fixtures and joints are counted in the order they were made, though the library lists
// each newest first, and whoever walks them in that order gets the indices the lookups give.
#include "base/WorldIndex.h"
#include "scene/NonFiniteBodies.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// Bodies side by side, the first with three fixtures, and a joint between each two neighbours.
class MadeInOrder : public ::testing::Test
{
protected:
	void SetUp() override
	{
		for (int i = 0; i < 5; ++i)
		{
			b2BodyDef bd;
			bd.type = b2_dynamicBody;
			bd.position.Set(3.0f * i, 0.0f);
			m_bodies.push_back(m_world.CreateBody(&bd));
		}
		for (int i = 0; i < 3; ++i)
		{
			b2CircleShape circle;
			circle.m_radius = 0.5f + i;
			m_fixtures.push_back(m_bodies[0]->CreateFixture(&circle, 1.0f));
		}
		for (int i = 0; i + 1 < 5; ++i)
		{
			b2DistanceJointDef jd;
			jd.Initialize(m_bodies[i], m_bodies[i + 1], m_bodies[i]->GetPosition(), m_bodies[i + 1]->GetPosition());
			m_joints.push_back(m_world.CreateJoint(&jd));
		}
	}

	b2World m_world{b2Vec2(0.0f, -10.0f)};
	std::vector<b2Body*> m_bodies;
	std::vector<b2Fixture*> m_fixtures;
	std::vector<b2Joint*> m_joints;
};
}

TEST_F(MadeInOrder, EachListIsInTheOrderMadeAndAgreesWithTheLookups)
{
	auto agrees = [&] {
		const std::vector<b2Body*> bodies = BodiesInOrder(&m_world);
		for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
		{
			EXPECT_EQ(BodyIndex(&m_world, bodies[i]), i);
			EXPECT_EQ(BodyAt(&m_world, i), bodies[i]);
		}
		const std::vector<b2Joint*> joints = JointsInOrder(&m_world);
		for (int i = 0; i < static_cast<int>(joints.size()); ++i)
		{
			EXPECT_EQ(JointIndex(&m_world, joints[i]), i);
			EXPECT_EQ(JointAt(&m_world, i), joints[i]);
		}
		const std::vector<b2Fixture*> fixtures = FixturesInOrder(m_bodies[0]);
		for (int i = 0; i < static_cast<int>(fixtures.size()); ++i)
		{
			EXPECT_EQ(FixtureIndex(m_bodies[0], fixtures[i]), i);
			EXPECT_EQ(FixtureAt(m_bodies[0], i), fixtures[i]);
		}
	};
	EXPECT_EQ(BodiesInOrder(&m_world), m_bodies);
	EXPECT_EQ(FixturesInOrder(m_bodies[0]), m_fixtures);
	EXPECT_EQ(JointsInOrder(&m_world), m_joints);
	EXPECT_TRUE(FixturesInOrder(m_bodies[1]).empty());
	agrees();

	// One gone from the middle: those made after it move up by one.
	m_world.DestroyJoint(m_joints[1]);
	m_joints.erase(m_joints.begin() + 1);
	m_bodies[0]->DestroyFixture(m_fixtures[1]);
	m_fixtures.erase(m_fixtures.begin() + 1);
	m_world.DestroyBody(m_bodies[2]);
	m_bodies.erase(m_bodies.begin() + 2);
	// With the body its joint to the next.
	m_joints.erase(m_joints.begin() + 1);
	EXPECT_EQ(BodiesInOrder(&m_world), m_bodies);
	EXPECT_EQ(FixturesInOrder(m_bodies[0]), m_fixtures);
	EXPECT_EQ(JointsInOrder(&m_world), m_joints);
	agrees();
}

TEST_F(MadeInOrder, TheBodiesMadeAfterTheNewestOlderOneAreTheLastOnesInOrder)
{
	auto olderThan = [&](int count) {
		return [this, count](const b2Body* body) {
			for (int i = 0; i < count; ++i)
			{
				if (m_bodies[i] == body)
				{
					return true;
				}
			}
			return false;
		};
	};
	EXPECT_EQ(BodiesMadeAfter(&m_world, olderThan(2)), (std::vector<b2Body*>{m_bodies[2], m_bodies[3], m_bodies[4]}));
	EXPECT_EQ(BodiesMadeAfter(&m_world, olderThan(0)), m_bodies);
	EXPECT_TRUE(BodiesMadeAfter(&m_world, olderThan(5)).empty());
	// Only the newest are walked: an older body stops the walk, whatever is behind it.
	EXPECT_EQ(BodiesMadeAfter(&m_world, [&](const b2Body* body) { return body == m_bodies[3]; }),
			  (std::vector<b2Body*>{m_bodies[4]}));
}

// The oldest are named, each by the index the Inspect section shows for it.
TEST_F(MadeInOrder, NonFiniteBodiesAreSaidOldestFirstByTheirIndices)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	EXPECT_EQ(NonFiniteBodies(&m_world, nullptr), "");
	m_bodies[3]->SetLinearVelocity(b2Vec2(nan, 0.0f));
	EXPECT_EQ(NonFiniteBodies(&m_world, nullptr), "body 3");
	for (int i : {4, 1, 0})
	{
		m_bodies[i]->SetLinearVelocity(b2Vec2(nan, 0.0f));
	}
	EXPECT_EQ(NonFiniteBodies(&m_world, nullptr), "body 0, body 1, body 3 and 1 more body");
	m_world.DestroyBody(m_bodies[0]);
	EXPECT_EQ(NonFiniteBodies(&m_world, nullptr), "body 0, body 2 and body 3");
}
