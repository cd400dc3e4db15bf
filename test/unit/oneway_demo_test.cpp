// The one-way walls example level: the player walks, brakes and jumps, its foot counter
// follows its touches through one-way platforms, the flipper turns over, and platforms pass
// through one another.
#include "base/Box2DAdaptation.h"
#include "scenes/oneway/vantor_OneWayWalls_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const float kPi = 3.1415927f;
// The take-off speed whose step-by-step climb at 60 Hz under gravity 10 tops out 6 higher.
const float kJumpSpeed = 11.0384f;

// The scene with its player, stepped one frame at a time; the lowest foot count seen is kept.
class Level
{
public:
	Level() : m_player(m_scene.GetPlayerBody()) {}

	void Step()
	{
		m_scene.Step(&m_settings);
		m_lowestFootCount = b2Min(m_lowestFootCount, m_scene.GetFootContacts());
	}

	void Steps(int count)
	{
		for (int i = 0; i < count; ++i)
		{
			Step();
		}
	}

	float X() const { return m_player->GetPosition().x; }
	float Y() const { return m_player->GetPosition().y; }
	float Vx() const { return m_player->GetLinearVelocity().x; }
	float Vy() const { return m_player->GetLinearVelocity().y; }

	// Walks right through the wall at x = -15 (it lets bodies through from the left) and
	// stops at x = -12, under the platform at (-12.5, 5).
	void WalkUnderPlatform10()
	{
		m_scene.KeyPressed('d');
		for (int i = 0; i < 120 && X() < -12.6f; ++i)
		{
			Step();
		}
		m_scene.KeyPressed('a');
		Steps(30);
		m_scene.KeyReleased('a');
		m_scene.KeyReleased('d');
	}

	vantor_OneWayWalls_demo m_scene;
	RunSettings m_settings;
	const b2Body* m_player;
	int32 m_lowestFootCount = 1;
};

const b2Body* FindBodyAt(b2World* world, const b2Vec2& position)
{
	for (const b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if ((b->GetPosition() - position).Length() < 1e-4f)
		{
			return b;
		}
	}
	return nullptr;
}

// An untagged box of half-extents 0.5 dropped into the level.
b2Body* AddBox(::Test& scene, const b2Vec2& position, float angle, float friction)
{
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position = position;
	bd.angle = angle;
	b2Body* body = scene.GetWorld()->CreateBody(&bd);
	b2PolygonShape box;
	box.SetAsBox(0.5f, 0.5f);
	b2FixtureDef fd;
	fd.shape = &box;
	fd.density = 1.0f;
	fd.friction = friction;
	body->CreateFixture(&fd);
	return body;
}

void StepFor(::Test& scene, RunSettings& settings, int steps)
{
	for (int i = 0; i < steps; ++i)
	{
		scene.Step(&settings);
	}
}
}

TEST(OneWayDemoPlayer, WalksAtUpToFiveAndBrakesWithBothKeys)
{
	Level level;
	level.Steps(10);
	EXPECT_EQ(1, level.m_scene.GetFootContacts());

	// Upper-case letters are not the walking keys.
	level.m_scene.KeyPressed('D');
	level.Steps(10);
	EXPECT_NEAR(0.0f, level.Vx(), 1e-4f);

	level.m_scene.KeyPressed('d');
	float fastest = 0.0f;
	for (int i = 0; i < 60; ++i)
	{
		level.Step();
		fastest = b2Max(fastest, level.Vx());
	}
	EXPECT_LE(fastest, 5.0f);
	EXPECT_GT(level.Vx(), 4.5f);
	// It went through the wall at x = -15 on the floor, counted as standing all the while.
	EXPECT_GT(level.X(), -14.0f);
	EXPECT_EQ(1, level.m_lowestFootCount);

	// The push goes to the player box alone, the foot hangs on: a few steps to a stop.
	level.m_scene.KeyPressed('a');
	level.Step();
	EXPECT_LT(level.Vx(), 0.5f * fastest);
	level.Steps(9);
	EXPECT_NEAR(0.0f, level.Vx(), 0.01f);

	// a alone walks left, up to the same wall, which holds from this side.
	level.m_scene.KeyReleased('d');
	level.Steps(6);
	EXPECT_LT(level.Vx(), -1.0f);
	level.Steps(40);
	EXPECT_NEAR(0.0f, level.Vx(), 0.01f);
	EXPECT_NEAR(-14.5f + 0.5f, level.X(), 0.05f);
}

TEST(OneWayDemoPlayer, InTheAirWalkingHasATenthOfItsEffect)
{
	Level level;
	level.m_scene.KeyPressed('d');
	level.Steps(12);
	// The jump keeps the speed the player had before that step's walking push.
	float walking = level.Vx();
	level.m_scene.KeyPressed('w');
	level.Step();
	level.m_scene.KeyReleased('w');
	EXPECT_GT(level.Vy(), 10.0f);
	EXPECT_NEAR(walking, level.Vx(), 0.05f);
	level.Steps(3);
	ASSERT_EQ(0, level.m_scene.GetFootContacts());

	// Braking in the air: a tenth of the ground's push, which stops the player at once.
	level.m_scene.KeyPressed('a');
	float before = level.Vx();
	level.Step();
	EXPECT_LT(level.Vx(), 0.97f * before);
	EXPECT_GT(level.Vx(), 0.85f * before);
}

TEST(OneWayDemoPlayer, JumpsSixHighOnlyWhileStanding)
{
	Level level;
	level.Steps(10);
	float takeOff = level.Y();

	// w held all the way: one jump, then none until the foot is back on the floor.
	level.m_scene.KeyPressed('w');
	level.Step();
	EXPECT_NEAR(kJumpSpeed - 10.0f / 60.0f, level.Vy(), 0.02f);

	float highest = level.Y();
	int steps = 1;
	while (level.m_scene.GetFootContacts() == 0 || steps < 5)
	{
		float vy = level.Vy();
		level.Step();
		++steps;
		ASSERT_LT(level.Vy(), vy + 0.01f) << "jumped in the air at step " << steps;
		highest = b2Max(highest, level.Y());
		ASSERT_LT(steps, 200);
	}
	EXPECT_NEAR(6.0f, highest - takeOff, 0.1f);
	EXPECT_GT(steps, 120);

	// Standing again, it jumps again at once.
	level.Steps(2);
	EXPECT_GT(level.Vy(), 10.0f);
	EXPECT_EQ(0, level.m_lowestFootCount);
}

// Paused, the world keeps the foot on the floor, so the held w key jumps whenever the cooldown
// allows. Each jump gives the foot the player's walking speed, which the d key raises by 0.5
// every frame: the foot's speed shows when the jumps happened.
TEST(OneWayDemoPlayer, HeldJumpKeyJumpsEverySixteenSteps)
{
	Level level;
	level.Steps(10);
	ASSERT_EQ(1, level.m_scene.GetFootContacts());
	const b2Body* foot = nullptr;
	for (const b2Body* b = level.m_scene.GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetFixtureList() != nullptr && FixtureTag(b->GetFixtureList()) == 100)
		{
			foot = b;
		}
	}
	ASSERT_NE(nullptr, foot);

	level.m_settings.paused = 1;
	level.m_scene.KeyPressed('w');
	level.Step();
	ASSERT_GT(foot->GetLinearVelocity().y, 10.0f);
	level.m_scene.KeyPressed('d');
	// Frames 1 to 15 only walk; frame 16 jumps with the speed reached by then.
	std::vector<float> footSpeeds;
	for (int frame = 1; frame <= 16; ++frame)
	{
		level.Step();
		footSpeeds.push_back(foot->GetLinearVelocity().x);
	}
	for (int frame = 1; frame <= 15; ++frame)
	{
		EXPECT_NEAR(0.0f, footSpeeds[frame - 1], 1e-4f) << "frame " << frame;
	}
	EXPECT_NEAR(5.0f, footSpeeds[15], 1e-3f);
	EXPECT_EQ(1, level.m_scene.GetFootContacts());
}

// The mended foot counter: a touch that passes through a platform is neither counted nor
// subtracted, so the player who jumps up through a platform can stand and jump on it.
TEST(OneWayDemoPlayer, JumpsUpThroughAPlatformAndStandsOnIt)
{
	Level level;
	level.WalkUnderPlatform10();
	EXPECT_NEAR(-12.6f, level.X(), 0.1f);
	EXPECT_NEAR(0.0f, level.Vx(), 0.01f);
	ASSERT_EQ(1, level.m_scene.GetFootContacts());

	level.m_scene.KeyPressed('w');
	level.Step();
	level.m_scene.KeyReleased('w');
	level.Steps(150);

	// The foot stands on the upper face at y = 5.5.
	EXPECT_EQ(1, level.m_scene.GetFootContacts());
	EXPECT_NEAR(5.5f + 1.25f, level.Y(), 0.05f);
	EXPECT_NEAR(0.0f, level.Vy(), 0.01f);
	EXPECT_EQ(0, level.m_lowestFootCount);

	level.m_scene.KeyPressed('w');
	level.Step();
	EXPECT_GT(level.Vy(), 10.0f);
}

TEST(OneWayDemoFlipper, TurnsHalfATurnEveryCycle)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	const b2Body* flipper = scene.GetFlipperBody();
	for (int cycle = 1; cycle <= 3; ++cycle)
	{
		SCOPED_TRACE(cycle);
		// At rest for 111 steps, then turning anticlockwise at pi rad/s.
		for (int i = 0; i < 111; ++i)
		{
			scene.Step(&settings);
		}
		EXPECT_FLOAT_EQ((cycle - 1) * kPi, flipper->GetAngle());
		for (int i = 0; i < 30; ++i)
		{
			scene.Step(&settings);
		}
		EXPECT_FLOAT_EQ(kPi, flipper->GetAngularVelocity());
		EXPECT_GT(flipper->GetAngle(), (cycle - 1) * kPi + 0.4f);
		EXPECT_LT(flipper->GetAngle(), cycle * kPi - 0.4f);
		for (int i = 0; i < 40; ++i)
		{
			scene.Step(&settings);
		}
		// Snapped onto the half turn by the cycle's end.
		EXPECT_FLOAT_EQ(cycle * kPi, flipper->GetAngle());
		EXPECT_EQ(0.0f, flipper->GetAngularVelocity());
	}
}

TEST(OneWayDemoFlipper, TimerStandsStillWhilePaused)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	const b2Body* flipper = scene.GetFlipperBody();
	for (int i = 0; i < 141; ++i)
	{
		scene.Step(&settings);
	}
	float angle = flipper->GetAngle();

	settings.paused = 1;
	for (int i = 0; i < 100; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_EQ(angle, flipper->GetAngle());
	EXPECT_FLOAT_EQ(kPi, flipper->GetAngularVelocity());

	// The turn goes on where it stopped and ends with the cycle.
	settings.paused = 0;
	for (int i = 0; i < 40; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_FLOAT_EQ(kPi, flipper->GetAngle());
	EXPECT_EQ(0.0f, flipper->GetAngularVelocity());
}

// The tray's floor starts 0.01 from the platform beside it: the two touch at once, and the
// touch is disabled in every step, so the tray slides freely.
TEST(OneWayDemoLevel, PlatformsPassThroughOneAnother)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	int touchingSteps = 0;
	for (int step = 0; step < 30; ++step)
	{
		scene.Step(&settings);
		for (b2Contact* c = scene.GetWorld()->GetContactList(); c != nullptr; c = c->GetNext())
		{
			int tagA = FixtureTag(c->GetFixtureA());
			int tagB = FixtureTag(c->GetFixtureB());
			bool bothPlatforms = tagA > 0 && tagA < 100 && tagB > 0 && tagB < 100;
			if (bothPlatforms && c->IsTouching())
			{
				++touchingSteps;
				EXPECT_FALSE(c->IsEnabled()) << "step " << step;
			}
		}
	}
	EXPECT_GT(touchingSteps, 30);
}

// Dragged with the mouse, the tray slides only leftwards from its start, and 12.98 at most: from
// x = 1.49 to x = -11.49.
TEST(OneWayDemoLevel, TraySlidesLeftUpToItsStop)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	const b2Body* tray = FindBodyAt(scene.GetWorld(), b2Vec2(1.49f, 27.0f));
	ASSERT_NE(nullptr, tray);

	scene.MousePressed(b2Vec2(1.49f, 27.2f));
	ASSERT_NE(nullptr, scene.GetGrabJoint());
	scene.MouseMoved(b2Vec2(19.0f, 27.2f));
	StepFor(scene, settings, 120);
	EXPECT_NEAR(1.49f, tray->GetPosition().x, 0.02f);

	scene.MouseMoved(b2Vec2(-19.0f, 27.2f));
	StepFor(scene, settings, 300);
	EXPECT_NEAR(-11.49f, tray->GetPosition().x, 0.02f);
	EXPECT_NEAR(27.0f, tray->GetPosition().y, 0.02f);
}

// The bridge's planks are a fifth of a platform: a box dropped onto the middle of the bridge
// rests 0.5 + 0.1 above the planks under it.
TEST(OneWayDemoLevel, BridgePlanksAreAFifthOfAPlatform)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	b2Body* box = AddBox(scene, b2Vec2(14.0f, 28.5f), 0.0f, 0.2f);
	StepFor(scene, settings, 400);

	float deck = -1000.0f;
	for (const b2Body* b = scene.GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetFixtureList() != nullptr && FixtureTag(b->GetFixtureList()) == 5 &&
			std::fabs(b->GetPosition().x - box->GetPosition().x) < 0.6f)
		{
			deck = b2Max(deck, b->GetPosition().y);
		}
	}
	EXPECT_NEAR(0.6f, box->GetPosition().y - deck, 0.05f);
	EXPECT_NEAR(14.0f, box->GetPosition().x, 0.1f);
}

// The level's platforms have friction 0.8: a box of friction 1 (mixed friction 0.89) stays put
// on the platform tilted by 25 degrees at (15, 7.5).
TEST(OneWayDemoLevel, BoxStaysOnTheTiltedPlatform)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	const float angle = 0.43633232f;
	b2Vec2 start = b2Vec2(15.0f, 7.5f) + b2Mul(b2Rot(angle), b2Vec2(0.0f, 1.01f));
	b2Body* box = AddBox(scene, start, angle, 1.0f);
	StepFor(scene, settings, 120);
	EXPECT_LT((box->GetPosition() - start).Length(), 0.05f);
	EXPECT_LT(box->GetLinearVelocity().Length(), 0.01f);
}

TEST(OneWayDemoLevel, WritesItsHelpLineAfterTheWorldStep)
{
	vantor_OneWayWalls_demo scene;
	RunSettings settings;
	settings.paused = 1;
	std::vector<std::string> lines;
	scene.GetDraw().SetTextLog(&lines);
	scene.Step(&settings);
	scene.GetDraw().SetTextLog(nullptr);
	ASSERT_EQ(2u, lines.size());
	EXPECT_EQ("****PAUSED****", lines[0]);
	EXPECT_EQ("Press a/w/d to control player body", lines[1]);
}
