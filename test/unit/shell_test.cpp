// The shell without a window: settings, registry, camera arithmetic and input routing.
#include "scene/DebugDraw.h"
#include "scene/DrawList.h"
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "scenes/buoyancy/vantor_Buoyancy_boat.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "scenes/sticky/vantor_StickyProjectiles.h"
#include "shell/Shell.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Records what the shell hands to the running scene.
class ProbeScene : public Test
{
public:
	void KeyPressed(unsigned char key) override { m_pressed += static_cast<char>(key); }
	void KeyReleased(unsigned char key) override { m_released += static_cast<char>(key); }
	// Follows an imaginary body by moving the camera each frame.
	void Step(RunSettings* settings) override
	{
		Test::Step(settings);
		// Where the camera looks before it follows.
		m_draw.DrawSolidCircle(settings->cameraCenter, 1.0f, b2Vec2(1.0f, 0.0f), b2Color(1.0f, 1.0f, 1.0f));
		settings->cameraCenter += m_follow;
	}
	std::string m_pressed;
	std::string m_released;
	b2Vec2 m_follow = b2Vec2_zero;
	bool IsAiming() const { return m_aiming; }
	b2Vec2 PointerWorld() const { return m_pointerWorld; }
};

// A shell whose running scene is a probe.
class ShellWithProbe : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_probe = new ProbeScene;
		m_shell.RunScene(m_probe);
	}
	Shell m_shell;
	ProbeScene* m_probe = nullptr;
};

bool Near(const b2Vec2& a, const b2Vec2& b, float tolerance = 1e-4f)
{
	return b2Distance(a, b) < tolerance;
}
}

TEST(Settings, AFreshRunStepsAt60HertzDrawingShapesAndJointsAndNoText)
{
	// What a scene does with the run's first settings: one step of 1/60 s with sleeping,
	// warm starting and time of impact on, sub-stepping off; shapes and joints drawn; no
	// paused, statistics or profile lines; not paused and no step pending.
	ProbeScene scene;
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	b2Body* body = scene.GetWorld()->CreateBody(&bd);
	b2CircleShape circle;
	circle.m_radius = 0.5f;
	body->CreateFixture(&circle, 1.0f);

	RunSettings settings;
	std::vector<std::string> lines;
	scene.GetDraw().SetTextLog(&lines);
	scene.Step(&settings);
	scene.GetDraw().SetTextLog(nullptr);

	EXPECT_TRUE(lines.empty());
	EXPECT_EQ(scene.GetStepsTaken(), 1);
	EXPECT_NEAR(body->GetLinearVelocity().y, -10.0f / 60.0f, 1e-6f);
	EXPECT_EQ(scene.GetRenderer()->GetFlags(), static_cast<uint32>(b2Draw::e_shapeBit | b2Draw::e_jointBit));
	b2World* world = scene.GetWorld();
	EXPECT_TRUE(world->GetAllowSleeping());
	EXPECT_TRUE(world->GetWarmStarting());
	EXPECT_TRUE(world->GetContinuousPhysics());
	EXPECT_FALSE(world->GetSubStepping());
	EXPECT_EQ(settings.paused, 0);
	EXPECT_EQ(settings.stepPending, 0);
}

TEST(Registry, ListsTheTenScenesInPanelOrder)
{
	const char* names[] = {"Explosions", "Buoyancy", "Buoyancy - boat", "One-way walls example",
						   "One-way walls", "Top-down car race", "Hovercar suspension",
						   "Sticky projectiles", "Trajectories", "Conveyor belts"};
	ASSERT_EQ(CountScenes(), 10);
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_STREQ(sceneTable[i].name, names[i]);
		ASSERT_NE(sceneTable[i].create, nullptr);
	}
	EXPECT_EQ(sceneTable[10].name, nullptr);
	EXPECT_EQ(sceneTable[10].create, nullptr);
}

TEST(Registry, EveryRowBuildsItsSceneAndSteps)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		::Test* scene = sceneTable[i].create();
		ASSERT_NE(scene, nullptr);
		RunSettings settings;
		for (int step = 0; step < 5; ++step)
		{
			scene->SetTextLine(30);
			scene->Step(&settings);
		}
		EXPECT_EQ(scene->GetStepsTaken(), 5);
		delete scene;
	}
}

TEST(Camera, ShowsFiftyUnitsOfHeightAtZoomOneInTheAreaLeftOfThePanel)
{
	Shell shell;
	const Camera& camera = shell.GetCamera();
	EXPECT_EQ(camera.m_viewportWidth, 1024 - Shell::kPanelWidth);
	EXPECT_EQ(camera.m_viewportHeight, 640);

	b2Vec2 lower, upper;
	camera.Bounds(shell.GetSettings().cameraCenter, &lower, &upper);
	EXPECT_FLOAT_EQ(upper.y - lower.y, 50.0f);
	EXPECT_FLOAT_EQ(lower.y, -5.0f);
	float ratio = static_cast<float>(1024 - Shell::kPanelWidth) / 640.0f;
	EXPECT_FLOAT_EQ(upper.x - lower.x, 2.0f * 25.0f * ratio);

	// Window pixels map onto the drawing area; the panel's columns lie beyond its right edge.
	EXPECT_TRUE(Near(shell.PixelToWorld(0, 0), b2Vec2(lower.x, upper.y)));
	EXPECT_TRUE(Near(shell.PixelToWorld(camera.m_viewportWidth, 640), b2Vec2(upper.x, lower.y)));
	EXPECT_TRUE(Near(shell.PixelToWorld(camera.m_viewportWidth / 2, 320), b2Vec2(0.0f, 20.0f)));

	shell.Reshape(1000, 300);
	EXPECT_EQ(shell.GetCamera().m_viewportWidth, 1000 - Shell::kPanelWidth);
	EXPECT_TRUE(Near(shell.PixelToWorld(0, 300), b2Vec2(-25.0f * (1000.0f - Shell::kPanelWidth) / 300.0f, -5.0f),
					 1e-3f));
}

TEST(Camera, KeysZoomWithinLimitsAndTheWheelWithout)
{
	Shell shell;
	for (int i = 0; i < 100; ++i)
	{
		shell.KeyPressed('x');
	}
	EXPECT_FLOAT_EQ(shell.GetCamera().m_zoom, 0.02f);
	shell.WheelTurned(1);
	EXPECT_LT(shell.GetCamera().m_zoom, 0.02f);

	for (int i = 0; i < 100; ++i)
	{
		shell.KeyPressed('z');
	}
	EXPECT_FLOAT_EQ(shell.GetCamera().m_zoom, 20.0f);
	shell.WheelTurned(-1);
	EXPECT_GT(shell.GetCamera().m_zoom, 20.0f);

	// Far enough, the wheel stops before the view's arithmetic leaves the finite floats, so
	// clicks still land on world points.
	for (int i = 0; i < 2000; ++i)
	{
		shell.WheelTurned(-1);
	}
	EXPECT_TRUE(shell.PixelToWorld(10, 10).IsValid());
	for (int i = 0; i < 4000; ++i)
	{
		shell.WheelTurned(1);
	}
	EXPECT_GT(shell.GetCamera().m_zoom, 0.0f);
	EXPECT_TRUE(shell.PixelToWorld(10, 10).IsValid());
	shell.MouseButton(kMouseLeft, kMouseDown, 10, 10, true);
	shell.MouseButton(kMouseLeft, kMouseUp, 12, 12, true);
	ASSERT_NE(shell.GetScene()->GetBomb(), nullptr);
	EXPECT_TRUE(shell.GetScene()->GetBomb()->GetPosition().IsValid());

	// A smaller zoom shows less of the world; each key press changes it by a tenth.
	shell.SpecialKeyPressed(kKeyHome);
	b2Vec2 before = shell.GetCamera().Extents();
	shell.KeyPressed('x');
	EXPECT_LT(shell.GetCamera().Extents().y, before.y);
	EXPECT_FLOAT_EQ(shell.GetCamera().m_zoom, 0.9f);
	EXPECT_FLOAT_EQ(shell.PixelToWorld(0, 0).y, 20.0f + 0.9f * 25.0f);
	shell.SpecialKeyPressed(kKeyHome);
	shell.KeyPressed('z');
	EXPECT_FLOAT_EQ(shell.GetCamera().m_zoom, 1.1f);
	EXPECT_FLOAT_EQ(shell.PixelToWorld(0, 0).y, 20.0f + 1.1f * 25.0f);
}

TEST_F(ShellWithProbe, ShellKeysStayWithTheShellAndTheRestReachTheScene)
{
	m_shell.KeyPressed('p');
	EXPECT_EQ(m_shell.GetSettings().paused, 1);
	m_shell.KeyPressed('p');
	EXPECT_EQ(m_shell.GetSettings().paused, 0);
	m_shell.KeyPressed('x');
	m_shell.KeyPressed('z');
	m_shell.KeyPressed('[');
	m_shell.KeyPressed(']');
	EXPECT_EQ(m_probe->m_pressed, "");

	// Keys are case-sensitive: the upper-case letters belong to the scene.
	for (unsigned char key : {'P', 'R', 'X', 'Z', 'a', 'q', '1'})
	{
		m_shell.KeyPressed(key);
	}
	EXPECT_EQ(m_probe->m_pressed, "PRXZaq1");
	EXPECT_EQ(m_shell.GetSettings().paused, 0);

	// Every release reaches the scene, the shell's own keys included; a scene's key pressed
	// since the last step after the next (it counts as held for that step).
	for (unsigned char key : {'p', 'x', 'a', ' '})
	{
		m_shell.KeyReleased(key);
	}
	EXPECT_EQ(m_probe->m_released, "px ");
	m_shell.StepScene();
	EXPECT_EQ(m_probe->m_released, "px a");
}

TEST_F(ShellWithProbe, BracketsChooseTheNeighbourSceneAtTheEndOfTheFrame)
{
	m_shell.KeyPressed('[');
	EXPECT_EQ(m_shell.GetChosenIndex(), 9);
	EXPECT_EQ(m_shell.GetSceneIndex(), 0);
	EXPECT_EQ(m_shell.GetScene(), m_probe);

	m_shell.SpecialKeyPressed(kKeyRight);
	m_shell.WheelTurned(-1);
	ASSERT_NE(m_shell.GetCamera().m_zoom, 1.0f);
	m_shell.SwitchToChosenScene();
	EXPECT_EQ(m_shell.GetSceneIndex(), 9);
	EXPECT_EQ(m_shell.SceneName(m_shell.GetSceneIndex()), "Conveyor belts");
	EXPECT_EQ(m_shell.GetCamera().m_zoom, 1.0f);
	EXPECT_TRUE(Near(m_shell.GetSettings().cameraCenter, b2Vec2(0.0f, 20.0f)));

	m_shell.KeyPressed(']');
	EXPECT_EQ(m_shell.GetChosenIndex(), 0);
	m_shell.KeyPressed(']');
	EXPECT_EQ(m_shell.GetChosenIndex(), 1);
}

TEST_F(ShellWithProbe, RestartKeepsTheSceneTheCameraAndTheSettings)
{
	// Restarting "Sticky projectiles" builds "Sticky projectiles" again.
	for (int i = 0; i < 7; ++i)
	{
		m_shell.KeyPressed(']');
	}
	m_shell.SwitchToChosenScene();
	ASSERT_EQ(m_shell.GetSceneIndex(), 7);
	::Test* fresh = sceneTable[7].create();
	m_shell.StepScene();

	m_shell.SpecialKeyPressed(kKeyUp);
	m_shell.WheelTurned(-1);
	const b2Vec2 center = m_shell.GetSettings().cameraCenter;
	const float zoom = m_shell.GetCamera().m_zoom;
	m_shell.PressButton(Shell::e_pauseButton);
	m_shell.KeyPressed('r');
	ASSERT_NE(m_shell.GetScene(), nullptr);
	EXPECT_EQ(m_shell.GetScene()->GetStepsTaken(), 0) << "a new scene object";
	EXPECT_EQ(typeid(*m_shell.GetScene()), typeid(*fresh));
	EXPECT_EQ(m_shell.GetScene()->GetWorld()->GetBodyCount(), fresh->GetWorld()->GetBodyCount());
	delete fresh;
	EXPECT_TRUE(Near(m_shell.GetSettings().cameraCenter, center));
	EXPECT_EQ(m_shell.GetCamera().m_zoom, zoom);
	EXPECT_EQ(m_shell.GetSettings().paused, 1);

	m_shell.PressButton(Shell::e_restartButton);
	EXPECT_TRUE(Near(m_shell.GetSettings().cameraCenter, center));
	EXPECT_EQ(m_shell.GetSceneIndex(), 7);
	EXPECT_EQ(m_shell.SceneName(m_shell.GetSceneIndex()), "Sticky projectiles");
}

TEST_F(ShellWithProbe, SpecialKeysMoveTheCamera)
{
	struct Case
	{
		int key;
		b2Vec2 center;
	};
	const Case cases[] = {{kKeyF1, b2Vec2(-0.5f, 20.0f)}, {kKeyLeft, b2Vec2(-0.5f, 20.0f)},
						  {kKeyRight, b2Vec2(0.5f, 20.0f)}, {kKeyUp, b2Vec2(0.0f, 20.5f)},
						  {kKeyDown, b2Vec2(0.0f, 19.5f)}};
	for (const Case& c : cases)
	{
		m_shell.SpecialKeyPressed(kKeyHome);
		m_shell.SpecialKeyPressed(c.key);
		EXPECT_TRUE(Near(m_shell.GetSettings().cameraCenter, c.center)) << c.key;
	}
	m_shell.WheelTurned(1);
	m_shell.SpecialKeyPressed(kKeyHome);
	EXPECT_EQ(m_shell.GetCamera().m_zoom, 1.0f);
	m_shell.SpecialKeyPressed(50);
	EXPECT_EQ(m_probe->m_pressed, "");
}

TEST_F(ShellWithProbe, RightDragKeepsTheGrabbedWorldPointUnderTheCursor)
{
	b2Vec2 grabbed = m_shell.PixelToWorld(100, 100);
	m_shell.MouseButton(kMouseRight, kMouseDown, 100, 100, false);
	m_shell.MouseDragged(160, 130);
	EXPECT_TRUE(Near(m_shell.PixelToWorld(160, 130), grabbed, 1e-3f));
	m_shell.MouseDragged(40, 200);
	EXPECT_TRUE(Near(m_shell.PixelToWorld(40, 200), grabbed, 1e-3f));

	m_shell.MouseButton(kMouseRight, kMouseUp, 40, 200, false);
	b2Vec2 center = m_shell.GetSettings().cameraCenter;
	m_shell.MouseDragged(10, 10);
	EXPECT_TRUE(Near(m_shell.GetSettings().cameraCenter, center));
}

TEST_F(ShellWithProbe, LeftButtonWithShiftAloneAimsABombOtherwiseGrabs)
{
	m_shell.MouseButton(kMouseLeft, kMouseDown, 50, 60, false);
	EXPECT_FALSE(m_probe->IsAiming());
	EXPECT_TRUE(Near(m_probe->PointerWorld(), m_shell.PixelToWorld(50, 60)));
	m_shell.MouseButton(kMouseLeft, kMouseUp, 50, 60, false);

	m_shell.MouseButton(kMouseLeft, kMouseDown, 50, 60, true);
	EXPECT_TRUE(m_probe->IsAiming());
	m_shell.MouseButton(kMouseLeft, kMouseUp, 80, 60, true);
	ASSERT_NE(m_probe->GetBomb(), nullptr);
	b2Vec2 expected = 30.0f * (m_shell.PixelToWorld(50, 60) - m_shell.PixelToWorld(80, 60));
	EXPECT_TRUE(Near(m_probe->GetBomb()->GetLinearVelocity(), expected, 1e-3f));
}

TEST_F(ShellWithProbe, SpaceFiresARandomBombAndEscapeQuitsWithStatusZero)
{
	m_shell.KeyPressed(' ');
	EXPECT_NE(m_probe->GetBomb(), nullptr);
	EXPECT_FALSE(m_shell.QuitRequested());
	m_shell.KeyPressed(27);
	EXPECT_TRUE(m_shell.QuitRequested());
	EXPECT_EQ(m_shell.GetExitStatus(), 0);
}

TEST_F(ShellWithProbe, TheHertzTimesTheNextFrameAndSingleStepTakesOneStep)
{
	// The panel's Hertz value times the next frame: a falling body gains 1/30 s of gravity.
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position.Set(0.0f, 40.0f);
	b2Body* body = m_probe->GetWorld()->CreateBody(&bd);
	b2CircleShape circle;
	circle.m_radius = 0.5f;
	body->CreateFixture(&circle, 1.0f);

	m_shell.SetHertz(30.0f);
	m_shell.StepScene();
	EXPECT_EQ(m_probe->GetStepsTaken(), 1);
	EXPECT_NEAR(body->GetLinearVelocity().y, -10.0f / 30.0f, 1e-4f);

	m_shell.PressButton(Shell::e_pauseButton);
	m_shell.StepScene();
	EXPECT_EQ(m_probe->GetStepsTaken(), 1);
	m_shell.PressButton(Shell::e_singleStepButton);
	EXPECT_EQ(m_shell.GetSettings().paused, 1);
	EXPECT_EQ(m_shell.GetSettings().stepPending, 1);
	m_shell.StepScene();
	m_shell.StepScene();
	EXPECT_EQ(m_probe->GetStepsTaken(), 2);
	EXPECT_EQ(m_shell.GetSettings().stepPending, 0);
	EXPECT_EQ(m_shell.GetSettings().paused, 1);

	// A scene chosen while paused starts paused.
	m_shell.KeyPressed(']');
	m_shell.SwitchToChosenScene();
	EXPECT_EQ(m_shell.GetSettings().paused, 1);
}

TEST_F(ShellWithProbe, AStepRequestLapsesWhenTheSimulationRunsOn)
{
	m_shell.PressButton(Shell::e_pauseButton);
	m_shell.PressButton(Shell::e_singleStepButton);
	// Unpaused before the step is taken: the frames run as usual.
	m_shell.PressButton(Shell::e_pauseButton);
	m_shell.StepScene();
	m_shell.StepScene();
	EXPECT_EQ(m_probe->GetStepsTaken(), 2);

	// The next pause stands still.
	m_shell.PressButton(Shell::e_pauseButton);
	for (int i = 0; i < 3; ++i)
	{
		m_shell.StepScene();
	}
	EXPECT_EQ(m_probe->GetStepsTaken(), 2) << "the old request fired at the next pause";

	// A request made now is taken once.
	m_shell.PressButton(Shell::e_singleStepButton);
	m_shell.StepScene();
	m_shell.StepScene();
	EXPECT_EQ(m_probe->GetStepsTaken(), 3);
}

TEST_F(ShellWithProbe, ASceneMovingTheCameraGetsAFreshView)
{
	// What the scene draws in its step is drawn in the view it was drawn in; what is drawn
	// after the step (its caption and notices) and in the next frames in a view centred on
	// the moved centre.
	DrawList drawing;
	m_shell.SetDrawTarget(&drawing);
	const b2Vec2 moves[] = {b2Vec2(3.0f, 0.0f), b2Vec2(0.0f, 3.0f), b2Vec2(-2.0f, 1.0f)};
	for (const b2Vec2& move : moves)
	{
		m_shell.SpecialKeyPressed(kKeyHome);
		m_probe->m_follow = move;
		drawing.Clear();
		m_shell.StepScene();
		const std::vector<DrawList::Stretch>& stretches = drawing.EndedStretches();
		auto drawn = std::find_if(stretches.begin(), stretches.end(),
								  [](const DrawList::Stretch& stretch) { return stretch.shapeEnd > 0; });
		ASSERT_NE(drawn, stretches.end());
		EXPECT_TRUE(Near(0.5f * (drawn->view.lower + drawn->view.upper), b2Vec2(0.0f, 20.0f), 1e-3f))
			<< "the circle drawn in the step moved with the view";
		b2Vec2 center = b2Vec2(0.0f, 20.0f) + move;
		EXPECT_TRUE(Near(m_shell.GetSettings().cameraCenter, center));
		const DrawList::View& view = drawing.GetView();
		EXPECT_EQ(view.width, 1024 - Shell::kPanelWidth);
		EXPECT_TRUE(Near(0.5f * (view.lower + view.upper), center, 1e-3f)) << move.x << ", " << move.y;
		EXPECT_TRUE(Near(m_shell.PixelToWorld((1024 - Shell::kPanelWidth) / 2, 320), center, 1e-3f));
	}
	m_shell.SetDrawTarget(nullptr);
}

// Every scene says in at least one line what to do, even one worked by the mouse alone.
// Text is drawn from x = 5 in the 8 x 13 bitmap font, whose every glyph advances 8 pixels:
// at the start-up size each scene's lines, with every value its keys can show, end left of
// the panel.
TEST(HelpLines, EverySceneSaysWhatToDoInLinesThatFitLeftOfThePanel)
{
	const int worldWidth = Shell().GetCamera().m_viewportWidth;
	for (int index = 0; index < CountScenes(); ++index)
	{
		SCOPED_TRACE(sceneTable[index].name);
		::Test* scene = sceneTable[index].create();
		RunSettings settings;
		std::vector<std::string> lines = StepWithLog(*scene, settings);
		EXPECT_FALSE(lines.empty()) << "no help line";
		// Each key once, pressed for a frame: the lines it shows with the changed values.
		for (unsigned char key = 'a'; key <= 'z'; ++key)
		{
			scene->KeyPressed(key);
			std::vector<std::string> shown = StepWithLog(*scene, settings);
			scene->KeyReleased(key);
			lines.insert(lines.end(), shown.begin(), shown.end());
		}
		for (const std::string& line : lines)
		{
			EXPECT_LE(5 + 8 * static_cast<int>(line.size()), worldWidth) << line;
		}
		delete scene;
	}
	ExplosionSettings::Shared().Reset();
}

namespace
{
// A shell running the named scene, chosen as the list chooses it.
void Choose(Shell& shell, const char* name)
{
	for (int i = 0; i < shell.GetSceneCount(); ++i)
	{
		if (std::strcmp(sceneTable[i].name, name) == 0)
		{
			shell.ChooseScene(i);
		}
	}
	shell.SwitchToChosenScene();
}

// Whether every fixture of the body lies wholly in the shell's view.
bool InView(const Shell& shell, const b2Body* body)
{
	b2Vec2 lower, upper;
	shell.GetCamera().Bounds(shell.GetSettings().cameraCenter, &lower, &upper);
	for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
		{
			b2AABB box;
			f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
			if (box.lowerBound.x < lower.x || box.lowerBound.y < lower.y || box.upperBound.x > upper.x ||
				box.upperBound.y > upper.y)
			{
				return false;
			}
		}
	}
	return true;
}
}

// Buoyancy opens on its whole room, the basin on the left and the tank on the right, and
// Home comes back to that view after panning and zooming.
TEST(StartView, BuoyancyShowsItsBasinAndTank)
{
	Shell shell;
	Choose(shell, "Buoyancy");
	for (int pass = 0; pass < 2; ++pass)
	{
		SCOPED_TRACE(pass == 0 ? "opened" : "after Home");
		int bodies = 0;
		for (const b2Body* b = shell.GetScene()->GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
		{
			EXPECT_TRUE(InView(shell, b)) << "body at (" << b->GetPosition().x << ", " << b->GetPosition().y << ")";
			++bodies;
		}
		EXPECT_GE(bodies, 18);
		shell.SpecialKeyPressed(kKeyLeft);
		shell.KeyPressed('x');
		shell.SpecialKeyPressed(kKeyHome);
	}
}

// Sticky projectiles opens on its launcher and every target, the moving plank over its
// whole path included; Home comes back to that view.
TEST(StartView, StickyProjectilesShowsTheLauncherAndItsTargets)
{
	Shell shell;
	Choose(shell, "Sticky projectiles");
	auto* scene = dynamic_cast<vantor_StickyProjectiles*>(shell.GetScene());
	ASSERT_NE(nullptr, scene);
	shell.SpecialKeyPressed(kKeyRight);
	shell.WheelTurned(1);
	shell.SpecialKeyPressed(kKeyHome);
	EXPECT_TRUE(InView(shell, scene->GetLauncher()));
	EXPECT_TRUE(InView(shell, scene->GetLoadedArrow()));
	// A period of the mover's path and more.
	for (int frame = 0; frame < 700; ++frame)
	{
		shell.StepScene();
		for (const b2Body* b = scene->GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
		{
			if (b->GetType() != b2_staticBody || b->GetFixtureList() == nullptr || b == scene->GetLauncher())
			{
				ASSERT_TRUE(b->GetFixtureList() == nullptr || InView(shell, b))
					<< "frame " << frame << ": body at (" << b->GetPosition().x << ", " << b->GetPosition().y << ")";
			}
		}
	}
}

// Trajectories opens on its whole room, below the help lines at the top of the window.
TEST(StartView, TrajectoriesShowsItsRoomBelowTheHelpLines)
{
	Shell shell;
	Choose(shell, "Trajectories");
	const b2Body* room = shell.GetScene()->GetWorld()->GetBodyList();
	while (room->GetNext() != nullptr)
	{
		room = room->GetNext();
	}
	ASSERT_EQ(room->GetType(), b2_staticBody) << "the origin body, made first, holds the room";
	EXPECT_TRUE(InView(shell, room));
	// The caption and six lines of 15 pixels from a baseline at 30, in a 13-pixel font.
	const int textBottom = 30 + 5 * 15 + 3;
	float top = -1e9f;
	for (const b2Fixture* f = room->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		b2AABB box;
		f->GetShape()->ComputeAABB(&box, room->GetTransform(), 0);
		top = b2Max(top, box.upperBound.y);
	}
	EXPECT_LT(top, shell.PixelToWorld(0, textBottom).y) << "the ceiling lies below the text";
}

// The other scenes keep the usual view, centre (0, 20) at zoom 1, the first one from the
// start; a scene chosen after another with its own view gets the usual one back.
TEST(StartView, OtherScenesOpenOnTheUsualView)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		const std::string name = sceneTable[i].name;
		if (name == "Buoyancy" || name == "Sticky projectiles" || name == "Trajectories")
		{
			continue;
		}
		SCOPED_TRACE(name);
		Shell shell;
		if (i != shell.GetSceneIndex())
		{
			Choose(shell, "Sticky projectiles");
			Choose(shell, name.c_str());
		}
		EXPECT_TRUE(Near(shell.GetSettings().cameraCenter, b2Vec2(0.0f, 20.0f)));
		EXPECT_EQ(shell.GetCamera().m_zoom, 1.0f);
	}
}

// Dragging the boat while the view follows it: the grab keeps pulling towards the world
// point under the cursor, however far the view has moved since the cursor last did.
TEST(Dragging, TheGrabFollowsTheCursorWhileTheViewFollowsTheBody)
{
	Shell shell;
	while (shell.SceneName(shell.GetChosenIndex()) != "Buoyancy - boat")
	{
		shell.ChooseScene(shell.GetChosenIndex() + 1);
	}
	shell.SwitchToChosenScene();
	auto* scene = dynamic_cast<vantor_Buoyancy_boat*>(shell.GetScene());
	ASSERT_NE(scene, nullptr);
	for (int i = 0; i < 240 && scene->GetBoat() == nullptr; ++i)
	{
		shell.StepScene();
	}
	ASSERT_NE(scene->GetBoat(), nullptr) << "the boat reaches the sea";

	// The pixel over the hull's centre.
	const Camera& camera = shell.GetCamera();
	b2Vec2 lower, upper;
	camera.Bounds(shell.GetSettings().cameraCenter, &lower, &upper);
	const b2Vec2 hull = scene->GetBoat()->GetWorldCenter();
	const int x = static_cast<int>((hull.x - lower.x) / (upper.x - lower.x) * camera.m_viewportWidth);
	const int y = static_cast<int>((upper.y - hull.y) / (upper.y - lower.y) * camera.m_viewportHeight);
	shell.MouseButton(kMouseLeft, kMouseDown, x, y, false);
	ASSERT_NE(scene->GetGrabJoint(), nullptr);

	shell.KeyPressed('a');
	const b2Vec2 start = shell.GetSettings().cameraCenter;
	for (int i = 0; i < 180; ++i)
	{
		// Each step pulls towards the point under the cursor in the view it begins with.
		const b2Vec2 underCursor = shell.PixelToWorld(x, y);
		shell.StepScene();
		ASSERT_NE(scene->GetGrabJoint(), nullptr);
		EXPECT_LT(b2Distance(scene->GetGrabJoint()->GetTarget(), underCursor), 1e-3f) << "frame " << i;
	}
	EXPECT_GT(b2Distance(shell.GetSettings().cameraCenter, start), 1.0f) << "the view followed the boat";
	shell.KeyReleased('a');
	shell.MouseButton(kMouseLeft, kMouseUp, x, y, false);
	EXPECT_EQ(scene->GetGrabJoint(), nullptr);
}
