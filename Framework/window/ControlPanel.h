// The control panel: a Dear ImGui window fixed to the right edge of the main window. Its
// controls show the shell's state and make every change through the shell's calls, so that
// the shell's observer sees each one.
#ifndef CONTROL_PANEL_H
#define CONTROL_PANEL_H

#include "window/InspectSection.h"
#include "window/OutlineSection.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class Shell;
class WindowReplay;

class ControlPanel
{
public:
	explicit ControlPanel(WindowReplay* replay = nullptr) : m_replay(replay) {}

	// Creates the ImGui context the panel is drawn with, in the panel's compact style.
	static void CreateContext();

	// Lays out, handles and draws the controls for this frame over the whole window, then
	// gives the world its viewport back: Lay, then Paint.
	void Draw(Shell& shell);
	// Lays out and handles the controls, which may call the shell.
	void Lay(Shell& shell);
	// Draws what Lay laid out last (again, if no Lay came since), without the shell.
	static void Paint();

	// The Pause or Quit button under the window pixel, as last laid out.
	bool PauseButtonAt(int x, int y) const { return Contains(m_pauseButton, x, y); }
	bool QuitButtonAt(int x, int y) const { return Contains(m_quitButton, x, y); }

	// Opens the Outline section at the next frame, as a click on its header does.
	void OpenOutline() { m_outline.Open(); }

	// Where Open and a listed document go: the frame loop opens them on the step worker
	// after the frame; without one they open at once, through the shell.
	void SetOpener(std::function<void(const std::string&)> open) { m_open = std::move(open); }

private:
	struct Rectangle
	{
		float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
	};
	static bool Contains(const Rectangle& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }
	static Rectangle LastItem();

	void Build(int windowWidth, int windowHeight);
	// Below the buttons: the file name, Open, Save world, and the documents in the
	// working directory to pick from.
	void BuildDocumentSection();
	void ListDocumentsHere();
	void Open(const std::string& path);

	// The shell being laid out for, during Lay alone: a replay's seek back replaces the
	// shell, and what the user set in the panel (the outline's filter, the sections open)
	// stays.
	Shell* m_shell = nullptr;
	// A replay in the window adds its section below the buttons.
	WindowReplay* m_replay;
	std::function<void(const std::string&)> m_open;
	InspectSection m_inspect;
	OutlineSection m_outline;
	std::vector<std::string> m_files;
	bool m_filesListed = false;
	timespec m_folderTime = {};
	Rectangle m_pauseButton;
	Rectangle m_quitButton;
};

#endif
