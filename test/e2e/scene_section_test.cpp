// The control panel's Scene section in the real program under the X server named by DISPLAY:
// it is there, open, for every scene, it closes and opens with its header, the panel scrolls
// to it in a small window, and a value dragged there with the mouse changes the running scene.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The panel's left edge in a 640-pixel-wide window, and the rows below its buttons.
const int kPanelLeft = 421;
const int kSectionTop = 446;
// Below the section's header.
const int kSectionRowsTop = 466;
const int kSceneHeaderY = 453;
// The first tunable's slider: 100 pixels from the panel's inner edge.
const int kFirstSliderY = 470;
const int kSliderLeft = 425;
const int kSliderWidth = 98;

std::string Command(const std::string& command)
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

// A rectangle of the window's pixels as 0xRRGGBB.
class Pixels
{
public:
	Pixels(Display* display, Window window, int x, int y, int w, int h) : m_x(x), m_y(y), m_w(w), m_h(h)
	{
		// Read from the root window: a GL window's own visual may not allow XGetImage.
		Window child;
		int rootX = 0, rootY = 0;
		XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
		// Without a window manager the window's border sits one pixel off the screen.
		rootX = rootX < 0 ? 0 : rootX;
		rootY = rootY < 0 ? 0 : rootY;
		XImage* image = XGetImage(display, DefaultRootWindow(display), rootX, rootY, w, h, AllPlanes, ZPixmap);
		if (image == nullptr)
		{
			return;
		}
		for (int j = 0; j < h; ++j)
		{
			for (int i = 0; i < w; ++i)
			{
				m_pixels.push_back(static_cast<unsigned int>(XGetPixel(image, i, j) & 0xFFFFFF));
			}
		}
		XDestroyImage(image);
	}

	bool Valid() const { return static_cast<int>(m_pixels.size()) == m_w * m_h; }
	bool operator==(const Pixels& other) const { return m_pixels == other.m_pixels; }

	// At window coordinates.
	unsigned int At(int x, int y) const { return m_pixels[(y - m_y) * m_w + (x - m_x)]; }

	// Pixels brighter than the panel's near-black background: text, frames and sliders.
	int Drawn() const
	{
		int count = 0;
		for (unsigned int p : m_pixels)
		{
			count += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 120 ? 1 : 0;
		}
		return count;
	}

	// The hovercar's ray: the column with the most pure white pixels, from its first to its
	// last white pixel (the ground line crosses it). Its length, column and top.
	int WhiteColumn(int* column, int* top) const
	{
		int most = 0;
		int length = 0;
		for (int i = 0; i < m_w; ++i)
		{
			int count = 0, first = -1, last = -1;
			for (int j = 0; j < m_h; ++j)
			{
				if (m_pixels[j * m_w + i] == 0xFFFFFF)
				{
					++count;
					first = first < 0 ? j : first;
					last = j;
				}
			}
			if (count > most)
			{
				most = count;
				length = last - first + 1;
				*column = m_x + i;
				*top = m_y + first;
			}
		}
		return length;
	}

	// The highest row at or below y0 in columns x - 3 .. x + 3 where the green ground is drawn.
	int GroundBelow(int x, int y0) const
	{
		for (int y = y0; y < m_y + m_h; ++y)
		{
			for (int i = x - 3; i <= x + 3; ++i)
			{
				if (i < m_x || i >= m_x + m_w)
				{
					continue;
				}
				unsigned int p = At(i, y);
				int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
				if (g > 150 && r < 0.8 * g && b < 0.8 * g)
				{
					return y;
				}
			}
		}
		return -1;
	}

private:
	int m_x, m_y, m_w, m_h;
	std::vector<unsigned int> m_pixels;
};

// Starts the testbed from its build folder, finds its window and makes it tall enough
// for the whole section.
class SceneSection : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(getenv("DISPLAY"), nullptr) << "the end-to-end tests need an X server";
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
			prctl(PR_SET_PDEATHSIG, SIGKILL);
			if (chdir(folder.c_str()) != 0)
			{
				_exit(126);
			}
			execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
			_exit(127);
		}
		ASSERT_GT(m_pid, 0);

		m_id = Command("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(m_pid) +
				   " --name 'Box2D' 2>/dev/null | head -n 1");
		ASSERT_FALSE(m_id.empty()) << "no window appeared";
		m_window = static_cast<Window>(std::stoul(m_id));
		Command("xdotool windowfocus --sync " + m_id + " 2>/dev/null");
		Command("xdotool mousemove --window " + m_id + " 200 300");
		Pause(500);
	}

	void TearDown() override
	{
		if (m_pid > 0)
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
		}
		if (m_display != nullptr)
		{
			XCloseDisplay(m_display);
		}
	}

	void Tall()
	{
		Command("xdotool windowsize --sync " + m_id + " 640 1000 2>/dev/null");
		Pause(500);
		XWindowAttributes attributes;
		XGetWindowAttributes(m_display, m_window, &attributes);
		ASSERT_EQ(attributes.height, 1000);
	}

	void Key(const std::string& key)
	{
		Command("xdotool key " + key);
		Pause(200);
	}

	void Click(int x, int y)
	{
		Command("xdotool mousemove --window " + m_id + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
		Command("xdotool mousemove --window " + m_id + " 200 300");
		Pause(300);
	}

	// Presses on the slider at x0 and drags it to x1, as a user does.
	void Drag(int x0, int x1, int y)
	{
		Command("xdotool mousemove --window " + m_id + " " + std::to_string(x0) + " " + std::to_string(y) +
			" mousedown 1");
		Pause(100);
		for (int i = 1; i <= 5; ++i)
		{
			int x = x0 + (x1 - x0) * i / 5;
			Command("xdotool mousemove --window " + m_id + " " + std::to_string(x) + " " + std::to_string(y));
			Pause(50);
		}
		Command("xdotool mouseup 1");
		Command("xdotool mousemove --window " + m_id + " 200 300");
		Pause(200);
	}

	Pixels Section()
	{
		return Pixels(m_display, m_window, kPanelLeft, kSectionTop, 640 - kPanelLeft, 1000 - kSectionTop);
	}
	Pixels SectionRows()
	{
		// Inside the panel's border.
		return Pixels(m_display, m_window, kPanelLeft + 3, kSectionRowsTop, 640 - kPanelLeft - 6,
					  1000 - kSectionRowsTop - 4);
	}
	Pixels World() { return Pixels(m_display, m_window, 0, 60, kPanelLeft - 1, 940); }

	Display* m_display = nullptr;
	Window m_window = 0;
	std::string m_id;
	pid_t m_pid = -1;
};
}

TEST_F(SceneSection, IsOpenForEverySceneAndShowsThatScenesOwnRows)
{
	Tall();
	std::vector<Pixels> sections;
	for (int scene = 0; scene < 10; ++scene)
	{
		Pixels section = Section();
		ASSERT_TRUE(section.Valid());
		// The header, its rows of values, the Reset button and the key lists fill the space.
		EXPECT_GT(section.Drawn(), 3000) << "scene " << scene;
		for (size_t other = 0; other < sections.size(); ++other)
		{
			EXPECT_FALSE(section == sections[other]) << "scenes " << other << " and " << scene << " show the same";
		}
		sections.push_back(section);
		Key("bracketright");
	}
	// Round again to the first scene, which shows what it showed before.
	EXPECT_TRUE(Section() == sections[0]);

	// The header closes the section and opens it again.
	EXPECT_GT(SectionRows().Drawn(), 3000);
	Click(470, kSceneHeaderY);
	EXPECT_EQ(SectionRows().Drawn(), 0) << "only the header is left";
	Click(470, kSceneHeaderY);
	EXPECT_TRUE(Section() == sections[0]);
}

TEST_F(SceneSection, PanelScrollsToTheSectionInASmallWindow)
{
	// At 640 x 480 the section starts just above the bottom edge.
	Pixels top(m_display, m_window, kPanelLeft, 0, 640 - kPanelLeft, 40);
	ASSERT_TRUE(top.Valid());
	Pause(300);
	ASSERT_TRUE(top == Pixels(m_display, m_window, kPanelLeft, 0, 640 - kPanelLeft, 40)) << "the panel stands still";
	for (int i = 0; i < 10; ++i)
	{
		Command("xdotool mousemove --window " + m_id + " 530 300 click 5");
		Pause(50);
	}
	Pause(300);
	Pixels scrolled(m_display, m_window, kPanelLeft, 0, 640 - kPanelLeft, 40);
	EXPECT_FALSE(top == scrolled) << "the panel's top rows scrolled away";
	// The section's rows now fill the lower half of the panel.
	EXPECT_GT(Pixels(m_display, m_window, kPanelLeft, 240, 640 - kPanelLeft, 240).Drawn(), 3000);
}

TEST_F(SceneSection, DraggingTheRideHeightLiftsTheHovercar)
{
	Tall();
	for (int i = 0; i < 6; ++i)
	{
		Key("bracketright");
	}
	// The ray and how high above the ground its top, the car's underside, is: pixels at 20
	// a metre. A slow build steps fewer frames a second, so the checks wait up to a while.
	int ray = 0, height = 0;
	auto measure = [&]() {
		Pixels world = World();
		int column = 0, top = 0;
		ray = world.WhiteColumn(&column, &top);
		int ground = world.GroundBelow(column, top);
		height = ground > top ? ground - top : -1;
	};
	auto settles = [&](auto done) {
		for (int i = 0; i < 40; ++i)
		{
			measure();
			if (done())
			{
				return true;
			}
			Pause(500);
		}
		return false;
	};

	// Let the car and the boxes that fall on it settle. The ray reaches half again the ride
	// height of 3 below the car: 90 pixels.
	Pause(2000);
	int previous = -100;
	EXPECT_TRUE(settles([&]() {
		bool still = std::abs(height - previous) <= 1;
		previous = height;
		return still;
	}));
	EXPECT_NEAR(ray, 90, 6);
	const int heightBefore = height;
	EXPECT_GT(heightBefore, 20);
	EXPECT_LT(heightBefore, 62) << "rides under 3 m";

	// From the slider's grab at 3 (a third of 0.5 .. 8) to four fifths of its width: 6.5.
	const int grab = kSliderLeft + kSliderWidth / 3;
	const int target = kSliderLeft + kSliderWidth * 4 / 5;
	Drag(grab, target, kFirstSliderY);
	// Higher than a ride height of 3 could ever hold it, with what boxes still lie on it
	// pressing it down a little.
	EXPECT_TRUE(settles([&]() { return height > 80; })) << "rides over 4 m up";
	EXPECT_GT(ray, 170) << "the ray reaches half again the new height";
	EXPECT_LT(ray, 215);
	EXPECT_LT(height, 140);

	// Restart keeps the tuned height; Reset puts 3 back.
	Key("r");
	Pause(500);
	measure();
	EXPECT_GT(ray, 170) << "kept across a restart";
	Click(528, kFirstSliderY + 4 * 18);
	EXPECT_TRUE(settles([&]() { return std::abs(ray - 90) <= 6; })) << "Reset";
}
