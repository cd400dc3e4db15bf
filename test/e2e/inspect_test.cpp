// Inspecting and editing the running world in the real program, with real clicks and typing:
// a click on a body selects it and draws it highlighted, the Inspect section opens at the top
// of the panel, values typed there change the world (one the library would assert on is
// refused in the field), Esc clears the selection before it quits, Ctrl+S saves the edited
// world with its new name, and the recorded session replays to the same world. In a replay a
// click only looks.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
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

// The text selected in a field a click has taken: the style's selection blue over the field's.
int Selected(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r == 0x29 && g == 0x52 && b == 0x86; });
}

// A field's text and its text cursor.
int White(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r == 0xff && g == 0xff && b == 0xff; });
}

// A refusal under its field, in (1, 0.45, 0.4).
int Refused(const Snapshot& pixels)
{
	return pixels.Count([](int r, int g, int b) { return r > 240 && g > 100 && g < 130 && b > 90 && b < 115; });
}

// The edits as the recording holds them.
const char kNameEdit[] = "\"field\":\"name\",\"object\":\"body\",\"text\":\"crate\"";
const char kPositionEdit[] = "\"field\":\"position-x\"";
const char kDensityEdit[] = "\"field\":\"density\",\"fixture\":0,\"object\":\"fixture\",\"type\":\"edit\",\"value\":4.0";

// How often the part stands in the text.
int Count(const std::string& text, const std::string& part)
{
	int count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
	{
		++count;
	}
	return count;
}

// The number of the recorded frame whose line holds the part first; 0 when none does.
int FrameOf(const std::string& session, const std::string& part)
{
	const size_t at = session.find(part);
	if (at == std::string::npos)
	{
		return 0;
	}
	const std::string member = "\"frame\":";
	const size_t lineStart = session.rfind('\n', at) + 1;
	const size_t frame = session.find(member, lineStart);
	return frame == std::string::npos ? 0 : std::atoi(session.c_str() + frame + member.size());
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
		ASSERT_TRUE(WaitUntil([&] { return Caption() != explosions; }));
		Xdo("key p");
		ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); }));
		Xdo("key r " + At(20, 20));
		ASSERT_TRUE(CaughtUp());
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

	// Clicks the field of that row, and once it is drawn taken, types the text over what it
	// shows and presses Return; an edit the world takes is waited for in the recording, where
	// it stands as recorded. The panel sees which keys are down once a frame, so a key is held
	// for a few frames, as a hand holds it.
	void Type(int row, const std::string& text, const std::string& recorded = "")
	{
		const int x = WindowWidth() - kPanelWidth + 95;
		auto field = [&] { return Snapshot(m_display, m_window, WindowWidth() - kPanelWidth, row - 6, kPanelWidth - 20, 13); };
		// Taken, the field shows its text selected, or its text cursor when it has no text.
		const int idle = White(field());
		Xdo(At(x, row) + "click 1");
		ASSERT_TRUE(WaitUntil([&] {
			const Snapshot now = field();
			return Selected(now) > 20 || White(now) > idle;
		})) << "the click did not take the field for " << text;
		Xdo("keydown ctrl keydown a sleep 0.1 keyup a keyup ctrl");
		Xdo("type --delay 20 -- " + text);
		Xdo("keydown Return sleep 0.1 keyup Return " + At(20, 20));
		if (!recorded.empty())
		{
			ASSERT_TRUE(WaitUntil([&] { return e2e::Contains(TempFolder::Read(m_folder.File("session.jsonl")), recorded); }))
				<< "the edit is not recorded: " << recorded;
		}
	}

	// Presses Esc with a body selected: the program clears the selection, is drawn without
	// any highlight, and runs on: it still answers keys, Left moving the view and Home
	// putting it back.
	void EscClearsTheSelection()
	{
		ASSERT_GT(Highlighted(World()), 40) << "a body is selected";
		Xdo("key Escape");
		ASSERT_TRUE(WaitUntil([&] { return !Alive() || Highlighted(World()) == 0; }) && Alive())
			<< "Esc with a selection quits";
		const Snapshot still = World();
		Xdo("key Left");
		ASSERT_TRUE(WaitUntil([&] { return !Alive() || World() != still; }) && Alive()) << "Esc with a selection quits";
		Xdo("key Home");
		ASSERT_TRUE(WaitUntil([&] { return World() == still; })) << "Home puts the view back";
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
	ASSERT_TRUE(WaitUntil([&] { return Highlighted(AroundTheBox()) > 40; })) << "the box is drawn highlighted";

	// The panel has scrolled to the open Inspect section: its header, then the name, the
	// type, the position, the angle, the velocity, the spin, the damping and the gravity
	// scale; the box's only fixture's density follows the body's values.
	std::vector<int> rows;
	ASSERT_TRUE(WaitUntil([&] { return (rows = FieldRows()).size() >= 13; }));
	ASSERT_LT(rows[0], 30) << "the Inspect header is at the panel's top";
	const int name = rows[1], positionX = rows[3], density = rows[12];

	Type(name, "crate", kNameEdit);
	Type(positionX, "0", kPositionEdit);
	EXPECT_TRUE(WaitUntil([&] { return Highlighted(AroundTheBox()) == 0; })) << "the box moved away";

	// A density below 0 is refused in the field, with the reason under it.
	const int left = WindowWidth() - kPanelWidth;
	auto refusal = [&]() { return Refused(Snapshot(m_display, m_window, left, density, kPanelWidth, 60)); };
	EXPECT_EQ(refusal(), 0);
	Type(density, "-1");
	EXPECT_TRUE(WaitUntil([&] { return refusal() > 20; })) << "no refusal under the field";
	Type(density, "4", kDensityEdit);
	EXPECT_TRUE(WaitUntil([&] { return refusal() == 0; }));

	// Esc clears the selection and the program runs on; Ctrl+S saves; Esc again quits.
	EscClearsTheSelection();
	ASSERT_FALSE(HasFatalFailure());
	Xdo("key ctrl+s");
	ASSERT_TRUE(WaitUntil([&] { return !TempFolder::Read(m_folder.File("Buoyancy.json")).empty(); }));
	Xdo("key Escape");
	ASSERT_EQ(WaitForExit(), 0);

	const std::string saved = TempFolder::Read(m_folder.File("Buoyancy.json"));
	// The crate at x = 0, and its density 4 as a bit pattern.
	const size_t crate = saved.find("\"name\" : \"crate\"");
	ASSERT_NE(crate, std::string::npos);
	EXPECT_NE(saved.substr(crate, 120).find("\"x\" : 0,"), std::string::npos) << saved.substr(crate, 120);
	EXPECT_NE(saved.find("\"density\" : \"40800000\""), std::string::npos);

	const std::string session = TempFolder::Read(m_folder.File("session.jsonl"));
	EXPECT_NE(session.find(kNameEdit), std::string::npos);
	EXPECT_NE(session.find(kPositionEdit), std::string::npos);
	EXPECT_NE(session.find(kDensityEdit), std::string::npos);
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
	// Some 150 frames of the paused Buoyancy after the restart, two and a half seconds of
	// replay to click in.
	const std::string path = m_folder.File("session.jsonl");
	auto frameCount = [&] { return Count(TempFolder::Read(path), "\"frame\""); };
	int restart = 0;
	ASSERT_TRUE(WaitUntil([&] { return (restart = FrameOf(TempFolder::Read(path), "{\"key\":114,\"type\":\"key\"}")) > 0; }))
		<< "the restart is not recorded";
	ASSERT_TRUE(WaitUntil([&] { return frameCount() >= restart + 150; })) << "the recording stopped growing";
	Xdo("key Escape");
	ASSERT_EQ(WaitForExit(), 0);
	const std::string session = TempFolder::Read(path);
	const int frames = Count(session, "\"frame\"");
	const int pause = FrameOf(session, "{\"key\":112,\"type\":\"key\"}");
	ASSERT_GT(pause, 0);
	ASSERT_GT(restart, pause);

	// Once it shows paused, the replay is past the p; it is past the restart once that many
	// more frames are seen to play (some may be missed between two looks, none is counted
	// twice). Each frame it plays shows its number on the world's bottom lines.
	Start(m_folder.Path(), {"--replay", path}, m_folder.File("replay.txt"));
	ASSERT_TRUE(WaitUntil([&] { return ShowsPaused(); })) << "the replay reaches the paused Buoyancy";
	auto bottomLine = [&] { return Snapshot(m_display, m_window, 0, WindowHeight() - 40, 400, 38); };
	Snapshot shown = bottomLine();
	int seen = 0;
	ASSERT_TRUE(WaitUntil([&] {
		const Snapshot now = bottomLine();
		seen += now != shown ? 1 : 0;
		shown = now;
		return seen >= restart - pause;
	})) << "the replay does not play on";
	int x, y;
	BoxPixel(&x, &y);
	Xdo(At(x, y) + "click 1 " + At(20, 20));
	EXPECT_TRUE(WaitUntil([&] { return Highlighted(AroundTheBox()) > 40; })) << "the box is selected";
	const std::string said = TempFolder::Read(m_folder.File("replay.txt"));
	EXPECT_EQ(said.find("Replay ended"), std::string::npos) << said;

	// The replay plays to the end of the recording, where it hands over.
	const std::string ended = "Replay ended at frame " + std::to_string(frames) + " of " + std::to_string(frames);
	EXPECT_TRUE(WaitUntil([&] { return TempFolder::Read(m_folder.File("replay.txt")).find(ended) != std::string::npos; },
						  frames * 16 + e2e::kPatience))
		<< TempFolder::Read(m_folder.File("replay.txt"));
	// Esc clears the selection, then quits.
	EscClearsTheSelection();
	ASSERT_FALSE(HasFatalFailure());
	Xdo("key Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_EQ(TempFolder::Read(m_folder.File("replay.txt")).find("diverged"), std::string::npos);
}
