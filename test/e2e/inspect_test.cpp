// Inspecting and editing the running world in the real program, with real clicks and typing:
// a click on a body selects it and draws it highlighted, the Inspect section opens at the top
// of the panel, values typed there change the world (one the library would assert on is
// refused in the field), Esc clears the selection before it quits, Ctrl+S saves the edited
// world with its new name, and the recorded session replays to the same world. In a replay a
// click only looks.
#include "RunningProgram.h"
#include "TempFolder.h"

#include <cstdio>
#include <string>
#include <vector>

using e2e::Box;
using e2e::kPanelWidth;
using e2e::Pause;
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

// A refusal under its field, in (1, 0.45, 0.4).
int Refused(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r > 240 && g > 100 && g < 130 && b > 90 && b < 115; });
}

std::string FinalDigest(const std::string& output)
{
	const std::string line = "world digest: ";
	size_t at = output.rfind(line);
	return at == std::string::npos ? "" : output.substr(at + line.size(), 16);
}

// "Buoyancy", paused and restarted so that it stands as its tables make it, in a folder of its
// own, its session recorded.
class Inspecting : public Program
{
protected:
	void SetUp() override
	{
		Start(m_folder.Path(), {"--record", m_folder.File("session.jsonl")}, m_folder.File("output.txt"));
		if (HasFatalFailure())
		{
			return;
		}
		OpenBuoyancy();
	}

	void OpenBuoyancy()
	{
		Snapshot explosions = Caption();
		Xdo("key bracketright");
		ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }, 5000));
		Xdo("key p");
		ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }, 5000));
		Xdo("key r " + At(20, 20));
		Pause(300);
	}

	// Where the box of density 2 floats, which the scene's table puts there.
	void BoxPixel(int* x, int* y) { WorldPixel(e2e::kBuoyancyView, -5.41f, 1.76f, x, y); }
	Snapshot AroundTheBox()
	{
		int x, y;
		BoxPixel(&x, &y);
		return Region({x - 40, y - 40, 80, 80});
	}

	// The panel's wide blue bands from the top, field by field: the Inspect header, then its
	// fields (check boxes are squares and left out), each by its middle row. A row is a field's
	// when most of it is blue between where the deepest fields start and where all end, so
	// that the values and the arrows drawn in them do not break it.
	std::vector<int> FieldRows()
	{
		const int left = WindowWidth() - kPanelWidth;
		Snapshot panel(m_display, m_window, left, 0, kPanelWidth - 20, WindowHeight());
		auto wide = [&](int j) {
			int blue = 0;
			for (int i = 50; i < 100; ++i)
			{
				unsigned int p = panel.At(i, j);
				int r = (p >> 16) & 0xFF, b = p & 0xFF;
				blue += b >= 60 && b - r >= 35 ? 1 : 0;
			}
			return blue >= 30;
		};
		std::vector<int> rows;
		for (int j = 0; j < panel.Height(); ++j)
		{
			if (!wide(j))
			{
				continue;
			}
			int top = j;
			while (j < panel.Height() && wide(j))
			{
				++j;
			}
			if (j - top >= 8)
			{
				rows.push_back((top + j) / 2);
			}
		}
		return rows;
	}

	// Clicks the field of that row, types the text over what it shows and presses Return. The
	// panel sees which keys are down once a frame, so a key is held for a few frames, as a
	// hand holds it.
	void Type(int row, const std::string& text)
	{
		const int x = WindowWidth() - kPanelWidth + 95;
		Xdo(At(x, row) + "click 1");
		Pause(200);
		Xdo("keydown ctrl keydown a sleep 0.1 keyup a keyup ctrl");
		Xdo("type --delay 20 -- " + text);
		Xdo("keydown Return sleep 0.1 keyup Return " + At(20, 20));
		Pause(300);
	}

	TempFolder m_folder;
};
}

TEST_F(Inspecting, AClickSelectsTypedValuesEditTheWorldAndTheEditedWorldIsSavedAndReplayed)
{
	const Snapshot before = AroundTheBox();
	ASSERT_EQ(Highlighted(before), 0);
	int x, y;
	BoxPixel(&x, &y);
	Xdo(At(x, y) + "click 1 " + At(20, 20));
	ASSERT_TRUE(WaitUntil([&] { return Highlighted(AroundTheBox()) > 40; }, 5000)) << "the box is drawn highlighted";

	// The panel has scrolled to the open Inspect section: its header, then the name, the
	// type, the position, the angle, the velocity, the spin, the damping and the gravity
	// scale; the box's only fixture's density follows the body's values.
	std::vector<int> rows;
	ASSERT_TRUE(WaitUntil([&] { return (rows = FieldRows()).size() >= 13; }, 5000));
	ASSERT_LT(rows[0], 30) << "the Inspect header is at the panel's top";
	const int name = rows[1], positionX = rows[3], density = rows[12];

	Type(name, "crate");
	Type(positionX, "0");
	EXPECT_TRUE(WaitUntil([&] { return Highlighted(AroundTheBox()) == 0; }, 5000)) << "the box moved away";

	// A density below 0 is refused in the field, with the reason under it.
	const int left = WindowWidth() - kPanelWidth;
	auto refusal = [&]() { return Refused(Snapshot(m_display, m_window, left, density, kPanelWidth, 60)); };
	EXPECT_EQ(refusal(), 0);
	Type(density, "-1");
	EXPECT_TRUE(WaitUntil([&] { return refusal() > 20; }, 5000)) << "no refusal under the field";
	Type(density, "4");
	EXPECT_TRUE(WaitUntil([&] { return refusal() == 0; }, 5000));

	// Esc clears the selection and the program runs on; Ctrl+S saves; Esc again quits.
	Xdo("key Escape");
	Pause(300);
	ASSERT_TRUE(Alive()) << "Esc with a selection quits";
	Xdo("key ctrl+s");
	ASSERT_TRUE(WaitUntil([&] { return !TempFolder::Read(m_folder.File("Buoyancy.json")).empty(); }, 5000));
	Xdo("key Escape");
	ASSERT_EQ(WaitForExit(), 0);

	const std::string saved = TempFolder::Read(m_folder.File("Buoyancy.json"));
	// The crate at x = 0, and its density 4 as a bit pattern.
	const size_t crate = saved.find("\"name\" : \"crate\"");
	ASSERT_NE(crate, std::string::npos);
	EXPECT_NE(saved.substr(crate, 120).find("\"x\" : 0,"), std::string::npos) << saved.substr(crate, 120);
	EXPECT_NE(saved.find("\"density\" : \"40800000\""), std::string::npos);

	const std::string session = TempFolder::Read(m_folder.File("session.jsonl"));
	EXPECT_NE(session.find("\"field\":\"name\",\"object\":\"body\",\"text\":\"crate\""), std::string::npos);
	EXPECT_NE(session.find("\"field\":\"position-x\""), std::string::npos);
	EXPECT_NE(session.find("\"field\":\"density\",\"fixture\":0,\"object\":\"fixture\",\"type\":\"edit\",\"value\":4.0"),
			  std::string::npos);
	EXPECT_EQ(session.find("\"value\":-1.0"), std::string::npos) << "the refused value is not recorded";
	EXPECT_NE(session.find("{\"centre\":false,\"object\":\"none\",\"type\":\"select\"}"), std::string::npos)
		<< "Esc's clearing";

	// Replayed without a window, the session ends in the same world.
	const std::string digest = FinalDigest(TempFolder::Read(m_folder.File("output.txt")));
	ASSERT_EQ(digest.size(), 16u);
	const std::string replayed = e2e::Shell("sh -c 'cd " + m_folder.Path() + " && " + TESTBED_PROGRAM +
											" --replay session.jsonl --headless 2>&1; echo status $?'");
	EXPECT_EQ(replayed, "world digest: " + digest + "\nstatus 0");
}

// A click in a replay selects without touching the replayed world: the replay plays on to
// its end and does not diverge.
TEST_F(Inspecting, AClickInAReplayOnlyLooks)
{
	Pause(2500);
	Xdo("key Escape");
	ASSERT_EQ(WaitForExit(), 0);
	const std::string session = TempFolder::Read(m_folder.File("session.jsonl"));
	int frames = 0;
	for (size_t at = session.find("\"frame\""); at != std::string::npos; at = session.find("\"frame\"", at + 1))
	{
		++frames;
	}

	Start(m_folder.Path(), {"--replay", m_folder.File("session.jsonl")}, m_folder.File("replay.txt"));
	ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }, 10000)) << "the replay reaches the paused Buoyancy";
	Pause(300);
	int x, y;
	BoxPixel(&x, &y);
	Xdo(At(x, y) + "click 1 " + At(20, 20));
	EXPECT_TRUE(WaitUntil([&] { return Highlighted(AroundTheBox()) > 40; }, 5000)) << "the box is selected";
	const std::string said = TempFolder::Read(m_folder.File("replay.txt"));
	EXPECT_EQ(said.find("Replay ended"), std::string::npos) << said;

	// The replay plays to the end of the recording, where it hands over.
	const std::string ended = "Replay ended at frame " + std::to_string(frames) + " of " + std::to_string(frames);
	EXPECT_TRUE(WaitUntil([&] { return TempFolder::Read(m_folder.File("replay.txt")).find(ended) != std::string::npos; },
						  frames * 16 + 10000))
		<< TempFolder::Read(m_folder.File("replay.txt"));
	// Esc clears the selection, then quits.
	Xdo("key Escape");
	Pause(300);
	EXPECT_TRUE(Alive());
	Xdo("key Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_EQ(TempFolder::Read(m_folder.File("replay.txt")).find("diverged"), std::string::npos);
}
