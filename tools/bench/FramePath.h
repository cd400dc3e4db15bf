#pragma once

// One frame as the program's window draws it (the frame loop: the step on its worker while
// the frame before is drawn, the control panel, the swap), timed from the start of the frame
// until glFinish after its step is done, so the rasteriser's work counts in the frame that
// caused it.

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
