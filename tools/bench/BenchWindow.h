#pragma once

// The benchmark's window: a GL context with the ImGui control panel set up as the program
// sets it up, the shell, the program's frame loop and the frame path the drawing sections
// measure through.

#include "bench/FrameBench.h"
#include "bench/FramePath.h"
#include "shell/ShellHolder.h"

#include <memory>

class FrameLoop;
class Shell;

class BenchWindow
{
public:
	// Opens the window on the X server named by DISPLAY, which must name one.
	BenchWindow(int* argc, char** argv, bool withPanel, int frames);
	~BenchWindow();

	BenchWindow(const BenchWindow&) = delete;
	BenchWindow& operator=(const BenchWindow&) = delete;

	// Without an X server glutInit would end the program.
	static bool DisplayNamed();

	Shell* GetShell() const { return &m_shells.Get(); }
	FrameBench* GetBench() { return &m_bench; }

private:
	ShellHolder m_shells;
	std::unique_ptr<FrameLoop> m_loop;
	FramePath m_path;
	FrameBench m_bench;
};
