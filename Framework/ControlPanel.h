// The control panel: a Dear ImGui window fixed to the right edge of the main window whose
// controls write straight into the shell's settings.
#ifndef CONTROL_PANEL_H
#define CONTROL_PANEL_H

class Shell;

class ControlPanel
{
public:
	explicit ControlPanel(Shell* shell) : m_shell(shell) {}

	// Lays out and handles the controls for this frame; call between ImGui's NewFrame
	// and Render.
	void Build(int windowWidth, int windowHeight);

private:
	Shell* m_shell;
};

#endif
