// The one-way walls scene: bodies pass up through its platforms and land on them, and the
// kinematic platforms follow their paths (in both platform scenes).
#include "base/Box2DAdaptation.h"
#include "scenes/oneway/vantor_OneWayWalls.h"
#include "scenes/oneway/vantor_OneWayWalls_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// The scene's box: its only untagged dynamic body.
b2Body* FindBox(b2World* world)
{
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetType() == b2_dynamicBody && FixtureTag(b->GetFixtureList()) == 0)
		{
			return b;
		}
	}
	return nullptr;
}

b2Body* FindBodyAt(b2World* world, b2BodyType type, const b2Vec2& position)
{
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetType() == type && (b->GetPosition() - position).Length() < 1e-4f)
		{
			return b;
		}
	}
	return nullptr;
}

void StepFor(::Test& scene, RunSettings& settings, int steps)
{
	for (int i = 0; i < steps; ++i)
	{
		scene.Step(&settings);
	}
}
}

// Thrown up from under the fixed platform at (0, 7.55) while the kinematic platform is high on
// its path, the box goes through the platform, falls back onto it and stays there.
TEST(OneWayWalls, BoxPassesUpThroughThePlatformAndLandsOnIt)
{
	struct Throw
	{
		float y;
		float speed;
	};
	// Just fast enough to clear it, and fast.
	const Throw throws[] = {{6.0f, 8.0f}, {5.0f, 11.0f}};
	for (const Throw& t : throws)
	{
		SCOPED_TRACE(t.speed);
		vantor_OneWayWalls scene;
		RunSettings settings;
		StepFor(scene, settings, 190);
		b2Body* box = FindBox(scene.GetWorld());
		ASSERT_NE(nullptr, box);
		box->SetTransform(b2Vec2(0.0f, t.y), 0.0f);
		box->SetLinearVelocity(b2Vec2(0.0f, t.speed));
		box->SetAngularVelocity(0.0f);

		float highest = t.y;
		bool passed = false;
		for (int i = 0; i < 120; ++i)
		{
			scene.Step(&settings);
			highest = b2Max(highest, box->GetPosition().y);
			passed = passed || scene.GetRule().GetPassingCount() > 0;
		}
		EXPECT_TRUE(passed);
		// The box's bottom rose above the upper face at 8.05 ...
		EXPECT_GT(highest - 0.5f, 8.05f);
		// ... and it rests on that face.
		EXPECT_NEAR(8.55f, box->GetPosition().y, 0.03f);
		EXPECT_NEAR(0.0f, box->GetPosition().x, 0.01f);
		EXPECT_NEAR(0.0f, box->GetLinearVelocity().Length(), 0.01f);
	}
}

// An edge always comes first in its contacts with a polygon, so a stick thrown up through the
// platform makes a touch whose second fixture is the platform: the platform still judges, and
// the stick passes and lands on it.
TEST(OneWayWalls, PlatformJudgesAsTheSecondFixtureToo)
{
	vantor_OneWayWalls scene;
	RunSettings settings;
	StepFor(scene, settings, 190);
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position.Set(1.8f, 6.0f);
	b2Body* stick = scene.GetWorld()->CreateBody(&bd);
	b2EdgeShape edge;
	edge.SetTwoSided(b2Vec2(-0.3f, 0.0f), b2Vec2(0.3f, 0.0f));
	stick->CreateFixture(&edge, 0.0f);
	// An edge has no area: give the stick a mass of its own.
	b2MassData mass;
	mass.mass = 1.0f;
	mass.center.SetZero();
	mass.I = 0.0f;
	stick->SetMassData(&mass);
	stick->SetLinearVelocity(b2Vec2(0.0f, 8.0f));

	bool passed = false;
	for (int i = 0; i < 120; ++i)
	{
		scene.Step(&settings);
		for (b2Contact* c = scene.GetWorld()->GetContactList(); c != nullptr; c = c->GetNext())
		{
			if (c->IsTouching() && c->GetFixtureA()->GetBody() == stick)
			{
				ASSERT_NE(0, FixtureTag(c->GetFixtureB()));
				passed = passed || c->IsEnabled() == false;
			}
		}
	}
	EXPECT_TRUE(passed);
	// On the upper face at 8.05, with the two skins between.
	EXPECT_NEAR(8.065f, stick->GetPosition().y, 0.01f);
	EXPECT_NEAR(1.8f, stick->GetPosition().x, 0.01f);
}

// Both are platforms, and the first fixture judges: the upside-down platform falls onto the
// fixed one at (-10, 7.5) and rests on it.
TEST(OneWayWalls, UpsideDownPlatformLandsOnTheFixedPlatform)
{
	vantor_OneWayWalls scene;
	RunSettings settings;
	b2Body* upsideDown = FindBodyAt(scene.GetWorld(), b2_dynamicBody, b2Vec2(-10.0f, 15.0f));
	ASSERT_NE(nullptr, upsideDown);
	StepFor(scene, settings, 180);
	EXPECT_NEAR(8.5f, upsideDown->GetPosition().y, 0.05f);
	EXPECT_NEAR(0.0f, upsideDown->GetLinearVelocity().Length(), 0.05f);
}

// Both scenes drive their platforms with gain 60: at 60 Hz each lands on its path point every
// step; at 30 Hz it jumps to its mirror image about the point.
TEST(OneWayWallsPaths, KinematicPlatformsFollowTheirPaths)
{
	struct PathCase
	{
		const char* scene;
		std::function<::Test*()> create;
		b2Vec2 start;
		std::function<b2Vec2(float)> path;
	};
	const PathCase cases[] = {
		{"walls 1", [] { return new vantor_OneWayWalls; }, b2Vec2(0.0f, 10.0f),
		 [](float t) { return b2Vec2(2.0f * std::sin(t), 10.0f + 2.55f * std::cos(t)); }},
		{"walls 2", [] { return new vantor_OneWayWalls; }, b2Vec2(0.0f, 15.0f),
		 [](float t) { return b2Vec2(0.0f, 15.0f - 2.55f * std::cos(t)); }},
		{"example 1", [] { return new vantor_OneWayWalls_demo; }, b2Vec2(15.0f, 15.0f),
		 [](float t) { return b2Vec2(15.0f + 2.0f * std::sin(t), 15.0f + 2.55f * std::cos(t)); }},
		{"example 2", [] { return new vantor_OneWayWalls_demo; }, b2Vec2(15.0f, 20.0f),
		 [](float t) { return b2Vec2(15.0f, 20.0f - 2.55f * std::cos(t)); }},
	};
	for (const PathCase& c : cases)
	{
		SCOPED_TRACE(c.scene);
		std::unique_ptr<::Test> scene(c.create());
		b2Body* platform = FindBodyAt(scene->GetWorld(), b2_kinematicBody, c.start);
		ASSERT_NE(nullptr, platform);

		// The first step aims 2.55 away from the start, farther than Box2D moves a body in
		// one step (b2_maxTranslation), so the platform reaches its path in the second.
		RunSettings settings;
		scene->Step(&settings);
		for (int k = 1; k < 300; ++k)
		{
			b2Vec2 target = c.path(0.025f * k);
			scene->Step(&settings);
			ASSERT_NEAR(target.x, platform->GetPosition().x, 1e-3f) << "step " << k;
			ASSERT_NEAR(target.y, platform->GetPosition().y, 1e-3f) << "step " << k;
			ASSERT_EQ(0.0f, platform->GetAngle());
		}

		settings.hertz = 30.0f;
		for (int k = 300; k < 320; ++k)
		{
			b2Vec2 mirror = 2.0f * c.path(0.025f * k) - platform->GetPosition();
			scene->Step(&settings);
			ASSERT_NEAR(mirror.x, platform->GetPosition().x, 1e-3f) << "step " << k;
			ASSERT_NEAR(mirror.y, platform->GetPosition().y, 1e-3f) << "step " << k;
		}

		// Paused, the path time stands still and the velocity still aims at its point.
		settings.paused = 1;
		b2Vec2 held = platform->GetPosition();
		scene->Step(&settings);
		b2Vec2 aim = 60.0f * (c.path(0.025f * 320) - held);
		EXPECT_EQ(held, platform->GetPosition());
		EXPECT_NEAR(aim.x, platform->GetLinearVelocity().x, 1e-3f);
		EXPECT_NEAR(aim.y, platform->GetLinearVelocity().y, 1e-3f);
	}
}
