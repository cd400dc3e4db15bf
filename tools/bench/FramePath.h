#pragma once

// One frame as the shell's display callback draws it, timed from the clear until glFinish
// after the swap, so the rasteriser's work counts in the frame that caused it.

class ControlPanel;
class Shell;

class FramePath
{
public:
	// panel may be null: the frame is then drawn without the control panel.
	FramePath(Shell* shell, ControlPanel* panel) : m_shell(shell), m_panel(panel) {}

	// Returns the frame time in ms; stepMs receives the world's own step time.
	double Run(double* stepMs);

	void Run();

private:
	Shell* m_shell;
	ControlPanel* m_panel;
};
