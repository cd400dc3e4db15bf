#pragma once

// One frame of the program's frame loop (the step on its worker while the frame before is
// drawn, the control panel, the swap), timed from the start of the frame until glFinish
// after its step is done, so the rasteriser's work counts in the frame that caused it. The
// frames run back to back, without the window's timer: what a frame's work costs, against
// the 16 ms of a tick. The window's own pace, at its timer, is WindowTicks'.

class FrameLoop;
class Shell;

class FramePath
{
public:
	FramePath(Shell* shell, FrameLoop* loop) : m_shell(shell), m_loop(loop) {}

	// Returns the frame time in ms; stepMs receives the world's own step time.
	double Run(double* stepMs);

	void Run();

	FrameLoop* GetLoop() const { return m_loop; }

private:
	Shell* m_shell;
	FrameLoop* m_loop;
};
