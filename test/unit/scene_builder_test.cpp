// The helpers the scenes build and probe their worlds with: body, fixture and joint rows, the
// room, the launcher and a launch, and the shared closest-hit ray cast.
#include "scenes/common/ClosestHitCallback.h"
#include "scenes/common/SceneBuilder.h"

#include <gtest/gtest.h>

namespace
{
const float kStep = 1.0f / 60.0f;

void StepWorld(b2World& world, int steps)
{
	for (int i = 0; i < steps; ++i)
	{
		world.Step(kStep, 8, 3);
	}
}

// A fixture's shape bounds, without the broad-phase's margin.
b2AABB Bounds(const b2Fixture* fixture)
{
	b2AABB box;
	fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
	return box;
}

b2Body* Ball(b2World& world, const b2Vec2& position, float radius = 0.25f)
{
	const FixtureRow ball[] = {{e_circle, radius}};
	return CreateBody(&world, {b2_dynamicBody, position, 0.0f, ball, 1});
}
}

TEST(SceneBuilder, RowsLeaveTheConventionsToTheDefaults)
{
	b2World world(b2Vec2(0.0f, -10.0f));
	const b2Vec2 triangle[] = {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f)};
	const FixtureRow fixtures[] = {
		{e_box, 0.5f, 0.25f},
		{e_polygon, 0.0f, 0.0f, triangle, 3},
		{e_circle, 0.3f, 0.0f, nullptr, 0, 2.0f, 0.7f, 0.4f, true, 0x0004, 0x00F0, -2},
	};
	b2Body* body = CreateBody(&world, {b2_dynamicBody, b2Vec2(1.0f, 2.0f), 0.5f, fixtures, 3, 0.1f, 0.2f});
	EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
	EXPECT_FLOAT_EQ(body->GetAngle(), 0.5f);
	EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.1f);
	EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.2f);
	EXPECT_TRUE(body->IsAwake());
	EXPECT_TRUE(body->IsSleepingAllowed());
	EXPECT_FLOAT_EQ(body->GetGravityScale(), 1.0f);

	// The body lists its newest fixture first.
	const b2Fixture* circle = body->GetFixtureList();
	const b2Fixture* polygon = circle->GetNext();
	const b2Fixture* box = polygon->GetNext();
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(box->GetNext(), nullptr);
	for (const b2Fixture* plain : {box, polygon})
	{
		EXPECT_EQ(plain->GetType(), b2Shape::e_polygon);
		EXPECT_FLOAT_EQ(plain->GetDensity(), 1.0f);
		EXPECT_FLOAT_EQ(plain->GetFriction(), 0.2f);
		EXPECT_FLOAT_EQ(plain->GetRestitution(), 0.0f);
		EXPECT_FALSE(plain->IsSensor());
		EXPECT_EQ(plain->GetFilterData().categoryBits, 0x0001);
		EXPECT_EQ(plain->GetFilterData().maskBits, 0xFFFF);
		EXPECT_EQ(plain->GetFilterData().groupIndex, 0);
	}
	// 1 x 0.5 and half of 1 x 1, both at density 1.
	b2MassData mass;
	box->GetMassData(&mass);
	EXPECT_FLOAT_EQ(mass.mass, 0.5f);
	polygon->GetMassData(&mass);
	EXPECT_FLOAT_EQ(mass.mass, 0.5f);

	EXPECT_FLOAT_EQ(circle->GetShape()->m_radius, 0.3f);
	EXPECT_FLOAT_EQ(circle->GetDensity(), 2.0f);
	EXPECT_FLOAT_EQ(circle->GetFriction(), 0.7f);
	EXPECT_FLOAT_EQ(circle->GetRestitution(), 0.4f);
	EXPECT_TRUE(circle->IsSensor());
	EXPECT_EQ(circle->GetFilterData().categoryBits, 0x0004);
	EXPECT_EQ(circle->GetFilterData().maskBits, 0x00F0);
	EXPECT_EQ(circle->GetFilterData().groupIndex, -2);
}

TEST(SceneBuilder, ARodHoldsItsLengthWhereASpringStretches)
{
	// A ball hangs 2 below an anchor, first on a rod, then on a soft spring.
	struct Case
	{
		float frequencyHz;
		bool stretches;
	};
	const Case cases[] = {{0.0f, false}, {1.0f, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.frequencyHz);
		b2World world(b2Vec2(0.0f, -10.0f));
		b2Body* bodies[2];
		const BodyRow anchor[] = {{b2_staticBody, b2Vec2(0.0f, 10.0f)}};
		CreateBodies(&world, anchor, 1, bodies);
		bodies[1] = Ball(world, b2Vec2(0.0f, 8.0f));
		const JointRow hanger[] = {
			{e_distanceJoint, 0, 1, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), 2.0f, c.frequencyHz, 0.5f}};
		CreateJoints(&world, hanger, 1, bodies);
		StepWorld(world, 120);
		const float length = b2Distance(bodies[0]->GetPosition(), bodies[1]->GetPosition());
		if (c.stretches)
		{
			// At 1 Hz the spring's sag is g / (2 pi f)^2, about 0.25.
			EXPECT_GT(length, 2.15f);
		}
		else
		{
			EXPECT_NEAR(length, 2.0f, 0.01f);
		}
	}
}

TEST(SceneBuilder, ALimitedHingeStopsAtItsLimit)
{
	// A bar hinged at its left end swings down until its limit of -0.3 rad stops it.
	b2World world(b2Vec2(0.0f, -10.0f));
	b2Body* bodies[2];
	const FixtureRow bar[] = {{e_box, 1.0f, 0.1f}};
	const BodyRow rows[] = {{b2_staticBody, b2Vec2(0.0f, 0.0f)}, {b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.0f, bar, 1}};
	CreateBodies(&world, rows, 2, bodies);
	const JointRow hinge[] = {
		{e_revoluteJoint, 0, 1, b2Vec2(0.0f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.0f, 0.0f, 0.0f, true, -0.3f, 0.3f}};
	CreateJoints(&world, hinge, 1, bodies);
	StepWorld(world, 120);
	EXPECT_NEAR(bodies[1]->GetAngle(), -0.3f, 0.02f);

	// Without the limit it swings on down.
	b2World free(b2Vec2(0.0f, -10.0f));
	CreateBodies(&free, rows, 2, bodies);
	const JointRow plain[] = {{e_revoluteJoint, 0, 1, b2Vec2(0.0f, 0.0f), b2Vec2(-1.0f, 0.0f)}};
	CreateJoints(&free, plain, 1, bodies);
	float lowest = 0.0f;
	for (int i = 0; i < 120; ++i)
	{
		StepWorld(free, 1);
		lowest = b2Min(lowest, bodies[1]->GetAngle());
	}
	EXPECT_LT(lowest, -1.5f);
}

TEST(SceneBuilder, TheRoomKeepsABallInsideAndNamesItsPieces)
{
	struct Case
	{
		RoomRow room;
	};
	const Case cases[] = {{{20.0f, 40.0f, 0.0f}}, {{50.0f, 100.0f, 0.0f}}, {{20.0f, 40.0f, -1.0f}}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.room.halfWidth);
		b2World world(b2Vec2(0.0f, -10.0f));
		b2BodyDef groundDef;
		b2Body* ground = world.CreateBody(&groundDef);
		b2Fixture* pieces[4];
		AddRoom(ground, c.room, 0.0f, 0.2f, pieces);

		// Floor, ceiling, left and right wall, each 2 thick.
		const b2AABB floor = Bounds(pieces[0]);
		const b2AABB ceiling = Bounds(pieces[1]);
		const b2AABB left = Bounds(pieces[2]);
		const b2AABB right = Bounds(pieces[3]);
		EXPECT_NEAR(floor.GetCenter().y, c.room.floorY, 0.01f);
		EXPECT_NEAR(ceiling.GetCenter().y, c.room.height, 0.01f);
		EXPECT_NEAR(left.GetCenter().x, -c.room.halfWidth, 0.01f);
		EXPECT_NEAR(right.GetCenter().x, c.room.halfWidth, 0.01f);
		EXPECT_NEAR(left.lowerBound.y, 0.0f, 0.02f);
		EXPECT_NEAR(right.upperBound.y, c.room.height, 0.02f);
		EXPECT_NEAR(floor.upperBound.y - floor.lowerBound.y, 2.0f, 0.03f);
		EXPECT_NEAR(left.upperBound.x - left.lowerBound.x, 2.0f, 0.03f);

		// A fast ball thrown about inside never gets out.
		b2Body* ball = Ball(world, b2Vec2(0.0f, 0.5f * c.room.height), 0.5f);
		ball->GetFixtureList()->SetRestitution(0.9f);
		ball->SetBullet(true);
		ball->SetLinearVelocity(b2Vec2(35.0f, 50.0f));
		for (int i = 0; i < 600; ++i)
		{
			world.Step(kStep, 8, 3);
			const b2Vec2 p = ball->GetPosition();
			ASSERT_LT(b2Abs(p.x), c.room.halfWidth - 1.0f) << i;
			ASSERT_GT(p.y, c.room.floorY + 1.0f) << i;
			ASSERT_LT(p.y, c.room.height - 1.0f) << i;
		}
	}
}

TEST(SceneBuilder, TheLauncherHoldsItsAngleAndALaunchLeavesAlongIt)
{
	b2World world(b2Vec2(0.0f, -10.0f));
	b2BodyDef groundDef;
	b2Body* ground = world.CreateBody(&groundDef);
	const b2Vec2 hub(-15.0f, 5.0f);
	b2Body* launcher = CreateLauncher(&world, ground, hub, 0.95f);
	EXPECT_FLOAT_EQ(launcher->GetFixtureList()->GetShape()->m_radius, 2.0f);
	EXPECT_FLOAT_EQ(launcher->GetFixtureList()->GetFriction(), 0.95f);

	// Turned and let go, it stays at that angle on its hub.
	launcher->SetTransform(hub, 0.6f);
	StepWorld(world, 60);
	EXPECT_NEAR(launcher->GetAngle(), 0.6f, 1e-3f);
	EXPECT_LT(b2Distance(launcher->GetPosition(), hub), 1e-3f);
	// A light push does not turn it; a strong one does.
	launcher->ApplyTorque(100.0f, true);
	world.Step(kStep, 8, 3);
	EXPECT_NEAR(launcher->GetAngularVelocity(), 0.0f, 1e-3f);
	launcher->ApplyTorque(5000.0f, true);
	world.Step(kStep, 8, 3);
	EXPECT_GT(launcher->GetAngularVelocity(), 0.1f);
	launcher->SetAngularVelocity(0.0f);
	launcher->SetTransform(hub, 0.6f);

	// A held projectile: weightless and spinning.
	b2Body* shot = Ball(world, b2Vec2(0.0f, -5.0f));
	shot->SetGravityScale(0.0f);
	shot->SetAngularVelocity(3.0f);
	Launch(shot, launcher, b2Vec2(3.0f, 0.0f), 10.0f);
	const b2Vec2 axis(cosf(0.6f), sinf(0.6f));
	EXPECT_LT(b2Distance(shot->GetPosition(), hub + 3.0f * axis), 1e-4f);
	EXPECT_LT(b2Distance(shot->GetLinearVelocity(), 10.0f * axis), 1e-4f);
	EXPECT_EQ(shot->GetAngularVelocity(), 0.0f);
	EXPECT_FLOAT_EQ(shot->GetGravityScale(), 1.0f);
	EXPECT_TRUE(shot->IsAwake());
}

TEST(ClosestHitCallback, FindsTheNearestHitOrPassesOverOneBody)
{
	// Three boxes along the x axis at 2, 5 and 8; the ray runs from 0 to 10 unless stated.
	b2World world(b2Vec2(0.0f, 0.0f));
	const FixtureRow box[] = {{e_box, 0.5f, 0.5f}};
	const BodyRow rows[] = {
		{b2_staticBody, b2Vec2(2.0f, 0.0f), 0.0f, box, 1},
		{b2_dynamicBody, b2Vec2(5.0f, 0.0f), 0.0f, box, 1},
		{b2_staticBody, b2Vec2(8.0f, 0.0f), 0.0f, box, 1},
	};
	b2Body* bodies[3];
	CreateBodies(&world, rows, 3, bodies);

	struct Case
	{
		int ignored;
		float end;
		int hit;
		float hitX;
	};
	const Case cases[] = {
		{-1, 10.0f, 0, 1.5f}, // the first box, whatever the order the tree reports them in
		{0, 10.0f, 1, 4.5f},  // past the ignored first box to the second
		{1, 10.0f, 0, 1.5f},  // ignoring a farther body changes nothing
		{-1, 1.0f, -1, 0.0f}, // too short to reach anything
		{0, 3.0f, -1, 0.0f},  // only the ignored box within reach
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.ignored << " " << c.end);
		ClosestHitCallback callback(c.ignored < 0 ? nullptr : bodies[c.ignored]);
		world.RayCast(&callback, b2Vec2(0.0f, 0.0f), b2Vec2(c.end, 0.0f));
		if (c.hit < 0)
		{
			EXPECT_FALSE(callback.m_hit);
			EXPECT_EQ(callback.m_hitBody, nullptr);
			continue;
		}
		ASSERT_TRUE(callback.m_hit);
		EXPECT_EQ(callback.m_hitBody, bodies[c.hit]);
		EXPECT_NEAR(callback.m_hitPoint.x, c.hitX, 1e-3f);
		EXPECT_NEAR(callback.m_hitPoint.y, 0.0f, 1e-3f);
	}
}
