// The forces a scene shows are the forces it applies: the buoyancy on a floating box is its
// weight, the hover spring carries what sits on the car, a blast's impulses are the bodies'
// change of momentum. Showing them (and plotting) leaves every world as it would have been,
// and with both off nothing is kept.
#include "base/RandomSequence.h"
#include "scene/DrawList.h"
#include "scenes/SceneEntry.h"
#include "scenes/buoyancy/vantor_Buoyancy.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/explosions/vantor_Explosions.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "scenes/sticky/StickyProjectilesDebugDraw.h"
#include "session/ScriptedSession.h"
#include "session/WorldDigest.h"
#include "shell/Shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float kGravity = 10.0f;

// The sum of the pushes of one kind on the body.
b2Vec2 Total(const std::vector<ForceLog::Push>& pushes, const b2Body* body, ForceLog::Kind kind)
{
	b2Vec2 sum(0.0f, 0.0f);
	for (const ForceLog::Push& push : pushes)
	{
		if (push.body == body && push.kind == kind)
		{
			sum += push.vector;
		}
	}
	return sum;
}

void Steps(::Test& scene, RunSettings& settings, int count)
{
	for (int i = 0; i < count; ++i)
	{
		scene.Step(&settings);
	}
}

// Every dynamic body but the one kept goes.
void KeepOnly(b2World* world, const b2Body* kept)
{
	std::vector<b2Body*> gone;
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body->GetType() == b2_dynamicBody && body != kept)
		{
			gone.push_back(body);
		}
	}
	for (b2Body* body : gone)
	{
		world->DestroyBody(body);
	}
}
}

TEST(Forces, TheBuoyancyOnABoxFloatingAtRestIsItsWeight)
{
	vantor_Buoyancy scene;
	RunSettings settings;
	scene.ShowForces(true, 20.0f);
	// The box of density 1.
	b2Body* box = nullptr;
	for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (b2Distance(body->GetPosition(), b2Vec2(-10.156105f, 1.7526531f)) < 1e-3f)
		{
			box = body;
		}
	}
	ASSERT_NE(box, nullptr);
	KeepOnly(scene.GetWorld(), box);
	// In water six times as dense a square floats upright (at half, it would roll over onto a
	// corner). Into the basin (x = -54.5 to -11.7, its surface at y = 9.267), a sixth under
	// water, where it displaces its own mass.
	for (const SceneTunable& tunable : scene.Tunables())
	{
		if (std::string(tunable.GetName()) == "Water density")
		{
			tunable.Set(6.0f);
		}
	}
	box->SetTransform(b2Vec2(-30.0f, 9.267f + 1.0f - 1.0f / 3.0f), 0.0f);
	const float weight = box->GetMass() * kGravity;
	// Its first buoyancy acts in the second step, when it has fallen by a step's gravity.
	Steps(scene, settings, 2);
	std::vector<ForceLog::Push> pushes = scene.Forces().Stepped();
	b2Vec2 buoyancy = Total(pushes, box, ForceLog::e_buoyancy);
	EXPECT_NEAR(buoyancy.y, weight, 0.02f * weight);
	EXPECT_NEAR(buoyancy.x, 0.0f, 0.02f * weight);
	EXPECT_LT(Total(pushes, box, ForceLog::e_drag).Length(), 0.02f * weight);

	// Left to itself it bobs a centimetre or so about that depth for a long time (the drag
	// of slow water is slight): over a minute its buoyancy is its weight on average.
	float sum = 0.0f;
	const int kFrames = 3600;
	for (int i = 0; i < kFrames; ++i)
	{
		Steps(scene, settings, 1);
		sum += Total(scene.Forces().Stepped(), box, ForceLog::e_buoyancy).y;
	}
	EXPECT_NEAR(sum / kFrames, weight, 0.02f * weight);
	EXPECT_LT(std::fabs(box->GetPosition().y - (9.267f + 1.0f - 1.0f / 3.0f)), 0.05f) << "still afloat there";
}

TEST(Forces, TheHoverSpringAtRestCarriesTheLoadOnTheCar)
{
	// Without a load the car rides where the spring lets go: it bobs about the ride height.
	for (float load : {1.0f, 3.0f})
	{
		SCOPED_TRACE(load);
		vantor_HovercarSuspension scene;
		RunSettings settings;
		scene.ShowForces(true, 20.0f);
		b2Body* car = scene.GetCarBody();
		KeepOnly(scene.GetWorld(), car);
		car->SetTransform(b2Vec2(0.3f, 6.0f), 0.0f);
		// A 1 x 1 box on the car's top.
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position.Set(0.3f, 7.0f);
		b2PolygonShape shape;
		shape.SetAsBox(0.5f, 0.5f);
		scene.GetWorld()->CreateBody(&bd)->CreateFixture(&shape, load);
		Steps(scene, settings, 900);
		ASSERT_LT(car->GetLinearVelocity().Length(), 1e-3f) << "at rest";

		const std::vector<ForceLog::Push> pushes = scene.Forces().Stepped();
		const float carried = load * kGravity;
		const float carWeight = car->GetMass() * kGravity;
		EXPECT_NEAR(Total(pushes, car, ForceLog::e_spring).y, carried, 0.02f * carried);
		EXPECT_FLOAT_EQ(Total(pushes, car, ForceLog::e_weight).y, carWeight);
	}
}

TEST(Forces, ABlastsImpulsesAreTheBodiesChangeOfMomentum)
{
	for (int method = 0; method < ExplosionSettings::e_methodCount; ++method)
	{
		SCOPED_TRACE(method);
		ExplosionSettings::Shared().Reset();
		ExplosionSettings::Shared().SetMethod(method);
		vantor_Explosions scene;
		RunSettings settings;
		scene.ShowForces(true, 20.0f);
		Steps(scene, settings, 30);

		std::map<const b2Body*, b2Vec2> before;
		for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			before[body] = body->GetMass() * body->GetLinearVelocity();
		}
		scene.KeyPressed('b');
		const std::vector<ForceLog::Push> pushes = scene.Forces().Pending();

		int pushed = 0;
		for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			// A particle is new: it had no momentum before.
			const auto old = before.find(body);
			const b2Vec2 change =
				body->GetMass() * body->GetLinearVelocity() - (old != before.end() ? old->second : b2Vec2_zero);
			const b2Vec2 reported = Total(pushes, body, ForceLog::e_blast);
			EXPECT_NEAR(reported.x, change.x, 1e-3f * b2Max(1.0f, change.Length()));
			EXPECT_NEAR(reported.y, change.y, 1e-3f * b2Max(1.0f, change.Length()));
			pushed += reported.Length() > 0.0f ? 1 : 0;
		}
		EXPECT_GT(pushed, 0) << "the blast reached bodies";
		EXPECT_EQ(static_cast<int>(pushes.size()) > 0, true);
	}
	ExplosionSettings::Shared().Reset();
}

// Every scene's scripted session, once with forces shown and drawn and every signal plotted,
// once with both off: the worlds are the same bit for bit in every frame, and off, the log
// keeps nothing.
TEST(Forces, ShowingAndPlottingLeaveEveryWorldAsItWas)
{
	DrawList drawing;
	for (int scene = 0; scene < CountScenes(); ++scene)
	{
		SCOPED_TRACE(sceneTable[scene].name);
		SessionScript script(scene, 700);
		std::vector<uint64_t> plain;
		{
			// The explosions' options and the arrows' pictures live for the run.
			ExplosionSettings::Shared().Reset();
			drawStickyArrows = true;
			RandomSequence::Restore(5 + scene);
			Shell shell;
			for (int frame = 1; frame <= script.FrameCount(); ++frame)
			{
				script.Frame(frame, &shell);
				plain.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
				ASSERT_TRUE(shell.GetScene()->Forces().Stepped().empty());
				ASSERT_TRUE(shell.GetScene()->Forces().Pending().empty());
			}
			EXPECT_EQ(shell.GetPlots().GetRowCount(), 0);
		}
		ExplosionSettings::Shared().Reset();
		drawStickyArrows = true;

		RandomSequence::Restore(5 + scene);
		Shell shell;
		shell.SetDrawTarget(&drawing);
		shell.Tune("Forces", 1.0f);
		bool shown = false;
		for (int frame = 1; frame <= script.FrameCount(); ++frame)
		{
			if (frame == 2)
			{
				// The script has chosen its scene by now.
				for (const std::string& name : PlotStore::NamesOf(*shell.GetScene()))
				{
					shell.PlotSignal(name, true);
				}
			}
			script.Frame(frame, &shell);
			drawing.Clear();
			shown = shown || shell.GetScene()->Forces().GetSteppedCount() > 0;
			ASSERT_EQ(WorldDigest::Of(*shell.GetScene()->GetWorld()), plain[frame - 1]) << "frame " << frame;
		}
		shell.SetDrawTarget(nullptr);
		EXPECT_GT(shell.GetPlots().GetRowCount(), 0);
		// The bomb and the drags are the shell's; the trajectories' launches set velocities.
		if (scene != 8)
		{
			EXPECT_TRUE(shown) << "the technique's forces were kept";
		}
		ExplosionSettings::Shared().Reset();
		drawStickyArrows = true;
	}
}

TEST(Forces, TheShellsRowsAreNoScenesConstants)
{
	Shell shell;
	for (int i = 0; i < CountScenes(); ++i)
	{
		std::unique_ptr<::Test> scene(sceneTable[i].create());
		for (const SceneTunable& own : shell.ViewTunables())
		{
			for (const SceneTunable& tunable : scene->Tunables())
			{
				EXPECT_STRNE(tunable.GetName(), own.GetName()) << sceneTable[i].name;
			}
		}
	}
}

namespace
{
// One frame of the shell drawn, as the window draws it: the lines of the forces' legend.
std::vector<std::string> LegendOf(Shell& shell, DrawList& drawing)
{
	std::vector<std::string> lines;
	shell.GetScene()->GetDraw().SetTextLog(&lines);
	shell.StepScene();
	shell.GetScene()->GetDraw().SetTextLog(nullptr);
	shell.SwitchToChosenScene();
	drawing.Clear();
	std::vector<std::string> legend;
	bool in = false;
	for (const std::string& line : lines)
	{
		in = in || line.rfind("Forces: ", 0) == 0;
		if (in)
		{
			legend.push_back(line);
		}
	}
	return legend;
}

bool Names(const std::vector<std::string>& legend, const char* kind)
{
	for (const std::string& line : legend)
	{
		if (line == kind)
		{
			return true;
		}
	}
	return false;
}

void Choose(Shell& shell, const char* scene)
{
	for (int i = 0; i < shell.GetSceneCount(); ++i)
	{
		if (shell.SceneName(i) == scene)
		{
			shell.ChooseScene(i);
		}
	}
	shell.SwitchToChosenScene();
}
}

// While the world stands, what is drawn is the last step that ran and the impulses given
// since, which act in the next: a blast that pauses the world stays drawn through the pause
// and its single step, and the car race paused shows what its last step applied.
TEST(Forces, AStandingWorldShowsTheLastStepThatRan)
{
	DrawList drawing;
	ExplosionSettings::Shared().Reset();
	ExplosionSettings::Shared().SetPauseAfterBlast(true);
	{
		RandomSequence::Restore(0);
		Shell shell;
		shell.SetDrawTarget(&drawing);
		shell.Tune("Forces", 1.0f);
		for (int i = 0; i < 30; ++i)
		{
			LegendOf(shell, drawing);
		}
		shell.KeyPressed('b');
		EXPECT_TRUE(Names(LegendOf(shell, drawing), "blast impulse")) << "the frame the blast paused";
		ASSERT_EQ(shell.GetSettings().paused, 1);
		EXPECT_TRUE(Names(LegendOf(shell, drawing), "blast impulse")) << "paused on";
		shell.PressButton(Shell::e_singleStepButton);
		EXPECT_TRUE(Names(LegendOf(shell, drawing), "blast impulse")) << "the single step the blast acts in";
		EXPECT_TRUE(Names(LegendOf(shell, drawing), "blast impulse")) << "paused after it";
		shell.PressButton(Shell::e_singleStepButton);
		EXPECT_FALSE(Names(LegendOf(shell, drawing), "blast impulse")) << "the next step is its own";
		shell.SetDrawTarget(nullptr);
	}
	ExplosionSettings::Shared().Reset();

	RandomSequence::Restore(0);
	Shell shell;
	shell.SetDrawTarget(&drawing);
	shell.Tune("Forces", 1.0f);
	Choose(shell, "Top-down car race");
	shell.KeyPressed('w');
	for (int i = 0; i < 60; ++i)
	{
		LegendOf(shell, drawing);
	}
	shell.KeyReleased('w');
	LegendOf(shell, drawing);
	const std::vector<std::string> running = LegendOf(shell, drawing);
	EXPECT_TRUE(Names(running, "sideways grip"));
	shell.KeyPressed('p');
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(LegendOf(shell, drawing), running) << "paused frame " << i;
	}
	shell.SetDrawTarget(nullptr);
}

// Impulse hold keeps a blast drawn for that long in the world's time after the step it acted in.
TEST(Forces, AnImpulseStaysDrawnForTheHold)
{
	DrawList drawing;
	ExplosionSettings::Shared().Reset();
	for (float hold : {0.0f, 0.5f})
	{
		SCOPED_TRACE(hold);
		RandomSequence::Restore(0);
		Shell shell;
		shell.SetDrawTarget(&drawing);
		shell.Tune("Forces", 1.0f);
		shell.Tune("Impulse hold", hold);
		for (int i = 0; i < 30; ++i)
		{
			LegendOf(shell, drawing);
		}
		shell.KeyPressed('b');
		int drawn = 0;
		for (int i = 0; i < 60; ++i)
		{
			drawn += Names(LegendOf(shell, drawing), "blast impulse") ? 1 : 0;
		}
		// Its own step, and half a second of 60 Hz steps after it.
		EXPECT_EQ(drawn, hold > 0.0f ? 31 : 1);
		shell.SetDrawTarget(nullptr);
	}
}
