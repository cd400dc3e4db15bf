// The bare-engine section: the program against Box2D alone on the same world, in the same
// run. 500, 2,000 and 8,000 boxes stand in stacks (BoxWorld), written as a scene document;
// with sleeping off every step does the same work. The world is stepped from the document
// four ways at once, in turns of ten frames each: the bare engine (the world read from the
// document and stepped with the program's settings, nothing else), a headless replay of a
// session that opened the document (reading aside), and the window's frames with the step on
// the worker and without it. The first turns warm up; the figures are the medians of the
// frames of the others, and each ratio is of two medians taken side by side, so that a change
// in the machine's load falls on both. The window's frames run as the program's window runs
// them, at the window library's timer (WindowTicks): a frame is one the window shows, from
// the end of the one before, so that where the step is shorter than the tick the frame goes
// at the window's pace, and the step's share of it is said. The drawing path is the world
// collected into a draw list and handed to GL, without the buffer swap, and its share of the
// window's frame. A falling pile of the same boxes, with sleeping on, is replayed headless
// against the bare engine too.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/BoxWorld.h"
#include "bench/FrameBench.h"
#include "bench/WindowTicks.h"

#include "base/RandomSequence.h"
#include "base/RunSettings.h"
#include "base/SettingsField.h"
#include "document/DocumentSource.h"
#include "document/Tavrel.h"
#include "scene/DrawList.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "window/GlDrawing.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The largest steps longer than the tick on any machine of these, for the window's overrun.
const int kBodyCounts[] = {500, 2000, 8000, 32000};
const int kPileCounts[] = {2000, 8000};
// Turns of ten frames, the first two to warm up.
const int kTurnFrames = 10;
const int kTurns = 14;
const int kWarmupTurns = 2;
const int kFrames = kTurnFrames * kTurns;
const double kHeadlessGoal = 1.1;
// Where the step is longer than the tick, the window's frame against the bare step.
const double kWindowGoal = 1.05;
// Where the step is shorter than the tick, the window's frame against the tick.
const double kPaceGoal = 1.1;
const double kDrawingShareGoal = 0.05;
const int kDrawingGoalBodies = 500;

struct EngineFigure
{
	int bodies = 0;
	bool pile = false;
	double bareMs = 0.0;
	double headlessMs = 0.0;
	double windowMs = 0.0;
	double inlineMs = 0.0;
	// The world's step and the worker's job in the window's frames, as shares of them.
	double stepShare = 0.0;
	double jobShare = 0.0;
	double collectMs = 0.0;
	double handMs = 0.0;
	int diverged = 0;

	double HeadlessRatio() const { return bareMs > 0.0 ? headlessMs / bareMs : 0.0; }
	double WindowRatio() const { return bareMs > 0.0 ? windowMs / bareMs : 0.0; }
	double InlineRatio() const { return bareMs > 0.0 ? inlineMs / bareMs : 0.0; }
	double Pace() const { return windowMs / Shell::kTickMillis; }
	double DrawingMs() const { return collectMs + handMs; }
	double DrawingShare() const { return windowMs > 0.0 ? DrawingMs() / windowMs : 0.0; }
	// The step fits in the tick: the window's frame goes at the window's pace.
	bool AtPace() const { return bareMs < Shell::kTickMillis; }
};

double Sum(const std::vector<double>& values)
{
	double sum = 0.0;
	for (double value : values)
	{
		sum += value;
	}
	return sum;
}

void SetSleeping(Shell* shell, int on)
{
	shell->SetSetting(*SettingsField::Find("allowSleeping"), on);
}

// Box2D alone: the world read from the document and stepped as the scene base steps it.
class BareWorld
{
public:
	BareWorld(const std::string& path, bool sleeping)
	{
		Tavrel reader(false);
		m_world = DocumentSource::Load(reader, path);
		if (m_world != nullptr)
		{
			m_world->SetAllowSleeping(sleeping);
			m_world->SetWarmStarting(m_settings.useWarmStarting > 0);
			m_world->SetContinuousPhysics(m_settings.useTimeOfImpact > 0);
			m_world->SetSubStepping(m_settings.useSubStepping > 0);
		}
	}
	~BareWorld() { delete m_world; }

	bool IsRead() const { return m_world != nullptr; }

	double Step()
	{
		BenchClock::time_point start = BenchClock::now();
		m_world->Step(1.0f / m_settings.hertz, m_settings.velocityIterations, m_settings.positionIterations);
		return MillisecondsSince(start);
	}

private:
	const RunSettings m_settings;
	b2World* m_world = nullptr;
};

// A session that opens the document, turns sleeping off unless it is to stay on and runs
// the frames, recorded as the program records one.
bool Record(const std::string& document, const std::string& recording, bool sleeping)
{
	SessionRecorder recorder;
	const uint64_t draws = RandomSequence::Draws();
	Shell shell;
	shell.TakeArguments(CommandLine::Opening({document}));
	if (!recorder.Start(&shell, recording, SessionRecorder::StartOf(shell, draws)))
	{
		return false;
	}
	if (!sleeping)
	{
		SetSleeping(&shell, 0);
	}
	for (int frame = 0; frame < kFrames; ++frame)
	{
		shell.StepScene();
		shell.SwitchToChosenScene();
	}
	recorder.Finish();
	return recorder.GetError().empty();
}

class EngineSection : public BenchSection
{
public:
	void Run(const BenchOptions&, FrameBench* bench) override
	{
		char pattern[] = "/tmp/testbed_bench_XXXXXX";
		const char* folder = mkdtemp(pattern);
		if (folder == nullptr)
		{
			printf("\nBare engine: no temporary folder\n");
			return;
		}
		printf("\nThe program against the bare engine (boxes in stacks of %d at rest, sleeping off; medians of "
			   "%d frames each, in turns, ms)\n",
			   BoxWorld::kStackHeight, (kTurns - kWarmupTurns) * kTurnFrames);
		printf("(window and no thread: the frames the window shows at its timer's ticks; step: the world's step as "
			   "a share of the window's frame; drawing: its share of it)\n");
		printf("%7s %9s %9s %6s %9s %6s %6s %9s %6s %8s %8s %8s %7s\n", "bodies", "bare", "headless", "ratio",
			   "window", "ratio", "step", "no thread", "ratio", "collect", "to GL", "drawing", "share");
		for (int bodies : kBodyCounts)
		{
			Measure(bodies, false, folder, bench);
		}
		printf("A falling pile (rows of boxes dropped on the ground, sleeping on), headless against bare:\n");
		printf("%7s %9s %9s %6s\n", "bodies", "bare", "headless", "ratio");
		for (int bodies : kPileCounts)
		{
			Measure(bodies, true, folder, bench);
		}
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}

	void PrintFigures() const override
	{
		for (const EngineFigure& f : m_figures)
		{
			if (f.pile)
			{
				printf("BENCH engine pile bodies=%d bare_ms=%.3f headless_ms=%.3f headless_ratio=%.3f diverged=%d\n",
					   f.bodies, f.bareMs, f.headlessMs, f.HeadlessRatio(), f.diverged);
				continue;
			}
			printf("BENCH engine bodies=%d bare_ms=%.3f headless_ms=%.3f headless_ratio=%.3f window_ms=%.3f "
				   "window_ratio=%.3f step_share=%.3f job_share=%.3f nothread_ms=%.3f nothread_ratio=%.3f "
				   "collect_ms=%.3f to_gl_ms=%.3f drawing_ms=%.3f drawing_share=%.4f diverged=%d\n",
				   f.bodies, f.bareMs, f.headlessMs, f.HeadlessRatio(), f.windowMs, f.WindowRatio(), f.stepShare,
				   f.jobShare, f.inlineMs, f.InlineRatio(), f.collectMs, f.handMs, f.DrawingMs(), f.DrawingShare(),
				   f.diverged);
		}
	}

	void PrintGoals() const override
	{
		for (const EngineFigure& f : m_figures)
		{
			printf("GOAL engine headless%s bodies=%d ratio=%.3f goal<=%.2f diverged=%d %s\n", f.pile ? " pile" : "",
				   f.bodies, f.HeadlessRatio(), kHeadlessGoal, f.diverged,
				   PassFail(f.HeadlessRatio() <= kHeadlessGoal && f.diverged == 0));
		}
		for (const EngineFigure& f : m_figures)
		{
			if (f.pile)
			{
				continue;
			}
			if (!f.AtPace())
			{
				printf("GOAL engine window bodies=%d ratio=%.3f step_share=%.3f goal<=%.2f %s\n", f.bodies,
					   f.WindowRatio(), f.stepShare, kWindowGoal, PassFail(f.WindowRatio() <= kWindowGoal));
			}
			else
			{
				printf("GOAL engine window pace bodies=%d frame_ms=%.3f tick_ms=%d ratio=%.3f step_share=%.3f "
					   "goal<=%.2f %s\n",
					   f.bodies, f.windowMs, Shell::kTickMillis, f.Pace(), f.stepShare, kPaceGoal,
					   PassFail(f.Pace() <= kPaceGoal));
			}
			if (f.bodies == kDrawingGoalBodies)
			{
				printf("GOAL engine drawing bodies=%d drawing_ms=%.3f window_ms=%.3f share=%.4f goal<=%.2f %s\n",
					   f.bodies, f.DrawingMs(), f.windowMs, f.DrawingShare(), kDrawingShareGoal,
					   PassFail(f.windowMs > 0.0 && f.DrawingShare() <= kDrawingShareGoal));
			}
		}
	}

private:
	void Measure(int bodies, bool pile, const std::string& folder, FrameBench* bench)
	{
		const std::string name = folder + (pile ? "/pile" : "/boxes") + std::to_string(bodies);
		const std::string document = name + ".json";
		const std::string recordingPath = name + ".jsonl";
		const bool ready = BoxWorld::Write(bodies, document, pile) && Record(document, recordingPath, pile);
		Recording recording;
		RecordingReader reader;
		BareWorld bare(document, pile);
		if (!ready || !bare.IsRead() || !reader.ReadFile(recordingPath, &recording))
		{
			printf("%7d cannot write, read or record the document\n", bodies);
			return;
		}

		// The replay as --headless runs it, its shell beside the others.
		SessionReplayer replayer(recording);
		std::unique_ptr<Shell> replayed = replayer.StartShell();
		Shell* shell = bench->GetShell();
		if (!pile)
		{
			shell->OpenDocument(document);
			SetSleeping(shell, 0);
		}

		EngineFigure figure;
		figure.bodies = bodies;
		figure.pile = pile;
		WindowTicks ticks(bench->GetLoop());
		std::vector<double> bareMs, headless, collect, hand;
		TickedFrames window, noThread;
		for (int turn = 0; turn < kTurns; ++turn)
		{
			const bool counted = turn >= kWarmupTurns;
			for (int frame = 0; frame < kTurnFrames; ++frame)
			{
				Keep(counted, bare.Step(), &bareMs);
			}
			for (int frame = 0; frame < kTurnFrames; ++frame)
			{
				BenchClock::time_point start = BenchClock::now();
				replayer.PlayFrame(replayed.get());
				Keep(counted, MillisecondsSince(start), &headless);
			}
			if (pile)
			{
				continue;
			}
			for (bool threaded : {true, false})
			{
				bench->UseThread(threaded);
				const TickedFrames frames = ticks.Run(kTurnFrames);
				if (counted)
				{
					(threaded ? window : noThread).Add(frames);
				}
			}
		}
		bench->UseThread(true);
		figure.diverged = replayer.GetDivergedFrame();
		figure.bareMs = Median(bareMs);
		figure.headlessMs = Median(headless);
		if (pile)
		{
			printf("%7d %9.3f %9.3f %6.3f\n", figure.bodies, figure.bareMs, figure.headlessMs, figure.HeadlessRatio());
			m_figures.push_back(figure);
			return;
		}
		DrawingPath(shell, &collect, &hand);
		SetSleeping(shell, 1);
		bench->Choose(0);

		figure.windowMs = Median(window.frameMs);
		figure.inlineMs = Median(noThread.frameMs);
		const double windowSum = Sum(window.frameMs);
		figure.stepShare = windowSum > 0.0 ? Sum(window.stepMs) / windowSum : 0.0;
		figure.jobShare = windowSum > 0.0 ? Sum(window.jobMs) / windowSum : 0.0;
		figure.collectMs = Median(collect);
		figure.handMs = Median(hand);
		printf("%7d %9.3f %9.3f %6.3f %9.3f %6.3f %5.0f%% %9.3f %6.3f %8.3f %8.3f %8.3f %6.1f%%\n", figure.bodies,
			   figure.bareMs, figure.headlessMs, figure.HeadlessRatio(), figure.windowMs, figure.WindowRatio(),
			   100.0 * figure.stepShare, figure.inlineMs, figure.InlineRatio(), figure.collectMs, figure.handMs,
			   figure.DrawingMs(), 100.0 * figure.DrawingShare());
		m_figures.push_back(figure);
	}

	static void Keep(bool counted, double ms, std::vector<double>* into)
	{
		if (counted)
		{
			into->push_back(ms);
		}
	}

	// The world as it stands collected into a list, then handed to GL, without a swap; the
	// rasteriser is let finish between the turns, untimed.
	static void DrawingPath(Shell* shell, std::vector<double>* collect, std::vector<double>* hand)
	{
		DrawList list;
		DrawList* drawing = shell->GetDrawTarget();
		for (int i = 0; i < kFrames; ++i)
		{
			list.Clear();
			shell->SetDrawTarget(&list);
			BenchClock::time_point start = BenchClock::now();
			shell->DrawWorldAsItStands();
			const double collected = MillisecondsSince(start);
			start = BenchClock::now();
			GlDrawing::Draw(list);
			const double handed = MillisecondsSince(start);
			glFinish();
			collect->push_back(collected);
			hand->push_back(handed);
		}
		shell->SetDrawTarget(drawing);
	}

	std::vector<EngineFigure> m_figures;
};
}

std::unique_ptr<BenchSection> CreateEngineSection()
{
	return std::make_unique<EngineSection>();
}
