// The real program: its window, keys, panel buttons and fields, and how it ends.
#include "e2e/RunningProgram.h"

using e2e::kPanelWidth;
using e2e::Program;
using e2e::Shell;
using e2e::Snapshot;
using e2e::WaitUntil;

TEST_F(Program, OpensItsTitledWindowWithTheSceneCaptionAndQuitsOnEscape)
{
	EXPECT_EQ(Shell("xdotool getwindowname " + m_id), "Box2D Version 2.4.0");
	XWindowAttributes attributes;
	XGetWindowAttributes(m_display, m_window, &attributes);
	EXPECT_EQ(attributes.width, 1024);
	EXPECT_EQ(attributes.height, 640);
	EXPECT_GT(Caption().TextPixels(), 20) << "the caption names the running scene";

	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

class ProgramWithGeometry : public Program
{
protected:
	void SetUp() override { Start(ProgramFolder(), {"-geometry", "800x500"}); }
};

TEST_F(ProgramWithGeometry, AGeometryGivenToTheWindowLibraryWins)
{
	EXPECT_EQ(WindowWidth(), 800);
	EXPECT_EQ(WindowHeight(), 500);
	// The panel is docked at that window's right edge.
	const e2e::PanelLayout panel = FindPanel();
	EXPECT_GE(panel.buttons.size(), 4u);
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, BracketsSwitchScenesAndPPauses)
{
	Snapshot explosions = Caption();
	ASSERT_TRUE(explosions.Valid());
	Key("bracketright");
	EXPECT_TRUE(WaitUntil([&] { return Caption() != explosions; })) << "the caption changes with the scene";
	Snapshot buoyancy = Caption();

	// "Buoyancy"'s help line comes after the pause line.
	EXPECT_FALSE(ShowsPaused());
	Key("p");
	EXPECT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
	Key("p");
	EXPECT_TRUE(WaitUntil([&] { return !ShowsPaused(); }));

	Key("bracketleft");
	EXPECT_TRUE(WaitUntil([&] { return Caption() == explosions; }));
	// Each key waits for its scene: [ and ] within one frame would choose the running one.
	Key("bracketleft");
	EXPECT_TRUE(WaitUntil([&] { return Caption() != explosions && Caption() != buoyancy; }))
		<< "[ on the first scene wraps to the last";
	Key("bracketright");
	EXPECT_TRUE(WaitUntil([&] { return Caption() == explosions; })) << "and ] back to the first";
}

TEST_F(Program, ShiftDragFiresABombFromThePressPoint)
{
	// "Buoyancy", paused, so that the bomb stays where it is made: world (5, 30) is open air.
	Snapshot explosions = Caption();
	Key("bracketright");
	ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }));
	Key("p");
	ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
	int x = 0, y = 0;
	WorldPixel(e2e::kBuoyancyView, 5.0f, 30.0f, &x, &y);
	const e2e::Box spot = {x - 8, y - 8, 17, 17};
	Snapshot before = Region(spot);
	// The same quick drag with the given keys held, then the cursor moved away from the spot.
	auto dragWith = [&](const std::string& keys) {
		Xdo(At(x, y) + "keydown " + keys + " mousedown 1 " + At(x + 42, y + 26) + "mouseup 1 keyup " + keys + " " +
			At(100, 400));
	};
	// Shift together with Ctrl is a plain press, which grabs nothing in open air.
	dragWith("ctrl+shift");
	ASSERT_TRUE(CaughtUp());
	EXPECT_TRUE(before == Region(spot)) << "Ctrl+Shift fires no bomb";
	dragWith("shift");
	EXPECT_TRUE(WaitUntil([&] { return Region(spot) != before; })) << "a bomb is drawn at the press point";

	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, PanelButtonsPauseAndQuit)
{
	const e2e::PanelLayout panel = FindPanel();
	ASSERT_GE(panel.buttons.size(), 4u);
	const e2e::Box pause = panel.buttons[panel.buttons.size() - 4];
	const e2e::Box quit = panel.buttons.back();
	Snapshot explosions = Caption();
	Key("bracketright");
	ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }));
	EXPECT_FALSE(ShowsPaused());
	// The panel fits its scroll bar to the new scene's section in the frames after.
	ASSERT_TRUE(CaughtUp());
	const Snapshot running = Region(pause);
	// The "Pause" button, fourth from the bottom of the panel on the window's right.
	Xdo(At(pause) + "click 1");
	EXPECT_TRUE(WaitUntil([&] { return ShowsPaused(); })) << "the Pause button pauses";
	// It shows that it now resumes, and p gives it its first look back.
	Xdo(At(e2e::kRestX, e2e::kRestY));
	ASSERT_TRUE(CaughtUp());
	EXPECT_TRUE(Region(pause) != running) << "the button looks the same while paused";
	Key("p");
	EXPECT_TRUE(WaitUntil([&] { return Region(pause) == running; }));
	Key("p");
	// After a click on the panel, keys still reach the shell and the scene.
	Snapshot buoyancy = Caption();
	Key("bracketright");
	EXPECT_TRUE(WaitUntil([&] { return Caption() != buoyancy; }));
	// The "Quit" button ends the program with status 0.
	Xdo(At(quit) + "click 1");
	EXPECT_EQ(WaitForExit(), 0);
}

// The "Vel Iters" field, third row of the panel: its text, which a click selects.
class ProgramWithAField : public Program
{
protected:
	// Clicks into the field and waits until it is being edited: the selection or the text
	// cursor is drawn in it.
	void EditField()
	{
		Snapshot explosions = Caption();
		Key("bracketright");
		ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }));
		ASSERT_TRUE(CaughtUp());
		const e2e::Box field = {WindowWidth() - kPanelWidth + 6, 41, 40, 13};
		const Snapshot idle = Region(field);
		Xdo(At(WindowWidth() - 185, 47) + "click 1");
		ASSERT_TRUE(WaitUntil([&] { return Region(field) != idle; })) << "the field is not being edited";
	}
};

TEST_F(ProgramWithAField, TypingIntoAPanelFieldStaysInTheField)
{
	EditField();
	Key("p");
	ASSERT_TRUE(CaughtUp());
	EXPECT_FALSE(ShowsPaused()) << "p typed into the field does not pause";

	// A click in the world leaves the field; p pauses again.
	Xdo(At(100, 200) + "click 1");
	Key("p");
	EXPECT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
}

TEST_F(ProgramWithAField, EscInAPanelFieldLeavesTheFieldAndOnlyThenQuits)
{
	EditField();
	Key("Escape");
	ASSERT_TRUE(CaughtUp());
	ASSERT_TRUE(Alive()) << "Esc while editing a field ended the program";
	// The field is left: p reaches the shell again.
	Key("p");
	EXPECT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, ClosingTheWindowEndsTheProgramLikeQuit)
{
	// What a window manager sends when the user clicks the window's close box.
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = m_window;
	event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(m_display, m_window, False, NoEventMask, &event);
	XFlush(m_display);
	EXPECT_EQ(WaitForExit(), 0);
}
