#pragma once

// One section of the benchmark: it measures and prints its table, then, in a full run, its
// "BENCH ..." figure lines and "GOAL ..." lines. Main lists the sections in its table.

#include <string>

class FrameBench;

struct BenchOptions
{
	bool withPanel = true;
	int frames = 1200;
	// Only this scene's frames, when not empty.
	std::string scene;
	// Only the section of this name, when not empty; such a run prints the table alone.
	std::string only;
};

class BenchSection
{
public:
	virtual ~BenchSection() = default;

	// Measures and prints the table. bench is null for a section that does not draw.
	virtual void Run(const BenchOptions& options, FrameBench* bench) = 0;

	// One "BENCH ..." line per figure, for scripts.
	virtual void PrintFigures() const = 0;

	// One "GOAL ..." line per goal, ending in PASS or FAIL.
	virtual void PrintGoals() const = 0;

	static const char* PassFail(bool pass) { return pass ? "PASS" : "FAIL"; }
};
