// The real program under the X server named by DISPLAY, driven with real key and mouse
// events (xdotool) and judged by its window's pixels.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
std::string Shell(const std::string& command)
{
	std::string output;
	// Tools run as they are, without the sanitizer runtimes a sanitizer build preloads.
	FILE* pipe = popen(("env -u LD_PRELOAD " + command).c_str(), "r");
	if (pipe == nullptr)
	{
		return output;
	}
	char buffer[256];
	while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
	{
		output += buffer;
	}
	pclose(pipe);
	while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
	{
		output.pop_back();
	}
	return output;
}

void Pause(int milliseconds)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A window-sized snapshot: counts of pixels in the text colour (0.9, 0.6, 0.6), or a
// region compared whole.
class Snapshot
{
public:
	Snapshot(Display* display, Window window, int x, int y, int w, int h) : m_w(w), m_h(h)
	{
		// Read from the root window: a GL window's own visual may not allow XGetImage.
		Window root = DefaultRootWindow(display);
		Window child;
		int rootX = 0, rootY = 0;
		XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
		// Without a window manager the window's border sits one pixel off the screen.
		rootX = rootX < 0 ? 0 : rootX;
		rootY = rootY < 0 ? 0 : rootY;
		XImage* image = XGetImage(display, root, rootX, rootY, w, h, AllPlanes, ZPixmap);
		if (image == nullptr)
		{
			return;
		}
		for (int j = 0; j < h; ++j)
		{
			for (int i = 0; i < w; ++i)
			{
				unsigned long p = XGetPixel(image, i, j);
				m_pixels.push_back(static_cast<unsigned int>(p & 0xFFFFFF));
			}
		}
		XDestroyImage(image);
	}

	int TextPixels() const
	{
		int count = 0;
		for (unsigned int p : m_pixels)
		{
			int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
			count += (r > 200 && g > 130 && g < 175 && b > 130 && b < 175) ? 1 : 0;
		}
		return count;
	}

	bool operator==(const Snapshot& other) const { return m_pixels == other.m_pixels; }
	bool Valid() const { return static_cast<int>(m_pixels.size()) == m_w * m_h; }

private:
	int m_w, m_h;
	std::vector<unsigned int> m_pixels;
};

// Starts the testbed from its build folder and finds its window.
class Program : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(getenv("DISPLAY"), nullptr) << "the end-to-end tests need an X server";
		// A failed X request fails the test instead of ending the process.
		XSetErrorHandler([](Display*, XErrorEvent*) {
			ADD_FAILURE() << "X request failed";
			return 0;
		});
		// A server started without -noreset resets when its last client leaves, and turns
		// connections away while it does.
		for (int i = 0; i < 40 && m_display == nullptr; ++i)
		{
			m_display = XOpenDisplay(nullptr);
			if (m_display == nullptr)
			{
				Pause(50);
			}
		}
		ASSERT_NE(m_display, nullptr);

		std::string program = TESTBED_PROGRAM;
		std::string folder = program.substr(0, program.rfind('/'));
		m_pid = fork();
		if (m_pid == 0)
		{
			// The program never outlives a test run that dies.
			prctl(PR_SET_PDEATHSIG, SIGKILL);
			if (chdir(folder.c_str()) != 0)
			{
				_exit(126);
			}
			execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
			_exit(127);
		}
		ASSERT_GT(m_pid, 0);

		std::string id = Shell("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(m_pid) +
							 " --name 'Box2D' 2>/dev/null | head -n 1");
		ASSERT_FALSE(id.empty()) << "no window appeared";
		m_window = static_cast<Window>(std::stoul(id));
		m_id = id;
		Shell("xdotool windowfocus --sync " + m_id + " 2>/dev/null");
		Shell("xdotool mousemove --window " + m_id + " 200 300");
		// Let the first frames draw.
		Pause(500);
	}

	void TearDown() override
	{
		if (m_pid > 0 && !m_exited)
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
		}
		if (m_display != nullptr)
		{
			XCloseDisplay(m_display);
		}
	}

	void Key(const std::string& key)
	{
		Shell("xdotool key " + key);
		Pause(150);
	}

	// Waits up to a few seconds for the program to end; returns its exit status or -1.
	int WaitForExit()
	{
		for (int i = 0; i < 100; ++i)
		{
			int status = 0;
			if (waitpid(m_pid, &status, WNOHANG) == m_pid)
			{
				m_exited = true;
				EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
				return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
			}
			Pause(50);
		}
		return -1;
	}

	Snapshot Caption() { return Snapshot(m_display, m_window, 0, 0, 200, 18); }
	Snapshot FirstTextLine() { return Snapshot(m_display, m_window, 0, 18, 200, 15); }

	Display* m_display = nullptr;
	Window m_window = 0;
	std::string m_id;
	pid_t m_pid = -1;
	bool m_exited = false;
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
