// The answer section: whether the window answers while its world is busy, and what a
// replay's seek costs.
//
// A long step: a scene whose every step takes two seconds runs in the program's frame loop,
// driven as the window library drives it (a frame every 16 ms tick, the user's keys between
// frames); keys pressed while the step runs are answered when a drawn frame lists them as
// waiting for the step. The figure is the longest time from a key to that frame, and the
// longest time between two drawn frames while the step runs.
//
// Seeks, on a five-minute recording of a scene's scripted session: a seek forward over N
// frames against a plain replay of the same N frames (each the replay's own work, timed
// around its slices or frames), and a seek from near the start to the end in the window:
// the longest time between two drawn frames while it runs, and whether a key pressed
// meanwhile took effect.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/FrameBench.h"
#include "session/ScriptedSession.h"

#include "base/RandomSequence.h"
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WindowFrame.h"
#include "session/WindowReplay.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"
#include "window/FrameLoop.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const double kAnswerGoalMs = 100.0;
const double kSeekGoal = 1.1;
const int kLongStepMillis = 2000;
// Five minutes at one frame per tick.
const int kRecordingFrames = 5 * 60000 / Shell::kTickMillis;
const int kSeekFrom = 6000;
const int kSeekFrames = 6000;
const int kSeekScene = 0;

// Every step takes as long as it is told.
class SlowScene : public Test
{
public:
	void Step(RunSettings* settings) override
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(kLongStepMillis));
		Test::Step(settings);
	}
};

using Clock = BenchClock;

double MsBetween(Clock::time_point a, Clock::time_point b)
{
	return std::chrono::duration<double, std::milli>(b - a).count();
}

// A frame every tick, as the window library shows them: the loop's frame, then the user's
// input due by now, then the rest of the tick. Returns when the frame ended.
Clock::time_point Tick(FrameLoop* loop, Clock::time_point due)
{
	loop->Display();
	const Clock::time_point ended = Clock::now();
	glutMainLoopEvent();
	std::this_thread::sleep_until(std::max(ended, due));
	return ended;
}

// What the notice of a long step lists as waiting for it.
std::vector<std::string> Waiting(const std::vector<std::string>& notice)
{
	std::vector<std::string> waiting;
	const std::string head = "Waiting for the step: ";
	if (notice.size() < 2 || notice[1].compare(0, head.size(), head) != 0)
	{
		return waiting;
	}
	const std::string list = notice[1].substr(head.size());
	for (size_t start = 0; start <= list.size();)
	{
		size_t end = list.find(", ", start);
		end = end == std::string::npos ? list.size() : end;
		waiting.push_back(list.substr(start, end - start));
		start = end + 2;
	}
	return waiting;
}

struct AnswerFigures
{
	int keys = 0;
	int answered = 0;
	double longestAnswerMs = 0.0;
	double longestGapMs = 0.0;
	bool tookEffect = false;
};

struct SeekFigures
{
	int frames = 0;
	double seekMs = 0.0;
	double plainMs = 0.0;
	int slices = 0;
	double toEndMs = 0.0;
	int toEndFrames = 0;
	double longestGapMs = 0.0;
	bool keyTaken = false;

	double Ratio() const { return plainMs > 0.0 ? seekMs / plainMs : 0.0; }
};

class AnswerSection : public BenchSection
{
public:
	void Run(const BenchOptions&, FrameBench* bench) override
	{
		LongStep(bench);
		char pattern[] = "/tmp/testbed_bench_XXXXXX";
		const char* folder = mkdtemp(pattern);
		if (folder == nullptr)
		{
			printf("\nSeeks: no temporary folder\n");
			return;
		}
		const std::string path = std::string(folder) + "/five-minutes.jsonl";
		if (RecordSession(path))
		{
			SeekForward();
			SeekToTheEnd(bench);
		}
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}

	void PrintFigures() const override
	{
		printf("BENCH answer step_ms=%d keys=%d answered=%d longest_answer_ms=%.1f longest_gap_ms=%.1f "
			   "took_effect=%d\n",
			   kLongStepMillis, m_answer.keys, m_answer.answered, m_answer.longestAnswerMs, m_answer.longestGapMs,
			   m_answer.tookEffect ? 1 : 0);
		printf("BENCH seek forward_frames=%d seek_ms=%.1f plain_ms=%.1f ratio=%.3f slices=%d\n", m_seek.frames,
			   m_seek.seekMs, m_seek.plainMs, m_seek.Ratio(), m_seek.slices);
		printf("BENCH seek to_end_frames=%d seek_ms=%.1f longest_gap_ms=%.1f key_taken=%d\n", m_seek.toEndFrames,
			   m_seek.toEndMs, m_seek.longestGapMs, m_seek.keyTaken ? 1 : 0);
	}

	void PrintGoals() const override
	{
		const double answer = std::max(m_answer.longestAnswerMs, m_answer.longestGapMs);
		printf("GOAL answer step_ms=%d longest_ms=%.1f goal<=%.0f answered=%d/%d %s\n", kLongStepMillis, answer,
			   kAnswerGoalMs, m_answer.answered, m_answer.keys,
			   PassFail(m_answer.keys > 0 && m_answer.answered == m_answer.keys && answer <= kAnswerGoalMs &&
						m_answer.tookEffect));
		printf("GOAL seek forward frames=%d ratio=%.3f goal<=%.1f %s\n", m_seek.frames, m_seek.Ratio(), kSeekGoal,
			   PassFail(m_seek.plainMs > 0.0 && m_seek.Ratio() <= kSeekGoal));
		printf("GOAL seek answer frames=%d longest_gap_ms=%.1f goal<=%.0f key_taken=%d %s\n", m_seek.toEndFrames,
			   m_seek.longestGapMs, kAnswerGoalMs, m_seek.keyTaken ? 1 : 0,
			   PassFail(m_seek.toEndFrames > 0 && m_seek.longestGapMs <= kAnswerGoalMs && m_seek.keyTaken));
	}

private:
	void LongStep(FrameBench* bench)
	{
		FrameLoop* loop = bench->GetLoop();
		Shell* shell = bench->GetShell();
		bench->Choose(0);
		bench->Frames(10);
		shell->RunScene(new SlowScene);
		const int chosen = shell->GetChosenIndex();

		// The keys, when into the step they are pressed, and what the waiting list calls them.
		struct Press
		{
			int atMs;
			unsigned char key;
			const char* said;
			Clock::time_point pressed;
			bool answered;
		};
		std::vector<Press> presses = {
			{300, 'p', "p", {}, false}, {900, ']', "]", {}, false}, {1500, 'a', "a", {}, false}};
		const std::chrono::milliseconds tick(Shell::kTickMillis);
		// The frame that starts the step, then frames until it is over.
		Clock::time_point due = Clock::now() + tick;
		Clock::time_point last = Tick(loop, due);
		const Clock::time_point started = last;
		size_t next = 0;
		while (loop->Stepping())
		{
			due += tick;
			for (; next < presses.size() && Clock::now() >= started + std::chrono::milliseconds(presses[next].atMs);
				 ++next)
			{
				presses[next].pressed = Clock::now();
				loop->KeyPressed(presses[next].key, 100, 100);
			}
			const Clock::time_point ended = Tick(loop, due);
			m_answer.longestGapMs = std::max(m_answer.longestGapMs, MsBetween(last, ended));
			last = ended;
			const std::vector<std::string> waiting = Waiting(loop->GetBusyNotice());
			for (size_t i = 0; i < next; ++i)
			{
				Press& press = presses[i];
				if (!press.answered && std::find(waiting.begin(), waiting.end(), press.said) != waiting.end())
				{
					press.answered = true;
					m_answer.longestAnswerMs = std::max(m_answer.longestAnswerMs, MsBetween(press.pressed, ended));
				}
			}
		}
		m_answer.keys = static_cast<int>(presses.size());
		for (const Press& press : presses)
		{
			m_answer.answered += press.answered ? 1 : 0;
		}
		// After the step: paused, and the next scene chosen, which the frame's end switched to.
		m_answer.tookEffect = shell->GetSettings().paused == 1 && shell->GetSceneIndex() == (chosen + 1) % shell->GetSceneCount();
		shell->KeyPressed('p');
		bench->Choose(0);
		printf("\nAnswering while a step of %d ms runs: %d of %d keys listed as waiting, the longest after %.1f ms; "
			   "frames at most %.1f ms apart; after the step they took effect: %s\n",
			   kLongStepMillis, m_answer.answered, m_answer.keys, m_answer.longestAnswerMs, m_answer.longestGapMs,
			   m_answer.tookEffect ? "yes" : "no");
	}

	bool RecordSession(const std::string& path)
	{
		SessionScript script(kSeekScene, kRecordingFrames);
		bool recorded = false;
		{
			SessionRecorder recorder;
			const uint64_t draws = RandomSequence::Draws();
			Shell shell;
			if (recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)))
			{
				for (int frame = 1; frame <= script.FrameCount(); ++frame)
				{
					script.Frame(frame, &shell);
				}
				recorder.Finish();
				recorded = recorder.GetError().empty();
			}
		}
		if (!recorded || !m_reader.ReadFile(path, &m_recording))
		{
			printf("\nSeeks: the five-minute recording cannot be made\n");
			return false;
		}
		return true;
	}

	// The seek's own work: its slices, each until a deadline a frame away, as the window's
	// worker runs them; against the replayer playing the same frames.
	void SeekForward()
	{
		// In turns, three times each; the medians.
		std::vector<double> seeks, plains;
		for (int round = 0; round < 3; ++round)
		{
			double seekMs = 0.0;
			m_seek.slices = 0;
			// A seek forward keeps the shell.
			ShellHolder shells;
			WindowReplay replay(m_recording, {}, shells);
			replay.Start();
			WindowFrame frame(shells, &replay);
			auto seek = [&](int to, double* ms, int* slices) {
				// The slider is taken up at a frame's end.
				replay.SeekTo(to);
				replay.End(shells.Get());
				while (replay.IsSeeking())
				{
					const Clock::time_point start = Clock::now();
					frame.Begin(start + std::chrono::milliseconds(Shell::kTickMillis - 2));
					frame.DoWork(shells.Get());
					if (ms != nullptr)
					{
						*ms += MsBetween(start, Clock::now());
						++*slices;
					}
					frame.End();
				}
			};
			seek(kSeekFrom, nullptr, nullptr);
			seek(kSeekFrom + kSeekFrames, &seekMs, &m_seek.slices);
			m_seek.frames = replay.GetFrame() - kSeekFrom;
			seeks.push_back(seekMs);

			SessionReplayer replayer(m_recording);
			std::unique_ptr<Shell> plain = replayer.StartShell();
			while (replayer.GetNextFrame() <= kSeekFrom && replayer.PlayFrame(plain.get()))
			{
			}
			const Clock::time_point start = Clock::now();
			while (replayer.GetNextFrame() <= kSeekFrom + kSeekFrames && replayer.PlayFrame(plain.get()))
			{
			}
			plains.push_back(MsBetween(start, Clock::now()));
		}
		m_seek.seekMs = Median(seeks);
		m_seek.plainMs = Median(plains);
		printf("\nSeeks in a five-minute recording (%d frames of \"%s\"): forward over %d frames %.1f ms in %d "
			   "slices, the same frames replayed %.1f ms, ratio %.3f (medians of 3, in turns)\n",
			   static_cast<int>(m_recording.frames.size()), sceneTable[kSeekScene].name, m_seek.frames,
			   m_seek.seekMs, m_seek.slices, m_seek.plainMs, m_seek.Ratio());
	}

	// In the window, with the program's frame loop and panel: a few frames played, then the
	// slider to the end; p pressed halfway pauses the replay where the seek ends.
	void SeekToTheEnd(FrameBench* bench)
	{
		ShellHolder shells;
		WindowReplay replay(m_recording, {}, shells);
		replay.Start();
		{
			FrameLoop loop(shells, &replay);
			const std::chrono::milliseconds tick(Shell::kTickMillis);
			Clock::time_point due = Clock::now();
			for (int i = 0; i < 30; ++i)
			{
				due += tick;
				Tick(&loop, due);
			}
			const int from = replay.GetFrame();
			replay.SeekTo(replay.GetFrameCount());
			const Clock::time_point start = Clock::now();
			Clock::time_point last = start;
			bool pressed = false;
			do
			{
				due += tick;
				const Clock::time_point ended = Tick(&loop, due);
				m_seek.longestGapMs = std::max(m_seek.longestGapMs, MsBetween(last, ended));
				last = ended;
				if (!pressed && replay.GetSeekFramesDone() * 2 > replay.GetSeekFrames())
				{
					pressed = true;
					loop.KeyPressed('p', 100, 100);
				}
			} while (replay.IsSeeking() || loop.Stepping());
			m_seek.toEndMs = MsBetween(start, last);
			m_seek.toEndFrames = replay.GetFrame() - from;
			// The seek ran to the recording's end, which hands the scene over; the pause held.
			m_seek.keyTaken = pressed && replay.IsPaused();
		}
		glutReshapeWindow(bench->GetShell()->GetWindowWidth(), bench->GetShell()->GetWindowHeight());
		printf("From frame %d to the end in the window: %.1f ms, frames at most %.1f ms apart, p pressed on the way "
			   "held: %s\n",
			   m_recording.frames.empty() ? 0 : static_cast<int>(m_recording.frames.size()) - m_seek.toEndFrames,
			   m_seek.toEndMs, m_seek.longestGapMs, m_seek.keyTaken ? "yes" : "no");
	}

	Recording m_recording;
	RecordingReader m_reader;
	AnswerFigures m_answer;
	SeekFigures m_seek;
};
}

std::unique_ptr<BenchSection> CreateAnswerSection()
{
	return std::make_unique<AnswerSection>();
}
