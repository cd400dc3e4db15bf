// The real program under the X server named by DISPLAY, driven with real key and mouse
// events (xdotool) and judged by its window's pixels.
#include "ProgramUnderTest.h"

namespace
{
// The program as it starts from its build folder.
class Program : public ProgramUnderTest
{
protected:
	void SetUp() override { Start(ProgramFolder()); }
};
}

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
	// "Buoyancy", paused, so that the bomb stays where it is made: world (5, 30) lies at
	// pixel (258, 144) of the 420 x 480 drawing area, in open air.
	Key("bracketright");
	Key("p");
	Snapshot before(m_display, m_window, 250, 136, 17, 17);
	// The same drag with the given keys held, then the cursor moved away from the spot so
	// that only what the drag made is there.
	auto dragWith = [&](const std::string& keys) {
		Shell("xdotool mousemove --window " + m_id + " 258 144 keydown " + keys + " mousedown 1");
		Pause(100);
		Shell("xdotool mousemove --window " + m_id + " 300 170");
		Pause(100);
		Shell("xdotool mouseup 1 keyup " + keys);
		Pause(300);
		Shell("xdotool mousemove --window " + m_id + " 100 400");
		Pause(200);
		return Snapshot(m_display, m_window, 250, 136, 17, 17);
	};
	// Shift together with Ctrl is a plain press, which grabs nothing in open air.
	EXPECT_TRUE(before == dragWith("ctrl+shift")) << "Ctrl+Shift fires no bomb";
	EXPECT_FALSE(before == dragWith("shift")) << "a bomb is drawn at the press point";

	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, PanelButtonsPauseAndQuit)
{
	Key("bracketright");
	EXPECT_EQ(FirstTextLine().TextPixels(), 0);
	// The "Pause" button, fourth from the bottom of the panel on the window's right.
	Shell("xdotool mousemove --window " + m_id + " 528 381 click 1");
	Pause(300);
	EXPECT_GT(FirstTextLine().TextPixels(), 20) << "the Pause button pauses";
	// After a click on the panel, keys still reach the shell and the scene.
	Snapshot buoyancy = Caption();
	Key("bracketright");
	EXPECT_FALSE(Caption() == buoyancy);
	// The "Quit" button ends the program with status 0.
	Shell("xdotool mousemove --window " + m_id + " 528 435 click 1");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(Program, TypingIntoAPanelFieldStaysInTheField)
{
	Key("bracketright");
	// The "Vel Iters" field, third row of the panel.
	Shell("xdotool mousemove --window " + m_id + " 455 47 click 1");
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
