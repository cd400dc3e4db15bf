// The bare-engine section: the program against Box2D alone on the same world, in the same
// run. 500, 2,000 and 8,000 boxes stand in stacks (BoxWorld), written as a scene document;
// with sleeping off every step does the same work. The world is stepped from the document
// four ways at once, in turns of ten frames each: the bare engine (the world read from the
// document and stepped with the program's settings, nothing else), a headless replay of a
// session that opened the document (reading aside), and the window's frames with the step on
// the worker and without it. The first turns warm up; the figures are the medians of the
// frames of the others, and each ratio is of two medians taken side by side, so that a change
// in the machine's load falls on both. The drawing path is the world collected into a draw
// list and handed to GL, without the buffer swap.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/BoxWorld.h"
#include "bench/FrameBench.h"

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
const int kBodyCounts[] = {500, 2000, 8000};
// Turns of ten frames, the first two to warm up.
const int kTurnFrames = 10;
const int kTurns = 14;
const int kWarmupTurns = 2;
const int kFrames = kTurnFrames * kTurns;
const double kHeadlessGoal = 1.1;
const double kWindowGoal = 1.15;
const int kWindowGoalBodies = 8000;
const double kDrawingGoalMs = 0.3;
const int kDrawingGoalBodies = 500;

struct EngineFigure
{
	int bodies = 0;
	double bareMs = 0.0;
	double headlessMs = 0.0;
	double windowMs = 0.0;
	double inlineMs = 0.0;
	double collectMs = 0.0;
	double handMs = 0.0;
	int diverged = 0;

	double HeadlessRatio() const { return bareMs > 0.0 ? headlessMs / bareMs : 0.0; }
	double WindowRatio() const { return bareMs > 0.0 ? windowMs / bareMs : 0.0; }
	double InlineRatio() const { return bareMs > 0.0 ? inlineMs / bareMs : 0.0; }
	double DrawingMs() const { return collectMs + handMs; }
};

void SetSleeping(Shell* shell, int on)
{
	shell->SetSetting(*SettingsField::Find("allowSleeping"), on);
}

// Box2D alone: the world read from the document and stepped as the scene base steps it.
class BareWorld
{
public:
	explicit BareWorld(const std::string& path)
	{
		Tavrel reader(false);
		m_world = DocumentSource::Load(reader, path);
		if (m_world != nullptr)
		{
			m_world->SetAllowSleeping(false);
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

// A session that opens the document, turns sleeping off and runs the frames, recorded as
// the program records one.
bool Record(const std::string& document, const std::string& recording)
{
	SessionRecorder recorder;
	const uint64_t draws = RandomSequence::Draws();
	Shell shell;
	shell.TakeArguments(CommandLine::Opening({document}));
	if (!recorder.Start(&shell, recording, SessionRecorder::StartOf(shell, draws)))
	{
		return false;
	}
	SetSleeping(&shell, 0);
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
		printf("%7s %9s %9s %6s %9s %6s %9s %6s %8s %8s %8s\n", "bodies", "bare", "headless", "ratio", "window",
			   "ratio", "no thread", "ratio", "collect", "to GL", "drawing");
		for (int bodies : kBodyCounts)
		{
			Measure(bodies, folder, bench);
		}
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
	}

	void PrintFigures() const override
	{
		for (const EngineFigure& f : m_figures)
		{
			printf("BENCH engine bodies=%d bare_ms=%.3f headless_ms=%.3f headless_ratio=%.3f window_ms=%.3f "
				   "window_ratio=%.3f nothread_ms=%.3f nothread_ratio=%.3f collect_ms=%.3f to_gl_ms=%.3f "
				   "drawing_ms=%.3f diverged=%d\n",
				   f.bodies, f.bareMs, f.headlessMs, f.HeadlessRatio(), f.windowMs, f.WindowRatio(), f.inlineMs,
				   f.InlineRatio(), f.collectMs, f.handMs, f.DrawingMs(), f.diverged);
		}
	}

	void PrintGoals() const override
	{
		for (const EngineFigure& f : m_figures)
		{
			printf("GOAL engine headless bodies=%d ratio=%.3f goal<=%.2f diverged=%d %s\n", f.bodies, f.HeadlessRatio(),
				   kHeadlessGoal, f.diverged, PassFail(f.HeadlessRatio() <= kHeadlessGoal && f.diverged == 0));
		}
		for (const EngineFigure& f : m_figures)
		{
			if (f.bodies == kWindowGoalBodies)
			{
				printf("GOAL engine window bodies=%d ratio=%.3f goal<=%.2f %s\n", f.bodies, f.WindowRatio(),
					   kWindowGoal, PassFail(f.WindowRatio() <= kWindowGoal));
			}
			if (f.bodies == kDrawingGoalBodies)
			{
				printf("GOAL engine drawing bodies=%d drawing_ms=%.3f goal<=%.2f %s\n", f.bodies, f.DrawingMs(),
					   kDrawingGoalMs, PassFail(f.DrawingMs() <= kDrawingGoalMs));
			}
		}
	}

private:
	void Measure(int bodies, const std::string& folder, FrameBench* bench)
	{
		const std::string document = folder + "/boxes" + std::to_string(bodies) + ".json";
		const std::string recordingPath = folder + "/boxes" + std::to_string(bodies) + ".jsonl";
		const bool ready = BoxWorld::Write(bodies, document) && Record(document, recordingPath);
		Recording recording;
		RecordingReader reader;
		BareWorld bare(document);
		if (!ready || !bare.IsRead() || !reader.ReadFile(recordingPath, &recording))
		{
			printf("%7d cannot write, read or record the document\n", bodies);
			return;
		}

		// The replay as --headless runs it, its shell beside the others.
		SessionReplayer replayer(recording);
		std::unique_ptr<Shell> replayed = replayer.StartShell();
		Shell* shell = bench->GetShell();
		shell->OpenDocument(document);
		SetSleeping(shell, 0);

		EngineFigure figure;
		figure.bodies = bodies;
		std::vector<double> bareMs, headless, window, noThread, collect, hand;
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
			for (bool threaded : {true, false})
			{
				bench->UseThread(threaded);
				for (int frame = 0; frame < kTurnFrames; ++frame)
				{
					double stepMs;
					Keep(counted, bench->TimedFrame(&stepMs), threaded ? &window : &noThread);
				}
			}
		}
		bench->UseThread(true);
		figure.diverged = replayer.GetDivergedFrame();
		DrawingPath(shell, &collect, &hand);
		SetSleeping(shell, 1);
		bench->Choose(0);

		figure.bareMs = Median(bareMs);
		figure.headlessMs = Median(headless);
		figure.windowMs = Median(window);
		figure.inlineMs = Median(noThread);
		figure.collectMs = Median(collect);
		figure.handMs = Median(hand);
		printf("%7d %9.3f %9.3f %6.3f %9.3f %6.3f %9.3f %6.3f %8.3f %8.3f %8.3f\n", figure.bodies, figure.bareMs,
			   figure.headlessMs, figure.HeadlessRatio(), figure.windowMs, figure.WindowRatio(), figure.inlineMs,
			   figure.InlineRatio(), figure.collectMs, figure.handMs, figure.DrawingMs());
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
