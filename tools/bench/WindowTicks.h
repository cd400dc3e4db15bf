#pragma once

// The window's frames as the program's window runs them: the window library's timer armed at
// each tick before the frame runs, the frame loop's Display at each tick, the window library's
// events between ticks (its redisplay runs a frame, as in the program), and sleep until the
// next tick is due. The frames are counted as the
// window shows them, each one that stepped the world, from the end of the frame before to
// its own end; redraws of the same frame are no frames.

#include <vector>

class FrameLoop;

struct TickedFrames
{
	// Each frame shown, from the end of the one before to its own.
	std::vector<double> frameMs;
	// The world's own step in each (its profile), and the worker's job (the step and
	// collecting its frame).
	std::vector<double> stepMs;
	std::vector<double> jobMs;
	// The ticks run, and the frames drawn (redraws of the same frame included).
	int ticks = 0;
	int drawn = 0;

	void Add(const TickedFrames& more);
};

class WindowTicks
{
public:
	explicit WindowTicks(FrameLoop* loop) : m_loop(loop) {}

	// Runs ticks until the given number of frames has been shown after the first (whose time
	// would be that of whatever ran before); then lets the step under way end.
	TickedFrames Run(int frames);

private:
	FrameLoop* m_loop;
};
