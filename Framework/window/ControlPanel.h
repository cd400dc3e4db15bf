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
	// The panel's font and sizes at the UI scale (the font's texture is made again at the
	// next frame); between frames.
	static void Scale(float scale);

	// Lays out, handles and draws the controls for this frame over the whole window, then
	// gives the world its viewport back: Lay, then Paint.
	void Draw(Shell& shell);
	// Lays out and handles the controls, which may call the shell.
	void Lay(Shell& shell);
	// What Lay does between the panel library's new frame and its rendering, without the
	// window's backends (the panel tests drive it headless).
	void LayOut(Shell& shell);
	// Draws what Lay laid out last (again, if no Lay came since), without the shell.
	static void Paint();

	// The Pause or Quit button under the window pixel, as last laid out.
	bool PauseButtonAt(int x, int y) const { return Contains(m_pauseButton, x, y); }
	bool QuitButtonAt(int x, int y) const { return Contains(m_quitButton, x, y); }

	// The user selected in the world (a click, or one that only looks in a replay): the panel
	// scrolls to what the next frame shows selected. Nothing else scrolls the panel by itself.
	void SelectedInWorld() { m_selectedInWorld = true; }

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

	// The panel, top to bottom: its window at the right of the window's, the scene list, the
	// solver's settings, what is drawn, the buttons (which steer a replay while one plays),
	// then the sections.
	void Build(int windowWidth, int windowHeight);
	void BeginWindow(int windowWidth, int windowHeight, float width);
	void BuildSceneList();
	void BuildSolverSettings();
	void BuildDrawSwitches();
	void BuildButtons(bool replaying);
	// The panel's left edge, which a drag moves: a strip of its own over the edge.
	void BuildEdge(int windowWidth, int windowHeight, float left);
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
	bool m_selectedInWorld = false;
	// The UI scale the font and sizes were made at last.
	float m_scale = 1.0f;
	// Where in the edge's strip a drag of it took hold, from the panel's left edge.
	float m_edgeGrab = 0.0f;
	std::vector<std::string> m_files;
	bool m_filesListed = false;
	timespec m_folderTime = {};
	Rectangle m_pauseButton;
	Rectangle m_quitButton;
};

#endif
