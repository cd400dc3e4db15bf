// The control panel: a Dear ImGui window fixed to the right edge of the main window whose
// controls write straight into the shell's settings.
#ifndef CONTROL_PANEL_H
#define CONTROL_PANEL_H

class Shell;

class ControlPanel
{
public:
	explicit ControlPanel(Shell* shell) : m_shell(shell) {}

	// Creates the ImGui context the panel is drawn with, in the panel's compact style.
	static void CreateContext();

	// Lays out, handles and draws the controls for this frame over the whole window, then
	// gives the world its viewport back.
	void Draw();

private:
	void Build(int windowWidth, int windowHeight);

	Shell* m_shell;
};

#endif
