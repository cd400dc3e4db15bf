// The explosions scene: its world, the three blast methods, the particles and their
// trails, the keys, and the options that outlive the scene.
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/explosions/vantor_Explosions.h"

#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kTableBodies = 35;
const int kGroundRow = 34;
const int kBallRow = 33;

// The options belong to the whole run: every case starts and ends with the program's
// initial values so that no case sees another's.
class Explosions : public ::testing::Test
{
protected:
	void SetUp() override { ExplosionSettings::Shared().Reset(); }
	void TearDown() override { ExplosionSettings::Shared().Reset(); }

	// The scene's bodies by their table row (the world lists the newest first, and the
	// base's origin body is the oldest).
	static std::vector<b2Body*> TableBodies(const vantor_Explosions& scene)
	{
		std::vector<b2Body*> bodies;
		for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			bodies.push_back(body);
		}
		std::reverse(bodies.begin(), bodies.end());
		bodies.erase(bodies.begin());
		bodies.resize(kTableBodies);
		return bodies;
	}

	static void MoveBall(vantor_Explosions& scene, const b2Vec2& p)
	{
		scene.GetBlastCentre()->SetTransform(p, 0.0f);
	}

	static void ChooseMethod(ExplosionSettings::Method method)
	{
		while (ExplosionSettings::Shared().GetMethod() != method)
		{
			ExplosionSettings::Shared().NextMethod();
		}
	}

	static float ImpulseOf(const b2Body* body)
	{
		return body->GetMass() * body->GetLinearVelocity().Length();
	}
};

using ExplosionsWorld = Explosions;
using ExplosionsProximity = Explosions;
using ExplosionsRaycast = Explosions;
using ExplosionsParticles = Explosions;
using ExplosionsKeys = Explosions;
}

TEST_F(ExplosionsWorld, TheBlastCentreIsTheBallHighUpInTheRoom)
{
	vantor_Explosions scene;
	b2Body* ball = scene.GetBlastCentre();
	ASSERT_EQ(ball, TableBodies(scene)[kBallRow]);
	EXPECT_EQ(ball->GetType(), b2_dynamicBody);
	EXPECT_EQ(ball->GetPosition(), b2Vec2(0.0f, 20.0f));
	EXPECT_EQ(ball->GetFixtureList()->GetType(), b2Shape::e_circle);
	EXPECT_EQ(scene.GetWorld()->GetGravity(), b2Vec2(0.0f, -10.0f));
}

TEST_F(ExplosionsWorld, HangingThingsHangAndStacksStand)
{
	vantor_Explosions scene;
	std::vector<b2Body*> bodies = TableBodies(scene);
	std::vector<b2Vec2> start;
	for (b2Body* body : bodies)
	{
		start.push_back(body->GetPosition());
	}

	RunSettings settings;
	for (int i = 0; i < 120; ++i)
	{
		scene.Step(&settings);
	}

	// The chain, both mobiles and the boxes on the floor and the shelves stay put; only
	// the ball (nothing holds it) falls.
	for (int row : {0, 1, 2, 5, 9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29, 32})
	{
		EXPECT_LT(b2Distance(bodies[row]->GetPosition(), start[row]), 0.1f) << "body " << row;
	}
	EXPECT_LT(bodies[kBallRow]->GetPosition().y, 10.0f);
}

TEST_F(ExplosionsProximity, ReachesEveryDynamicBodyInTheRadiusWithoutSpin)
{
	vantor_Explosions scene;
	std::vector<b2Body*> bodies = TableBodies(scene);
	const b2Vec2 centre(2.6f, 6.0f);
	MoveBall(scene, centre);

	scene.KeyPressed('b');

	int reached = 0;
	for (int row = 0; row < kGroundRow; ++row)
	{
		b2Body* body = bodies[row];
		b2Vec2 d = body->GetWorldCenter() - centre;
		float distance = d.Length();
		b2Vec2 v = body->GetLinearVelocity();
		// Through the centre of mass: never any spin.
		EXPECT_EQ(body->GetAngularVelocity(), 0.0f) << "body " << row;
		if (row == kBallRow || distance >= 10.0f)
		{
			EXPECT_EQ(v, b2Vec2(0.0f, 0.0f)) << "body " << row;
			continue;
		}
		++reached;
		float expected = std::min(50.0f / (distance * distance), 500.0f);
		EXPECT_NEAR(ImpulseOf(body), expected, 1e-3f * expected) << "body " << row;
		// Away from the centre.
		EXPECT_GT(b2Dot(v, d), 0.0f) << "body " << row;
	}
	EXPECT_GT(reached, 15);
	// Also what stands behind walls and other bodies: the mobile in the cave under the
	// floor, and the boxes under the top of the stack.
	for (int row : {9, 10, 11, 12, 25, 27, 28})
	{
		EXPECT_GT(bodies[row]->GetLinearVelocity().Length(), 0.0f) << "body " << row;
	}
}

TEST_F(ExplosionsProximity, ImpulseFallsWithTheSquareOfDistanceUpTo500)
{
	struct Case
	{
		float offset;
		float impulse;
	};
	// 50 / d^2 from power 1000 x 0.05; nothing at the very centre.
	const Case cases[] = {{0.0f, 0.0f}, {0.05f, 500.0f}, {0.2f, 500.0f}, {0.5f, 200.0f}, {3.0f, 50.0f / 9.0f}};
	for (const Case& c : cases)
	{
		vantor_Explosions scene;
		b2Body* box = TableBodies(scene)[0];
		b2Vec2 centre = box->GetWorldCenter() - b2Vec2(c.offset, 0.0f);
		MoveBall(scene, centre);
		box->SetAwake(false);

		scene.KeyPressed('b');

		EXPECT_NEAR(ImpulseOf(box), c.impulse, 1e-3f * c.impulse + 1e-6f) << "offset " << c.offset;
		if (c.impulse > 0.0f)
		{
			EXPECT_TRUE(box->IsAwake());
			EXPECT_GT(box->GetLinearVelocity().x, 0.0f);
		}
	}
}

TEST_F(ExplosionsProximity, BodyOneMetreBelowTheCentreTakesPowerOverDistanceSquared)
{
	vantor_Explosions scene;
	std::vector<b2Body*> bodies = TableBodies(scene);
	// The ball sits right on body 0's centre of mass; body 1 stands 1 m below.
	MoveBall(scene, bodies[0]->GetWorldCenter());
	scene.KeyPressed('b');
	EXPECT_EQ(bodies[0]->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
	EXPECT_NEAR(bodies[1]->GetLinearVelocity().y, -50.0f / bodies[1]->GetMass(), 0.01f);
	EXPECT_NEAR(bodies[1]->GetLinearVelocity().x, 0.0f, 1e-4f);
}

TEST_F(ExplosionsProximity, BodyOfTwoFixturesTakesOneBlast)
{
	vantor_Explosions scene;
	// A dumbbell of two discs, dropped into the room 2 m right of the ball.
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position = scene.GetBlastCentre()->GetPosition() + b2Vec2(2.0f, 0.0f);
	b2Body* dumbbell = scene.GetWorld()->CreateBody(&bd);
	b2CircleShape disc;
	disc.m_radius = 0.2f;
	disc.m_p.Set(0.0f, 0.5f);
	dumbbell->CreateFixture(&disc, 1.0f);
	disc.m_p.Set(0.0f, -0.5f);
	dumbbell->CreateFixture(&disc, 1.0f);

	scene.KeyPressed('b');

	EXPECT_NEAR(ImpulseOf(dumbbell), 50.0f / 4.0f, 1e-3f);
}

TEST_F(ExplosionsRaycast, OnlyTheFirstHitOfEachRayIsPushedAtTheHitPoint)
{
	// From 0.1 m right of the stack's axis, 1.48 m above its top, ray n/2 points straight
	// down onto the top box; at 8 and 16 rays no other ray meets that box.
	for (int rays : {8, 16})
	{
		ExplosionSettings::Shared().Reset();
		ChooseMethod(ExplosionSettings::e_raycast);
		ExplosionSettings::Shared().SetRayCount(rays);
		vantor_Explosions scene;
		std::vector<b2Body*> bodies = TableBodies(scene);
		const b2Vec2 centre(2.6f, 6.0f);
		MoveBall(scene, centre);

		scene.KeyPressed('b');

		b2Body* top = bodies[26];
		float distance = centre.y - 4.52277f;
		float impulse = (1000.0f / rays) / (distance * distance);
		EXPECT_NEAR(top->GetLinearVelocity().y, -impulse / top->GetMass(), 0.01f * impulse / top->GetMass())
			<< rays << " rays";
		EXPECT_NEAR(top->GetLinearVelocity().x, 0.0f, 1e-3f);
		// Hit 0.1 m right of the centre of mass and pushed down: clockwise spin.
		b2Vec2 r = b2Vec2(2.6f, 4.52277f) - top->GetWorldCenter();
		float spin = b2Cross(r, b2Vec2(0.0f, -impulse)) / top->GetInertia();
		EXPECT_LT(top->GetAngularVelocity(), 0.0f);
		EXPECT_NEAR(top->GetAngularVelocity(), spin, 0.02f * std::fabs(spin)) << rays << " rays";

		// Shadowed: the boxes under the top one and the cave mobile under the floor, all
		// well within the radius and all reached by a proximity blast from here.
		for (int row : {25, 27, 28, 9, 10, 11, 12})
		{
			EXPECT_EQ(bodies[row]->GetLinearVelocity(), b2Vec2(0.0f, 0.0f)) << "body " << row;
			EXPECT_EQ(bodies[row]->GetAngularVelocity(), 0.0f) << "body " << row;
		}
		EXPECT_EQ(scene.GetBlastCentre()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
	}
}

TEST_F(ExplosionsRaycast, EachRayIsCappedAt500)
{
	ChooseMethod(ExplosionSettings::e_raycast);
	ExplosionSettings::Shared().SetRayCount(8);
	vantor_Explosions scene;
	b2Body* top = TableBodies(scene)[26];
	// Just above the box's middle: the rays straight down and at 45 degrees either side all
	// hit it within 0.11 m, far inside the cap (125 / d^2 > 10000).
	MoveBall(scene, b2Vec2(2.5f, 4.6f));

	scene.KeyPressed('b');

	float expected = 500.0f + 2.0f * 500.0f * 0.70710678f;
	EXPECT_NEAR(top->GetLinearVelocity().y * top->GetMass(), -expected, 0.01f * expected);
	EXPECT_NEAR(top->GetLinearVelocity().x, 0.0f, 0.01f);
}

TEST_F(ExplosionsParticles, RingOfFastBulletsFromTheBall)
{
	for (int rays : {8, 32, 128})
	{
		ExplosionSettings::Shared().Reset();
		ChooseMethod(ExplosionSettings::e_particle);
		ExplosionSettings::Shared().SetRayCount(rays);
		vantor_Explosions scene;
		int before = scene.GetWorld()->GetBodyCount();
		b2Vec2 centre = scene.GetBlastCentre()->GetPosition();

		scene.KeyPressed('b');

		EXPECT_EQ(scene.GetWorld()->GetBodyCount(), before + rays);
		float totalMass = 0.0f;
		for (int k = 0; k < vantor_Explosions::maxParticles; ++k)
		{
			b2Body* particle = scene.GetParticle(k);
			if (k >= rays)
			{
				EXPECT_EQ(particle, nullptr) << k;
				continue;
			}
			ASSERT_NE(particle, nullptr) << k;
			EXPECT_EQ(particle->GetPosition(), centre);
			EXPECT_NEAR(particle->GetLinearVelocity().Length(), 125.0f, 1e-3f);
			EXPECT_TRUE(particle->IsBullet());
			EXPECT_TRUE(particle->IsFixedRotation());
			EXPECT_EQ(particle->GetGravityScale(), 0.0f);
			EXPECT_EQ(particle->GetLinearDamping(), 10.0f);
			const b2Fixture* f = particle->GetFixtureList();
			EXPECT_EQ(f->GetType(), b2Shape::e_circle);
			EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.05f);
			EXPECT_FLOAT_EQ(f->GetRestitution(), 0.99f);
			EXPECT_EQ(f->GetFriction(), 0.0f);
			EXPECT_EQ(f->GetFilterData().groupIndex, -1);
			totalMass += particle->GetMass();
		}
		// The first flies straight up, a quarter of the way round straight right.
		b2Vec2 up = scene.GetParticle(0)->GetLinearVelocity();
		b2Vec2 right = scene.GetParticle(rays / 4)->GetLinearVelocity();
		EXPECT_NEAR(up.x, 0.0f, 1e-3f);
		EXPECT_NEAR(up.y, 125.0f, 1e-3f);
		EXPECT_NEAR(right.x, 125.0f, 1e-3f);
		EXPECT_NEAR(right.y, 0.0f, 1e-3f);
		// The same mass whatever the number: density 60 / n.
		EXPECT_NEAR(totalMass, 60.0f * b2_pi * 0.05f * 0.05f, 1e-3f) << rays << " rays";
	}
}

TEST_F(ExplosionsParticles, PushByCollisionButNeverTouchEachOtherOrTheBall)
{
	ChooseMethod(ExplosionSettings::e_particle);
	vantor_Explosions blasted;
	vantor_Explosions calm;
	// Left of the floor stack, level with its second box.
	const b2Vec2 centre(1.5f, 2.5f);
	MoveBall(blasted, centre);
	MoveBall(calm, centre);
	b2Body* ball = blasted.GetBlastCentre();
	blasted.KeyPressed('b');

	RunSettings settings;
	for (int i = 0; i < 10; ++i)
	{
		blasted.Step(&settings);
		calm.Step(&settings);
		for (b2Contact* c = blasted.GetWorld()->GetContactList(); c != nullptr; c = c->GetNext())
		{
			bool aLoose = c->GetFixtureA()->GetFilterData().groupIndex == -1;
			bool bLoose = c->GetFixtureB()->GetFilterData().groupIndex == -1;
			EXPECT_FALSE(aLoose && bLoose) << "step " << i;
		}
	}

	auto stackMomentum = [this](const vantor_Explosions& scene) {
		std::vector<b2Body*> bodies = TableBodies(scene);
		float p = 0.0f;
		for (int row : {25, 26, 27, 28})
		{
			p += bodies[row]->GetMass() * bodies[row]->GetLinearVelocity().x;
		}
		return p;
	};
	EXPECT_GT(stackMomentum(blasted), 1.0f);
	EXPECT_NEAR(stackMomentum(calm), 0.0f, 0.05f);
	// Group -1 on both sides: the ball stays where it was, falling only under gravity.
	EXPECT_NEAR(ball->GetLinearVelocity().x, 0.0f, 1e-4f);
	EXPECT_NEAR(ball->GetPosition().x, calm.GetBlastCentre()->GetPosition().x, 1e-4f);
}

TEST_F(ExplosionsParticles, StayUntilTheNextParticleBlastReplacesThem)
{
	ChooseMethod(ExplosionSettings::e_particle);
	vantor_Explosions scene;
	int before = scene.GetWorld()->GetBodyCount();
	scene.KeyPressed('b');
	b2Body* first = scene.GetParticle(0);

	// Another method leaves them, even through a blast of its own.
	scene.KeyPressed('a');
	RunSettings settings;
	for (int i = 0; i < 30; ++i)
	{
		scene.Step(&settings);
	}
	scene.KeyPressed('b');
	EXPECT_EQ(scene.GetWorld()->GetBodyCount(), before + 32);
	EXPECT_EQ(scene.GetParticle(0), first);

	scene.KeyPressed('a');
	scene.KeyPressed('a');
	ExplosionSettings::Shared().SetRayCount(8);
	scene.KeyPressed('b');
	EXPECT_EQ(scene.GetWorld()->GetBodyCount(), before + 8);
	EXPECT_EQ(scene.GetParticle(8), nullptr);
	EXPECT_EQ(scene.GetParticle(0)->GetPosition(), scene.GetBlastCentre()->GetPosition());
}

// "Bodies reached" counts the last blast alone, whether or not anyone reads it meanwhile: the
// bodies the particles touched, then none for a blast that reaches nothing.
TEST_F(ExplosionsParticles, BodiesReachedCountsTheLastBlastWhetherReadOrNot)
{
	ChooseMethod(ExplosionSettings::e_particle);
	vantor_Explosions read;
	vantor_Explosions unread;
	const b2Vec2 centre(1.5f, 2.5f);
	MoveBall(read, centre);
	MoveBall(unread, centre);
	read.KeyPressed('b');
	unread.KeyPressed('b');
	auto reached = [](vantor_Explosions& scene) { return scene.Signals().front().Read(); };
	RunSettings settings;
	for (int i = 0; i < 20; ++i)
	{
		read.Step(&settings);
		unread.Step(&settings);
		reached(read);
	}
	EXPECT_GT(reached(read), 0.0f);
	EXPECT_EQ(reached(unread), reached(read));

	// High up in the room, where the ball's blast reaches no body; the particles lie on.
	ChooseMethod(ExplosionSettings::e_proximity);
	MoveBall(read, b2Vec2(0.0f, 25.0f));
	read.KeyPressed('b');
	for (int i = 0; i < 10; ++i)
	{
		read.Step(&settings);
		EXPECT_EQ(reached(read), 0.0f) << "step " << i;
	}
}

TEST_F(ExplosionsParticles, TrailsRecordUpToTwentyFramesAndOneMorePerSingleStep)
{
	ChooseMethod(ExplosionSettings::e_particle);
	vantor_Explosions scene;
	RunSettings settings;
	scene.Step(&settings);
	scene.KeyPressed('b');
	// A blast starts the trails afresh.
	EXPECT_TRUE(scene.GetSnapshots().empty());
	b2Vec2 centre = scene.GetBlastCentre()->GetPosition();

	scene.Step(&settings);
	ASSERT_EQ(scene.GetSnapshots().size(), 1u);
	// Taken before the world moves: every particle at the centre, empty slots at (0, 0).
	const vantor_Explosions::Snapshot& first = scene.GetSnapshots()[0];
	EXPECT_EQ(first[0], centre);
	EXPECT_EQ(first[31], centre);
	EXPECT_EQ(first[32], b2Vec2(0.0f, 0.0f));

	for (int i = 0; i < 30; ++i)
	{
		scene.Step(&settings);
	}
	ASSERT_EQ(scene.GetSnapshots().size(), 20u);
	// The particle fired upwards has climbed from one snapshot to the next.
	EXPECT_GT(scene.GetSnapshots()[19][0].y, scene.GetSnapshots()[18][0].y);
	EXPECT_GT(scene.GetSnapshots()[18][0].y, centre.y);

	// Paused: nothing, unless a single step is taken.
	settings.paused = 1;
	scene.Step(&settings);
	EXPECT_EQ(scene.GetSnapshots().size(), 20u);
	settings.stepPending = 1;
	b2Vec2 beforeStep = scene.GetParticle(5)->GetPosition();
	scene.Step(&settings);
	EXPECT_EQ(scene.GetSnapshots().size(), 21u);
	EXPECT_EQ(scene.GetSnapshots()[20][5], beforeStep);
	EXPECT_NE(scene.GetParticle(5)->GetPosition(), beforeStep);

	// Another method records only single steps: a step request left over while the
	// simulation runs is none.
	scene.KeyPressed('a');
	settings.paused = 0;
	settings.stepPending = 1;
	scene.Step(&settings);
	scene.Step(&settings);
	EXPECT_EQ(scene.GetSnapshots().size(), 21u);
	settings.paused = 1;
	settings.stepPending = 1;
	scene.Step(&settings);
	EXPECT_EQ(scene.GetSnapshots().size(), 22u);
}

TEST_F(ExplosionsKeys, RayCountStaysWithinEightTo128)
{
	struct Case
	{
		int start;
		unsigned char key;
		int expected;
	};
	const Case cases[] = {{8, 's', 8}, {9, 's', 8}, {32, 's', 31}, {32, 'w', 33}, {127, 'w', 128}, {128, 'w', 128}};
	for (const Case& c : cases)
	{
		ExplosionSettings::Shared().SetRayCount(c.start);
		vantor_Explosions scene;
		scene.KeyPressed(c.key);
		EXPECT_EQ(ExplosionSettings::Shared().GetRayCount(), c.expected) << c.start << " " << c.key;
		RunSettings settings;
		std::vector<std::string> lines = StepWithLog(scene, settings);
		ASSERT_GE(lines.size(), 3u);
		EXPECT_EQ(lines[2], "Press s/w to change the number of rays (current number: " + std::to_string(c.expected) + ")");
	}
	// The record itself never holds a count outside the particle slots.
	ExplosionSettings::Shared().SetRayCount(1000);
	EXPECT_EQ(ExplosionSettings::Shared().GetRayCount(), 128);
	ExplosionSettings::Shared().SetRayCount(-5);
	EXPECT_EQ(ExplosionSettings::Shared().GetRayCount(), 8);
}

TEST_F(ExplosionsKeys, TextLinesComeFirstAndFollowTheKeys)
{
	vantor_Explosions scene;
	RunSettings settings;
	settings.paused = 1;
	std::vector<std::string> lines = StepWithLog(scene, settings);
	ASSERT_EQ(lines.size(), 5u);
	EXPECT_EQ(lines[0], "Press a to change explosion type (current type: proximity)");
	EXPECT_EQ(lines[1], "Press b to go bang");
	EXPECT_EQ(lines[2], "Press s/w to change the number of rays (current number: 32)");
	EXPECT_EQ(lines[3], "Press q to toggle pausing after blast (currently: false)");
	// Written before the base's step, whose pause line follows.
	EXPECT_EQ(lines[4], "****PAUSED****");

	const char* cycle[] = {"raycast", "particle", "proximity"};
	for (const char* name : cycle)
	{
		scene.KeyPressed('a');
		lines = StepWithLog(scene, settings);
		EXPECT_EQ(lines[0], std::string("Press a to change explosion type (current type: ") + name + ")");
	}
	scene.KeyPressed('q');
	EXPECT_EQ(StepWithLog(scene, settings)[3], "Press q to toggle pausing after blast (currently: true)");
	scene.KeyPressed('q');
	EXPECT_EQ(StepWithLog(scene, settings)[3], "Press q to toggle pausing after blast (currently: false)");

	// Keys are case-sensitive and other keys do nothing.
	for (unsigned char key : {'A', 'B', 'Q', 'S', 'W', 'x', ' '})
	{
		scene.KeyPressed(key);
	}
	EXPECT_EQ(ExplosionSettings::Shared().GetMethod(), ExplosionSettings::e_proximity);
	EXPECT_EQ(ExplosionSettings::Shared().GetRayCount(), 32);
	EXPECT_FALSE(ExplosionSettings::Shared().GetPauseAfterBlast());
	for (b2Body* body : TableBodies(scene))
	{
		EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
	}
}

TEST_F(ExplosionsKeys, OptionsSurviveARestart)
{
	auto scene = std::make_unique<vantor_Explosions>();
	scene->KeyPressed('a');
	scene->KeyPressed('w');
	scene->KeyPressed('w');
	scene->KeyPressed('q');
	scene.reset();

	vantor_Explosions restarted;
	RunSettings settings;
	std::vector<std::string> lines = StepWithLog(restarted, settings);
	ASSERT_GE(lines.size(), 4u);
	EXPECT_EQ(lines[0], "Press a to change explosion type (current type: raycast)");
	EXPECT_EQ(lines[2], "Press s/w to change the number of rays (current number: 34)");
	EXPECT_EQ(lines[3], "Press q to toggle pausing after blast (currently: true)");
}

TEST_F(ExplosionsKeys, PauseAfterBlastHoldsTheNextFrameWithTheBlastGiven)
{
	for (ExplosionSettings::Method method :
		 {ExplosionSettings::e_proximity, ExplosionSettings::e_raycast, ExplosionSettings::e_particle})
	{
		ExplosionSettings::Shared().Reset();
		ChooseMethod(method);
		vantor_Explosions scene;
		b2Body* top = TableBodies(scene)[26];
		const b2Vec2 centre(2.6f, 6.0f);
		MoveBall(scene, centre);
		scene.KeyPressed('q');
		scene.KeyPressed('b');
		b2Vec2 given = top->GetLinearVelocity();
		b2Vec2 where = top->GetPosition();

		RunSettings settings;
		scene.Step(&settings);
		EXPECT_EQ(settings.paused, 1) << method;
		EXPECT_EQ(top->GetLinearVelocity(), given) << method;
		EXPECT_EQ(top->GetPosition(), where) << method;
		if (method == ExplosionSettings::e_particle)
		{
			EXPECT_EQ(scene.GetParticle(3)->GetPosition(), centre);
			EXPECT_NEAR(scene.GetParticle(3)->GetLinearVelocity().Length(), 125.0f, 1e-3f);
		}
		else
		{
			EXPECT_LT(given.y, -10.0f) << method;
		}

		// Once resumed, the blast is not paused again.
		settings.paused = 0;
		scene.Step(&settings);
		EXPECT_EQ(settings.paused, 0) << method;
		EXPECT_NE(top->GetPosition(), where) << method;
	}

	// Without the option the world goes straight on.
	ExplosionSettings::Shared().Reset();
	vantor_Explosions scene;
	scene.KeyPressed('b');
	RunSettings settings;
	scene.Step(&settings);
	EXPECT_EQ(settings.paused, 0);
}
