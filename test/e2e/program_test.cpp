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
	EXPECT_EQ(attributes.width, 640);
	EXPECT_EQ(attributes.height, 480);
	EXPECT_GT(Caption().TextPixels(), 20) << "the caption names the running scene";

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

	// "Buoyancy" writes no text: the first line is empty until the pause line appears.
	EXPECT_EQ(FirstTextLine().TextPixels(), 0);
	Key("p");
	EXPECT_GT(FirstTextLine().TextPixels(), 20);
	Key("p");
	EXPECT_EQ(FirstTextLine().TextPixels(), 0);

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
	WorldPixel(5.0f, 30.0f, &x, &y);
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
	EXPECT_EQ(FirstTextLine().TextPixels(), 0);
	// The "Pause" button, fourth from the bottom of the panel on the window's right.
	Xdo("mousemove --window @ " + std::to_string(pause.CenterX()) + " " + std::to_string(pause.CenterY()) +
		" click 1");
	Pause(300);
	EXPECT_GT(FirstTextLine().TextPixels(), 20) << "the Pause button pauses";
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
	EXPECT_EQ(FirstTextLine().TextPixels(), 0) << "p typed into the field does not pause";

	// A click in the world leaves the field; p pauses again.
	Shell("xdotool mousemove --window " + m_id + " 100 200 click 1");
	Pause(200);
	Key("p");
	EXPECT_GT(FirstTextLine().TextPixels(), 20);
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
