// The control panel: a Dear ImGui window fixed to the right edge of the main window whose
// controls write straight into the shell's settings.
#ifndef CONTROL_PANEL_H
#define CONTROL_PANEL_H

class Shell;
class WindowReplay;

class ControlPanel
{
public:
	explicit ControlPanel(Shell* shell, WindowReplay* replay = nullptr) : m_shell(shell), m_replay(replay) {}

	// Creates the ImGui context the panel is drawn with, in the panel's compact style.
	static void CreateContext();

	// Lays out, handles and draws the controls for this frame over the whole window, then
	// gives the world its viewport back.
	void Draw();

private:
	void Build(int windowWidth, int windowHeight);

	Shell* m_shell;
	// A replay in the window adds its section below the buttons.
	WindowReplay* m_replay;
};

#endif
