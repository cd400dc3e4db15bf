// Every row of every scene's tunables table acts on the world: with the row moved away from its
// default and the same input (a scene's script holds the keys, or sets up the situation, that
// shows the row's effect), the bodies end up elsewhere or moving differently than with the
// default. Every row of the scenes shows in the world; a drawing switch, say, would not.
#include "base/RunSettings.h"
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/sticky/vantor_StickyProjectiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Script = std::function<void(::Test& scene, RunSettings& settings)>;

void Steps(::Test& scene, RunSettings& settings, int count)
{
	for (int i = 0; i < count; ++i)
	{
		scene.Step(&settings);
	}
}

// The keys held down for the given steps, then let go.
Script Hold(const std::string& keys, int steps)
{
	return [=](::Test& scene, RunSettings& settings) {
		for (char key : keys)
		{
			scene.KeyPressed(static_cast<unsigned char>(key));
		}
		Steps(scene, settings, steps);
		for (char key : keys)
		{
			scene.KeyReleased(static_cast<unsigned char>(key));
		}
	};
}

Script Wait(int steps)
{
	return [=](::Test& scene, RunSettings& settings) { Steps(scene, settings, steps); };
}

Script Then(Script first, Script second)
{
	return [=](::Test& scene, RunSettings& settings) {
		first(scene, settings);
		second(scene, settings);
	};
}

// A small box put at rest with its bottom 0.1 under the upper face of a one-way platform: the
// touch is slow, and whether it holds depends on how far under the face a point may lie.
Script SinkAProbe(const b2Vec2& onTheFace)
{
	return [=](::Test& scene, RunSettings&) {
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position = onTheFace + b2Vec2(0.0f, 0.25f - 0.1f);
		b2PolygonShape box;
		box.SetAsBox(0.25f, 0.25f);
		scene.GetWorld()->CreateBody(&bd)->CreateFixture(&box, 1.0f);
	};
}

// Fires the loaded arrow and puts it with its tip at the point, flying with the velocity.
Script ShootArrow(const b2Vec2& tip, const b2Vec2& velocity)
{
	return [=](::Test& scene, RunSettings& settings) {
		scene.Step(&settings);
		scene.KeyPressed('q');
		b2Body* arrow = static_cast<vantor_StickyProjectiles&>(scene).GetFiredArrows().back();
		float angle = std::atan2(velocity.y, velocity.x);
		arrow->SetTransform(tip - b2Mul(b2Rot(angle), b2Vec2(0.6f, 0.0f)), angle);
		arrow->SetLinearVelocity(velocity);
		arrow->SetAngularVelocity(0.0f);
		Steps(scene, settings, 30);
	};
}

struct Row
{
	// The value the row is tuned to, where the usual one (a third of the way to the far end
	// of the range) would not show; NAN for the usual one.
	float value = NAN;
	// A situation the row needs, played instead of the scene's script.
	Script script;
	// Other rows set in both runs, that the row acts through.
	std::map<std::string, float> alongWith;
};

struct SceneCase
{
	const char* scene;
	Script script;
	std::map<std::string, Row> rows;
};

float Usual(const SceneTunable& tunable)
{
	const float d = tunable.GetDefault();
	const float far = (tunable.GetHigh() - d) >= (d - tunable.GetLow()) ? tunable.GetHigh() : tunable.GetLow();
	if (tunable.GetKind() == SceneTunable::e_float)
	{
		return d + (far - d) / 3.0f;
	}
	return far > d ? d + 1.0f : d - 1.0f;
}

const SceneTunable* Find(const SceneTunables& tunables, const std::string& name)
{
	for (const SceneTunable& tunable : tunables)
	{
		if (name == tunable.GetName())
		{
			return &tunable;
		}
	}
	return nullptr;
}

struct BodyState
{
	b2Vec2 position;
	float angle;
	b2Vec2 velocity;
	float spin;
	bool operator==(const BodyState& o) const
	{
		return position == o.position && angle == o.angle && velocity == o.velocity && spin == o.spin;
	}
};

// Every body's motion after the script, with the row (when given) set to the value.
std::vector<BodyState> Play(const SceneEntry& entry, const Script& script, const std::map<std::string, float>& settings,
						   const char* row, float value)
{
	ExplosionSettings::Shared().Reset();
	// The hovercar's ground and the boat's spray draw random numbers: both runs draw the same.
	std::srand(1);
	std::unique_ptr<::Test> scene(entry.create());
	const SceneTunables tunables = scene->Tunables();
	for (const auto& [name, setting] : settings)
	{
		const SceneTunable* other = Find(tunables, name);
		EXPECT_NE(other, nullptr) << name;
		if (other != nullptr)
		{
			other->Set(setting);
		}
	}
	if (row != nullptr)
	{
		Find(tunables, row)->Set(value);
	}
	RunSettings run;
	script(*scene, run);
	std::vector<BodyState> states;
	for (b2Body* b = scene->GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		states.push_back({b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(), b->GetAngularVelocity()});
	}
	ExplosionSettings::Shared().Reset();
	return states;
}

const SceneCase kCases[] = {
	{"Explosions",
	 Then(Wait(30), Hold("b", 1)),
	 // The ray count acts on the blast by rays.
	 {{"Rays", {NAN, nullptr, {{"Method", ExplosionSettings::e_raycast}}}}}},
	// The caps bind only when set below the forces the bodies meet.
	{"Buoyancy", Wait(240), {{"Max drag", {20.0f, nullptr, {}}}, {"Max lift", {5.0f, nullptr, {}}}}},
	{"Buoyancy - boat", Hold("a", 240), {{"Max drag", {20.0f, nullptr, {}}}}},
	{"One-way walls example",
	 Then(SinkAProbe(b2Vec2(-2.5f, 5.5f)), Then(Hold("d", 40), Hold("w", 60))),
	 {}},
	{"One-way walls", Then(SinkAProbe(b2Vec2(1.5f, 8.05f)), Wait(120)), {}},
	{"Top-down car race",
	 Then(Hold("w", 300), Hold("s", 120)),
	 // Five seconds of driving reach a low top speed only.
	 {{"Rear top speed", {5.0f, nullptr, {}}}, {"Front top speed", {5.0f, nullptr, {}}}}},
	{"Hovercar suspension", Then(Wait(60), Hold("d", 60)), {}},
	{"Sticky projectiles",
	 Then(Wait(1), Then(Hold("q", 1), Wait(120))),
	 {// The floor is a medium target, the left wall a hard one.
	  {"Medium targets", {NAN, ShootArrow(b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -20.0f)), {}}},
	  {"Hard targets", {50.0f, ShootArrow(b2Vec2(-49.004f, 70.0f), b2Vec2(-80.0f, 0.0f)), {}}}}},
	{"Trajectories", Then(Wait(1), Then(Hold("q", 1), Wait(60))), {}},
	{"Conveyor belts", Hold("ed", 600), {}},
};
}

TEST(TunableEffects, EveryRowOfEverySceneChangesTheWorld)
{
	ASSERT_EQ(static_cast<int>(std::size(kCases)), CountScenes());
	for (int i = 0; i < CountScenes(); ++i)
	{
		const SceneEntry& entry = sceneTable[i];
		const SceneCase& c = kCases[i];
		ASSERT_STREQ(c.scene, entry.name);
		std::unique_ptr<::Test> scene(entry.create());
		const SceneTunables tunables = scene->Tunables();
		for (const auto& [name, row] : c.rows)
		{
			EXPECT_NE(Find(tunables, name), nullptr) << c.scene << " has no row " << name;
		}
		// Otherwise any row would seem to act.
		EXPECT_TRUE(Play(entry, c.script, {}, nullptr, 0.0f) == Play(entry, c.script, {}, nullptr, 0.0f))
			<< c.scene << " runs the same way twice";
		for (const SceneTunable& tunable : tunables)
		{
			SCOPED_TRACE(std::string(c.scene) + ": " + tunable.GetName());
			auto listed = c.rows.find(tunable.GetName());
			const Row row = listed != c.rows.end() ? listed->second : Row();
			const Script& script = row.script ? row.script : c.script;
			const float value = std::isnan(row.value) ? Usual(tunable) : row.value;
			const std::vector<BodyState> standard = Play(entry, script, row.alongWith, nullptr, 0.0f);
			const std::vector<BodyState> tuned = Play(entry, script, row.alongWith, tunable.GetName(), value);
			EXPECT_FALSE(tuned == standard) << "set to " << value << " the row changes nothing";
		}
	}
}
