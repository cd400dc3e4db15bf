// The window's frame loop while a step runs longer than the window's tick: the window does
// not draw the same frame again at each tick (which would hold the worker back once the step
// is done), it draws again only what changed (the notice of a long step), and the next step
// starts as soon as the last one is done and its frame finished, without waiting for the
// next tick. A scene whose steps each wait until the test lets them through makes a step as
// long as the test needs. A document opened from the panel is read on the worker, the window
// answering and showing how far the read has got. And the software rasteriser's threads are
// counted from the cores the program may run on.
#include "base/RandomSequence.h"
#include "scene/Test.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WorldDigest.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"
#include "shell/ShellObserver.h"
#include "support/GlWindow.h"
#include "support/TempFolder.h"
#include "window/FrameLoop.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Counts the steps that have begun, and lets as many through as the test allows.
class StepGate
{
public:
	void Pass()
	{
		std::unique_lock<std::mutex> lock(m_mutex);
		const int step = ++m_entered;
		m_changed.notify_all();
		m_changed.wait(lock, [this, step] { return m_allowed >= step; });
	}

	// True once the given number of steps has begun, false at the deadline.
	bool WaitForSteps(int steps)
	{
		std::unique_lock<std::mutex> lock(m_mutex);
		return m_changed.wait_until(lock, Clock::now() + std::chrono::seconds(5),
									[this, steps] { return m_entered >= steps; });
	}

	void Allow(int steps)
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		m_allowed += steps;
		m_changed.notify_all();
	}

private:
	std::mutex m_mutex;
	std::condition_variable m_changed;
	int m_entered = 0;
	int m_allowed = 0;
};

class GatedScene : public Test
{
public:
	explicit GatedScene(StepGate* gate) : m_gate(gate) {}

	void Step(RunSettings* settings) override
	{
		m_gate->Pass();
		Test::Step(settings);
	}

private:
	StepGate* m_gate;
};

class FramePace : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_window = OpenGlWindow("frame pace", Shell::kStartWidth, Shell::kStartHeight);
		m_shells.Renew([this] {
			std::unique_ptr<Shell> shell(new Shell);
			shell->RunScene(new GatedScene(&m_gate));
			return shell;
		});
		m_loop.reset(new FrameLoop(m_shells, nullptr, true, false));
		m_loop->SetFrameEnded([this](Shell&, double) { ++m_framesEnded; });
	}

	void TearDown() override
	{
		// The step under way ends before the loop does.
		m_gate.Allow(1000);
		m_loop.reset();
		CloseGlWindow(m_window);
	}

	int m_window = 0;
	StepGate m_gate;
	ShellHolder m_shells;
	std::unique_ptr<FrameLoop> m_loop;
	int m_framesEnded = 0;
};

TEST_F(FramePace, TheNextStepStartsOnceTheLastIsDoneWithoutTheNextTick)
{
	// The first tick shows the world as it opened and starts the first step, which overruns.
	m_loop->Display();
	ASSERT_TRUE(m_gate.WaitForSteps(1));
	const int drawn = m_loop->GetFramesDrawn();
	const std::vector<std::string> notice = m_loop->GetBusyNotice();
	m_loop->Display();
	if (m_loop->GetFramesDrawn() != drawn)
	{
		// Only a slow machine gets here this soon: the step has run long enough to be said.
		EXPECT_NE(m_loop->GetBusyNotice(), notice) << "the same frame was drawn again while the step ran";
	}
	EXPECT_EQ(m_framesEnded, 0);

	// The step is done between two ticks: the next tick finishes its frame, starts the next
	// step at once and draws the frame just finished while it runs.
	m_gate.Allow(1);
	m_loop->Display();
	EXPECT_EQ(m_framesEnded, 1);
	EXPECT_TRUE(m_gate.WaitForSteps(2)) << "the next step waits for a tick after the one that finished the frame";
	EXPECT_GT(m_loop->GetFramesDrawn(), drawn);
	EXPECT_TRUE(m_loop->Stepping());
}

TEST_F(FramePace, WhileAStepRunsLongTheWindowDrawsOnlyWhatChanged)
{
	m_loop->Display();
	ASSERT_TRUE(m_gate.WaitForSteps(1));
	// Ticks until the notice of the long step has been drawn with three different times.
	std::vector<std::string> lastDrawn = m_loop->GetBusyNotice();
	int notices = 0;
	int ticks = 0;
	int skipped = 0;
	const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
	while (notices < 3)
	{
		ASSERT_LT(Clock::now(), deadline) << "the notice of the long step was drawn " << notices << " times";
		const int drawn = m_loop->GetFramesDrawn();
		m_loop->Display();
		++ticks;
		if (m_loop->GetFramesDrawn() == drawn)
		{
			++skipped;
			continue;
		}
		EXPECT_EQ(m_loop->GetFramesDrawn(), drawn + 1);
		ASSERT_NE(m_loop->GetBusyNotice(), lastDrawn) << "tick " << ticks << " drew the same frame again";
		lastDrawn = m_loop->GetBusyNotice();
		++notices;
	}
	EXPECT_FALSE(lastDrawn.empty());
	EXPECT_GT(skipped, 0);
	EXPECT_TRUE(m_loop->Stepping());
	EXPECT_EQ(m_framesEnded, 0);

	// Uncovering the window draws it again, though nothing in it changed.
	const int drawn = m_loop->GetFramesDrawn();
	m_loop->Uncovered();
	m_loop->Display();
	EXPECT_EQ(m_loop->GetFramesDrawn(), drawn + 1);
}

// The thread each document was opened on.
class OpenLog : public ShellObserver
{
public:
	void Received(const SessionEvent& event) override
	{
		if (event.type == SessionEvent::e_open)
		{
			m_threads.push_back(std::this_thread::get_id());
		}
	}
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

	std::vector<std::thread::id> m_threads;
};

// A large document: static boxes in a grid, a read of some tenths of a second.
std::string LargeDocument(int boxes)
{
	std::string text = "{\"gravity\":{\"x\":0,\"y\":-10},\"body\":[";
	for (int i = 0; i < boxes; ++i)
	{
		char body[256];
		snprintf(body, sizeof(body),
				 "%s{\"type\":0,\"position\":{\"x\":%d,\"y\":%d},\"fixture\":[{\"friction\":0.5,\"polygon\":{\"vertices\":"
				 "{\"x\":[-0.4,0.4,0.4,-0.4],\"y\":[-0.4,-0.4,0.4,0.4]}}}]}",
				 i > 0 ? "," : "", i % 300, i / 300);
		text += body;
	}
	return text + "]}";
}

TEST_F(FramePace, ADocumentOpensOnTheWorkerWhileTheWindowAnswersAndSaysHowFarItHasRead)
{
	const int kBoxes = 100000;
	TempFolder folder;
	const std::string path = folder.Write("large.json", LargeDocument(kBoxes));
	m_gate.Allow(1000000);
	OpenLog log;
	m_shells.Get().SetObserver(&log);
	m_loop->Display();
	m_loop->Settle();

	m_loop->Open(path);
	// Ticks until the document is open: some of them while it is read, the window drawing
	// only the notice of how far it has got.
	int ticksDuring = 0;
	std::vector<double> read;
	const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
	do
	{
		ASSERT_LT(Clock::now(), deadline) << "the document is not open yet";
		m_loop->Display();
		if (!m_loop->Opening())
		{
			break;
		}
		++ticksDuring;
		const std::vector<std::string> notice = m_loop->GetBusyNotice();
		const std::string head = "Opening " + path + ": ";
		if (!notice.empty())
		{
			ASSERT_EQ(notice.front().compare(0, head.size(), head), 0) << notice.front();
			const double percent = std::stod(notice.front().substr(head.size()));
			if (read.empty() || percent != read.back())
			{
				read.push_back(percent);
			}
		}
	} while (true);
	m_loop->Settle();

	EXPECT_GT(ticksDuring, 0) << "the window did not answer while the document was read";
	ASSERT_FALSE(read.empty()) << "the window never said how far the read had got";
	EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
	EXPECT_LE(read.back(), 100.0);
	ASSERT_EQ(log.m_threads.size(), 1u);
	EXPECT_NE(log.m_threads.front(), std::this_thread::get_id()) << "the document was opened on the window's thread";
	// The document is the running scene, its world as it opened shown.
	EXPECT_GE(m_shells.Get().GetScene()->GetWorld()->GetBodyCount(), kBoxes);
	m_shells.Get().SetObserver(nullptr);
}

// The open comes between two frames, where the recording has it among the next frame's
// input: the session replays to the same world.
TEST(FramePaceRecording, ADocumentOpenedOnTheWorkerReplaysToTheSameWorld)
{
	TempFolder folder;
	const std::string document = folder.Write(
		"ball.json",
		"{\"gravity\":{\"x\":0,\"y\":-10},\"body\":[{\"type\":0,\"position\":{\"x\":0,\"y\":0},\"fixture\":"
		"[{\"friction\":0.5,\"polygon\":{\"vertices\":{\"x\":[-10,10,10,-10],\"y\":[-1,-1,1,1]}}}]},{\"type\":2,"
		"\"position\":{\"x\":0.3,\"y\":5},\"fixture\":[{\"density\":1,\"friction\":0.5,\"circle\":{\"radius\":1}}]}]}");
	const std::string path = folder.File("session.jsonl");
	const int window = OpenGlWindow("frame pace recording", Shell::kStartWidth, Shell::kStartHeight);
	RandomSequence::Restore(0);
	const uint64_t draws = RandomSequence::Draws();
	uint64_t live = 0;
	{
		ShellHolder shells(std::unique_ptr<Shell>(new Shell));
		SessionRecorder recorder;
		ASSERT_TRUE(recorder.Start(&shells.Get(), path, SessionRecorder::StartOf(shells.Get(), draws)));
		{
			FrameLoop loop(shells, nullptr, true, false);
			for (int frame = 0; frame < 40; ++frame)
			{
				if (frame == 5)
				{
					loop.Open(document);
				}
				loop.Display();
				loop.Settle();
			}
			live = WorldDigest::Of(*shells.Get().GetScene()->GetWorld());
			EXPECT_EQ(shells.Get().GetSceneIndex(), shells.Get().GetSceneCount() - 1) << "the document is not open";
		}
		recorder.Finish();
		ASSERT_TRUE(recorder.GetError().empty()) << recorder.GetError();
	}
	CloseGlWindow(window);

	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> replayed = replayer.StartShell();
	while (replayer.PlayFrame(replayed.get()))
	{
	}
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	EXPECT_EQ(WorldDigest::Format(WorldDigest::Of(*replayed->GetScene()->GetWorld())), WorldDigest::Format(live));
}

// On two cores of a larger machine (taskset, a container's share) the rasteriser gets one
// thread, not half of the machine's.
TEST(ShareTheCores, CountsTheCoresTheProgramMayRunOn)
{
	cpu_set_t before;
	ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
	cpu_set_t two;
	CPU_ZERO(&two);
	CPU_SET(0, &two);
	CPU_SET(1, &two);
	ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
	const char* set = getenv("LP_NUM_THREADS");
	const std::string was = set != nullptr ? set : "";
	unsetenv("LP_NUM_THREADS");
	FrameLoop::ShareTheCores();
	const std::string threads = getenv("LP_NUM_THREADS") != nullptr ? getenv("LP_NUM_THREADS") : "";
	// Told already, it stays as it was told.
	setenv("LP_NUM_THREADS", "5", 1);
	FrameLoop::ShareTheCores();
	const std::string told = getenv("LP_NUM_THREADS");
	sched_setaffinity(0, sizeof(before), &before);
	if (set != nullptr)
	{
		setenv("LP_NUM_THREADS", was.c_str(), 1);
	}
	else
	{
		unsetenv("LP_NUM_THREADS");
	}
	EXPECT_EQ(threads, "1");
	EXPECT_EQ(told, "5");
}
}
