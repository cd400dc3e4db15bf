// testbed_bench: how much of the 16 ms frame each scene uses, what scene documents cost to
// read and write, and whether memory stays flat over many restarts. This file reads the
// options and runs the sections of the table below; each section is a file of its own.
//
// Frames run in a real GL context (the X server named by DISPLAY; Xvfb will do) through
// the shell's own per-frame path: clear, Shell::StepScene, the control panel, buffer swap.
//
// Run it from the build folder (the car race reads racetrack.json from the working
// directory):  xvfb-run -a ./testbed_bench   or   DISPLAY=:0 ./testbed_bench
// Options: --no-panel leaves the control panel out of the frame; --frames N measures N
// frames per state (at least 1000); for a profiler, --scene NAME measures that scene's
// frames and nothing else (with --recording: its recording costs and replay), --documents
// the scene documents and --recording the recording section and nothing else; --section NAME
// runs the section of that name in the table below alone.
//
// Output: a table per section and one "BENCH ..." line per figure for scripts, then one
// "GOAL ..." line per goal with PASS or FAIL. The program always exits with 0 once it has
// run: a slow machine is a figure, not a build failure.

#include "bench/BenchSection.h"
#include "bench/BenchWindow.h"
#include "bench/PeakMemory.h"

#include "shell/Shell.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

std::unique_ptr<BenchSection> CreateFrameSection();
std::unique_ptr<BenchSection> CreateDocumentSection();
std::unique_ptr<BenchSection> CreateMemorySection();
std::unique_ptr<BenchSection> CreateOpeningSection();
std::unique_ptr<BenchSection> CreateListingSection();
std::unique_ptr<BenchSection> CreateRecordingSection();
std::unique_ptr<BenchSection> CreateForcesSection();
std::unique_ptr<BenchSection> CreatePanelOutlineSection();
std::unique_ptr<BenchSection> CreateEngineSection();
std::unique_ptr<BenchSection> CreateAnswerSection();

namespace
{
struct SectionEntry
{
	// The name an option selects the section by.
	const char* name;
	// Whether the section draws in the window.
	bool draws;
	std::unique_ptr<BenchSection> (*create)();
};

// The sections that draw run first, in this order, while the heap holds little but the
// program; the others run after them, so that their large worlds do not sit in the heap
// while memory is measured. Figures and goals are printed in this order.
const SectionEntry sectionTable[] = {
	{"frames", true, CreateFrameSection},
	{"documents", false, CreateDocumentSection},
	{"opening", false, CreateOpeningSection},
	{"listing", false, CreateListingSection},
	{"memory", true, CreateMemorySection},
	{"recording", true, CreateRecordingSection},
	{"forces", true, CreateForcesSection},
	{"outline", true, CreatePanelOutlineSection},
	{"engine", true, CreateEngineSection},
	{"answer", true, CreateAnswerSection},
};

struct ChosenSection
{
	const SectionEntry* entry;
	std::unique_ptr<BenchSection> section;
};

BenchOptions ReadOptions(int argc, char** argv)
{
	// The options that run one section alone, besides --section NAME.
	static const struct
	{
		const char* option;
		const char* section;
	} kAlone[] = {{"--documents", "documents"}, {"--recording", "recording"}, {"--outline", "outline"},
				  {"--engine", "engine"},		{"--answer", "answer"},		  {"--opening", "opening"}};
	BenchOptions options;
	for (int i = 1; i < argc; ++i)
	{
		if (strcmp(argv[i], "--no-panel") == 0)
		{
			options.withPanel = false;
		}
		else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
		{
			options.frames = std::max(1000, atoi(argv[++i]));
		}
		else if (strcmp(argv[i], "--scene") == 0 && i + 1 < argc)
		{
			options.scene = argv[++i];
		}
		else if (strcmp(argv[i], "--section") == 0 && i + 1 < argc)
		{
			options.only = argv[++i];
		}
		for (const auto& alone : kAlone)
		{
			if (strcmp(argv[i], alone.option) == 0)
			{
				options.only = alone.section;
			}
		}
	}
	// --scene alone measures that scene's frames and nothing else.
	if (options.only.empty() && !options.scene.empty())
	{
		options.only = "frames";
	}
	return options;
}
}

int main(int argc, char** argv)
{
	// Each line as it is made, so a long run shows its progress through a pipe.
	setvbuf(stdout, nullptr, _IOLBF, 0);
	// The opening section measures memory in a process of its own: this program again.
	if (argc > 1 && strcmp(argv[1], PeakMemory::kOption) == 0)
	{
		return PeakMemory::RunMeasured(argc, argv);
	}

	const BenchOptions options = ReadOptions(argc, argv);
	std::vector<ChosenSection> chosen;
	bool anyDraws = false;
	for (const SectionEntry& entry : sectionTable)
	{
		if (options.only.empty() || options.only == entry.name)
		{
			chosen.push_back({&entry, entry.create()});
			anyDraws = anyDraws || entry.draws;
		}
	}

	std::unique_ptr<BenchWindow> window;
	if (anyDraws)
	{
		if (!BenchWindow::DisplayNamed())
		{
			fprintf(stderr, "testbed_bench: DISPLAY names no X server; run it as xvfb-run -a ./testbed_bench\n");
			return 1;
		}
		window = std::make_unique<BenchWindow>(&argc, argv, options.withPanel, options.frames);
		printf("testbed_bench: %d scenes, %d frames per state after %d warm-up frames, control panel %s\n",
			   window->GetShell()->GetSceneCount(), options.frames, FrameBench::kWarmupFrames,
			   options.withPanel ? "drawn" : "left out");
		printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
	}

	for (bool drawing : {true, false})
	{
		for (ChosenSection& c : chosen)
		{
			if (c.entry->draws == drawing)
			{
				c.section->Run(options, drawing ? window->GetBench() : nullptr);
			}
		}
	}

	// A run of one section is for a profiler: its table alone.
	if (options.only.empty())
	{
		printf("\n");
		for (const ChosenSection& c : chosen)
		{
			c.section->PrintFigures();
		}
		printf("\n");
		for (const ChosenSection& c : chosen)
		{
			c.section->PrintGoals();
		}
	}
	return 0;
}
