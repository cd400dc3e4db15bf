// Looking closer at the world in the real program, with real clicks, drags and keys: a click on
// one of the selected body's contacts in Inspect selects the other body, and the measure tool,
// l and then a drag, draws its line and label over the world without grabbing or selecting,
// until the next click. Both are in the session's recording.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

using e2e::Box;
using e2e::kPanelWidth;
using e2e::Program;
using e2e::Snapshot;
using e2e::WaitUntil;

namespace
{
// The highlight of the selected body, (1, 0.85, 0.1).
int Highlighted(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r > 240 && g > 200 && g < 230 && b < 50; });
}

// The measure's line and ends, (0.2, 1, 1).
int Measured(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r > 30 && r < 80 && g > 240 && b > 240; });
}

// The session recorded in a folder of its own.
class Looking : public Program
{
protected:
	void StartIn(const std::vector<std::string>& arguments)
	{
		std::vector<std::string> all = {"--record", m_folder.File("session.jsonl")};
		all.insert(all.end(), arguments.begin(), arguments.end());
		Start(m_folder.Path(), all, m_folder.File("output.txt"));
	}

	// The lines of the Inspect section that are framed and as wide as the panel, as a
	// contact's line is, below the section's header: their middle rows, top to bottom. The
	// sections' headers are as wide, but have their arrow at the panel's left edge, where a
	// contact's, in the tree, stands further in; the fields stop short of the right edge.
	std::vector<int> ContactRows()
	{
		const int left = WindowWidth() - kPanelWidth;
		Snapshot panel(m_display, m_window, left, 0, kPanelWidth, WindowHeight());
		auto blue = [&](int i, int j) {
			unsigned int p = panel.At(i, j);
			int r = (p >> 16) & 0xFF, b = p & 0xFF;
			return b >= 60 && b - r >= 35;
		};
		std::vector<int> rows;
		bool belowInspect = false;
		const int right = kPanelWidth - 25;
		for (int j = 0; j < panel.Height(); ++j)
		{
			if (!blue(right, j))
			{
				continue;
			}
			const int top = j;
			while (j < panel.Height() && blue(right, j))
			{
				++j;
			}
			if (j - top < 8)
			{
				continue;
			}
			if (SectionArrow(panel, top, j))
			{
				// The first header at the top is Inspect's, and the next ends its section.
				if (belowInspect)
				{
					break;
				}
				belowInspect = true;
			}
			else if (belowInspect)
			{
				rows.push_back((top + j) / 2);
			}
		}
		return rows;
	}

	std::string Session() { return TempFolder::Read(m_folder.File("session.jsonl")); }

	TempFolder m_folder;
};

// A crate resting on a ground, the document's whole world; the crate never sleeps, so that it
// keeps the colour it is found by.
const char* const kResting = R"({
	"gravity": {"x": 0, "y": -10},
	"body": [
		{"name": "ground", "type": 0, "position": {"x": 0, "y": -0.5},
		 "fixture": [{"friction": 0.5, "polygon": {"vertices": {"x": [-10, 10, 10, -10], "y": [-0.5, -0.5, 0.5, 0.5]}}}]},
		{"name": "crate", "type": 2, "awake": true, "allowSleep": false, "position": {"x": 0, "y": 0.5}, "massData-mass": 1, "massData-I": 0.16667,
		 "fixture": [{"density": 1, "friction": 0.5, "polygon": {"vertices": {"x": [-0.5, 0.5, 0.5, -0.5], "y": [-0.5, -0.5, 0.5, 0.5]}}}]}
	]
})";

class Resting : public Looking
{
protected:
	void SetUp() override
	{
		m_folder.Write("resting.json", kResting);
		StartIn({"resting.json"});
	}

	// The middle of the crate, found by the colour of an awake dynamic body, (0.9, 0.7, 0.7).
	bool CratePixel(int* x, int* y)
	{
		const Snapshot world = World();
		long sumX = 0, sumY = 0, count = 0;
		for (int j = 0; j < world.Height(); ++j)
		{
			for (int i = 0; i < world.Width(); ++i)
			{
				const unsigned int p = world.At(i, j);
				const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
				if (r > 215 && g > 168 && g < 190 && b > 168 && b < 190)
				{
					sumX += i;
					sumY += j;
					++count;
				}
			}
		}
		if (count < 20)
		{
			return false;
		}
		*x = static_cast<int>(sumX / count);
		*y = static_cast<int>(sumY / count);
		return true;
	}

	// The highlighted dot at a selected body's middle, and the crate's outline.
	Snapshot AroundTheCrate(int x, int y) { return Region({x - 30, y - 30, 60, 60}); }
};

// "Buoyancy", paused, as its tables make it, in a folder of its own, its session recorded.
class Measuring : public Looking
{
protected:
	void SetUp() override
	{
		StartIn({});
		if (HasFatalFailure())
		{
			return;
		}
		Snapshot explosions = Caption();
		Xdo("key bracketright");
		ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }));
		Xdo("key p");
		ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
		Xdo("key r " + At(20, 20));
		ASSERT_TRUE(CaughtUp());
	}

	// The box of density 2 floats in the basin, which the scene's table puts there.
	void BoxPixel(int* x, int* y) { WorldPixel(e2e::kBuoyancyView, -5.41f, 1.76f, x, y); }
	Snapshot AroundTheBox()
	{
		int x, y;
		BoxPixel(&x, &y);
		return Region({x - 40, y - 40, 80, 80});
	}
};
}

// The crate's contact with the ground: a click on its line selects the ground, drawn
// highlighted where the crate no longer is, and the recording holds the choice.
TEST_F(Resting, AClickOnAContactSelectsTheOtherBody)
{
	int x, y;
	ASSERT_TRUE(WaitUntil([&] { return CratePixel(&x, &y); })) << "no crate is drawn";
	Xdo(At(x, y) + "click 1 " + At(20, 20));
	ASSERT_TRUE(WaitUntil([&] { return Highlighted(AroundTheCrate(x, y)) > 40; })) << "the crate is selected";
	std::vector<int> rows;
	ASSERT_TRUE(WaitUntil([&] { return (rows = ContactRows()).size() == 1; })) << "the one contact is not listed";

	// The ground's outline is longer than the crate's by far; the view moves to the ground, and
	// the crate, found again, has no highlighted dot at its middle.
	const int crateHighlight = Highlighted(World());
	Xdo(At(WindowWidth() - kPanelWidth + 120, rows.front()) + "click 1 " + At(20, 20));
	const std::string choice = "{\"body\":0,\"centre\":true,\"object\":\"body\",\"type\":\"select\"}";
	ASSERT_TRUE(WaitUntil([&] { return e2e::Contains(Session(), choice); })) << "the choice is not recorded";
	EXPECT_TRUE(WaitUntil([&] {
		return Highlighted(World()) > 3 * crateHighlight && CratePixel(&x, &y) &&
			   Highlighted(Region({x - 5, y - 5, 10, 10})) == 0;
	})) << "the ground, not the crate, is drawn highlighted";
	Xdo("key Escape key Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

// l, then a drag from the box: the line and its label are drawn, the box is neither grabbed
// nor selected, and the line stays until the next click, which selects as a click does.
TEST_F(Measuring, ADragDrawsTheLineUntilTheNextClick)
{
	int x, y;
	BoxPixel(&x, &y);
	ASSERT_EQ(Measured(World()), 0);
	// The label goes beside the line's end, in the text's colour.
	const Box label = {x - 155, y - 105, 340, 30};
	const int textBefore = Region(label).TextPixels();
	Xdo("key l");
	Xdo(At(x, y) + "mousedown 1 " + At(x - 60, y) + At(x - 120, y - 40) + At(x - 160, y - 80) + "mouseup 1 " +
		At(20, 20));
	ASSERT_TRUE(WaitUntil([&] { return Measured(World()) > 100; })) << "no line is drawn";
	EXPECT_TRUE(WaitUntil([&] { return Region(label).TextPixels() > textBefore + 100; })) << "no label";
	ASSERT_TRUE(CaughtUp());
	EXPECT_GT(Measured(World()), 100) << "the line stays";
	EXPECT_EQ(Highlighted(AroundTheBox()), 0) << "the press on the box did not select it";
	const std::string session = Session();
	EXPECT_TRUE(e2e::Contains(session, "{\"key\":108,\"type\":\"key\"}")) << "l is recorded";

	// The next click takes the line away and selects the box.
	Xdo(At(x, y) + "click 1 " + At(20, 20));
	EXPECT_TRUE(WaitUntil([&] { return Measured(World()) == 0 && Highlighted(AroundTheBox()) > 40; }));
	Xdo("key Escape key Escape");
	EXPECT_EQ(WaitForExit(), 0);
}
