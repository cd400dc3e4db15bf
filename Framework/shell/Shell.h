// The application shell without the window library: the run settings, the camera, the
// running scene and the routing of input. The window glue (GlutApp) feeds it the window
// library's events, and the control panel writes straight into its public fields.
//
// The scene list holds the registry's scenes, then the scene documents opened, in the
// order they were opened. The running world can be saved as a document.
#ifndef SHELL_H
#define SHELL_H

#include "Camera.h"
#include "RunSettings.h"
#include "SceneEntry.h"
#include "ShellObserver.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

class Test;

class Shell
{
public:
	static constexpr int kTickMillis = 16;
	static constexpr int kPanelWidth = 220;
	// Wide enough that every scene's help lines fit beside the panel.
	static constexpr int kStartWidth = 1024;
	static constexpr int kStartHeight = 640;
	static constexpr int kMouseLeft = 0;
	static constexpr int kMouseRight = 2;
	static constexpr int kMouseDown = 0;
	static constexpr int kMouseUp = 1;
	// Special key codes of the window library.
	static constexpr int kKeyF1 = 1;
	static constexpr int kKeyLeft = 100;
	static constexpr int kKeyUp = 101;
	static constexpr int kKeyRight = 102;
	static constexpr int kKeyDown = 103;
	static constexpr int kKeyHome = 106;
	// The window library delivers Ctrl+S as this character.
	static constexpr unsigned char kKeySave = 19;
	// Notices in the window last about five seconds.
	static constexpr int kNoticeFrames = 5000 / kTickMillis;
	// Notices start this far from the world area's left edge, and keep as far from the
	// panel, in the bitmap font's advance per character.
	static constexpr int kNoticeX = 5;
	static constexpr int kCharAdvance = 8;
	static constexpr int kNoticeLineHeight = 15;

	// Counts the registry and creates the first scene; no window is needed yet.
	Shell();
	~Shell();

	// The program's own arguments, what the window library left of them: the documents
	// are listed and the first opens as the running scene. False when the program is to
	// end at once (help, an unknown option), with the status in m_exitStatus.
	bool TakeArguments(int argc, char** argv);

	// The window's new size: the world is drawn left of the panel.
	void Reshape(int width, int height);

	// One frame's scene work: text rows, the scene's Step, the projection when the scene
	// moved the camera, the caption and any notice.
	void StepScene();
	// At the end of a frame: the scene chosen in the list (or with [ and ]) replaces the
	// running one and the camera is reset to the new scene's start view.
	void SwitchToChosenScene();

	void KeyPressed(unsigned char key);
	void SpecialKeyPressed(int key);
	void KeyReleased(unsigned char key);
	// shiftOnly: Shift is the only modifier held.
	void MouseButton(int button, int state, int x, int y, bool shiftOnly);
	void MouseDragged(int x, int y);
	void WheelTurned(int direction);

	// The panel's buttons, in the order of the panel (and of a recording's button names).
	enum PanelButton
	{
		e_pauseButton,
		e_singleStepButton,
		e_restartButton,
		e_quitButton
	};
	void PressButton(PanelButton button);

	void TogglePause();
	void StepOnce();
	void RestartScene();
	void QuitProgram(int status);

	// Opens the document as the running scene, listed after the others; a document already
	// listed is switched to and read again. A document that cannot be read or built leaves
	// the running scene running, and a notice says why. A document opened gives the
	// Document section's name back to the new scene's default, so its source is not saved over.
	bool OpenDocument(const std::string& path);
	// Writes the running world to the file named in m_documentName, through a temporary
	// file that replaces it only once complete. Says what it did on standard output and in
	// a notice.
	bool SaveWorld();
	// The default file name for a scene: its name with everything outside A-Z, a-z, 0-9,
	// '-' and '_' turned into '_', and ".json".
	static std::string DocumentNameFor(const std::string& sceneName);

	// The name of the list's entry: the registry row's, or the document's file name.
	std::string SceneName(int index) const;

	// The text in lines of at most columns characters, broken at spaces where it can.
	static std::vector<std::string> WrapText(const std::string& text, int columns);

	void ShowNotice(const std::string& text);
	// The notice in the window, empty when none is shown.
	const std::string& Notice() const;

	b2Vec2 PixelToWorld(int x, int y) const;

	RunSettings m_settings;
	Camera m_camera;
	int m_windowWidth = kStartWidth;
	int m_windowHeight = kStartHeight;
	// The registry's rows and the documents listed.
	int m_sceneCount = 0;
	int m_sceneIndex = 0;
	int m_chosenIndex = 0;
	Test* m_scene = nullptr;
	bool m_rightButtonDown = false;
	b2Vec2 m_lastMouseWorld = b2Vec2_zero;
	bool m_quitRequested = false;
	int m_exitStatus = 0;
	// Told of every input and frame; null when nobody watches.
	ShellObserver* m_observer = nullptr;
	// A replay leaves the files alone.
	bool m_savesDocuments = true;

	// The documents of the list, in the order opened.
	std::vector<std::string> m_documents;
	// The Document section's file name; it follows the running scene until the user
	// edits it.
	std::string m_documentName;
	bool m_documentNameEdited = false;
	// Saved documents hold decimal floats instead of bit patterns.
	int m_readableFloats = 0;

private:
	// The one way a scene is made: the list's entry at index replaces the running scene.
	// False when the entry is a document that cannot be built; the running scene stays.
	bool CreateScene(int index);
	// OpenDocument's work, the observer told around it.
	bool OpenListedDocument(const std::string& path);
	// Lists the document unless it is there already; its list index.
	int ListDocument(const std::string& path);
	// The view a new scene starts with, which Home returns to: zoom 1 centred on (0, 20),
	// or a document's fitted view.
	void ResetCamera();
	void ApplyProjection();

	int m_registryCount = 0;
	// Where [ and ] count from: the running scene, or the entry last tried when it failed.
	int m_stepFrom = 0;
	std::string m_notice;
	int m_noticeFramesLeft = 0;
};

#endif
