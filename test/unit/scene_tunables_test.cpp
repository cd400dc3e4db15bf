// The scenes' tunable constants and key tables: every scene starts at its defaults, a tuned
// value changes what happens in the world from the next step, Reset puts the defaults back,
// a restart keeps the tuned values and another scene drops them; the keys a scene lists are
// the keys that reach it.
#include "base/RandomSequence.h"
#include "scenes/SceneEntry.h"
#include "scenes/buoyancy/vantor_Buoyancy.h"
#include "scenes/buoyancy/vantor_Buoyancy_functions.h"
#include "scenes/car/vantor_TopdownCarRaceTrack.h"
#include "scenes/conveyors/vantor_Conveyors.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/explosions/vantor_Explosions.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "scenes/oneway/KinematicPaths.h"
#include "scenes/oneway/vantor_OneWayWalls.h"
#include "scenes/oneway/vantor_OneWayWalls_demo.h"
#include "scenes/sticky/vantor_StickyProjectiles.h"
#include "scenes/trajectories/vantor_Trajectories.h"
#include "shell/Shell.h"
#include "shell/ShellKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace
{
// The values in force, row by row.
std::vector<float> ValuesOf(const SceneTunables& tunables)
{
	std::vector<float> values;
	for (const SceneTunable& tunable : tunables)
	{
		values.push_back(tunable.Get());
	}
	return values;
}

// The row of the table with the given name; the test fails when there is none.
const SceneTunable& Tunable(const SceneTunables& tunables, const char* name)
{
	static const SceneTunable* missing = nullptr;
	for (const SceneTunable& tunable : tunables)
	{
		if (std::strcmp(tunable.GetName(), name) == 0)
		{
			return tunable;
		}
	}
	ADD_FAILURE() << "no tunable named " << name;
	return *missing;
}

void Tune(::Test& scene, const char* name, float value)
{
	const SceneTunables tunables = scene.Tunables();
	Tunable(tunables, name).Set(value);
}

// A value inside the range but away from the default: the other end for a switch, one
// past it for a count or a choice, a third of the way to the far end for a float.
float Tuned(const SceneTunable& tunable)
{
	const float d = tunable.GetDefault();
	const float far = (tunable.GetHigh() - d) >= (d - tunable.GetLow()) ? tunable.GetHigh() : tunable.GetLow();
	if (tunable.GetKind() == SceneTunable::e_float)
	{
		return d + (far - d) / 3.0f;
	}
	return far > d ? d + 1.0f : d - 1.0f;
}

// The options of the explosion scene outlive it; every case starts and ends with them reset.
class Tuning : public ::testing::Test
{
protected:
	void SetUp() override { ExplosionSettings::Shared().Reset(); }
	void TearDown() override { ExplosionSettings::Shared().Reset(); }
};

using TunablesOfEveryScene = Tuning;
using TunablesAcrossRestarts = Tuning;
using ExplosionsTuning = Tuning;
using HovercarTuning = Tuning;
using BuoyancyTuning = Tuning;
using OneWayTuning = Tuning;
using CarTuning = Tuning;
using StickyTuning = Tuning;
using TrajectoriesTuning = Tuning;
using ConveyorTuning = Tuning;

// Fires the loaded arrow and puts it with its tip at the point, flying with the velocity
// and pointing along it.
b2Body* Shoot(vantor_StickyProjectiles& scene, const b2Vec2& tip, const b2Vec2& velocity)
{
	scene.KeyPressed('q');
	b2Body* arrow = scene.GetFiredArrows().back();
	float angle = std::atan2(velocity.y, velocity.x);
	arrow->SetTransform(tip - b2Mul(b2Rot(angle), b2Vec2(0.6f, 0.0f)), angle);
	arrow->SetLinearVelocity(velocity);
	return arrow;
}

bool Welded(const b2Body* body)
{
	for (const b2JointEdge* e = body->GetJointList(); e != nullptr; e = e->next)
	{
		if (e->joint->GetType() == e_weldJoint)
		{
			return true;
		}
	}
	return false;
}

// The car, on open ground away from the track, runs up to the entry speed, then coasts
// into a full left turn: how far its heading turns in the next second, against how far it
// would turn on rails (its speed times the steering's curvature, tan 35 degrees over the
// 7.75 between the axles). A car that slides turns less.
float TurnShare(float entrySpeed, float grip)
{
	vantor_TopdownCarRaceTrack scene;
	Tune(scene, "Rear grip", grip);
	Tune(scene, "Front grip", grip);
	const TopdownCar* car = scene.GetCar();
	const b2Vec2 away(3000.0f, 3000.0f);
	std::vector<b2Body*> carBodies = {car->GetChassis()};
	for (int i = 0; i < 4; ++i)
	{
		carBodies.push_back(car->GetTire(i)->GetBody());
	}
	for (b2Body* body : carBodies)
	{
		body->SetTransform(body->GetPosition() + away, body->GetAngle());
	}
	const b2Body* chassis = car->GetChassis();
	auto forwardSpeed = [&]() {
		return b2Dot(chassis->GetWorldVector(b2Vec2(0.0f, 1.0f)), chassis->GetLinearVelocity());
	};
	RunSettings settings;
	scene.KeyPressed('w');
	for (int i = 0; i < 1200 && forwardSpeed() < entrySpeed; ++i)
	{
		scene.Step(&settings);
	}
	scene.KeyReleased('w');
	scene.KeyPressed('a');
	// The steering reaches its lock within a few steps.
	for (int i = 0; i < 10; ++i)
	{
		scene.Step(&settings);
	}
	float turned = 0.0f;
	float onRails = 0.0f;
	for (int i = 0; i < 60; ++i)
	{
		const float angle = chassis->GetAngle();
		onRails += forwardSpeed() * std::tan(0.61086524f) / 7.75f / 60.0f;
		scene.Step(&settings);
		turned += chassis->GetAngle() - angle;
	}
	return turned / onRails;
}

// The scene body that starts at the position.
b2Body* BodyAt(b2World* world, const b2Vec2& start)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (b2Distance(body->GetPosition(), start) < 1e-3f)
		{
			return body;
		}
	}
	return nullptr;
}

bool IsSceneOption(const char* scene, const char* tunable)
{
	// What belongs to the run rather than to the scene object.
	static const char* const options[] = {"Method", "Rays", "Pause after blast"};
	return std::strcmp(scene, "Explosions") == 0 &&
		   std::any_of(std::begin(options), std::end(options),
					   [&](const char* name) { return std::strcmp(name, tunable) == 0; });
}
}

TEST_F(TunablesOfEveryScene, StartAtTheirDefaultsWithinTheirRanges)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		std::unique_ptr<::Test> scene(sceneTable[i].create());
		const SceneTunables tunables = scene->Tunables();
		std::set<std::string> names;
		for (const SceneTunable& tunable : tunables)
		{
			SCOPED_TRACE(tunable.GetName());
			EXPECT_TRUE(names.insert(tunable.GetName()).second) << "names are unique";
			EXPECT_GT(std::strlen(tunable.GetTooltip()), 10u);
			EXPECT_EQ(tunable.Get(), tunable.GetDefault()) << "the scene runs with its defaults";
			EXPECT_LE(tunable.GetLow(), tunable.GetDefault());
			EXPECT_GE(tunable.GetHigh(), tunable.GetDefault());
			EXPECT_LT(tunable.GetLow(), tunable.GetHigh());
		}
	}
}

TEST_F(TunablesOfEveryScene, ClampToTheirRangesAndIgnoreNonNumbers)
{
	vantor_HovercarSuspension scene;
	const SceneTunables tunables = scene.Tunables();
	const SceneTunable& height = Tunable(tunables, "Ride height");
	height.Set(1000.0f);
	EXPECT_EQ(height.Get(), height.GetHigh());
	height.Set(-5.0f);
	EXPECT_EQ(height.Get(), height.GetLow());
	height.Set(std::nanf(""));
	EXPECT_EQ(height.Get(), height.GetLow());

	const SceneTunables options = vantor_Explosions().Tunables();
	Tunable(options, "Rays").Set(40.6f);
	EXPECT_EQ(ExplosionSettings::Shared().GetRayCount(), 41);
	Tunable(options, "Method").Set(7.0f);
	EXPECT_EQ(ExplosionSettings::Shared().GetMethod(), ExplosionSettings::e_particle);
}

// The keys a scene lists are the ones its handling reads; none may be one the shell keeps
// for itself, or it would never reach the scene.
TEST_F(TunablesOfEveryScene, ListedKeysAreUniqueExplainedAndNotTheShells)
{
	std::set<unsigned char> keptKeys = {27, ' '};
	for (int i = 0; i < shellKeyCount; ++i)
	{
		std::string keys = shellKeys[i].keys;
		for (size_t k = 0; k < keys.size(); ++k)
		{
			bool single = (k == 0 || keys[k - 1] == ' ') && (k + 1 == keys.size() || keys[k + 1] == ' ');
			if (single)
			{
				keptKeys.insert(static_cast<unsigned char>(keys[k]));
			}
		}
	}
	// The character keys that Shell::KeyPressed keeps.
	EXPECT_EQ(keptKeys, (std::set<unsigned char>{27, ' ', '[', ']', 'l', 'p', 'r', 'x', 'z'}));

	int listing = 0;
	for (int i = 0; i < CountScenes(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		std::unique_ptr<::Test> scene(sceneTable[i].create());
		std::set<unsigned char> seen;
		for (const KeyBinding& key : scene->Keys())
		{
			EXPECT_TRUE(seen.insert(key.key).second) << key.key;
			EXPECT_EQ(keptKeys.count(key.key), 0u) << key.key;
			EXPECT_NE(key.bit, 0) << key.key;
			ASSERT_NE(key.help, nullptr) << key.key;
			EXPECT_GT(std::strlen(key.help), 2u) << key.key;
		}
		listing += seen.empty() ? 0 : 1;
	}
	// Buoyancy and One-way walls have no keys.
	EXPECT_EQ(listing, 8);
}

TEST_F(TunablesAcrossRestarts, RestartKeepsTunedValuesResetAndAnotherSceneDropThem)
{
	Shell shell;
	for (int i = 0; i < shell.GetSceneCount(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		shell.ChooseScene(i);
		shell.SwitchToChosenScene();
		std::vector<float> tuned;
		for (const SceneTunable& tunable : shell.GetScene()->Tunables())
		{
			tunable.Set(Tuned(tunable));
			tuned.push_back(tunable.Get());
			EXPECT_NE(tunable.Get(), tunable.GetDefault()) << tunable.GetName();
		}

		// Both ways of restarting make a new object with the tuned values.
		shell.StepScene();
		shell.KeyPressed('r');
		EXPECT_EQ(shell.GetScene()->GetStepsTaken(), 0);
		EXPECT_EQ(ValuesOf(shell.GetScene()->Tunables()), tuned);
		shell.StepScene();
		shell.PressButton(Shell::e_restartButton);
		EXPECT_EQ(shell.GetScene()->GetStepsTaken(), 0);
		EXPECT_EQ(ValuesOf(shell.GetScene()->Tunables()), tuned);

		// Away and back: the scene's own values are the defaults again.
		shell.ChooseScene((i + 1) % shell.GetSceneCount());
		shell.SwitchToChosenScene();
		shell.ChooseScene(i);
		shell.SwitchToChosenScene();
		const SceneTunables back = shell.GetScene()->Tunables();
		for (size_t k = 0; k < back.size(); ++k)
		{
			const float expected = IsSceneOption(sceneTable[i].name, back[k].GetName()) ? tuned[k] : back[k].GetDefault();
			EXPECT_EQ(back[k].Get(), expected) << back[k].GetName();
		}

		// Reset puts every default back, the run's options included.
		for (const SceneTunable& tunable : back)
		{
			shell.Tune(tunable.GetName(), Tuned(tunable));
		}
		shell.ResetTunables();
		for (const SceneTunable& tunable : back)
		{
			EXPECT_EQ(tunable.Get(), tunable.GetDefault()) << tunable.GetName();
		}
	}
}

// The speed keys and the launch speed's panel row are one value with one range: held down
// to either end, the keys stop there, and a restart keeps exactly what they set.
TEST_F(TunablesAcrossRestarts, LaunchSpeedKeysStayInTheRangeARestartKeeps)
{
	for (int index : {7, 8})
	{
		Shell shell;
		SCOPED_TRACE(sceneTable[index].name);
		shell.ChooseScene(index);
		shell.SwitchToChosenScene();
		const SceneTunables tunables = shell.GetScene()->Tunables();
		const float low = Tunable(tunables, "Launch speed").GetLow();
		const float high = Tunable(tunables, "Launch speed").GetHigh();
		for (const auto& [key, end] : {std::pair<unsigned char, float>{'a', high}, {'s', low}})
		{
			SCOPED_TRACE(key);
			// The launch speed heads both scenes' tables.
			for (int i = 0; i < 500; ++i)
			{
				shell.KeyPressed(key);
			}
			EXPECT_EQ(ValuesOf(shell.GetScene()->Tunables())[0], end);
			shell.KeyPressed('r');
			EXPECT_EQ(shell.GetScene()->GetStepsTaken(), 0);
			EXPECT_EQ(ValuesOf(shell.GetScene()->Tunables())[0], end);
		}
	}
}

// Twice the power, twice the impulse at the same distance, by proximity and by rays; a
// larger radius reaches a body the default one misses.
TEST_F(ExplosionsTuning, BlastPowerScalesTheImpulseAndTheRadiusTheReach)
{
	struct Case
	{
		ExplosionSettings::Method method;
		float offset;
		float radius;
		float power;
	};
	const Case cases[] = {
		{ExplosionSettings::e_proximity, 3.0f, 10.0f, 1000.0f}, {ExplosionSettings::e_proximity, 3.0f, 10.0f, 2000.0f},
		{ExplosionSettings::e_raycast, 3.0f, 10.0f, 1000.0f},   {ExplosionSettings::e_raycast, 3.0f, 10.0f, 2000.0f},
		{ExplosionSettings::e_proximity, 12.0f, 10.0f, 1000.0f}, {ExplosionSettings::e_proximity, 12.0f, 15.0f, 1000.0f},
	};
	float impulses[6];
	for (int i = 0; i < 6; ++i)
	{
		const Case& c = cases[i];
		vantor_Explosions scene;
		Tune(scene, "Method", static_cast<float>(c.method));
		Tune(scene, "Blast radius", c.radius);
		Tune(scene, "Blast power", c.power);
		// The lower box of the right-hand pair, the ball to its left at the offset.
		b2Body* box = nullptr;
		for (b2Body* b = scene.GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
		{
			if (b2Distance(b->GetPosition(), b2Vec2(20.349089f, 1.02277f)) < 1e-3f)
			{
				box = b;
			}
		}
		ASSERT_NE(box, nullptr);
		scene.GetBlastCentre()->SetTransform(box->GetWorldCenter() - b2Vec2(c.offset, 0.0f), 0.0f);
		scene.KeyPressed('b');
		impulses[i] = box->GetMass() * box->GetLinearVelocity().Length();
	}
	EXPECT_NEAR(impulses[0], 50.0f / 9.0f, 1e-3f);
	EXPECT_NEAR(impulses[1], 2.0f * impulses[0], 1e-3f * impulses[0]);
	EXPECT_GT(impulses[2], 0.0f);
	EXPECT_NEAR(impulses[3], 2.0f * impulses[2], 1e-3f * impulses[2]);
	EXPECT_EQ(impulses[4], 0.0f) << "12 m lies outside the default radius";
	EXPECT_NEAR(impulses[5], 50.0f / 144.0f, 1e-4f);
}

TEST_F(HovercarTuning, RideHeightSetsHowHighTheCarRides)
{
	const float heights[] = {3.0f, 4.0f, 1.5f, 6.0f};
	for (float height : heights)
	{
		SCOPED_TRACE(height);
		// The ground is drawn from the shared random sequence: the same one at every height and
		// in every order of the tests, one on which the car comes to rest where it is put. On a
		// ground where it slides down a bump, what the ray sees is the ground going by.
		RandomSequence::Restore(1);
		vantor_HovercarSuspension scene;
		b2Body* car = scene.GetCarBody();
		// Only the ground: the loose boxes go.
		for (b2Body* b = scene.GetWorld()->GetBodyList(); b != nullptr;)
		{
			b2Body* next = b->GetNext();
			if (b->GetType() == b2_dynamicBody && b != car)
			{
				scene.GetWorld()->DestroyBody(b);
			}
			b = next;
		}
		Tune(scene, "Ride height", height);
		car->SetTransform(b2Vec2(25.6f, 12.0f), 0.0f);
		RunSettings settings;
		auto clearance = [&]() {
			HovercarRayCastClosestCallback hit;
			b2Vec2 p1 = car->GetWorldPoint(b2Vec2(0.0f, -0.5f));
			scene.GetWorld()->RayCast(&hit, p1, p1 - b2Vec2(0.0f, 100.0f));
			return hit.m_hit ? p1.y - hit.m_hitPoint.y : -1.0f;
		};
		for (int i = 0; i < 400; ++i)
		{
			scene.Step(&settings);
		}
		float lowest = 100.0f, highest = -100.0f;
		for (int i = 0; i < 120; ++i)
		{
			scene.Step(&settings);
			lowest = std::min(lowest, clearance());
			highest = std::max(highest, clearance());
		}
		ASSERT_NEAR(car->GetPosition().x, 25.6f, 0.1f) << "the car slid away from where it was put";
		// Just under the ride height, as the weight is cancelled only inside it.
		EXPECT_GT(lowest, height - 0.3f);
		EXPECT_LT(highest, height + 0.1f);
	}
}

// A box of density 1 floats with 1 / (water density) of it under water: deeper in thinner
// water, and the tank's water, which moves, weighs what its density says.
TEST_F(BuoyancyTuning, WaterDensitySetsHowDeepABoxFloats)
{
	const float densities[] = {2.0f, 1.25f, 4.0f};
	for (float density : densities)
	{
		SCOPED_TRACE(density);
		vantor_Buoyancy scene;
		b2World* world = scene.GetWorld();
		b2Body* basin = BodyAt(world, b2Vec2(-11.126293f, 1.7507973f));
		b2Body* box = BodyAt(world, b2Vec2(-10.156105f, 1.7526531f));
		b2Body* tank = BodyAt(world, b2Vec2(13.320151f, 2.8232327f));
		ASSERT_TRUE(basin != nullptr && box != nullptr && tank != nullptr);
		const float tankMass = tank->GetMass();
		Tune(scene, "Water density", density);
		const float surface = 1.7507973f + 7.5164766f;
		box->SetTransform(b2Vec2(-16.0f, surface), 0.0f);
		RunSettings settings;
		for (int i = 0; i < 300; ++i)
		{
			scene.Step(&settings);
		}
		const int window = 900;
		float share = 0.0f;
		std::vector<b2Vec2> overlap;
		for (int i = 0; i < window; ++i)
		{
			scene.Step(&settings);
			float area = 0.0f;
			if (overlapPolygonOfFixtures(basin->GetFixtureList(), box->GetFixtureList(), overlap))
			{
				polygonCentroidAndArea(overlap, area);
			}
			share += area / 4.0f / window;
		}
		EXPECT_NEAR(share, 1.0f / density, 0.03f);
		EXPECT_EQ(basin->GetFixtureList()->GetDensity(), density);
		// The tank's water is about 30 units of area.
		EXPECT_NEAR(tank->GetMass() - tankMass, (density - 2.0f) * 30.0f, 3.0f * std::fabs(density - 2.0f) + 1e-3f);
	}
}

// A faster mover goes on from where it is, then runs its path at the new rate.
TEST_F(OneWayTuning, MoverSpeedChangesTheRateWithoutAJump)
{
	vantor_OneWayWalls scene;
	b2Body* mover = BodyAt(scene.GetWorld(), b2Vec2(0.0f, 10.0f));
	ASSERT_NE(mover, nullptr);
	ASSERT_EQ(mover->GetType(), b2_kinematicBody);
	RunSettings settings;
	for (int i = 0; i < 100; ++i)
	{
		scene.Step(&settings);
	}
	const b2Vec2 before = mover->GetPosition();
	EXPECT_LT(b2Distance(before, EllipsePathPoint(b2Vec2(0.0f, 10.0f), 0.025f * 100)), 0.1f);

	Tune(scene, "Mover speed", 0.05f);
	scene.Step(&settings);
	EXPECT_LT(b2Distance(before, mover->GetPosition()), 0.2f) << "no jump to another point of the path";
	for (int i = 0; i < 99; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_LT(b2Distance(mover->GetPosition(), EllipsePathPoint(b2Vec2(0.0f, 10.0f), 0.025f * 100 + 0.05f * 100)),
			  0.15f);
}

TEST_F(OneWayTuning, WalkSpeedAndJumpHeightShapeThePlayersMoves)
{
	struct Case
	{
		float walk;
		float jump;
	};
	const Case cases[] = {{5.0f, 6.0f}, {2.5f, 3.0f}, {7.0f, 9.0f}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.jump);
		RunSettings settings;
		{
			vantor_OneWayWalls_demo scene;
			Tune(scene, "Walk speed", c.walk);
			const b2Body* player = scene.GetPlayerBody();
			scene.KeyPressed('d');
			float fastest = 0.0f;
			for (int i = 0; i < 30; ++i)
			{
				scene.Step(&settings);
				fastest = std::max(fastest, player->GetLinearVelocity().x);
			}
			EXPECT_LE(fastest, c.walk + 1e-3f);
			EXPECT_GT(fastest, 0.9f * c.walk);
		}
		vantor_OneWayWalls_demo scene;
		Tune(scene, "Jump height", c.jump);
		const b2Body* player = scene.GetPlayerBody();
		for (int i = 0; i < 10; ++i)
		{
			scene.Step(&settings);
		}
		const float takeOff = player->GetPosition().y;
		float highest = takeOff;
		scene.KeyPressed('w');
		scene.Step(&settings);
		scene.KeyReleased('w');
		for (int i = 0; i < 120; ++i)
		{
			scene.Step(&settings);
			highest = std::max(highest, player->GetPosition().y);
		}
		EXPECT_NEAR(highest - takeOff, c.jump, 0.1f);
	}
}

// Up to some speed the car turns nearly on rails; beyond it the tires slide and it turns
// less. More grip raises that speed.
TEST_F(CarTuning, MoreGripCornersFasterBeforeTheCarSlides)
{
	auto corneringSpeed = [](float grip) {
		float fastest = 0.0f;
		for (float v = 5.0f; v <= 100.0f; v += 5.0f)
		{
			if (TurnShare(v, grip) >= 0.75f)
			{
				fastest = v;
			}
		}
		return fastest;
	};
	const float standard = corneringSpeed(9.0f);
	EXPECT_GE(standard, 20.0f);
	EXPECT_GE(corneringSpeed(18.0f), 1.5f * standard);
	EXPECT_LE(corneringSpeed(4.5f), 0.75f * standard);
	// Slow enough, grip makes no difference.
	EXPECT_NEAR(TurnShare(10.0f, 18.0f), TurnShare(10.0f, 9.0f), 0.02f);
}

TEST_F(StickyTuning, HardnessDecidesWhatSticksAndLaunchSpeedAndDragTheFlight)
{
	struct Case
	{
		const char* tunable;
		float hardness;
		b2Vec2 tip;
		b2Vec2 velocity;
		bool sticks;
	};
	const Case cases[] = {
		// The floor is a medium target, the left wall a hard one.
		{"Medium targets", 30.0f, b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -20.0f), false},
		{"Medium targets", 30.0f, b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -40.0f), true},
		{"Medium targets", 5.0f, b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -20.0f), true},
		{"Hard targets", 10.0f, b2Vec2(-49.004f, 70.0f), b2Vec2(-20.0f, 0.0f), true},
		{"Hard targets", 100.0f, b2Vec2(-49.004f, 70.0f), b2Vec2(-20.0f, 0.0f), false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.tunable) + " " + std::to_string(c.hardness));
		vantor_StickyProjectiles scene;
		Tune(scene, c.tunable, c.hardness);
		RunSettings settings;
		b2Body* arrow = Shoot(scene, c.tip, c.velocity);
		for (int i = 0; i < 3; ++i)
		{
			scene.Step(&settings);
		}
		EXPECT_EQ(Welded(arrow), c.sticks);
	}

	// The next arrow leaves at the tuned speed.
	vantor_StickyProjectiles scene;
	Tune(scene, "Launch speed", 120.0f);
	scene.KeyPressed('q');
	EXPECT_NEAR(scene.GetFiredArrows().back()->GetLinearVelocity().Length(), 120.0f, 1e-3f);

	// Flying square-on, twice the drag constant takes twice the speed: 10 x 0.2 a second.
	Tune(scene, "Tail drag", 0.2f);
	b2Body* arrow = Shoot(scene, b2Vec2(-20.0f, 70.0f), b2Vec2(10.0f, 0.0f));
	arrow->SetGravityScale(0.0f);
	arrow->SetTransform(arrow->GetPosition(), 0.5f * b2_pi);
	RunSettings settings;
	scene.Step(&settings);
	EXPECT_NEAR(arrow->GetLinearVelocity().x, 10.0f - 20.0f / 60.0f, 1e-4f);
}

// The world falls as the gravity says; the drawn path and the computer's aim follow it.
TEST_F(TrajectoriesTuning, GravityBendsTheFlightThePathAndTheAim)
{
	for (float gravity : {-10.0f, -4.0f, -25.0f})
	{
		SCOPED_TRACE(gravity);
		vantor_Trajectories scene;
		Tune(scene, "Gravity", gravity);
		Tune(scene, "Launch speed", 15.0f);
		RunSettings settings;
		scene.Step(&settings);
		EXPECT_EQ(scene.GetWorld()->GetGravity(), b2Vec2(0.0f, gravity));
		EXPECT_NEAR(scene.GetLaunchVelocity().Length(), 15.0f, 1e-4f);

		const vantor_Trajectories::Path path = scene.GetPath();
		scene.KeyPressed('q');
		b2Body* projectile = scene.GetProjectile();
		for (int n = 1; n <= 15; ++n)
		{
			scene.Step(&settings);
			ASSERT_LT(b2Distance(projectile->GetPosition(), path.vertices[n]), 1e-3f) << "step " << n;
		}

		// The computer's ball tops out just above the target.
		const b2Vec2 target(11.0f, 22.0f);
		scene.GetTarget()->SetTransform(target, 0.0f);
		scene.KeyPressed('d');
		b2Body* ball = scene.GetComputerProjectile();
		float highest = ball->GetPosition().y;
		for (int n = 0; n < 600 && ball->GetLinearVelocity().y > 0.0f; ++n)
		{
			scene.Step(&settings);
			highest = std::max(highest, ball->GetPosition().y);
		}
		EXPECT_NEAR(highest, target.y + 0.26f, 0.05f);
	}
}

TEST_F(ConveyorTuning, BeltAndDriveSpeedsMoveWhatTheyCarry)
{
	for (float beltSpeed : {6.0f, 3.0f})
	{
		SCOPED_TRACE(beltSpeed);
		vantor_Conveyors scene;
		Tune(scene, "Upper belt", beltSpeed);
		RunSettings settings;
		for (int i = 0; i < 180; ++i)
		{
			scene.Step(&settings);
		}
		// The crates on the upper belt slide with it, at its speed along the contact tangent.
		std::vector<float> speeds;
		const b2Fixture* belt = scene.GetUpperBelt();
		for (b2Contact* contact = scene.GetWorld()->GetContactList(); contact != nullptr; contact = contact->GetNext())
		{
			const b2Fixture* crate = contact->GetFixtureA() == belt ? contact->GetFixtureB() : contact->GetFixtureA();
			if (contact->IsTouching() && crate != belt && (contact->GetFixtureA() == belt || contact->GetFixtureB() == belt))
			{
				b2WorldManifold manifold;
				contact->GetWorldManifold(&manifold);
				const b2Vec2 normal = contact->GetFixtureA() == belt ? manifold.normal : -manifold.normal;
				speeds.push_back(b2Dot(crate->GetBody()->GetLinearVelocity(), b2Vec2(normal.y, -normal.x)));
			}
		}
		ASSERT_GE(speeds.size(), 5u);
		std::nth_element(speeds.begin(), speeds.begin() + speeds.size() / 2, speeds.end());
		EXPECT_NEAR(speeds[speeds.size() / 2], beltSpeed, 0.6f);
	}

	// The circle rests on the floor; driven left it rolls at the drive speed, and a new
	// drive speed takes over while the key is still held.
	vantor_Conveyors scene;
	RunSettings settings;
	b2Body* circle = scene.GetCircle();
	for (int i = 0; i < 120; ++i)
	{
		scene.Step(&settings);
	}
	scene.KeyPressed('q');
	for (int i = 0; i < 40; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_NEAR(circle->GetLinearVelocity().x, -5.0f, 0.05f);
	Tune(scene, "Circle drive", 8.0f);
	for (int i = 0; i < 30; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_NEAR(circle->GetLinearVelocity().x, -8.0f, 0.05f);
}
