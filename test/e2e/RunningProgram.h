// The real program on an X server of the test process's own, driven with real key and mouse
// events (xdotool) and judged by its window's pixels and its exit status.
#ifndef RUNNING_PROGRAM_H
#define RUNNING_PROGRAM_H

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
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds)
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

	// Runs the program in the folder with the arguments, its standard output into the
	// output file when one is named, and waits for its first frame. A test may start it
	// again once it has ended.
	void Start(const std::string& folder, const std::vector<std::string>& arguments = {},
			   const std::string& output = "")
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
		ASSERT_TRUE(m_pid <= 0 || m_exited) << "the program still runs";
		m_exited = false;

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
			if (chdir(folder.c_str()) != 0)
			{
				_exit(126);
			}
			if (!output.empty() && freopen(output.c_str(), "w", stdout) == nullptr)
			{
				_exit(125);
			}
			execv(program.c_str(), argv.data());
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
		ASSERT_TRUE(WaitUntil([&] { return Caption().TextPixels() > 20; }, 10000)) << "no frame was drawn";
	}

	void TearDown() override
	{
		if (m_pid > 0 && !m_exited)
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
		}
		// A test that failed while holding keys or buttons leaves none held for the next.
		Shell("xdotool keyup shift keyup ctrl keyup a mouseup 1 mouseup 2 mouseup 3");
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

	bool Alive()
	{
		if (m_exited)
		{
			return false;
		}
		int status = 0;
		if (waitpid(m_pid, &status, WNOHANG) == m_pid)
		{
			m_exited = true;
			m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
			return false;
		}
		return true;
	}

	// Waits up to ten seconds for the program to end; returns its exit status or -1.
	int WaitForExit()
	{
		if (m_exited)
		{
			return m_status;
		}
		for (int i = 0; i < 200; ++i)
		{
			int status = 0;
			if (waitpid(m_pid, &status, WNOHANG) == m_pid)
			{
				m_exited = true;
				EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
				m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
				return m_status;
			}
			Pause(50);
		}
		return -1;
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

	Display* m_display = nullptr;
	Window m_window = 0;
	std::string m_id;
	pid_t m_pid = -1;
	bool m_exited = false;
	int m_status = -1;
};
}

#endif
