// A document whose bodies overlap heavily, penned in where they cannot get apart: each of
// its steps takes seconds. The window goes on answering while such a step runs: Esc ends the
// program at once, the recording ending with the frame in progress, and p and ] wait for the
// step, then pause and switch scenes. A replay's seek through such steps leaves the slider
// working: it follows the mouse while the seek runs, and the seek goes where it is let go.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using e2e::Snapshot;

// Boxes in the pen whose steps take tens of milliseconds.
const int kPenBoxes = 300;

// Boxes of a metre on top of one another inside a pen of four walls a little larger than six
// of them side by side: seven hundred make steps of seconds.
std::string HeavyDocument(int boxes = 700)
{
	std::string bodies = "{\"type\":0,\"position\":{\"x\":0,\"y\":0},\"fixture\":[";
	const float walls[4][4] = {{0, -2, 3, 0.5f}, {0, 4, 3, 0.5f}, {-3, 1, 0.5f, 3}, {3, 1, 0.5f, 3}};
	for (int i = 0; i < 4; ++i)
	{
		const float* w = walls[i];
		char fixture[256];
		snprintf(fixture, sizeof(fixture),
				 "%s{\"friction\":0.5,\"polygon\":{\"vertices\":{\"x\":[%g,%g,%g,%g],\"y\":[%g,%g,%g,%g]}}}",
				 i > 0 ? "," : "", w[0] - w[2], w[0] + w[2], w[0] + w[2], w[0] - w[2], w[1] - w[3], w[1] - w[3],
				 w[1] + w[3], w[1] + w[3]);
		bodies += fixture;
	}
	bodies += "]}";
	for (int i = 0; i < boxes; ++i)
	{
		char body[256];
		snprintf(body, sizeof(body),
				 ",{\"type\":2,\"awake\":true,\"position\":{\"x\":%g,\"y\":%g},\"fixture\":[{\"density\":1,"
				 "\"friction\":0.5,\"polygon\":{\"vertices\":{\"x\":[-0.5,0.5,0.5,-0.5],\"y\":[-0.5,-0.5,0.5,0.5]}}}]}",
				 0.001 * (i % 10), 1.0 + 0.001 * (i / 10));
		bodies += body;
	}
	return "{\"gravity\":{\"x\":0,\"y\":-10},\"autoClearForces\":true,\"body\":[" + bodies + "]}";
}

// A ball over a ledge.
const char* const kBall =
	"{\"gravity\":{\"x\":0,\"y\":-10},\"body\":[{\"type\":0,\"position\":{\"x\":0,\"y\":0},\"fixture\":[{"
	"\"polygon\":{\"vertices\":{\"x\":[-10,10,10,-10],\"y\":[-1,-1,1,1]}}}]},{\"type\":2,\"position\":{\"x\":0,"
	"\"y\":10},\"fixture\":[{\"density\":1,\"circle\":{\"radius\":1}}]}]}";

class BusyStep : public e2e::Program
{
protected:
	void SetUp() override
	{
		m_folder.Write("heavy.json", HeavyDocument());
		m_folder.Write("ball.json", kBall);
	}

	std::string Output() const { return TempFolder::Read(m_folder.File("output.txt")); }

	// The line above the foot of the drawing area, where the notice of a long step ends: the
	// step's time, or (while something waits for the step) what waits. The foot itself has
	// the notice that the document opened.
	Snapshot BusyLine() { return Snapshot(m_display, m_window, 0, WindowHeight() - 34, 600, 14); }

	TempFolder m_folder;
};

TEST_F(BusyStep, EscEndsTheProgramAtOnceAndTheRecordingKeepsTheFrameInProgress)
{
	const std::string recording = m_folder.File("session.jsonl");
	Start(m_folder.Path(), {"--record", recording, "heavy.json"}, m_folder.File("output.txt"));
	// The world is shown as it opened while the first step runs, and the window says how
	// long the step has run once it runs long.
	EXPECT_GT(Caption().TextPixels(), 20);
	ASSERT_TRUE(e2e::WaitUntil([&] { return BusyLine().TextPixels() > 200; }, 5000)) << "no notice of the long step";
	Snapshot before = BusyLine();
	ASSERT_TRUE(e2e::WaitUntil([&] { return BusyLine() != before; }, 3000)) << "the notice counts the seconds";
	ASSERT_TRUE(Alive());

	const auto pressed = std::chrono::steady_clock::now();
	e2e::Shell("xdotool key Escape");
	ASSERT_TRUE(e2e::WaitUntil([&] { return !Alive(); }, 5000)) << "Esc left the program running";
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
	EXPECT_LT(seconds, 2.0);
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_NE(Output().find("world digest: none, the program ended during a step\n"), std::string::npos) << Output();

	// The recording ends with the frame whose step was under way.
	const std::string text = TempFolder::Read(recording);
	ASSERT_FALSE(text.empty());
	const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
	EXPECT_NE(last.find("\"last\":true"), std::string::npos) << last;
	EXPECT_NE(last.find("\"step\":true"), std::string::npos) << last;
	EXPECT_EQ(last.find("\"digest\""), std::string::npos) << last;
}

TEST_F(BusyStep, KeysPressedDuringAStepTakeEffectAfterIt)
{
	Start(m_folder.Path(), {"heavy.json", "ball.json"}, m_folder.File("output.txt"));
	Snapshot document = Caption();
	EXPECT_FALSE(ShowsPaused());
	// Pause, and the next scene of the list: the ball.
	e2e::Shell("xdotool key p");
	e2e::Shell("xdotool key bracketright");
	ASSERT_TRUE(e2e::WaitUntil([&] { return BusyLine().TextPixels() > 100; }, 3000)) << "no word of what waits";
	EXPECT_TRUE(Caption() == document) << "the scene switches after the step, not during it";
	EXPECT_FALSE(ShowsPaused());
	ASSERT_TRUE(e2e::WaitUntil([&] { return Caption() != document; }, 120000)) << "the step never ended";
	EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsPaused(); }, 5000)) << "p paused after the step";
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_NE(Output().find("world digest: "), std::string::npos);
	EXPECT_EQ(Output().find("world digest: none"), std::string::npos) << "Esc between steps reads the world";
}

// The replay's seek slider, found below Quit: the Replay section's header, then the slider
// (the Frame line between them is text), whose grab is the style's bright blue.
class SeekSlider : public BusyStep
{
protected:
	// The slider's frame in the window; empty when it is not there.
	e2e::Box Find()
	{
		const e2e::PanelLayout panel = FindPanel();
		if (panel.buttons.size() < 4)
		{
			return {};
		}
		const e2e::Box quit = panel.buttons[3];
		const int left = WindowWidth() - e2e::kPanelWidth;
		Snapshot column(m_display, m_window, left, quit.y + quit.h, e2e::kPanelWidth, 120);
		auto blue = [&](int i, int j) {
			const unsigned int p = column.At(i, j);
			const int r = (p >> 16) & 0xFF, b = p & 0xFF;
			return b >= 60 && b - r >= 35;
		};
		std::vector<e2e::Box> bands;
		for (int j = 0; j < 120; ++j)
		{
			const int top = j;
			while (j < 120 && blue(e2e::kPanelWidth - 25, j))
			{
				++j;
			}
			if (j - top >= 8)
			{
				bands.push_back({left, quit.y + quit.h + top, e2e::kPanelWidth, j - top});
			}
		}
		if (bands.size() < 2)
		{
			return {};
		}
		// The slider's own width, from its frame's left to its right along its middle row.
		e2e::Box slider = bands[1];
		const int middle = slider.y + slider.h / 2 - (quit.y + quit.h);
		int first = -1, last = -1;
		for (int i = 0; i < e2e::kPanelWidth; ++i)
		{
			if (blue(i, middle))
			{
				first = first < 0 ? i : first;
				last = i;
			}
		}
		slider.x = left + first;
		slider.w = last - first + 1;
		return slider;
	}

	// The x of the grab's centre in the window, or -1.
	int GrabX(const e2e::Box& slider)
	{
		Snapshot band = Region(slider);
		int first = -1, last = -1;
		for (int i = 0; i < slider.w; ++i)
		{
			for (int j = 0; j < slider.h; ++j)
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
		return first < 0 ? -1 : slider.x + (first + last) / 2;
	}

	bool GrabNear(const e2e::Box& slider, int x) { return std::abs(GrabX(slider) - x) <= 4; }

	// The frame on the program's line for p in a replay, "Replay WORD at frame N"; -1 when
	// there is none.
	int FrameSaid(const std::string& word)
	{
		const std::string words = "Replay " + word + " at frame ";
		const std::string out = Output();
		const size_t at = out.rfind(words);
		return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + words.size());
	}
};

TEST_F(SeekSlider, FollowsTheMouseWhileTheSeekRunsAndTheSeekGoesWhereItIsLetGo)
{
	// Sixty frames of a pen whose steps take tens of milliseconds: a seek to its end takes
	// about as long as the recording ran, some seconds.
	m_folder.Write("pen.json", HeavyDocument(kPenBoxes));
	const std::string recording = m_folder.File("pen.jsonl");
	Start(m_folder.Path(), {"--record", recording, "pen.json"}, m_folder.File("record.txt"));
	auto frameLines = [&] {
		const std::string text = TempFolder::Read(recording);
		return static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
	};
	// Each frame within the patience: the pen's first steps, its boxes still overlapping, take
	// seconds each on a busy machine.
	for (int lines = frameLines(); lines < 60; lines = frameLines())
	{
		ASSERT_TRUE(e2e::WaitUntil([&] { return frameLines() > lines; })) << "the recording stopped growing at "
																			<< lines << " frames";
	}
	Key("Escape");
	ASSERT_EQ(WaitForExit(), 0);
	const int frames = frameLines();

	Start(m_folder.Path(), {"--replay", recording}, m_folder.File("output.txt"));
	Key("p");
	ASSERT_TRUE(e2e::WaitUntil([&] { return FrameSaid("paused") >= 0; })) << Output();
	const e2e::Box slider = Find();
	ASSERT_GT(slider.w, 100) << "no seek slider below Quit";
	const int from = GrabX(slider);
	ASSERT_GE(from, 0) << "no grab on the slider";

	// To the end: a seek of seconds. The grab follows the mouse there and back while the seek
	// runs. The panel, and the slider with it, answers between the seek's slices, and a slice
	// replays at least one recorded frame, which takes as long as its step took when recorded
	// (the pen's take tens of milliseconds, and under a sanitizer on a busy machine some
	// hundreds): the grab follows once the frame under way is replayed, not within a time.
	const int end = slider.x + slider.w - 2;
	const int quarter = slider.x + slider.w / 4;
	Xdo(At(from, slider.CenterY()) + "mousedown 1");
	Xdo(At(from + 20, slider.CenterY()));
	Xdo(At(end, slider.CenterY()));
	ASSERT_TRUE(e2e::WaitUntil([&] { return GrabX(slider) > end - 20; })) << "the grab did not follow";
	// The press and the first motion may have begun seeks that ended before this; the seek to
	// the end replays some fifty frames, and is taken elsewhere long before it could end.
	const size_t sinceEnd = Output().size();
	Xdo(At(quarter, slider.CenterY()));
	EXPECT_TRUE(e2e::WaitUntil([&] { return GrabNear(slider, quarter); })) << "the grab did not come back";
	Xdo("mouseup 1");

	// Let go: the slider stays where it was let go, and does not follow a mouse without its
	// button.
	Xdo(At(slider.x + slider.w * 3 / 4, slider.CenterY()));
	ASSERT_TRUE(CaughtUp()) << "the frames after the motion are drawn";
	EXPECT_TRUE(GrabNear(slider, quarter)) << "the release was lost: the slider still follows the mouse";
	// The seek ends where the slider was let go, and says so; the replay stays paused there
	// until p resumes it.
	const std::string ended = "Replay seek ended at frame ";
	ASSERT_TRUE(e2e::WaitUntil([&] { return Output().find(ended, sinceEnd) != std::string::npos; }))
		<< "the seek never ended:\n" << Output();
	const std::string out = Output();
	const int reached = std::atoi(out.c_str() + out.find(ended, sinceEnd) + ended.size());
	EXPECT_NEAR(reached, frames / 4, frames / 10 + 2) << "the seek went where the slider was let go (of " << frames << " frames)";
	Xdo(At(e2e::kRestX, e2e::kRestY));
	Key("p");
	ASSERT_TRUE(e2e::WaitUntil([&] { return FrameSaid("resumed") >= 0; })) << Output();
	EXPECT_EQ(FrameSaid("resumed"), reached) << "p resumed the replay where the seek ended";
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	// Esc takes the scene over before it quits; nothing did before.
	const std::string all = Output();
	EXPECT_GT(all.find("Replay ended"), all.rfind("Replay resumed")) << "the slider took the scene over";
}
}

