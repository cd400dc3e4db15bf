// The opening section: what opening a scene document costs in the program, the 8,000 boxes of
// the bare-engine comparison read from their file and opened as a scene, against jsoncpp's
// parse alone of the same text, in turns; and the memory opening it takes at its peak above
// the program's baseline, as the window opens it, as it does while recording, and in a headless
// replay of a recording that carries it, each as a share of the file's size. Then a generated
// world is run for ten seconds of its time, as the program would step it: it settles, its
// bodies inside its walls and slowing down, rather than flying apart.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/BoxWorld.h"
#include "bench/GeneratedWorld.h"
#include "bench/PeakMemory.h"

#include "base/RandomSequence.h"
#include "document/DocumentSource.h"
#include "document/InputFile.h"
#include "document/JsonText.h"
#include "document/Tavrel.h"
#include "scenes/document/DocumentScene.h"
#include "session/SessionRecorder.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const double kOpeningGoal = 0.5;
const double kMemoryGoal = 3.0;
const int kOpeningBoxes = 8000;
const int kOpeningRepeats = 7;
const int kRecordedFrames = 30;
const int kRunBodies = 5000;
// Ten seconds at the program's rate; the last second's steps are the figure.
const int kRunSteps = 600;
const int kFigureSteps = 60;
// The walls of the generated world, and a speed none of its bodies keeps once it settles
// (the world that flew apart reached the engine's limit of 120 m/s).
const float kWallX = 250.0f;
const float kFloorY = -20.0f;
const float kSettledSpeed = 25.0f;

// Where memory is measured, as the program runs.
struct MemoryRun
{
	const char* name;
	const char* path;
};
const MemoryRun kMemoryRuns[] = {{"window", "opened as the window opens it"},
								 {"recording", "opened while the session is recorded"},
								 {"replay", "a headless replay of a recording that carries it"}};
const int kMemoryRunCount = 3;

struct OpeningFigures
{
	long bytes = 0;
	int bodiesRead = 0;
	bool onePass = false;
	double openMs = 0.0;
	double readMs = 0.0;
	double parseMs = 0.0;
	double ratio = 0.0;
	long aboveKb[kMemoryRunCount] = {-1, -1, -1};
	int runBodies = 0;
	double stepMs = 0.0;
	float fastest = 0.0f;
	int outside = 0;

	double MemoryRatio(int run) const { return aboveKb[run] < 0 ? -1.0 : aboveKb[run] * 1024.0 / bytes; }
};

// Each turn starts from a heap given back to the system: the freed value tree of jsoncpp's
// parse leaves the allocator sorting its pieces on the next large request (10 ms and more),
// which would fall on whatever is timed after it.
void FreshHeap()
{
	malloc_trim(0);
}

// A session that opens the document from its command line and runs a few frames, recorded.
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
	for (int frame = 0; frame < kRecordedFrames; ++frame)
	{
		shell.StepScene();
		shell.SwitchToChosenScene();
	}
	recorder.Finish();
	return recorder.GetError().empty();
}

// The world read from the file, stepped as the scene base steps it with the run settings.
void RunWorld(const std::string& path, OpeningFigures* figures)
{
	Tavrel reader(false);
	b2World* world = DocumentSource::Load(reader, path);
	if (world == nullptr)
	{
		return;
	}
	std::vector<double> last;
	for (int step = 0; step < kRunSteps; ++step)
	{
		BenchClock::time_point start = BenchClock::now();
		world->Step(1.0f / 60.0f, 8, 3);
		if (step >= kRunSteps - kFigureSteps)
		{
			last.push_back(MillisecondsSince(start));
		}
	}
	figures->stepMs = Median(last);
	for (const b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		const b2Vec2 p = body->GetPosition();
		figures->fastest = std::max(figures->fastest, body->GetLinearVelocity().Length());
		figures->outside += std::fabs(p.x) > kWallX || p.y < kFloorY || !std::isfinite(p.x) || !std::isfinite(p.y) ? 1 : 0;
	}
	delete world;
}

class OpeningSection : public BenchSection
{
public:
	void Run(const BenchOptions&, FrameBench*) override
	{
		char pattern[] = "/tmp/testbed_bench_XXXXXX";
		const char* folder = mkdtemp(pattern);
		if (folder == nullptr)
		{
			printf("\nOpening documents: no temporary folder\n");
			return;
		}
		const std::string boxes = std::string(folder) + "/boxes.json";
		const std::string recording = std::string(folder) + "/boxes.jsonl";
		const std::string generated = std::string(folder) + "/generated.json";
		std::string text, why;
		if (!BoxWorld::Write(kOpeningBoxes, boxes) || !InputFile::Read(boxes, &text, &why) ||
			!Record(boxes, recording) || !GeneratedWorld(kRunBodies).Write(generated, &m_figures.runBodies, &why))
		{
			printf("\nOpening documents: the documents cannot be written or recorded %s\n", why.c_str());
			std::error_code ignored;
			std::filesystem::remove_all(folder, ignored);
			return;
		}
		m_figures.bytes = static_cast<long>(text.size());
		Time(boxes, text);
		for (int run = 0; run < kMemoryRunCount; ++run)
		{
			std::vector<std::string> what = {run == 2 ? "replay" : run == 1 ? "record" : "open",
											 run == 2 ? recording : boxes};
			if (run == 1)
			{
				what.push_back(std::string(folder) + "/measured.jsonl");
			}
			m_figures.aboveKb[run] = PeakMemory::AboveBaselineKb(what);
		}
		RunWorld(generated, &m_figures);
		std::error_code ignored;
		std::filesystem::remove_all(folder, ignored);
		Print();
	}

	void PrintFigures() const override
	{
		const OpeningFigures& f = m_figures;
		printf("BENCH document=open boxes=%d bytes=%ld one_pass=%d open_ms=%.2f read_ms=%.2f jsoncpp_parse_ms=%.2f "
			   "ratio=%.2f\n",
			   kOpeningBoxes, f.bytes, f.onePass ? 1 : 0, f.openMs, f.readMs, f.parseMs, f.ratio);
		for (int run = 0; run < kMemoryRunCount; ++run)
		{
			printf("BENCH document=memory run=%s above_kb=%ld file_kb=%ld ratio=%.2f\n", kMemoryRuns[run].name,
				   f.aboveKb[run], f.bytes / 1024, f.MemoryRatio(run));
		}
		printf("BENCH document=run bodies=%d steps=%d step_ms=%.2f fastest_mps=%.1f outside=%d\n", f.runBodies,
			   kRunSteps, f.stepMs, f.fastest, f.outside);
	}

	void PrintGoals() const override
	{
		const OpeningFigures& f = m_figures;
		printf("GOAL opening ratio=%.2f goal<=%.2f %s\n", f.ratio, kOpeningGoal,
			   PassFail(f.ratio > 0.0 && f.ratio <= kOpeningGoal && f.onePass));
		for (int run = 0; run < kMemoryRunCount; ++run)
		{
			printf("GOAL opening memory %s ratio=%.2f goal<=%.2f %s\n", kMemoryRuns[run].name, f.MemoryRatio(run),
				   kMemoryGoal, PassFail(f.MemoryRatio(run) >= 0.0 && f.MemoryRatio(run) <= kMemoryGoal));
		}
		printf("GOAL opening settles fastest_mps=%.1f goal<%.0f outside=%d goal=0 %s\n", f.fastest, kSettledSpeed,
			   f.outside, PassFail(f.stepMs > 0.0 && f.fastest < kSettledSpeed && f.outside == 0));
	}

private:
	// Opening as the program opens it, reading the document alone, and jsoncpp's parse of its
	// text alone (its value tree released, as a reader releases it), in turns.
	void Time(const std::string& path, const std::string& text)
	{
		std::vector<double> open, read, parse;
		for (int repeat = 0; repeat < kOpeningRepeats; ++repeat)
		{
			{
				FreshHeap();
				BenchClock::time_point start = BenchClock::now();
				std::string notice;
				DocumentScene* scene = DocumentScene::Open(path, &notice);
				if (scene != nullptr)
				{
					m_figures.bodiesRead = scene->GetWorld()->GetBodyCount();
				}
				delete scene;
				open.push_back(MillisecondsSince(start));
			}
			{
				FreshHeap();
				BenchClock::time_point start = BenchClock::now();
				Tavrel reader(false);
				delete DocumentSource::Load(reader, path);
				read.push_back(MillisecondsSince(start));
				m_figures.onePass = reader.lastReadInOnePass();
			}
			{
				FreshHeap();
				auto root = std::make_unique<Json::Value>();
				JsonComplaint complaint;
				BenchClock::time_point start = BenchClock::now();
				JsonText::Parse(text, JsonText::e_withComments, root.get(), &complaint);
				root.reset();
				parse.push_back(MillisecondsSince(start));
			}
		}
		m_figures.openMs = Median(open);
		m_figures.readMs = Median(read);
		m_figures.parseMs = Median(parse);
		m_figures.ratio = m_figures.openMs / m_figures.parseMs;
	}

	void Print() const
	{
		const OpeningFigures& f = m_figures;
		printf("\nOpening a document as a scene (%d boxes, %ld bytes, %d bodies read%s; medians of %d runs in turns, "
			   "ms)\n",
			   kOpeningBoxes, f.bytes, f.bodiesRead, f.onePass ? " in one pass" : " by jsoncpp's parse",
			   kOpeningRepeats);
		printf("  DocumentScene::Open %9.2f   reading it alone %9.2f   jsoncpp's parse alone %9.2f   ratio %.2f\n",
			   f.openMs, f.readMs, f.parseMs, f.ratio);
		for (int run = 0; run < kMemoryRunCount; ++run)
		{
			printf("  peak memory above the baseline, %s: %ld kB, %.2f times the file\n", kMemoryRuns[run].path,
				   f.aboveKb[run], f.MemoryRatio(run));
		}
		printf("  a world of %d bodies run for %d steps: a step of its last second %.2f ms, the fastest body %.1f m/s, "
			   "%d bodies outside its walls\n",
			   f.runBodies, kRunSteps, f.stepMs, f.fastest, f.outside);
	}

	OpeningFigures m_figures;
};
}

std::unique_ptr<BenchSection> CreateOpeningSection()
{
	return std::make_unique<OpeningSection>();
}
