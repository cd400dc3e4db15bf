// The bare-engine section: the program against Box2D alone on the same world, in the same
// run. 500, 2,000 and 8,000 boxes stand in stacks (BoxWorld), written as a scene document;
// with sleeping off every step does the same work. Each round steps the world from the
// document, fresh, for the same frames in four ways, one after the other: the bare engine
// (the world read from the document and stepped with the program's settings, nothing else),
// a headless replay of a session that opened the document (reading aside), and the window's
// frame with its step on the worker and without it. The first round warms up; the figures
// are the medians of the frames of the others, and each ratio is of two medians of this run.
// The drawing path is the world collected into a draw list and handed to GL, without the
// buffer swap.

#include "BenchSection.h"
#include "BenchStatistics.h"
#include "BoxWorld.h"
#include "FrameBench.h"

#include "DebugDraw.h"
#include "DocumentSource.h"
#include "DrawList.h"
#include "GlDrawing.h"
#include "RandomSequence.h"
#include "RecordingReader.h"
#include "RunSettings.h"
#include "SessionRecorder.h"
#include "SessionReplayer.h"
#include "SettingsField.h"
#include "Shell.h"
#include "Tavrel.h"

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
const int kFrames = 120;
const int kRounds = 4;
const double kHeadlessGoal = 1.05;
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
void BareFrames(const std::string& path, std::vector<double>* ms)
{
	const RunSettings settings;
	Tavrel reader(false);
	b2World* world = DocumentSource::Load(reader, path);
	if (world == nullptr)
	{
		return;
	}
	world->SetAllowSleeping(false);
	world->SetWarmStarting(settings.useWarmStarting > 0);
	world->SetContinuousPhysics(settings.useTimeOfImpact > 0);
	world->SetSubStepping(settings.useSubStepping > 0);
	for (int frame = 0; frame < kFrames; ++frame)
	{
		BenchClock::time_point start = BenchClock::now();
		world->Step(1.0f / settings.hertz, settings.velocityIterations, settings.positionIterations);
		ms->push_back(MillisecondsSince(start));
	}
	delete world;
}

// A session that opens the document, turns sleeping off and runs the frames, recorded as
// the program records one.
bool Record(const std::string& document, const std::string& recording)
{
	SessionRecorder recorder;
	const uint64_t draws = RandomSequence::Draws();
	Shell shell;
	std::vector<std::string> line = {"testbed", document};
	std::vector<char*> arguments = {&line[0][0], &line[1][0], nullptr};
	shell.TakeArguments(2, arguments.data());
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

// The replay as --headless runs it, each frame timed.
int HeadlessFrames(const std::string& recordingPath, std::vector<double>* ms)
{
	Recording recording;
	RecordingReader reader;
	if (!reader.ReadFile(recordingPath, &recording))
	{
		return -1;
	}
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	for (;;)
	{
		BenchClock::time_point start = BenchClock::now();
		if (!replayer.PlayFrame(shell.get()))
		{
			break;
		}
		ms->push_back(MillisecondsSince(start));
	}
	return replayer.GetDivergedFrame();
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
			   "%d rounds of %d frames, ms)\n",
			   BoxWorld::kStackHeight, kRounds - 1, kFrames);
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
		const std::string recording = folder + "/boxes" + std::to_string(bodies) + ".jsonl";
		DrawList* drawing = DebugDraw::GetTarget();
		DebugDraw::SetTarget(nullptr);
		const bool ready = BoxWorld::Write(bodies, document) && Record(document, recording);
		DebugDraw::SetTarget(drawing);
		if (!ready)
		{
			printf("%7d cannot write the document or its recording\n", bodies);
			return;
		}

		EngineFigure figure;
		figure.bodies = bodies;
		std::vector<double> bare, headless, window, noThread, collect, hand;
		Shell* shell = bench->GetShell();
		for (int round = 0; round < kRounds; ++round)
		{
			const bool counted = round > 0;
			std::vector<double> ms;
			BareFrames(document, &ms);
			Keep(counted, ms, &bare);

			ms.clear();
			DebugDraw::SetTarget(nullptr);
			figure.diverged = HeadlessFrames(recording, &ms);
			DebugDraw::SetTarget(drawing);
			Keep(counted, ms, &headless);

			for (bool threaded : {true, false})
			{
				bench->UseThread(threaded);
				shell->OpenDocument(document);
				SetSleeping(shell, 0);
				ms.clear();
				for (int frame = 0; frame < kFrames; ++frame)
				{
					double stepMs;
					ms.push_back(bench->TimedFrame(&stepMs));
				}
				Keep(counted, ms, threaded ? &window : &noThread);
			}
			bench->UseThread(true);
			DrawingPath(shell, counted ? &collect : nullptr, &hand);
		}
		SetSleeping(shell, 1);
		bench->Choose(0);

		figure.bareMs = Median(bare);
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

	static void Keep(bool counted, const std::vector<double>& ms, std::vector<double>* into)
	{
		if (counted)
		{
			into->insert(into->end(), ms.begin(), ms.end());
		}
	}

	// The world as it stands collected into a list, then handed to GL, without a swap; the
	// rasteriser is let finish between the turns, untimed.
	static void DrawingPath(Shell* shell, std::vector<double>* collect, std::vector<double>* hand)
	{
		DrawList list;
		DrawList* drawing = DebugDraw::GetTarget();
		for (int i = 0; i < kFrames / 2; ++i)
		{
			list.Clear();
			DebugDraw::SetTarget(&list);
			BenchClock::time_point start = BenchClock::now();
			shell->DrawWorldAsItStands();
			const double collected = MillisecondsSince(start);
			start = BenchClock::now();
			GlDrawing::Draw(list);
			const double handed = MillisecondsSince(start);
			glFinish();
			if (collect != nullptr)
			{
				collect->push_back(collected);
				hand->push_back(handed);
			}
		}
		DebugDraw::SetTarget(drawing);
	}

	std::vector<EngineFigure> m_figures;
};
}

std::unique_ptr<BenchSection> CreateEngineSection()
{
	return std::make_unique<EngineSection>();
}
