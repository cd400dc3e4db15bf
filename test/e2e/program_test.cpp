// The real program: its window, keys, panel buttons and fields, and how it ends.
#include "RunningProgram.h"

using e2e::Program;
using e2e::Shell;
using e2e::Pause;
using e2e::Snapshot;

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
	Snapshot buoyancy = Caption();
	EXPECT_FALSE(buoyancy == explosions) << "the caption changes with the scene";

	// "Buoyancy"'s help line comes after the pause line.
	EXPECT_FALSE(ShowsPaused());
	Key("p");
	EXPECT_TRUE(ShowsPaused());
	Key("p");
	EXPECT_FALSE(ShowsPaused());

	Key("bracketleft");
	EXPECT_TRUE(Caption() == explosions);
	Key("bracketleft");
	Key("bracketright");
	EXPECT_TRUE(Caption() == explosions) << "[ on the first scene wraps to the last and back";
}

TEST_F(Program, ShiftDragFiresABombFromThePressPoint)
{
	// "Buoyancy", paused, so that the bomb stays where it is made: world (5, 30) is open air.
	Key("bracketright");
	Key("p");
	int x = 0, y = 0;
	WorldPixel(e2e::kBuoyancyView, 5.0f, 30.0f, &x, &y);
	const e2e::Box spot = {x - 8, y - 8, 17, 17};
	Snapshot before = Region(spot);
	// The same drag with the given keys held, then the cursor moved away from the spot so
	// that only what the drag made is there.
	auto dragWith = [&](const std::string& keys) {
		Shell("xdotool mousemove --window " + m_id + " " + std::to_string(x) + " " + std::to_string(y) +
			  " keydown " + keys + " mousedown 1");
		Pause(100);
		Shell("xdotool mousemove --window " + m_id + " " + std::to_string(x + 42) + " " + std::to_string(y + 26));
		Pause(100);
		Shell("xdotool mouseup 1 keyup " + keys);
		Pause(300);
		Shell("xdotool mousemove --window " + m_id + " 100 400");
		Pause(200);
		return Region(spot);
	};
	// Shift together with Ctrl is a plain press, which grabs nothing in open air.
	EXPECT_TRUE(before == dragWith("ctrl+shift")) << "Ctrl+Shift fires no bomb";
	EXPECT_FALSE(before == dragWith("shift")) << "a bomb is drawn at the press point";

	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, PanelButtonsPauseAndQuit)
{
	const e2e::PanelLayout panel = FindPanel();
	ASSERT_GE(panel.buttons.size(), 4u);
	const e2e::Box pause = panel.buttons[panel.buttons.size() - 4];
	const e2e::Box quit = panel.buttons.back();
	Key("bracketright");
	EXPECT_FALSE(ShowsPaused());
	const Snapshot running = Region(pause);
	// The "Pause" button, fourth from the bottom of the panel on the window's right.
	Xdo("mousemove --window @ " + std::to_string(pause.CenterX()) + " " + std::to_string(pause.CenterY()) +
		" click 1");
	Pause(300);
	EXPECT_TRUE(ShowsPaused()) << "the Pause button pauses";
	// It shows that it now resumes, and p gives it its first look back.
	Xdo("mousemove --window @ 200 300");
	Pause(200);
	EXPECT_TRUE(Region(pause) != running) << "the button looks the same while paused";
	Key("p");
	EXPECT_TRUE(Region(pause) == running);
	Key("p");
	// After a click on the panel, keys still reach the shell and the scene.
	Snapshot buoyancy = Caption();
	Key("bracketright");
	EXPECT_FALSE(Caption() == buoyancy);
	// The "Quit" button ends the program with status 0.
	Xdo("mousemove --window @ " + std::to_string(quit.CenterX()) + " " + std::to_string(quit.CenterY()) +
		" click 1");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, TypingIntoAPanelFieldStaysInTheField)
{
	Key("bracketright");
	// The "Vel Iters" field, third row of the panel.
	Shell("xdotool mousemove --window " + m_id + " " + std::to_string(WindowWidth() - 185) + " 47 click 1");
	Pause(200);
	Key("p");
	EXPECT_FALSE(ShowsPaused()) << "p typed into the field does not pause";

	// A click in the world leaves the field; p pauses again.
	Shell("xdotool mousemove --window " + m_id + " 100 200 click 1");
	Pause(200);
	Key("p");
	EXPECT_TRUE(ShowsPaused());
}

TEST_F(Program, EscInAPanelFieldLeavesTheFieldAndOnlyThenQuits)
{
	Key("bracketright");
	Shell("xdotool mousemove --window " + m_id + " " + std::to_string(WindowWidth() - 185) + " 47 click 1");
	Pause(200);
	Key("Escape");
	ASSERT_TRUE(Alive()) << "Esc while editing a field ended the program";
	// The field is left: p reaches the shell again.
	Key("p");
	EXPECT_TRUE(ShowsPaused());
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
