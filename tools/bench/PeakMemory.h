#pragma once

// The memory a run takes at its peak above the program's baseline, measured in a process of
// its own (the benchmark started again with --peak-memory), so that what other sections left
// in the heap neither hides nor adds to it. Linux alone: the peak is the kernel's high-water
// mark of the resident size (VmHWM), set back to the resident size once the baseline is taken.

#include <string>
#include <vector>

class PeakMemory
{
public:
	static constexpr const char* kOption = "--peak-memory";

	// What is measured:
	// "open FILE": the program opening a document as the window does (a shell on its first
	// scene, the document opened and a frame run);
	// "record FILE RECORDING": the same while the session is recorded (--record);
	// "replay RECORDING": a headless replay, reading the recording included.
	// The kilobytes above the baseline, or -1 when the run could not be measured.
	static long AboveBaselineKb(const std::vector<std::string>& what);

	// The measuring process's side: runs what the arguments after kOption name and prints
	// the figure; the exit status.
	static int RunMeasured(int argc, char** argv);
};
