// Forces and plots in the real program: the Scene section's Forces switch draws the
// Buoyancy scene's arrows in the world (and a picture of the world holds them), and a plot of
// the hovercar's height shows the damping time dragged in the Scene section: undamped, the
// car bobs on where it came to rest before.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using e2e::Box;
using e2e::kPanelWidth;
using e2e::Program;
using e2e::Snapshot;
using e2e::WaitUntil;

namespace
{
const int kRow = 18;

std::string ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// The buoyancy arrows' blue, (0.25, 0.5, 1).
bool BuoyancyBlue(int r, int g, int b)
{
	return r < 100 && g > 100 && g < 160 && b > 225;
}

// The plot lines' orange-yellow, (1, 0.8, 0), which nothing else in the panel has.
bool PlotColour(int r, int g, int b)
{
	return r > 225 && g > 170 && g < 235 && b < 70;
}

class ForcesAndPlots : public Program
{
protected:
	void SetUp() override {}

	void Click(int x, int y)
	{
		Xdo("mousemove --window @ " + std::to_string(x) + " " + std::to_string(y) + " click 1");
		Xdo("mousemove --window @ 200 300");
	}

	// The panel's pixels, inside its border and left of its scroll bar.
	Snapshot Panel() { return Snapshot(m_display, m_window, WindowWidth() - kPanelWidth + 3, 0, kPanelWidth - 22, WindowHeight()); }

	// The rows of the plot's pixels in the newest fifth of its columns, and how far apart
	// the highest and the lowest of them lie.
	int NewestSpread()
	{
		Snapshot panel = Panel();
		int left = panel.Width(), right = -1, top = panel.Height(), bottom = -1;
		for (int j = 0; j < panel.Height(); ++j)
		{
			for (int i = 0; i < panel.Width(); ++i)
			{
				unsigned int p = panel.At(i, j);
				if (PlotColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))
				{
					left = std::min(left, i);
					right = std::max(right, i);
				}
			}
		}
		if (right < 0)
		{
			return -1;
		}
		const int from = right - (right - left) / 5;
		for (int j = 0; j < panel.Height(); ++j)
		{
			for (int i = from; i <= right; ++i)
			{
				unsigned int p = panel.At(i, j);
				if (PlotColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))
				{
					top = std::min(top, j);
					bottom = std::max(bottom, j);
				}
			}
		}
		return bottom - top;
	}

	// The frames that stepped as the plot holds them, its last ten seconds: the first column
	// of the rows of the file the Plot section's Export CSV writes into the program's folder,
	// the test's, and names on standard output (to the file output); empty when nothing is
	// said. The button moves by a line when the
	// values above it wrap differently: a click that finds it gone is made again where it is
	// now, and every file written goes again.
	std::vector<int> PlottedFrames(const std::string& output)
	{
		const std::string said = "plot written: ";
		const size_t before = Count(ReadFile(output), said);
		std::string out;
		const bool answered = WaitUntil([&] {
			const Box button = ExportButton();
			if (button.w == 0)
			{
				return false;
			}
			Click(button.CenterX(), button.CenterY());
			return WaitUntil([&] { return Count(out = ReadFile(output), said) > before; }, 2000);
		});
		if (!answered)
		{
			ADD_FAILURE() << "Export CSV said nothing";
			return {};
		}
		std::string csv;
		size_t seen = 0;
		for (size_t at = out.find(said); at != std::string::npos; at = out.find(said, at + 1))
		{
			if (seen++ < before)
			{
				continue;
			}
			const std::string path = m_folder.File(out.substr(at + said.size(), out.find('\n', at) - at - said.size()));
			csv = ReadFile(path);
			std::remove(path.c_str());
		}
		std::vector<int> frames;
		std::istringstream rows(csv);
		std::string row;
		std::getline(rows, row);
		while (std::getline(rows, row))
		{
			frames.push_back(std::atoi(row.c_str()));
		}
		return frames;
	}

	// Waits until the program has stepped that many times from now, as the plot's rows count
	// the steps: its own time however fast it runs.
	bool StepsPass(const std::string& output, int steps)
	{
		std::vector<int> frames = PlottedFrames(output);
		if (frames.empty())
		{
			return false;
		}
		const int from = frames.back();
		return WaitUntil([&] {
				   frames = PlottedFrames(output);
				   return frames.empty() || std::count_if(frames.begin(), frames.end(), [&](int frame) { return frame > from; }) >= steps;
			   }) && !frames.empty();
	}

	// The middle column of a slider's grab in the box, in the style's blues for a grab (b > 200
	// and r < 120); -1 when there is none.
	int GrabX(const Box& box)
	{
		Snapshot band = Region(box);
		int first = -1, last = -1;
		for (int i = 0; i < band.Width(); ++i)
		{
			for (int j = 0; j < band.Height(); ++j)
			{
				const unsigned int p = band.At(i, j);
				if ((p & 0xFF) > 200 && ((p >> 16) & 0xFF) < 120)
				{
					first = first < 0 ? i : first;
					last = i;
					break;
				}
			}
		}
		return first < 0 ? -1 : box.x + (first + last) / 2;
	}

	// A grab held by the mouse is drawn in the style's active blue, 0x4296fa.
	bool HeldGrab(const Box& box)
	{
		return Region(box).Count([](int r, int g, int b) { return r == 0x42 && g == 0x96 && b == 0xfa; }) > 10;
	}

	static size_t Count(const std::string& text, const std::string& part)
	{
		size_t count = 0;
		for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
		{
			++count;
		}
		return count;
	}

	// The Export CSV button: the first blue band as wide as the panel below the plot's frame,
	// which holds the plot's line.
	Box ExportButton()
	{
		const int left = WindowWidth() - kPanelWidth;
		Snapshot panel(m_display, m_window, left, 0, kPanelWidth, WindowHeight());
		int line = -1;
		for (int j = 0; j < panel.Height(); ++j)
		{
			for (int i = 0; i < panel.Width(); ++i)
			{
				const unsigned int p = panel.At(i, j);
				line = PlotColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? j : line;
			}
		}
		auto blue = [&](int j) {
			const unsigned int p = panel.At(kPanelWidth - 25, j);
			const int r = (p >> 16) & 0xFF, b = p & 0xFF;
			return b >= 60 && b - r >= 35;
		};
		// Below the line's lowest row the frame is its background alone.
		int j = line < 0 ? panel.Height() : line + 1;
		while (j < panel.Height() && blue(j))
		{
			++j;
		}
		for (; j < panel.Height(); ++j)
		{
			if (!blue(j))
			{
				continue;
			}
			const int top = j;
			while (j < panel.Height() && blue(j))
			{
				++j;
			}
			if (j - top >= 8)
			{
				return {left, top, kPanelWidth, j - top};
			}
		}
		return {};
	}

	TempFolder m_folder;
};
}

TEST_F(ForcesAndPlots, TheForcesSwitchDrawsTheBuoyancyArrowsInTheWorldAndItsPicture)
{
	const std::string output = m_folder.File("forces.out");
	// In a folder of its own, where its picture goes.
	Start(m_folder.Path(), {}, output);
	ASSERT_FALSE(HasFatalFailure());
	Snapshot caption = Caption();
	Key("bracketright");
	ASSERT_TRUE(WaitUntil([&] { return Caption() != caption; }));
	// The frames after the scene's first are drawn, and no arrow in them.
	ASSERT_TRUE(CaughtUp());
	auto blue = [&]() { return World().Count(BuoyancyBlue); };
	EXPECT_LT(blue(), 5) << "no arrows while Forces is off";

	// The Forces switch is the first check box below the buttons: the Scene section's own
	// constants are sliders.
	e2e::PanelLayout panel = FindPanel();
	ASSERT_EQ(panel.buttons.size(), 4u);
	const Box quit = panel.buttons.back();
	const Box* forces = nullptr;
	for (const Box& box : panel.checkBoxes)
	{
		if (forces == nullptr && box.y > quit.y + quit.h)
		{
			forces = &box;
		}
	}
	ASSERT_NE(forces, nullptr);
	EXPECT_FALSE(Ticked(*forces));
	Click(forces->CenterX(), forces->CenterY());
	EXPECT_TRUE(WaitUntil([&] { return Ticked(*forces); }));
	EXPECT_TRUE(WaitUntil([&] { return blue() > 40; })) << "the floating bodies' buoyancy, in its blue";

	// Ctrl+P writes what the world area shows.
	Key("ctrl+p");
	ASSERT_TRUE(WaitUntil([&] { return ReadFile(output).find("picture written: Buoyancy-") != std::string::npos; }));
	const std::string said = ReadFile(output);
	const size_t at = said.find("picture written: ") + std::string("picture written: ").size();
	const std::string picture = m_folder.File(said.substr(at, said.find('\n', at) - at));
	EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG");
	std::remove(picture.c_str());

	// Off again, the arrows go.
	Click(forces->CenterX(), forces->CenterY());
	EXPECT_TRUE(WaitUntil([&] { return blue() < 5; }));
}

TEST_F(ForcesAndPlots, AHovercarsHeightPlotShowsTheDampingTimeDragged)
{
	// A recording whose one frame chooses the hovercar and plots its height, then hands the
	// scene over: its header is the program's own.
	const std::string first = m_folder.File("header.jsonl");
	Start(ProgramFolder(), {"--record", first});
	ASSERT_FALSE(HasFatalFailure());
	Key("Escape");
	ASSERT_EQ(WaitForExit(), 0);
	const std::string header = ReadFile(first).substr(0, ReadFile(first).find('\n') + 1);
	const std::string session = m_folder.File("hovercar.jsonl");
	std::ofstream(session) << header
						   << "{\"frame\":1,\"input\":[{\"type\":\"scene\",\"index\":6,\"name\":\"Hovercar suspension\"},"
							  "{\"type\":\"plot\",\"name\":\"Height above ground\",\"on\":true}],"
							  "\"last\":true,\"step\":false}\n";
	const std::string output = m_folder.File("plot.out");
	// In the test's folder, where the plots it exports go.
	Start(m_folder.Path(), {"--replay", session}, output);
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(WaitUntil([&] { return ReadFile(output).find("Replay ended at frame 1") != std::string::npos; }));
	Xdo("windowsize --sync @ 640 1000");
	ASSERT_TRUE(WaitUntil([&] { return WindowHeight() == 1000; }));
	ASSERT_TRUE(WaitUntil([&] { return NewestSpread() >= 0; })) << "the plot is drawn";

	// The boxes fall on the car and it comes to rest: the newest seconds of the plot lie flat.
	EXPECT_TRUE(WaitUntil([&] { return NewestSpread() <= 2; }, 30000));

	// Lifted by w held for half a second, as a user holds it, and let fall: with the scene's
	// damping the car settles again, the newest seconds of the plot flat. The key is held for
	// a time, not for a count of steps: a count the test would have to watch for while the key
	// is down, and on a slow machine the car flew out of the ray's range before it was seen.
	auto lift = [&](int stepsAfter) {
		Xdo("mousemove --window @ 200 300 keydown w sleep 0.5 keyup w");
		return StepsPass(output, stepsAfter);
	};
	ASSERT_TRUE(lift(60));
	// As the wait saw it: once the lift has left the plot's ten seconds, the plot spans the
	// car's rest alone and draws its smallest motion taller.
	int damped = -1;
	EXPECT_TRUE(WaitUntil([&] { damped = NewestSpread(); return damped >= 0 && damped <= 2; }, 60000))
		<< "the damped car settles";

	// The damping time is the section's third row; dragged to its left end, the car lifted
	// the same way still bobs four and a half seconds later. ImGui sees the press in a frame
	// before the slider follows the mouse: the slider is drawn active then, and at its left
	// end once dragged there. The world waits paused meanwhile: left standing undamped for
	// the seconds a slow machine takes over the drag, the car does not stay at rest.
	Xdo("mousemove --window @ 200 300 key p");
	ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
	e2e::PanelLayout panel = FindPanel();
	ASSERT_EQ(panel.buttons.size(), 4u);
	const Box quit = panel.buttons.back();
	const int dampingY = quit.CenterY() + kRow + 17 + 2 * kRow;
	const int sliderLeft = WindowWidth() - kPanelWidth + 4;
	const Box slider = {sliderLeft, dampingY - 5, kPanelWidth - 24, 10};
	ASSERT_GT(GrabX(slider), sliderLeft + 12) << "no damping slider's grab away from its left end";
	Xdo("mousemove --window @ " + std::to_string(sliderLeft + 40) + " " + std::to_string(dampingY) + " mousedown 1");
	ASSERT_TRUE(WaitUntil([&] { return HeldGrab(slider); })) << "the press did not take the slider";
	Xdo("mousemove --window @ " + std::to_string(sliderLeft - 30) + " " + std::to_string(dampingY));
	ASSERT_TRUE(WaitUntil([&] { return GrabX(slider) >= 0 && GrabX(slider) <= sliderLeft + 12; }))
		<< "the grab did not follow to the left end";
	Xdo("mouseup 1 mousemove --window @ 200 300 key p");
	ASSERT_TRUE(WaitUntil([&] { return !ShowsPaused(); }));
	ASSERT_TRUE(lift(270));
	const int undamped = NewestSpread();
	EXPECT_GT(undamped, damped + 6) << "undamped, the height plot still swings: " << damped << " then "
										<< undamped << " pixels";
}
