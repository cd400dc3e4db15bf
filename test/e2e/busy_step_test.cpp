// A document whose bodies overlap heavily, penned in where they cannot get apart: each of
// its steps takes seconds. The window goes on answering while such a step runs: Esc ends the
// program at once, the recording ending with the frame in progress, and p and ] wait for the
// step, then pause and switch scenes.
#include "RunningProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
using e2e::Snapshot;

// Seven hundred boxes of a metre on top of one another inside a pen of four walls a little
// larger than six of them side by side.
std::string HeavyDocument()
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
	for (int i = 0; i < 700; ++i)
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
}
