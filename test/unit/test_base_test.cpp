// The scene base: stepping, pause and single step, text lines, statistics and profile,
// contact capture, the grab joint, bombs and destruction notices.
#include "scene/Test.h"

#include "support/SceneText.h"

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
	Bench()
	{
		b2BodyDef bd;
		m_ground = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(50.0f, 1.0f);
		m_ground->CreateFixture(&box, 0.0f);
	}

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

TEST(TestBase, WorldSwitchesFollowTheSettingsEveryFrame)
{
	// Every combination of Sleep, Warm Starting, Time of Impact and Sub-Stepping in turn.
	Bench scene;
	scene.AddBox(b2Vec2(0.0f, 1.5f));
	RunSettings settings;
	for (int mask = 0; mask < 16; ++mask)
	{
		settings.allowSleeping = mask & 1;
		settings.useWarmStarting = (mask >> 1) & 1;
		settings.useTimeOfImpact = (mask >> 2) & 1;
		settings.useSubStepping = (mask >> 3) & 1;
		StepWithLog(scene, settings);
		const b2World* world = scene.GetWorld();
		EXPECT_EQ(world->GetAllowSleeping(), settings.allowSleeping == 1) << mask;
		EXPECT_EQ(world->GetWarmStarting(), settings.useWarmStarting == 1) << mask;
		EXPECT_EQ(world->GetContinuousPhysics(), settings.useTimeOfImpact == 1) << mask;
		EXPECT_EQ(world->GetSubStepping(), settings.useSubStepping == 1) << mask;
	}
}

TEST(TestBase, ARestingBoxSleepsOnlyWithSleepOnAndAPressWakesIt)
{
	for (int sleep : {0, 1})
	{
		SCOPED_TRACE(sleep);
		Bench scene;
		b2Body* box = scene.AddBox(b2Vec2(0.0f, 1.5f));
		RunSettings settings;
		settings.allowSleeping = sleep;
		for (int i = 0; i < 120; ++i)
		{
			StepWithLog(scene, settings);
		}
		EXPECT_EQ(box->IsAwake(), sleep == 0);

		scene.MousePressed(box->GetPosition());
		ASSERT_NE(scene.GetGrabJoint(), nullptr);
		EXPECT_TRUE(box->IsAwake());
	}
}

TEST(TestBase, WithoutTimeOfImpactAFastBodyPassesThroughAThinPlatform)
{
	// Warm starting set the other way round, so only the time of impact switch decides.
	for (int toi : {0, 1})
	{
		SCOPED_TRACE(toi);
		Bench scene;
		b2BodyDef platformDef;
		platformDef.position.Set(0.0f, 10.0f);
		b2PolygonShape slab;
		slab.SetAsBox(5.0f, 0.05f);
		scene.GetWorld()->CreateBody(&platformDef)->CreateFixture(&slab, 0.0f);

		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position.Set(0.0f, 11.0f);
		b2Body* ball = scene.GetWorld()->CreateBody(&bd);
		b2CircleShape circle;
		circle.m_radius = 0.1f;
		ball->CreateFixture(&circle, 1.0f);
		ball->SetLinearVelocity(b2Vec2(0.0f, -120.0f));

		RunSettings settings;
		settings.useTimeOfImpact = toi;
		settings.useWarmStarting = 1 - toi;
		StepWithLog(scene, settings);
		if (toi == 1)
		{
			EXPECT_GT(ball->GetPosition().y, 10.1f);
		}
		else
		{
			EXPECT_LT(ball->GetPosition().y, 9.9f);
		}
	}
}

TEST(TestBase, StatisticsLinesCountTheWorld)
{
	Bench scene;
	scene.AddBox(b2Vec2(0.0f, 1.5f));
	scene.AddBox(b2Vec2(3.0f, 1.5f));
	RunSettings settings;
	settings.showStatistics = 1;
	StepWithLog(scene, settings);
	std::vector<std::string> lines = StepWithLog(scene, settings);
	ASSERT_EQ(lines.size(), 2u);
	// Ground and two boxes, each touching the ground; the base's origin body holds nothing and
	// is not the scene's.
	EXPECT_EQ(lines[0], "bodies/contacts/joints = 3/2/0");

	// The tree line shows the world's own four figures; a few more boxes make its height
	// and balance differ, so each figure is told apart from its neighbour.
	for (int i = 0; i < 6; ++i)
	{
		scene.AddBox(b2Vec2(-20.0f + 6.0f * i, 8.0f + 3.0f * i));
	}
	lines = StepWithLog(scene, settings);
	ASSERT_EQ(lines.size(), 2u);
	const b2World* world = scene.GetWorld();
	ASSERT_NE(world->GetTreeHeight(), world->GetTreeBalance());
	char expected[128];
	snprintf(expected, sizeof(expected), "proxies/height/balance/quality = %d/%d/%d/%g", world->GetProxyCount(),
			 world->GetTreeHeight(), world->GetTreeBalance(), world->GetTreeQuality());
	EXPECT_EQ(lines[1], expected);
	EXPECT_EQ(lines[1].rfind("proxies/height/balance/quality = 9/", 0), 0u) << lines[1];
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
		scene.AddBox(b2Vec2(-20.0f + 0.1f * i, 2.0f + 0.05f * i));
	}
	// Without time of impact its time stays 0 while the broad-phase takes time: the two
	// lines cannot be mistaken for one another.
	settings.useTimeOfImpact = 0;
	float peak[8] = {};
	auto fieldsOf = [](const b2Profile& p) {
		return std::vector<float>{p.step, p.collide, p.solve, p.solveInit,
								  p.solveVelocity, p.solvePosition, p.solveTOI, p.broadphase};
	};
	auto frame = [&]() {
		std::vector<std::string> frameLines = StepWithLog(scene, settings);
		std::vector<float> current = fieldsOf(scene.GetWorld()->GetProfile());
		for (int i = 0; i < 8; ++i)
		{
			peak[i] = b2Max(peak[i], current[i]);
		}
		return frameLines;
	};
	settings.paused = 0;
	for (int i = 0; i < 3; ++i)
	{
		frame();
	}
	const float sumAfterSteps = scene.GetProfileSum().step;
	settings.paused = 1;
	for (int i = 0; i < 6; ++i)
	{
		lines = frame();
	}
	EXPECT_EQ(scene.GetStepsTaken(), 3);
	EXPECT_GT(scene.GetProfileSum().step, sumAfterSteps);

	// A stepped frame, whose solving makes the whole step clearly longer than its collide
	// phase. Each line shows its own field: this frame's time, the total over the 4 steps
	// taken, and the largest time of any frame so far.
	settings.paused = 0;
	lines = frame();
	EXPECT_EQ(scene.GetStepsTaken(), 4);
	ASSERT_EQ(lines.size(), 8u);
	const std::vector<float> current = fieldsOf(scene.GetWorld()->GetProfile());
	const std::vector<float> sum = fieldsOf(scene.GetProfileSum());
	const std::vector<float> shownPeak = fieldsOf(scene.GetProfilePeak());
	EXPECT_GE(current[0] - current[1], 0.01f) << "the step must show a time apart from the collide phase";
	EXPECT_GE(sum[7] / 4.0f, 0.01f) << "the broad-phase must show a time of its own";
	for (int i = 0; i < 8; ++i)
	{
		EXPECT_EQ(shownPeak[i], peak[i]) << names[i];
		EXPECT_GE(shownPeak[i], current[i]) << names[i];
		// Read back, each line names its field and shows what the world measured, to the
		// hundredth of a millisecond.
		const std::string& line = lines[i];
		const std::string label = std::string(names[i]) + " [ave] (max) = ";
		ASSERT_EQ(line.rfind(label, 0), 0u) << line;
		float shownNow = -1.0f;
		float shownAverage = -1.0f;
		float shownMax = -1.0f;
		ASSERT_EQ(sscanf(line.c_str() + label.size(), "%f [%f] (%f)", &shownNow, &shownAverage, &shownMax), 3)
			<< line;
		EXPECT_NEAR(shownNow, current[i], 0.0051f) << line;
		EXPECT_NEAR(shownAverage, sum[i] / 4.0f, 0.0051f) << line;
		EXPECT_NEAR(shownMax, peak[i], 0.0051f) << line;
	}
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
		EXPECT_NEAR(p.normal.y, p.fixtureA->GetBody() == box ? -1.0f : 1.0f, 1e-4f);
	}
	StepWithLog(scene, settings);
	ASSERT_GE(scene.GetCapturedCount(), 2);
	EXPECT_EQ(scene.GetCapturedPoint(0).state, b2_persistState);
	EXPECT_GT(scene.GetCapturedPoint(0).normalImpulse, 0.0f);

	// 1100 resting boxes touch the ground at two points each: the excess is dropped.
	Bench crowd;
	for (int i = 0; i < 1100; ++i)
	{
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

	b2BodyDef kinematicDef;
	kinematicDef.type = b2_kinematicBody;
	kinematicDef.position.Set(-5.0f, 10.0f);
	b2Body* kinematic = scene.GetWorld()->CreateBody(&kinematicDef);
	b2PolygonShape square;
	square.SetAsBox(0.5f, 0.5f);
	kinematic->CreateFixture(&square, 1.0f);
	scene.MousePressed(b2Vec2(-5.0f, 10.0f));
	EXPECT_EQ(scene.GetGrabJoint(), nullptr) << "a kinematic body is not grabbed";

	// Inside the ball's bounding box but outside the ball itself.
	b2BodyDef ballDef;
	ballDef.type = b2_dynamicBody;
	ballDef.position.Set(5.0f, 20.0f);
	b2Body* ball = scene.GetWorld()->CreateBody(&ballDef);
	b2CircleShape circle;
	circle.m_radius = 1.0f;
	ball->CreateFixture(&circle, 1.0f);
	scene.MousePressed(b2Vec2(5.9f, 20.9f));
	EXPECT_EQ(scene.GetGrabJoint(), nullptr) << "a press beside the ball grabs nothing";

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
	EXPECT_NEAR(joint->GetAnchorB().x, 8.0f, 0.2f);

	scene.MouseReleased(b2Vec2(8.0f, 10.2f));
	EXPECT_EQ(scene.GetGrabJoint(), nullptr);
	EXPECT_EQ(scene.GetWorld()->GetJointCount(), 0);
}

TEST(TestBase, TheGrabSpringSettlesAtFiveHertzWithLittleOvershoot)
{
	// Weightless, the grabbed box follows only the spring: at 5 Hz and damping 0.7 it covers
	// nearly all of a short pull within a tenth of a second and barely overshoots.
	Bench scene;
	scene.GetWorld()->SetGravity(b2Vec2_zero);
	b2Body* box = scene.AddBox(b2Vec2(0.0f, 20.0f));
	RunSettings settings;
	scene.MousePressed(box->GetPosition());
	b2MouseJoint* joint = scene.GetGrabJoint();
	ASSERT_NE(joint, nullptr);

	const float omega = 2.0f * b2_pi * 5.0f;
	const float mass = box->GetMass();
	EXPECT_NEAR(joint->GetStiffness(), mass * omega * omega, 1e-3f * mass * omega * omega);
	EXPECT_NEAR(joint->GetDamping(), 2.0f * mass * 0.7f * omega, 1e-3f * mass * omega);

	const float pull = 0.5f;
	scene.MouseMoved(b2Vec2(pull, 20.0f));
	float farthest = 0.0f;
	for (int i = 1; i <= 60; ++i)
	{
		StepWithLog(scene, settings);
		float x = box->GetPosition().x;
		farthest = b2Max(farthest, x);
		if (i == 6)
		{
			EXPECT_GT(x, 0.85f * pull);
		}
	}
	EXPECT_LT(farthest, 1.1f * pull);
	EXPECT_NEAR(box->GetPosition().x, pull, 0.01f * pull);
}

TEST(TestBase, ABombLandsOnTheGroundWithoutBouncing)
{
	Bench scene;
	RunSettings settings;
	scene.FireBomb(b2Vec2(0.0f, 5.0f), b2Vec2(0.0f, -20.0f));
	b2Body* bomb = scene.GetBomb();
	bool landed = false;
	float fastestUp = 0.0f;
	for (int i = 0; i < 90; ++i)
	{
		StepWithLog(scene, settings);
		landed = landed || bomb->GetPosition().y < 1.4f;
		if (landed)
		{
			fastestUp = b2Max(fastestUp, bomb->GetLinearVelocity().y);
		}
	}
	ASSERT_TRUE(landed);
	EXPECT_LT(fastestUp, 0.5f);
	EXPECT_NEAR(bomb->GetPosition().y, 1.3f, 0.02f);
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

TEST(TestBase, AnAimedBombFliesAsFarAsItsDragSays)
{
	// Half a second after the release, a bomb has flown 15 m against each metre of drag:
	// 30 m/s per metre. Gravity only adds its drop, the same for every throw.
	struct Case
	{
		b2Vec2 drag;
	};
	const Case cases[] = {{b2Vec2(1.0f, 0.0f)}, {b2Vec2(-0.5f, 0.0f)}, {b2Vec2(0.0f, -0.5f)}, {b2Vec2(0.4f, 0.3f)}};
	const b2Vec2 start(0.0f, 25.0f);
	float drop = 0.0f;
	for (int k = 1; k <= 30; ++k)
	{
		drop += k * -10.0f / 3600.0f;
	}
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.drag.x);
		Bench scene;
		RunSettings settings;
		scene.ShiftMousePressed(start);
		scene.MouseReleased(start + c.drag);
		for (int i = 0; i < 30; ++i)
		{
			StepWithLog(scene, settings);
		}
		const b2Vec2 flown = scene.GetBomb()->GetPosition() - start;
		EXPECT_NEAR(flown.x, -15.0f * c.drag.x, 0.01f);
		EXPECT_NEAR(flown.y, -15.0f * c.drag.y + drop, 0.01f);
	}
}

TEST(TestBase, ABombIsHeavyEnoughToCarryABoxAlong)
{
	// Thrown flat into a 1 kg box, the bomb keeps most of its speed and the box takes it:
	// the bomb outweighs the box several times.
	Bench scene;
	RunSettings settings;
	b2Body* box = scene.AddBox(b2Vec2(5.0f, 1.5f));
	scene.FireBomb(b2Vec2(3.0f, 1.5f), b2Vec2(20.0f, 0.0f));
	float fastest = 0.0f;
	for (int i = 0; i < 10; ++i)
	{
		StepWithLog(scene, settings);
		fastest = b2Max(fastest, box->GetLinearVelocity().x);
	}
	EXPECT_GT(fastest, 14.0f);
	EXPECT_GT(scene.GetBomb()->GetLinearVelocity().x, 14.0f);
}

TEST(TestBase, RandomBombsFallFromAboveOnTheSceneInARepeatableOrder)
{
	// The generator is never seeded: two runs from its starting state drop the same bombs.
	auto drops = []() {
		std::srand(1);
		Bench scene;
		std::vector<b2Vec2> starts;
		for (int i = 0; i < 5; ++i)
		{
			scene.FireBomb();
			b2Body* bomb = scene.GetBomb();
			const b2Vec2 p = bomb->GetPosition();
			const b2Vec2 v = bomb->GetLinearVelocity();
			// From 30 m up, anywhere across the middle 30 m, straight at the origin.
			EXPECT_FLOAT_EQ(p.y, 30.0f);
			EXPECT_LE(b2Abs(p.x), 15.0f);
			EXPECT_NEAR(b2Cross(p, v), 0.0f, 1e-3f);
			EXPECT_LT(b2Dot(p, v), 0.0f);
			starts.push_back(p);
		}
		return starts;
	};
	const std::vector<b2Vec2> first = drops();
	const std::vector<b2Vec2> second = drops();
	ASSERT_EQ(first.size(), second.size());
	for (size_t i = 0; i < first.size(); ++i)
	{
		EXPECT_EQ(first[i], second[i]) << i;
	}
	EXPECT_NE(first[0].x, first[1].x);
}

TEST(TestBase, DestroyingABodyClearsTheGrabAndReportsOtherJoints)
{
	Bench scene;
	b2Body* a = scene.AddBox(b2Vec2(0.0f, 10.0f));
	b2Body* b = scene.AddBox(b2Vec2(3.0f, 10.0f));
	b2DistanceJointDef jd;
	jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
	b2Joint* rod = scene.GetWorld()->CreateJoint(&jd);

	scene.MousePressed(a->GetPosition());
	ASSERT_NE(scene.GetGrabJoint(), nullptr);
	scene.GetWorld()->DestroyBody(a);
	EXPECT_EQ(scene.GetGrabJoint(), nullptr);
	ASSERT_EQ(scene.m_removed.size(), 1u);
	EXPECT_EQ(scene.m_removed[0], rod);
}
