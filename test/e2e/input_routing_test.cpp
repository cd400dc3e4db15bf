// Which side a mouse press belongs to, with real and fast mouse events: a press in the world
// never acts on the panel, however quickly the mouse moves onto it, and a press on the
// panel never reaches the scene.
#include "e2e/RunningProgram.h"

#include <random>

using e2e::Box;
using e2e::kPanelWidth;
using e2e::Pause;
using e2e::Program;
using e2e::Snapshot;
using e2e::WaitUntil;

namespace
{
// How long a flick holds the button down: the user's own time, not a wait for the program (a
// press in the open air of a still world shows nothing to wait for). The press and the motion
// onto the panel come at once, however slow the frames.
const int kFlickHoldMillis = 200;

// "Buoyancy", paused and restarted, so that its world stands exactly as its tables make it
// and every picture of it can be compared whole.
class StillWorld : public Program
{
protected:
	void SetUp() override
	{
		Program::SetUp();
		if (HasFatalFailure())
		{
			return;
		}
		Snapshot explosions = Caption();
		Xdo("key bracketright");
		ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }));
		// The pause line is the scene's first text line.
		Xdo("key p");
		ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
		Xdo("key r " + At(20, 20));

		m_panel = FindPanel();
		// Pause, Single Step, Restart and Quit; Sleep to Sub-Stepping and the ten draw boxes.
		ASSERT_GE(m_panel.buttons.size(), 4u);
		m_settingBoxes = BoxesAboveTheButtons(m_panel);
		ASSERT_EQ(m_settingBoxes.size(), 14u);
		// "AABBs", off at start.
		m_drawBoxes = m_settingBoxes[m_settingBoxes.size() - 8];
		ASSERT_FALSE(Ticked(m_drawBoxes));
		ASSERT_TRUE(SeenByTheProgram());
	}

	int WorldWidth() { return WindowWidth() - kPanelWidth; }

	e2e::PanelLayout m_panel;
	// Sleep to Sub-Stepping, then the ten of the Draw list.
	std::vector<Box> m_settingBoxes;
	Box m_drawBoxes = {};
};
}

TEST_F(StillWorld, AFlickFromTheWorldOntoQuitLeavesTheProgramRunning)
{
	// Pressed in the world at the height of Quit, moved onto it at once, released there: the
	// press and the motion reach the program together, before the next frame.
	const Box quit = m_panel.buttons.back();
	const int fromX = WorldWidth() * 5 / 7;
	for (int flick = 0; flick < 5; ++flick)
	{
		Xdo(At(fromX, quit.CenterY()) + "mousedown 1 " + At(quit));
		Pause(kFlickHoldMillis);
		Xdo("mouseup 1");
		ASSERT_TRUE(SeenByTheProgram()) << "the release over Quit after flick " << flick << " ended the program";
	}

	// A click of its own on the same spot quits.
	Xdo(At(quit) + "click 1");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(StillWorld, AFlickFromTheWorldOntoADrawCheckBoxLeavesItAsItWas)
{
	// A click of its own ticks it and a second one clears it: the box is where it was found.
	Xdo(At(m_drawBoxes) + "click 1");
	ASSERT_TRUE(WaitUntil([&] { return Ticked(m_drawBoxes); }));
	Xdo("click 1");
	ASSERT_TRUE(WaitUntil([&] { return !Ticked(m_drawBoxes); }));
	Xdo(At(20, 20));
	ASSERT_TRUE(SeenByTheProgram());

	for (int flick = 0; flick < 5; ++flick)
	{
		Xdo(At(WorldWidth() / 2, m_drawBoxes.CenterY()) + "mousedown 1 " + At(m_drawBoxes));
		Pause(kFlickHoldMillis);
		Xdo("mouseup 1");
		ASSERT_TRUE(SeenByTheProgram());
		EXPECT_FALSE(Ticked(m_drawBoxes)) << "flick " << flick << " ticked the box";
	}
}

TEST_F(StillWorld, APressOnACheckBoxDraggedIntoTheWorldGrabsNoBodyAndFiresNoBomb)
{
	// The box of density 2 floats a little above the floor where the table puts it.
	int bodyX = 0, bodyY = 0;
	WorldPixel(e2e::kBuoyancyView, -5.41f, 1.76f, &bodyX, &bodyY);
	// The statistics count the bodies and joints: a grab's joint and a bomb show there even
	// where the world's picture would not.
	const Box statistics = m_settingBoxes[m_settingBoxes.size() - 2];
	Xdo(At(statistics) + "click 1");
	ASSERT_TRUE(WaitUntil([&] { return Ticked(statistics); }));
	ASSERT_TRUE(SeenByTheProgram());
	const Snapshot still = World();
	for (std::string keys : {"", "shift"})
	{
		SCOPED_TRACE(keys.empty() ? "a plain press" : "a Shift press");
		const std::string down = keys.empty() ? "" : "keydown " + keys + " ";
		const std::string up = keys.empty() ? "" : "keyup " + keys + " ";

		// From the check box across the world's edge onto the body, and held there.
		Xdo(At(m_drawBoxes) + down + "mousedown 1 " + At(WorldWidth() - 5, bodyY) + At(bodyX + 20, bodyY) +
			At(bodyX, bodyY));
		// Keys still reach the shell while the panel holds a press: once the view has moved
		// left and Home has put it back, the frames show the world as it was.
		Xdo("key Left");
		ASSERT_TRUE(WaitUntil([&] { return World() != still; }));
		Xdo("key Home");
		EXPECT_TRUE(WaitUntil([&] { return World() == still; })) << "a grab or aiming line is drawn";
		Xdo("mouseup 1 " + up);
		ASSERT_TRUE(SeenByTheProgram());
		EXPECT_TRUE(World() == still) << "the world changed after the release";
		EXPECT_FALSE(Ticked(m_drawBoxes)) << "a press dragged off the box leaves it";

		// The same drag begun on the body does grab it or aim a bomb, and shows it.
		Xdo(At(bodyX, bodyY) + down + "mousedown 1 " + At(bodyX + 30, bodyY - 30));
		EXPECT_TRUE(WaitUntil([&] { return World() != still; })) << "nothing to see at the body";
		Xdo("mouseup 1 " + up + "key r");
		ASSERT_TRUE(WaitUntil([&] { return World() == still; }));
	}
}

TEST_F(StillWorld, AFastShiftDragFromTheWorldOntoThePanelStillFiresItsBomb)
{
	// World (5, 30) is open air; the still world keeps the bomb where it is made.
	int x = 0, y = 0;
	WorldPixel(e2e::kBuoyancyView, 5.0f, 30.0f, &x, &y);
	const Box spot = {x - 8, y - 8, 17, 17};
	const Snapshot before = Region(spot);
	Xdo(At(x, y) + "keydown shift mousedown 1 " + At(m_drawBoxes));
	Pause(kFlickHoldMillis);
	Xdo("mouseup 1 keyup shift");
	EXPECT_TRUE(WaitUntil([&] { return Region(spot) != before; })) << "a bomb is drawn at the press point";
	ASSERT_TRUE(SeenByTheProgram());
	EXPECT_FALSE(Ticked(m_drawBoxes)) << "the release over the check box ticked it";
}

TEST_F(StillWorld, TheOpenSceneListIsPanelAndAPressInTheWorldClosesIt)
{
	// The open list covers the fields below the closed box.
	const Box list = m_panel.sceneList;
	const Box rows = {list.x, list.y + list.h * 3 / 2, list.w, list.h * 2};
	const Snapshot closed = Region(rows);
	const Snapshot still = World();

	// Opened, then a press in the world: the list closes, and the press is the world's (a
	// plain press in open air, which grabs nothing).
	Xdo(At(list) + "click 1");
	ASSERT_TRUE(WaitUntil([&] { return Region(rows) != closed; })) << "the list did not open";
	int x = 0, y = 0;
	WorldPixel(e2e::kBuoyancyView, 5.0f, 30.0f, &x, &y);
	Xdo(At(x, y) + "click 1");
	EXPECT_TRUE(WaitUntil([&] { return Region(rows) == closed; })) << "the list stayed open";
	ASSERT_TRUE(SeenByTheProgram());
	EXPECT_TRUE(World() == still);

	// Opened again, a quick click on its fifth row, drawn over the panel's fields, chooses
	// another scene (which one depends on how far ImGui has scrolled the list to show the
	// running one).
	Snapshot buoyancy = Caption();
	Xdo(At(list) + "click 1");
	ASSERT_TRUE(WaitUntil([&] { return Region(rows) != closed; }));
	Xdo(At(list.CenterX(), list.y + list.h * 7 / 4 + 4 * (list.h + 1)) + "click 1");
	EXPECT_TRUE(WaitUntil([&] { return Caption() != buoyancy; })) << "no scene was chosen";
}

TEST_F(StillWorld, EscWithTheSceneListOpenClosesItAndOnlyThenQuits)
{
	const Box list = m_panel.sceneList;
	const Box rows = {list.x, list.y + list.h * 3 / 2, list.w, list.h * 2};
	const Snapshot closed = Region(rows);
	Xdo(At(list) + "click 1");
	ASSERT_TRUE(WaitUntil([&] { return Region(rows) != closed; })) << "the list did not open";

	Xdo("key Escape");
	EXPECT_TRUE(WaitUntil([&] { return Region(rows) == closed; })) << "Esc left the list open";
	ASSERT_TRUE(SeenByTheProgram()) << "Esc with the list open ended the program";

	Xdo("key Escape");
	EXPECT_EQ(WaitForExit(), 0) << "Esc with nothing open quits";
}

TEST_F(Program, AStreamOfRandomEventsOverTheWorldAndThePanelLeavesItRunning)
{
	const e2e::PanelLayout panel = FindPanel();
	ASSERT_GE(panel.buttons.size(), 4u);
	const int width = WindowWidth();
	const int height = WindowHeight();
	const int worldWidth = width - kPanelWidth;
	// The panel's controls down to its buttons: the scene list, the fields and spinners, the
	// check boxes; the buttons from Pause to Quit are left alone.
	const int controlsBottom = panel.buttons[panel.buttons.size() - 4].y - 3;

	std::mt19937 random(13);
	auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
	auto world = [&] { return At(pick(5, worldWidth - 5), pick(5, height - 5)); };
	auto onPanel = [&] { return At(pick(worldWidth + 4, width - 8), pick(4, controlsBottom)); };
	auto anywhere = [&] { return pick(0, 2) == 0 ? onPanel() : world(); };
	auto sleep = [&](int most) { return "sleep 0." + std::to_string(100 + pick(0, most)).substr(1) + " "; };
	// The shell's keys, every scene's keys and what a field takes; not Esc.
	const char* keys[] = {"a", "b", "d", "e", "f", "m", "q", "s", "w", "p", "r", "x", "z", "P", "R",
						  "bracketleft", "bracketright", "space", "Left", "Right", "Up", "Down", "Home",
						  "F1", "1", "7", "0", "period", "minus", "BackSpace", "Return"};
	auto key = [&] { return std::string(keys[pick(0, sizeof(keys) / sizeof(keys[0]) - 1)]); };

	const auto start = std::chrono::steady_clock::now();
	for (int batch = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(30); ++batch)
	{
		// Each batch begins with a click in the world, which takes the keys back from a panel
		// field, and the next scene: the stream passes every scene.
		std::string commands = world() + "click 1 sleep 0.05 key bracketright ";
		for (int i = 0; i < 12; ++i)
		{
			switch (pick(0, 9))
			{
			case 0:
				commands += "key " + key() + " ";
				break;
			case 1:
				commands += anywhere() + "click 1 ";
				break;
			case 2:
				// A flick from the world onto the panel, and the other way.
				commands += world() + "mousedown 1 " + onPanel() + sleep(20) + "mouseup 1 ";
				break;
			case 3:
				commands += onPanel() + "mousedown 1 " + world() + sleep(20) + "mouseup 1 ";
				break;
			case 4:
				// A bomb aimed in the world, released anywhere.
				commands += world() + "keydown shift mousedown 1 " + world() + anywhere() + sleep(10) +
							"mouseup 1 keyup shift ";
				break;
			case 5:
				commands += world() + "mousedown 3 " + world() + sleep(10) + world() + "mouseup 3 ";
				break;
			case 6:
				commands += anywhere() + "click " + std::to_string(pick(4, 5)) + " ";
				break;
			case 7:
				commands += "keydown a " + sleep(30) + "keyup a ";
				break;
			case 8:
				commands += anywhere() + "click 2 ";
				break;
			case 9:
				// Typed into whatever field is there.
				commands += onPanel() + "click 1 sleep 0.05 type 25 ";
				break;
			}
			commands += sleep(9);
		}
		Xdo(commands);
		ASSERT_TRUE(Alive()) << "the program ended in batch " << batch << ": xdotool " << commands;
	}
	Xdo("mouseup 1 mouseup 2 mouseup 3 keyup shift keyup a");
	ASSERT_TRUE(Alive());

	// A click in the world hands the keys back to the shell; a field still being edited
	// would take the first Esc for itself.
	Xdo(At(20, 20) + "click 1");
	for (int attempt = 0; attempt < 5 && Alive(); ++attempt)
	{
		Xdo("key Escape");
		WaitUntil([&] { return !Alive(); }, 2000);
	}
	EXPECT_EQ(WaitForExit(), 0);
}
