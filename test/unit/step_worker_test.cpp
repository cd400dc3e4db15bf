// The step worker: while a step runs on it, the changes the user makes wait, in the order
// made, and reach the shell after the step and before anything else; between steps they are
// made at once. A scene whose step blocks until the test lets it go makes the step as long as
// the test needs. A program that ends during such a step writes the frame in progress.
#include "scene/Test.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "shell/EventType.h"
#include "shell/Shell.h"
#include "shell/ShellObserver.h"
#include "shell/StepWorker.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = StepWorker::Clock;

// Holds every step until let go.
class Gate
{
public:
	void Pass()
	{
		std::unique_lock<std::mutex> lock(m_mutex);
		m_entered = true;
		m_changed.notify_all();
		m_changed.wait(lock, [this] { return m_open; });
	}

	void WaitForStep()
	{
		std::unique_lock<std::mutex> lock(m_mutex);
		m_changed.wait(lock, [this] { return m_entered; });
	}

	void Open()
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		m_open = true;
		m_changed.notify_all();
	}

private:
	std::mutex m_mutex;
	std::condition_variable m_changed;
	bool m_entered = false;
	bool m_open = false;
};

class BlockedScene : public Test
{
public:
	explicit BlockedScene(Gate* gate) : m_gate(gate) {}

	void Step(RunSettings* settings) override
	{
		m_gate->Pass();
		Test::Step(settings);
	}

private:
	Gate* m_gate;
};

// What the shell tells its observer, in order. Only the thread that has the shell writes it.
class Log : public ShellObserver
{
public:
	void Received(const SessionEvent& event) override
	{
		m_lines.push_back(std::string(EventType::Of(event.type).name) + " " + std::to_string(event.key));
	}
	void FrameStarting() override { m_lines.push_back("step begins"); }
	void SceneStepped() override { m_lines.push_back("step ends"); }
	void FrameEnded() override { m_lines.push_back("frame ends"); }

	std::vector<std::string> m_lines;
};

void PressKey(StepWorker& worker, Shell& shell, unsigned char key)
{
	worker.Make(shell, std::string(1, static_cast<char>(key)), [key](Shell& s) { s.KeyPressed(key); });
}

TEST(StepWorker, ChangesMadeDuringAStepWaitAndFollowItInOrder)
{
	Gate gate;
	Shell shell;
	shell.RunScene(new BlockedScene(&gate));
	Log log;
	shell.SetObserver(&log);
	const int scene = shell.GetChosenIndex();

	StepWorker worker;
	// Between steps a change is made at once.
	PressKey(worker, shell, 'x');
	ASSERT_EQ(log.m_lines, std::vector<std::string>({"key 120"}));

	worker.Start(shell, [](Shell& s) { s.StepWorld(); });
	gate.WaitForStep();
	PressKey(worker, shell, 'p');
	PressKey(worker, shell, ']');
	PressKey(worker, shell, 'p');
	PressKey(worker, shell, 'p');
	EXPECT_TRUE(worker.IsBusy());
	EXPECT_FALSE(worker.WaitUntil(Clock::now() + std::chrono::milliseconds(30))) << "the step still runs";
	ASSERT_EQ(worker.Waiting().size(), 4u);
	EXPECT_EQ(worker.Waiting()[0].what, "p");
	EXPECT_EQ(worker.Waiting()[1].what, "]");
	EXPECT_GE(worker.SecondsRunning(), 0.03);

	gate.Open();
	ASSERT_TRUE(worker.WaitUntil(Clock::now() + std::chrono::seconds(10)));
	EXPECT_TRUE(worker.IsBusy()) << "until finished, the shell stays the worker's";
	worker.Finish(shell);
	EXPECT_FALSE(worker.IsBusy());
	EXPECT_TRUE(worker.Waiting().empty());
	const std::vector<std::string> expected = {"key 120", "step begins", "step ends", "key 112", "key 93",
											   "key 112", "key 112"};
	EXPECT_EQ(log.m_lines, expected);
	// Three presses of p pause; ] chose the next scene, which the frame's end switches to.
	EXPECT_EQ(shell.GetSettings().paused, 1);
	EXPECT_EQ(shell.GetChosenIndex(), (scene + 1) % shell.GetSceneCount());
	shell.SetObserver(nullptr);
}

TEST(StepWorker, WithoutAThreadAStepRunsAtOnce)
{
	Shell shell;
	StepWorker worker(false);
	const int steps = shell.GetScene()->GetStepsTaken();
	worker.Start(shell, [](Shell& s) { s.StepWorld(); });
	EXPECT_EQ(shell.GetScene()->GetStepsTaken(), steps + 1);
	// Until finished, changes still wait.
	PressKey(worker, shell, 'p');
	EXPECT_EQ(shell.GetSettings().paused, 0);
	EXPECT_TRUE(worker.WaitUntil(Clock::now()));
	worker.Finish(shell);
	EXPECT_EQ(shell.GetSettings().paused, 1);
}

// The program ends while a step runs: the recording ends with that frame, its input in it and
// its step begun, as a crash would leave it, and replays up to it.
TEST(StepWorker, ARecordingEndedDuringAStepHoldsTheFrameInProgress)
{
	TempFolder folder;
	const std::string path = folder.File("during-step.jsonl");
	Gate gate;
	{
		SessionRecorder recorder;
		Shell shell;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, 0)));
		StepWorker worker;
		for (int frame = 0; frame < 3; ++frame)
		{
			worker.Start(shell, [](Shell& s) { s.StepScene(); });
			ASSERT_TRUE(worker.WaitUntil(Clock::now() + std::chrono::seconds(10)));
			worker.Finish(shell);
			shell.SwitchToChosenScene();
		}
		shell.RunScene(new BlockedScene(&gate));
		PressKey(worker, shell, ' ');
		worker.Start(shell, [](Shell& s) { s.StepScene(); });
		gate.WaitForStep();
		recorder.FinishDuringStep();
		gate.Open();
		ASSERT_TRUE(worker.WaitUntil(Clock::now() + std::chrono::seconds(10)));
		worker.Finish(shell);
		shell.SetObserver(nullptr);
	}
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	ASSERT_EQ(recording.frames.size(), 4u);
	const RecordedFrame& last = recording.frames.back();
	EXPECT_TRUE(last.last);
	EXPECT_TRUE(last.stepped);
	EXPECT_FALSE(last.hasDigest);
	ASSERT_EQ(last.input.size(), 1u);
	EXPECT_EQ(last.input[0].key, ' ');

	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> replayed = replayer.StartShell();
	int frames = 0;
	while (replayer.PlayFrame(replayed.get()))
	{
		++frames;
	}
	EXPECT_EQ(frames, 4);
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	EXPECT_NE(replayed->GetScene()->GetBomb(), nullptr) << "the last frame's input is replayed";
}
}

// The shell belongs to one thread at a time, and a broken rule ends the program at once,
// naming the call, in every build: a change made on a thread that does not have the shell
// (the worker's job has it, or another thread's), and a job finished before it is done.
TEST(StepWorkerDeathTest, ACallOnAThreadWithoutTheShellEndsTheProgramNamingIt)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(
		{
			Shell shell;
			std::thread other([&shell] { shell.KeyPressed('p'); });
			other.join();
		},
		"Shell::KeyPressed called on a thread that does not own it");
	EXPECT_DEATH(
		{
			Gate gate;
			Shell shell;
			shell.RunScene(new BlockedScene(&gate));
			StepWorker worker;
			worker.Start(shell, [](Shell& s) { s.StepWorld(); });
			gate.WaitForStep();
			shell.SetHertz(30.0f);
		},
		"Shell::SetHertz called on a thread that does not own it");
	EXPECT_DEATH(
		{
			Gate gate;
			Shell shell;
			shell.RunScene(new BlockedScene(&gate));
			StepWorker worker;
			worker.Start(shell, [](Shell& s) { s.StepWorld(); });
			gate.WaitForStep();
			worker.Finish(shell);
		},
		"StepWorker::Finish called while its job still runs");
}
