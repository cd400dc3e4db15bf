// The control panel's Scene section in the real program: it is there, open, for every
// scene, it closes and opens with its header, the panel scrolls to it in a small window, and
// a value dragged there with the mouse changes the running scene.
#include "e2e/RunningProgram.h"

#include <algorithm>
#include <cstdlib>

using e2e::Box;
using e2e::kPanelWidth;
using e2e::Pause;
using e2e::Program;
using e2e::Snapshot;
using e2e::WaitUntil;

namespace
{
// Pixels brighter than the panel's near-black background: text, frames and sliders.
int Drawn(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r + g + b > 120; });
}

// The hovercar's ray: the column with the most pure white pixels, from its first to its last
// white pixel (the ground line crosses it). Its length, and its column and top in the region.
int WhiteColumn(const Snapshot& pixels, int* column, int* top)
{
	int most = 0;
	int length = 0;
	for (int i = 0; i < pixels.Width(); ++i)
	{
		int count = 0, first = -1, last = -1;
		for (int j = 0; j < pixels.Height(); ++j)
		{
			if (pixels.At(i, j) == 0xFFFFFF)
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
			*column = i;
			*top = first;
		}
	}
	return length;
}

// The highest row at or below top in columns x - 3 .. x + 3 where the green ground is drawn.
int GroundBelow(const Snapshot& pixels, int x, int top)
{
	for (int j = top; j < pixels.Height(); ++j)
	{
		for (int i = std::max(x - 3, 0); i <= x + 3 && i < pixels.Width(); ++i)
		{
			unsigned int p = pixels.At(i, j);
			int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
			if (g > 150 && r < 0.8 * g && b < 0.8 * g)
			{
				return j;
			}
		}
	}
	return -1;
}

// A row of the panel: a button, a header or a slider.
const int kRow = 18;

// The program in a window tall enough for the whole section, which starts below the Quit
// button: its header, then a row per tunable.
class SceneSection : public Program
{
protected:
	void SetUp() override
	{
		Program::SetUp();
		if (HasFatalFailure())
		{
			return;
		}
		FindSection();
	}

	void FindSection()
	{
		e2e::PanelLayout panel = FindPanel();
		ASSERT_EQ(panel.buttons.size(), 4u);
		const Box quit = panel.buttons.back();
		m_sectionTop = quit.y + quit.h + 3;
		m_headerY = quit.CenterY() + kRow;
		m_firstRowY = quit.CenterY() + kRow + 17;
		m_left = WindowWidth() - kPanelWidth;
	}

	void Tall() { Resize(640, 1000); }

	// Pixels a metre in a scene's start view: the start window's world area, 804 by 640
	// pixels at 20 a metre, fitted into the world area as it is.
	float PerMetre()
	{
		const float width = static_cast<float>(WindowWidth() - kPanelWidth);
		return std::min(static_cast<float>(WindowHeight()), width * 640.0f / 804.0f) / 50.0f;
	}

	// The window resized, and the panel drawn along its new right edge.
	void Resize(int width, int height)
	{
		Xdo("windowsize --sync @ " + std::to_string(width) + " " + std::to_string(height));
		ASSERT_TRUE(WaitUntil([&] { return WindowWidth() == width && WindowHeight() == height; }));
		ASSERT_TRUE(WaitUntil([&] { return FindPanel().buttons.size() == 4; }));
		ASSERT_TRUE(CaughtUp());
		FindSection();
	}

	void Click(int x, int y) { Xdo(At(x, y) + "click 1 " + At(e2e::kRestX, e2e::kRestY)); }

	// Presses on the slider at x0 and drags it to x1, as a user does: the grab, drawn in the
	// style's active colour while held, follows the cursor before the release.
	void Drag(int x0, int x1, int y)
	{
		auto grabAt = [&](int x) {
			const Snapshot row(m_display, m_window, x - 3, y - 2, 7, 5);
			return row.Count([](int r, int g, int b) { return r == 0x42 && g == 0x96 && b == 0xfa; }) > 10;
		};
		Xdo(At(x0, y) + "mousedown 1");
		ASSERT_TRUE(WaitUntil([&] { return grabAt(x0); })) << "the slider is not held";
		std::string moves;
		for (int i = 1; i <= 5; ++i)
		{
			moves += At(x0 + (x1 - x0) * i / 5, y);
		}
		Xdo(moves);
		EXPECT_TRUE(WaitUntil([&] { return grabAt(x1); })) << "the slider's grab did not follow";
		Xdo("mouseup 1 " + At(e2e::kRestX, e2e::kRestY));
	}

	// The section once it stands still: its pictures before and after the frames that
	// CaughtUp() waits for are the same.
	Snapshot SettledSection()
	{
		Snapshot section = Section();
		for (int i = 0; i < 20 && CaughtUp(); ++i)
		{
			Snapshot again = Section();
			if (again == section)
			{
				break;
			}
			section = again;
		}
		return section;
	}

	// Inside the panel's border and left of its scroll bar, from the header down.
	Snapshot Section()
	{
		return Snapshot(m_display, m_window, m_left + 3, m_sectionTop, kPanelWidth - 22, WindowHeight() - m_sectionTop - 4);
	}
	// The panel from the row y down, inside its border and left of its scroll bar.
	Snapshot PanelFrom(int y) { return Snapshot(m_display, m_window, m_left + 3, y, kPanelWidth - 22, WindowHeight() - y - 4); }
	// The world below the scene's text lines.
	Snapshot Ground() { return Snapshot(m_display, m_window, 0, 60, m_left - 1, WindowHeight() - 60); }

	int m_sectionTop = 0;
	int m_headerY = 0;
	int m_firstRowY = 0;
	int m_left = 0;
};
}

TEST_F(SceneSection, IsOpenForEverySceneAndShowsThatScenesOwnRows)
{
	Tall();
	std::vector<Snapshot> sections;
	for (int scene = 0; scene < 10; ++scene)
	{
		Snapshot caption = Caption();
		Snapshot section = SettledSection();
		ASSERT_TRUE(section.Valid());
		// The header, its rows of values, the Reset button and the key lists fill the space.
		EXPECT_GT(Drawn(section), 3000) << "scene " << scene;
		for (size_t other = 0; other < sections.size(); ++other)
		{
			EXPECT_TRUE(section != sections[other]) << "scenes " << other << " and " << scene << " show the same";
		}
		sections.push_back(section);
		Key("bracketright");
		ASSERT_TRUE(WaitUntil([&] { return Caption() != caption; }));
	}
	// Round again to the first scene, which shows what it showed before.
	EXPECT_TRUE(SettledSection() == sections[0]);

	// The header closes the section, and the Document section's header moves up under it,
	// then the Keys header with its lists; a second click opens the section again.
	const Snapshot under(m_display, m_window, m_left + 3, m_headerY + kRow, kPanelWidth - 22, 1);
	auto band = [](int r, int, int b) { return b >= 60 && b - r >= 35; };
	EXPECT_LT(under.Count(band), 100) << "a row of the section is drawn there";
	Click(m_left + 50, m_headerY);
	EXPECT_TRUE(WaitUntil([&] {
		return Snapshot(m_display, m_window, m_left + 3, m_headerY + kRow, kPanelWidth - 22, 1).Count(band) > 150;
	})) << "the Document header moved up under the Scene header";
	EXPECT_GT(Drawn(PanelFrom(m_headerY + 2 * kRow + 12)), 1000) << "the Keys header and its lists";
	Click(m_left + 50, m_headerY);
	EXPECT_TRUE(WaitUntil([&] { return Section() == sections[0]; }));
}

TEST_F(SceneSection, PanelScrollsToTheSectionInASmallWindow)
{
	// At 640 x 480 the section starts just above the bottom edge.
	Resize(640, 480);
	auto panelTop = [&]() { return Snapshot(m_display, m_window, m_left, 0, kPanelWidth, 40); };
	Snapshot top = panelTop();
	ASSERT_TRUE(top.Valid());
	// Nothing is to move the panel by itself: a fixed time, and frames drawn in it.
	Pause(300);
	ASSERT_TRUE(CaughtUp());
	ASSERT_TRUE(top == panelTop()) << "the panel stands still";
	std::string wheel = At(m_left + 110, 300);
	for (int i = 0; i < 10; ++i)
	{
		wheel += "click 5 ";
	}
	Xdo(wheel);
	EXPECT_TRUE(WaitUntil([&] { return panelTop() != top; })) << "the panel's top rows scrolled away";
	// The section's rows now fill the lower half of the panel.
	const Box lowerHalf = {m_left + 3, 240, kPanelWidth - 22, 236};
	EXPECT_TRUE(WaitUntil([&] { return Drawn(Region(lowerHalf)) > 3000; }));
}

TEST_F(SceneSection, DraggingTheRideHeightLiftsTheHovercar)
{
	// Tall, and wide enough that the view is not much farther out than in the start window.
	Resize(1280, 1000);
	const float s = PerMetre() / 20.0f;
	// The hovercar, six scenes on: the keys at once, and the frames after them show it.
	for (int i = 0; i < 6; ++i)
	{
		Key("bracketright");
	}
	ASSERT_TRUE(CaughtUp());
	// The ray and how high above the ground its top, the car's underside, is: in pixels at 20
	// a metre, times s. A slow build steps fewer frames a second, so the checks wait up to a while.
	int ray = 0, height = 0;
	auto measure = [&]() {
		Snapshot ground = Ground();
		int column = 0, top = 0;
		ray = WhiteColumn(ground, &column, &top);
		int below = GroundBelow(ground, column, top);
		height = below > top ? below - top : -1;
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

	// Let the car and the boxes that fall on it come down, which takes a slow build longer:
	// two seconds in which the height keeps within a few pixels. Then let them settle. The
	// ray reaches half again the ride height of 3 below the car: 90 pixels.
	std::vector<int> heights;
	EXPECT_TRUE(settles([&]() {
		heights.push_back(height);
		const auto recent = heights.end() - std::min<int>(4, static_cast<int>(heights.size()));
		return heights.size() >= 4 &&
			   *std::max_element(recent, heights.end()) - *std::min_element(recent, heights.end()) <= 6;
	}));
	int previous = -100;
	EXPECT_TRUE(settles([&]() {
		bool still = std::abs(height - previous) <= 1;
		previous = height;
		return still;
	}));
	EXPECT_NEAR(ray, 90 * s, 6);
	const int heightBefore = height;
	EXPECT_GT(heightBefore, 20 * s);
	EXPECT_LT(heightBefore, 62 * s) << "rides under 3 m";

	// The first row's slider is 100 wide from the panel's inner edge; from its grab at 3 (a
	// third of 0.5 .. 8) to four fifths of its width: 6.5.
	const int sliderLeft = m_left + 4;
	const int sliderWidth = 98;
	Drag(sliderLeft + sliderWidth / 3, sliderLeft + sliderWidth * 4 / 5, m_firstRowY);
	// Higher than a ride height of 3 could ever hold it, with what boxes still lie on it
	// pressing it down a little.
	EXPECT_TRUE(settles([&]() { return height > 80 * s; })) << "rides over 4 m up";
	EXPECT_GT(ray, 170 * s) << "the ray reaches half again the new height";
	EXPECT_LT(ray, 215 * s);
	EXPECT_LT(height, 140 * s);

	// Restart keeps the tuned height (the ray is drawn its whole length from the first frame
	// on); Reset, below the four rows, puts 3 back.
	Key("r");
	ASSERT_TRUE(CaughtUp());
	EXPECT_TRUE(WaitUntil([&] {
		measure();
		return ray > 170 * s;
	})) << "kept across a restart";
	Click(m_left + kPanelWidth / 2, m_firstRowY + 4 * kRow);
	EXPECT_TRUE(settles([&]() { return std::abs(ray - 90 * s) <= 6; })) << "Reset";
}

// Ctrl and a click on a slider open it for typing, as its tooltip offers: the value typed and
// Enter set the constant. The window library reports no key for Ctrl pressed alone; the
// panel hears of it with the click.
class TypedValue : public SceneSection
{
protected:
	void SetUp() override
	{
		Start(ProgramFolder(), {"--record", m_folder.File("typed.jsonl")});
		if (!HasFatalFailure())
		{
			FindSection();
		}
	}

	TempFolder m_folder;
};

TEST_F(TypedValue, CtrlClickOnASliderOpensItForTyping)
{
	// Explosions' first row is the blast radius, 10 to start with.
	const e2e::Box slider = {m_left + 4, m_firstRowY - 7, 60, 14};
	const Snapshot before = Region(slider);
	Xdo(At(slider.CenterX(), slider.CenterY()) + "keydown ctrl click 1 keyup ctrl");
	ASSERT_TRUE(WaitUntil([&] { return Region(slider) != before; })) << "the slider did not change";
	Xdo("key ctrl+a type --window @ --delay 1 22.5");
	Key("Return");
	ASSERT_TRUE(CaughtUp());
	Key("Escape");
	ASSERT_EQ(WaitForExit(), 0);
	const std::string recording = TempFolder::Read(m_folder.File("typed.jsonl"));
	EXPECT_TRUE(e2e::Contains(recording, "{\"name\":\"Blast radius\",\"type\":\"tune\",\"value\":22.5}"))
		<< recording.substr(0, 2000);
}
