// The real program on an X server of the test process's own, driven with real key and mouse
// events (xdotool) and judged by what it shows: its window's pixels, its standard output and
// its exit status. The tests wait for what the program shows rather than for a time.
#ifndef RUNNING_PROGRAM_H
#define RUNNING_PROGRAM_H

#include "support/TempFolder.h"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace e2e
{
// The width of the control panel docked on the window's right.
const int kPanelWidth = 220;
// How long a test waits for the program to show what it waits for: only a failing test waits
// this long, and a sanitizer build on a busy machine may take seconds for a frame.
const int kPatience = 30000;
// Where the cursor rests between actions: in the world of every window size the tests use,
// over nothing that reacts to a hovering cursor.
const int kRestX = 200;
const int kRestY = 300;

inline std::string Shell(const std::string& command)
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

inline void Pause(int milliseconds)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Polls until the condition holds or the time is up; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = kPatience)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	do
	{
		if (condition())
		{
			return true;
		}
		Pause(20);
	} while (std::chrono::steady_clock::now() < end);
	return condition();
}

inline bool Contains(const std::string& text, const std::string& part)
{
	return text.find(part) != std::string::npos;
}

// A virtual X server for this test process alone (the tests of other programs open windows
// too, and a window on top of the testbed's would take its clicks). It is started by the
// first test that needs it and ends with the process.
class PrivateXServer
{
public:
	// Sets DISPLAY for the program, xdotool and the test's own connection.
	static bool Start()
	{
		static bool started = Launch();
		return started;
	}

private:
	static bool Launch()
	{
		int fds[2];
		if (pipe(fds) != 0)
		{
			return false;
		}
		pid_t pid = fork();
		if (pid == 0)
		{
			prctl(PR_SET_PDEATHSIG, SIGKILL);
			close(fds[0]);
			int null = open("/dev/null", O_WRONLY);
			dup2(null, 1);
			dup2(null, 2);
			unsetenv("LD_PRELOAD");
			std::string fd = std::to_string(fds[1]);
			// Without -noreset the server starts over whenever its last client leaves, and
			// refuses the next test's connection while it does.
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
				   "tcp", "-noreset", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(fds[1]);
		if (pid < 0)
		{
			close(fds[0]);
			return false;
		}
		// The server writes its display number once it accepts connections.
		std::string number;
		pollfd ready = {fds[0], POLLIN, 0};
		while (poll(&ready, 1, 20000) == 1)
		{
			char c;
			if (read(fds[0], &c, 1) != 1 || c == '\n')
			{
				break;
			}
			number += c;
		}
		close(fds[0]);
		if (number.empty())
		{
			kill(pid, SIGKILL);
			return false;
		}
		serverPid() = pid;
		atexit([] {
			kill(serverPid(), SIGTERM);
			waitpid(serverPid(), nullptr, 0);
		});
		setenv("DISPLAY", (":" + number).c_str(), 1);
		return true;
	}

	static pid_t& serverPid()
	{
		static pid_t pid = 0;
		return pid;
	}
};

// A scene's start view: the world point at the middle of the drawing area, and the zoom.
struct View
{
	float x, y, zoom;
};
// "Buoyancy" opens on its whole room.
const View kBuoyancyView = {-17.5f, 20.0f, 1.25f};

// A rectangle of window pixels.
struct Box
{
	int x, y, w, h;
	int CenterX() const { return x + w / 2; }
	int CenterY() const { return y + h / 2; }
};

// A window region's pixels, 0xRRGGBB.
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

	// Pixels in the text colour (0.9, 0.6, 0.6).
	int TextPixels() const
	{
		return Count([](int r, int g, int b) { return r > 200 && g > 130 && g < 175 && b > 130 && b < 175; });
	}

	int Count(const std::function<bool(int, int, int)>& test) const
	{
		int count = 0;
		for (unsigned int p : m_pixels)
		{
			count += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
		}
		return count;
	}

	unsigned int At(int i, int j) const { return m_pixels[j * m_w + i]; }
	int Width() const { return m_w; }
	int Height() const { return m_h; }

	bool operator==(const Snapshot& other) const { return m_pixels == other.m_pixels; }
	bool operator!=(const Snapshot& other) const { return !(*this == other); }
	bool Valid() const { return static_cast<int>(m_pixels.size()) == m_w * m_h; }

private:
	int m_w, m_h;
	std::vector<unsigned int> m_pixels;
};

// Where the panel draws its controls, found in its pixels: the check boxes and the buttons
// in the order they stand, top to bottom.
struct PanelLayout
{
	// The scene list's closed box, as wide as the panel.
	Box sceneList = {};
	std::vector<Box> checkBoxes;
	std::vector<Box> buttons;
};

// One run of the testbed: started in a folder with arguments, its standard output and error
// into files where they are named, and killed if it still runs when the object goes.
class Process
{
public:
	Process() = default;
	Process(const Process&) = delete;
	Process& operator=(const Process&) = delete;
	~Process() { Kill(); }

	// Not given the display, the program finds no X server, as on a machine without one.
	void Start(const std::string& folder, const std::vector<std::string>& arguments, const std::string& out = "",
			   const std::string& err = "", bool withDisplay = true)
	{
		Kill();
		m_out = out;
		m_err = err;
		m_exited = false;
		m_status = -1;
		m_signal = 0;
		std::string program = TESTBED_PROGRAM;
		std::vector<char*> argv = {const_cast<char*>(program.c_str())};
		for (const std::string& argument : arguments)
		{
			argv.push_back(const_cast<char*>(argument.c_str()));
		}
		argv.push_back(nullptr);
		m_pid = fork();
		if (m_pid == 0)
		{
			// The program never outlives a test run that dies.
			prctl(PR_SET_PDEATHSIG, SIGKILL);
			if (chdir(folder.c_str()) != 0 || !Redirect(out, 1) || !Redirect(err, 2))
			{
				_exit(126);
			}
			if (!withDisplay)
			{
				unsetenv("DISPLAY");
			}
			execv(program.c_str(), argv.data());
			_exit(127);
		}
		EXPECT_GT(m_pid, 0) << "the program could not be started";
	}

	bool Alive()
	{
		if (m_pid <= 0 || m_exited)
		{
			return false;
		}
		int status = 0;
		if (waitpid(m_pid, &status, WNOHANG) == m_pid)
		{
			Ended(status);
			return false;
		}
		return true;
	}

	// Waits for the program to end; its exit status, or -1 when it did not end in time or
	// was ended by a signal. The signal goes to signal when asked for, and is a failure
	// otherwise.
	int Wait(int* signal = nullptr, int milliseconds = kPatience)
	{
		WaitUntil([&] { return !Alive(); }, milliseconds);
		EXPECT_TRUE(m_exited) << "the program did not end";
		if (signal != nullptr)
		{
			*signal = m_signal;
		}
		else
		{
			EXPECT_EQ(m_signal, 0) << "ended by signal " << m_signal;
		}
		return m_exited && m_signal == 0 ? m_status : -1;
	}

	void Kill()
	{
		if (Alive())
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
			m_exited = true;
		}
	}

	pid_t Pid() const { return m_pid; }
	std::string Out() const { return TempFolder::Read(m_out); }
	std::string Err() const { return TempFolder::Read(m_err); }

private:
	static bool Redirect(const std::string& path, int fd)
	{
		if (path.empty())
		{
			return true;
		}
		int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		return file >= 0 && dup2(file, fd) == fd;
	}

	void Ended(int status)
	{
		m_exited = true;
		m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		m_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
	}

	pid_t m_pid = -1;
	bool m_exited = false;
	int m_status = -1;
	int m_signal = 0;
	std::string m_out;
	std::string m_err;
};

// Starts the testbed from its build folder and finds its window.
class Program : public ::testing::Test
{
protected:
	void SetUp() override { Start(ProgramFolder()); }

	// The program's build folder, where the build puts its track document.
	static std::string ProgramFolder()
	{
		std::string program = TESTBED_PROGRAM;
		return program.substr(0, program.rfind('/'));
	}

	// Runs the program in the folder with the arguments, its standard output and error into
	// the files when they are named, and waits for its first frame. A test may start it
	// again once it has ended.
	void Start(const std::string& folder, const std::vector<std::string>& arguments = {},
			   const std::string& output = "", const std::string& errors = "")
	{
		ASSERT_TRUE(PrivateXServer::Start()) << "no X server could be started (Xvfb)";
		// A failed X request fails the test instead of ending the process.
		XSetErrorHandler([](Display*, XErrorEvent*) {
			ADD_FAILURE() << "X request failed";
			return 0;
		});
		if (m_display == nullptr)
		{
			m_display = XOpenDisplay(nullptr);
		}
		ASSERT_NE(m_display, nullptr);
		ASSERT_FALSE(m_process.Alive()) << "the program still runs";
		m_process.Start(folder, arguments, output, errors);
		ASSERT_GT(m_process.Pid(), 0);

		// A sanitizer build on a busy machine may take many seconds to open its window.
		std::string id = Shell("timeout 60 xdotool search --sync --onlyvisible --pid " +
							   std::to_string(m_process.Pid()) + " --name 'Box2D' 2>/dev/null | head -n 1");
		ASSERT_FALSE(id.empty()) << "no window appeared";
		m_window = static_cast<Window>(std::stoul(id));
		m_id = id;
		Shell("xdotool windowfocus --sync " + m_id + " 2>/dev/null");
		Xdo(At(kRestX, kRestY));
		ASSERT_TRUE(WaitUntil([&] { return Caption().TextPixels() > 20; })) << "no frame was drawn";
	}

	void TearDown() override
	{
		m_process.Kill();
		// A test that failed while holding keys or buttons leaves none held for the next.
		Shell("xdotool keyup shift keyup ctrl keyup a mouseup 1 mouseup 2 mouseup 3");
		if (m_display != nullptr)
		{
			XCloseDisplay(m_display);
			m_display = nullptr;
		}
	}

	// A key pressed and released at once, as a quick user does; the test waits for what it
	// does.
	void Key(const std::string& key) { Shell("xdotool key " + key); }

	// xdotool with the given commands; "@" stands for the window's id.
	void Xdo(const std::string& commands)
	{
		std::string line;
		for (char c : commands)
		{
			line += c == '@' ? m_id : std::string(1, c);
		}
		Shell("xdotool " + line);
	}

	// The xdotool command that moves the cursor to a window pixel.
	static std::string At(int x, int y)
	{
		return "mousemove --window @ " + std::to_string(x) + " " + std::to_string(y) + " ";
	}
	static std::string At(const Box& box) { return At(box.CenterX(), box.CenterY()); }

	bool Alive() { return m_process.Alive(); }

	// Waits for the program to end; its exit status, or -1.
	int WaitForExit() { return m_process.Wait(); }

	// Waits until the program has handled every event sent so far and drawn the frames after
	// them, and changes nothing: the Restart button is drawn hovered once the cursor is on
	// it, and plain again once the cursor is back at rest. That second frame comes after the
	// first has ended, and so shows even the scene a key chose, which changes at a frame's
	// end. The cursor must not be held down in the world, where it would drag.
	bool CaughtUp()
	{
		const PanelLayout panel = FindPanel();
		if (panel.buttons.size() < 4)
		{
			ADD_FAILURE() << "no Restart button to hover over";
			return false;
		}
		const Box restart = panel.buttons[panel.buttons.size() - 2];
		// The style's colour of a hovered button.
		auto hovered = [&] {
			return Region(restart).Count([](int r, int g, int b) { return r == 0x42 && g == 0x96 && b == 0xfa; });
		};
		Xdo(At(restart));
		if (!WaitUntil([&] { return !Alive() || hovered() > restart.w * restart.h / 2; }) || !Alive())
		{
			ADD_FAILURE() << (Alive() ? "the Restart button was not drawn hovered" : "the program has ended");
			return false;
		}
		Xdo(At(kRestX, kRestY));
		if (!WaitUntil([&] { return !Alive() || hovered() == 0; }) || !Alive())
		{
			ADD_FAILURE() << (Alive() ? "the Restart button stayed hovered" : "the program has ended");
			return false;
		}
		return true;
	}

	// Waits as CaughtUp() does, and shows that the panel still takes clicks: "Profile", the
	// last draw box, is ticked and cleared again with clicks of its own. A click on the panel
	// ends the editing of a field and closes the scene list.
	bool SeenByTheProgram()
	{
		const Box profile = ProfileBox(FindPanel());
		if (profile.w == 0)
		{
			ADD_FAILURE() << "no Profile box to click";
			return false;
		}
		for (bool ticked : {true, false})
		{
			if (!Alive())
			{
				ADD_FAILURE() << "the program has ended";
				return false;
			}
			Xdo(At(profile) + "click 1");
			if (!WaitUntil([&] { return !Alive() || Ticked(profile) == ticked; }) || !Alive())
			{
				ADD_FAILURE() << (Alive() ? "a click on Profile did not " : "the program ended before Profile would ")
							  << (ticked ? "tick it" : "clear it");
				return false;
			}
		}
		// And the cursor back at rest, with the box no longer drawn hovered.
		Xdo(At(kRestX, kRestY));
		return WaitUntil([&] { return Region(profile).Count([](int, int, int b) { return b >= 90; }) == 0; });
	}

	int WindowWidth()
	{
		XWindowAttributes attributes;
		XGetWindowAttributes(m_display, m_window, &attributes);
		return attributes.width;
	}

	int WindowHeight()
	{
		XWindowAttributes attributes;
		XGetWindowAttributes(m_display, m_window, &attributes);
		return attributes.height;
	}

	// The window pixel of a world point in a view: the drawing area left of the panel shows
	// 50 world units of height at zoom 1.
	void WorldPixel(const View& view, float x, float y, int* px, int* py)
	{
		int w = WindowWidth() - kPanelWidth;
		int h = WindowHeight();
		float scale = h / (50.0f * view.zoom);
		*px = static_cast<int>(w / 2.0f + (x - view.x) * scale + 0.5f);
		*py = static_cast<int>(h / 2.0f - (y - view.y) * scale + 0.5f);
	}

	Snapshot Caption() { return Snapshot(m_display, m_window, 0, 0, 200, 18); }
	Snapshot FirstTextLine() { return Snapshot(m_display, m_window, 0, 18, 200, 15); }
	// The first text line is the pause line, "****PAUSED****" (14 characters of 8 pixels
	// from x = 5), and not a longer help line that runs on past it.
	bool ShowsPaused()
	{
		Snapshot pastPauseLine(m_display, m_window, 5 + 14 * 8 + 4, 18, 80, 15);
		return FirstTextLine().TextPixels() > 20 && pastPauseLine.TextPixels() == 0;
	}
	Snapshot World() { return Snapshot(m_display, m_window, 0, 0, WindowWidth() - kPanelWidth, WindowHeight()); }
	Snapshot Region(const Box& box) { return Snapshot(m_display, m_window, box.x, box.y, box.w, box.h); }

	// The controls found from the colours of this ImGui style: buttons and the frames of
	// fields and check boxes are blue over the panel's near-black.
	PanelLayout FindPanel()
	{
		int width = WindowWidth();
		int height = WindowHeight();
		Snapshot panel(m_display, m_window, width - kPanelWidth, 0, kPanelWidth, height);
		PanelLayout layout;
		if (!panel.Valid())
		{
			return layout;
		}
		auto blue = [&](int i, int j) {
			unsigned int p = panel.At(i, j);
			int r = (p >> 16) & 0xFF, b = p & 0xFF;
			return b >= 60 && b - r >= 35;
		};
		// Buttons fill the panel's width: their bands in a column near its right edge, left of
		// the scroll bar the panel shows when its sections do not fit, which no label reaches.
		// The scene list's arrow is the first band there.
		const int right = kPanelWidth - 25;
		// Rows of the sections' headers, from top to bottom.
		std::vector<std::pair<int, int>> sections;
		auto inSection = [&](int j) {
			for (const auto& rows : sections)
			{
				if (j >= rows.first && j < rows.second)
				{
					return true;
				}
			}
			return false;
		};
		for (int j = 0; j < height; ++j)
		{
			if (!blue(right, j))
			{
				continue;
			}
			int top = j;
			while (j < height && blue(right, j))
			{
				++j;
			}
			// The first band is the scene list, whose name starts at its left.
			if (j - top >= 8 && !layout.buttons.empty() && SectionArrow(panel, top, j))
			{
				sections.push_back({top, j});
			}
			else if (j - top >= 8)
			{
				layout.buttons.push_back({width - kPanelWidth, top, kPanelWidth, j - top});
			}
		}
		if (!layout.buttons.empty())
		{
			layout.sceneList = layout.buttons.front();
			layout.buttons.erase(layout.buttons.begin());
		}
		// Pause to Quit; the sections' own buttons lie below them.
		if (layout.buttons.size() > 4)
		{
			layout.buttons.resize(4);
		}
		// A check box is a square: on each of its rows the first blue run from the panel's
		// left is as long as the square is wide, where fields and buttons run much longer.
		int boxTop = -1, boxX = -1, boxW = 0;
		for (int j = 0; j <= height; ++j)
		{
			int start = -1, length = 0;
			for (int i = 0; j < height && !inSection(j) && i < kPanelWidth; ++i)
			{
				if (blue(i, j))
				{
					start = start < 0 ? i : start;
					++length;
				}
				else if (start >= 0)
				{
					break;
				}
			}
			bool square = length >= 8 && length <= 24;
			if (square && boxTop >= 0 && start == boxX)
			{
				continue;
			}
			if (boxTop >= 0 && j - boxTop >= 8)
			{
				layout.checkBoxes.push_back({width - kPanelWidth + boxX, boxTop, boxW, j - boxTop});
			}
			boxTop = square ? j : -1;
			boxX = start;
			boxW = length;
		}
		return layout;
	}

	// The collapsing header of a section below the buttons is a band as wide as a button;
	// the white arrow at its left tells it apart, where a button's label is centred.
	static bool SectionArrow(const Snapshot& panel, int top, int bottom)
	{
		for (int j = top; j < bottom; ++j)
		{
			for (int i = 8; i < 24; ++i)
			{
				unsigned int p = panel.At(i, j);
				if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200)
				{
					return true;
				}
			}
		}
		return false;
	}

	// A check box is ticked when its mark, in the style's bright blue, is drawn in it.
	bool Ticked(const Box& box)
	{
		return Region(box).Count([](int r, int g, int b) { return b > 200 && g > 120 && r < 120; }) > 4;
	}

	// "Profile", the last check box above the buttons (a scene's own section below them may
	// have boxes of its own); empty when there is none.
	static Box ProfileBox(const PanelLayout& panel)
	{
		const std::vector<Box> boxes = BoxesAboveTheButtons(panel);
		return boxes.empty() ? Box{} : boxes.back();
	}

	// The check boxes above Pause: Sleep to Sub-Stepping, then the ten of the Draw list; the
	// sections below the buttons may hold more.
	static std::vector<Box> BoxesAboveTheButtons(const PanelLayout& panel)
	{
		std::vector<Box> boxes;
		for (const Box& box : panel.checkBoxes)
		{
			if (!panel.buttons.empty() && box.y < panel.buttons.front().y)
			{
				boxes.push_back(box);
			}
		}
		return boxes;
	}

	Process m_process;
	Display* m_display = nullptr;
	Window m_window = 0;
	std::string m_id;
};
}

#endif
