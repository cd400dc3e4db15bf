// The scene base: stepping, pause and single step, text lines, statistics and profile,
// contact capture, the grab joint, bombs and destruction notices.
#include "Test.h"

#include "SceneText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A ground box and whatever a case drops on it.
class Bench : public Test
{
public:
	// The origin-centred box is 100 wide and 2 high, so its upper face lies at y = 1. The body
	// definition keeps its default static type, so nothing dropped on it moves it.
	Bench()
	{
		b2BodyDef bd;
		m_ground = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(50.0f, 1.0f);
		m_ground->CreateFixture(&box, 0.0f);
	}

	// The lower edge starts at position.y - halfSize: with the default 0.5, a centre at y = 1.5
	// just touches the ground. Density 1 gives that box a mass of 1.
	b2Body* AddBox(const b2Vec2& position, float halfSize = 0.5f)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position = position;
		b2Body* body = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(halfSize, halfSize);
		body->CreateFixture(&box, 1.0f);
		return body;
	}

	// Keeps the address for comparison only. The joint goes away with its body, so a stored
	// pointer must not be dereferenced afterwards.
	void JointRemoved(b2Joint* joint) override { m_removed.push_back(joint); }

	bool IsAiming() const { return m_aiming; }

	b2Body* m_ground;
	std::vector<b2Joint*> m_removed;
};

}

TEST(TestBase, PauseHoldsTimeAndSingleStepTakesExactlyOneStep)
{
	Bench scene;
	b2Body* box = scene.AddBox(b2Vec2(0.0f, 10.0f));
	RunSettings settings;
	settings.paused = 1;

	std::vector<std::string> lines = StepWithLog(scene, settings);
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines[0], "****PAUSED****");
	EXPECT_EQ(box->GetPosition().y, 10.0f);
	EXPECT_EQ(scene.GetStepsTaken(), 0);

	// The request is used up by one frame: stepPending falls back to 0 while paused stays 1, so
	// the next frame stands still again.
	settings.stepPending = 1;
	lines = StepWithLog(scene, settings);
	EXPECT_EQ(lines[0], "****PAUSED****");
	EXPECT_EQ(settings.stepPending, 0);
	EXPECT_EQ(settings.paused, 1);
	EXPECT_EQ(scene.GetStepsTaken(), 1);
	float afterOne = box->GetPosition().y;
	EXPECT_LT(afterOne, 10.0f);

	StepWithLog(scene, settings);
	EXPECT_EQ(box->GetPosition().y, afterOne);
}

TEST(TestBase, ZeroOrNegativeHertzMovesNothing)
{
	// A zero rate has no reciprocal to use as a time step and a negative one would run time
	// backwards; both must leave the box and the step count alone.
	for (float hertz : {0.0f, -30.0f})
	{
		Bench scene;
		b2Body* box = scene.AddBox(b2Vec2(0.0f, 10.0f));
		RunSettings settings;
		settings.hertz = hertz;
		StepWithLog(scene, settings);
		EXPECT_EQ(box->GetPosition().y, 10.0f);
		EXPECT_EQ(scene.GetStepsTaken(), 0);
	}
}

TEST(TestBase, StatisticsLinesCountTheWorld)
{
	Bench scene;
	scene.AddBox(b2Vec2(0.0f, 1.5f));
	scene.AddBox(b2Vec2(3.0f, 1.5f));
	RunSettings settings;
	settings.showStatistics = 1;
	// The contacts come into being during this first step, so the lines are read from the second
	// frame, when both are counted.
	StepWithLog(scene, settings);
	std::vector<std::string> lines = StepWithLog(scene, settings);
	ASSERT_EQ(lines.size(), 2u);
	// Origin body, ground and two boxes; each box touches the ground.
	EXPECT_EQ(lines[0], "bodies/contacts/joints = 4/2/0");
	// The origin body has no fixture, hence 3 proxies for 4 bodies. rfind from position 0 matches
	// only at the start of the line; the tree figures after it are left open.
	EXPECT_EQ(lines[1].rfind("proxies/height/balance/quality = 3/", 0), 0u) << lines[1];
}

TEST(TestBase, ProfileLinesAverageOverPositiveStepsOnly)
{
	Bench scene;
	RunSettings settings;
	settings.showProfile = 1;
	settings.paused = 1;
	std::vector<std::string> lines = StepWithLog(scene, settings);
	ASSERT_EQ(lines.size(), 9u);
	const char* names[] = {"step", "collide", "solve", "solve init", "solve velocity",
						   "solve position", "solveTOI", "broad-phase"};
	for (int i = 0; i < 8; ++i)
	{
		const std::string& line = lines[i + 1];
		EXPECT_EQ(line.rfind(std::string(names[i]) + " [ave] (max) = ", 0), 0u) << line;
		// Nothing stepped yet: every average shows 0.00.
		EXPECT_NE(line.find("[  0.00]"), std::string::npos) << line;
	}

	// Paused frames add to the totals but not to the divisor. A pile of boxes makes every
	// frame, paused ones too (they still collide), take measurable time.
	for (int i = 0; i < 400; ++i)
	{
		// Centres 0.1 and 0.05 apart for boxes 1 wide overlap heavily, which gives the collision
		// phase many pairs to work on.
		scene.AddBox(b2Vec2(-20.0f + 0.1f * i, 2.0f + 0.05f * i));
	}
	settings.paused = 0;
	for (int i = 0; i < 3; ++i)
	{
		StepWithLog(scene, settings);
	}
	const float sumAfterSteps = scene.GetProfileSum().step;
	settings.paused = 1;
	for (int i = 0; i < 6; ++i)
	{
		lines = StepWithLog(scene, settings);
	}
	EXPECT_EQ(scene.GetStepsTaken(), 3);
	EXPECT_GT(scene.GetProfileSum().step, sumAfterSteps);
	// The line shows this frame's time, the totals over the 3 steps taken, and the peak.
	char expected[128];
	// Ten frames have added to the sum by now, one paused, three stepped and six paused, yet it is
	// divided by 3: a sum of 6.00 would show as 2.00. The widths must match the scene's own
	// format, as the strings are compared whole.
	snprintf(expected, sizeof(expected), "step [ave] (max) = %5.2f [%6.2f] (%6.2f)",
			 scene.GetWorld()->GetProfile().step, scene.GetProfileSum().step / 3.0f, scene.GetProfilePeak().step);
	EXPECT_EQ(lines[1], expected);
}

TEST(TestBase, ContactPointsAreNewThenPersistAndCappedAt2048)
{
	Bench scene;
	b2Body* box = scene.AddBox(b2Vec2(0.0f, 1.5f));
	RunSettings settings;
	StepWithLog(scene, settings);
	// Time-of-impact sub-steps may report the new touch again within the same step.
	ASSERT_GE(scene.GetCapturedCount(), 2);
	for (int i = 0; i < scene.GetCapturedCount(); ++i)
	{
		const CapturedPoint& p = scene.GetCapturedPoint(i);
		EXPECT_EQ(p.state, b2_addState);
		EXPECT_NEAR(p.position.y, 1.0f, 0.02f);
		// The normal points from fixture A to fixture B, and either body may be A: it points down
		// when the box is A and up when the ground is.
		EXPECT_NEAR(p.normal.y, p.fixtureA->GetBody() == box ? -1.0f : 1.0f, 1e-4f);
	}
	StepWithLog(scene, settings);
	ASSERT_GE(scene.GetCapturedCount(), 2);
	EXPECT_EQ(scene.GetCapturedPoint(0).state, b2_persistState);
	// By the second step the solver has had to hold the box up against gravity, so the point
	// carries an impulse.
	EXPECT_GT(scene.GetCapturedPoint(0).normalImpulse, 0.0f);

	// 1100 resting boxes touch the ground at two points each: the excess is dropped.
	Bench crowd;
	for (int i = 0; i < 1100; ++i)
	{
		// Boxes 0.04 wide stand 0.09 apart, so they don't touch each other. The ground ends at x =
		// 50, which the centres pass after i = 1055; those 1056 boxes alone give 2112 points, more
		// than the capacity.
		crowd.AddBox(b2Vec2(-45.0f + 0.09f * i, 1.02f + 0.0f * i), 0.02f);
	}
	StepWithLog(crowd, settings);
	EXPECT_EQ(crowd.GetCapturedCount(), ::Test::pointCapacity);
}

TEST(TestBase, GrabbingPullsADynamicBodyWithALimitedSpring)
{
	Bench scene;
	b2Body* box = scene.AddBox(b2Vec2(0.0f, 10.0f));
	RunSettings settings;

	scene.MousePressed(b2Vec2(0.0f, 0.0f));
	EXPECT_EQ(scene.GetGrabJoint(), nullptr) << "the static ground is not grabbed";
	scene.MousePressed(b2Vec2(5.0f, 10.0f));
	EXPECT_EQ(scene.GetGrabJoint(), nullptr) << "empty space grabs nothing";

	// Inside the box but off its centre, so the joint holds a point of the box other than its
	// centre.
	scene.MousePressed(b2Vec2(0.2f, 10.2f));
	b2MouseJoint* joint = scene.GetGrabJoint();
	ASSERT_NE(joint, nullptr);
	EXPECT_EQ(joint->GetBodyB(), box);
	EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000.0f * box->GetMass());
	EXPECT_GT(joint->GetStiffness(), 0.0f);

	scene.MouseMoved(b2Vec2(8.0f, 10.2f));
	for (int i = 0; i < 120; ++i)
	{
		StepWithLog(scene, settings);
	}
	// Anchor B is the grabbed point on the box, not its centre, and that point is what settles at
	// the target.
	EXPECT_NEAR(joint->GetAnchorB().x, 8.0f, 0.2f);

	scene.MouseReleased(b2Vec2(8.0f, 10.2f));
	EXPECT_EQ(scene.GetGrabJoint(), nullptr);
	EXPECT_EQ(scene.GetWorld()->GetJointCount(), 0);
}

TEST(TestBase, AimedBombFliesAwayFromTheDragAndReplacesTheLastOne)
{
	Bench scene;
	const b2Vec2 a(2.0f, 15.0f);
	const b2Vec2 b(4.0f, 14.0f);
	scene.ShiftMousePressed(a);
	EXPECT_TRUE(scene.IsAiming());
	scene.MouseMoved(b);
	scene.MouseReleased(b);
	EXPECT_FALSE(scene.IsAiming());

	b2Body* bomb = scene.GetBomb();
	ASSERT_NE(bomb, nullptr);
	EXPECT_TRUE(bomb->IsBullet());
	EXPECT_EQ(bomb->GetPosition(), a);
	// The drag from (2, 15) to (4, 14) gives a - b = (-2, 1), so the bomb leaves at (-60, 30),
	// opposite to the drag.
	EXPECT_EQ(bomb->GetLinearVelocity(), 30.0f * (a - b));
	const b2Fixture* fixture = bomb->GetFixtureList();
	EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.3f);
	EXPECT_FLOAT_EQ(fixture->GetDensity(), 20.0f);

	// Counted with the aimed bomb still in the world: an equal count after the next bomb shows
	// that the old body was destroyed and not merely forgotten.
	int bodies = scene.GetWorld()->GetBodyCount();
	scene.FireBomb();
	EXPECT_EQ(scene.GetBomb()->GetPosition().y, 30.0f);
	EXPECT_EQ(scene.GetWorld()->GetBodyCount(), bodies);

	// No spawn while a body is grabbed.
	b2Body* box = scene.AddBox(b2Vec2(0.0f, 10.0f));
	scene.MousePressed(box->GetPosition());
	scene.ShiftMousePressed(b2Vec2(1.0f, 1.0f));
	EXPECT_FALSE(scene.IsAiming());
}

TEST(TestBase, RandomBombsFollowTheUnseededSequence)
{
	// The generator's starting state: rand() without a seed behaves as after srand(1).
	std::srand(1);
	std::vector<int> draws;
	for (int i = 0; i < 5; ++i)
	{
		draws.push_back(std::rand() & 32767);
	}

	// Seeding again rewinds the generator, so the bombs meet the draws recorded above. This holds
	// only while building the scene draws nothing and a bomb takes exactly one draw.
	std::srand(1);
	Bench scene;
	for (int draw : draws)
	{
		scene.FireBomb();
		// Maps 0..32767 onto -15..15. A draw of 32767 gives x = 15 and a velocity of (-75, -150),
		// which, gravity aside, leads from (15, 30) to the origin in 0.2 s.
		float x = static_cast<float>(draw) / 32767.0f * 30.0f - 15.0f;
		b2Body* bomb = scene.GetBomb();
		EXPECT_FLOAT_EQ(bomb->GetPosition().x, x);
		EXPECT_FLOAT_EQ(bomb->GetPosition().y, 30.0f);
		EXPECT_FLOAT_EQ(bomb->GetLinearVelocity().x, -5.0f * x);
		EXPECT_FLOAT_EQ(bomb->GetLinearVelocity().y, -150.0f);
	}
}

TEST(TestBase, DestroyingABodyClearsTheGrabAndReportsOtherJoints)
{
	Bench scene;
	b2Body* a = scene.AddBox(b2Vec2(0.0f, 10.0f));
	b2Body* b = scene.AddBox(b2Vec2(3.0f, 10.0f));
	b2DistanceJointDef jd;
	jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
	b2Joint* rod = scene.GetWorld()->CreateJoint(&jd);

	// Body a now carries two joints, the rod and the grab joint, and both go when it is destroyed.
	scene.MousePressed(a->GetPosition());
	ASSERT_NE(scene.GetGrabJoint(), nullptr);
	scene.GetWorld()->DestroyBody(a);
	EXPECT_EQ(scene.GetGrabJoint(), nullptr);
	// The grab joint is cleared inside the base without a call to JointRemoved, so the rod is the
	// single entry.
	ASSERT_EQ(scene.m_removed.size(), 1u);
	EXPECT_EQ(scene.m_removed[0], rod);
}
