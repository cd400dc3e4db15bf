// The real program under the X server named by DISPLAY, driven with real key and mouse
// events (xdotool) and judged by its window's pixels: starting it, keys, pixel snapshots,
// and waiting for its end. For the end-to-end tests.
#ifndef PROGRAM_UNDER_TEST_H
#define PROGRAM_UNDER_TEST_H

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

// Runs a shell command; its output without the trailing blank.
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

// Starts the real testbed, finds its window, and ends it after the test if it still runs.
class ProgramUnderTest : public ::testing::Test
{
protected:
	// One connection for the whole run: when its last client leaves, the X server resets and
	// turns new connections away for a moment, the next test's included.
	static Display* SharedDisplay()
	{
		static Display* display = XOpenDisplay(nullptr);
		return display;
	}

	// The folder of the program, where the build puts its track document.
	static std::string ProgramFolder()
	{
		std::string program = TESTBED_PROGRAM;
		return program.substr(0, program.rfind('/'));
	}

	// Runs the program in the folder with the arguments; its standard output goes to the
	// output file when one is named.
	void Start(const std::string& folder, const std::vector<std::string>& arguments = {},
			   const std::string& output = "")
	{
		ASSERT_NE(getenv("DISPLAY"), nullptr) << "the end-to-end tests need an X server";
		// A failed X request fails the test instead of ending the process.
		XSetErrorHandler([](Display*, XErrorEvent*) {
			ADD_FAILURE() << "X request failed";
			return 0;
		});
		m_display = SharedDisplay();
		ASSERT_NE(m_display, nullptr);
		// A test may start the program again once it has ended.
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
		// Let the first frames draw.
		Pause(500);
	}

	// Whether the program is still running; an end is reported as a failure of the test.
	bool Running()
	{
		int status = 0;
		if (m_exited)
		{
			return false;
		}
		if (waitpid(m_pid, &status, WNOHANG) == m_pid)
		{
			m_exited = true;
			ADD_FAILURE() << "the program ended, " << (WIFEXITED(status) ? "status " : "signal ")
						  << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
			return false;
		}
		return true;
	}

	void TearDown() override
	{
		if (m_pid > 0 && !m_exited)
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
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

#endif
