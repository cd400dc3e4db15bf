// The application shell without the window library: the run settings, the camera, the
// running scene and the routing of input. The window glue (GlutApp) feeds it the window
// library's events, and the control panel writes straight into its public fields.
#ifndef SHELL_H
#define SHELL_H

#include "Camera.h"
#include "RunSettings.h"
#include "SceneEntry.h"
#include "ShellObserver.h"

#include <box2d/box2d.h>

class Test;

class Shell
{
public:
	static constexpr int kTickMillis = 16;
	static constexpr int kPanelWidth = 220;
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

	// Counts the registry and creates the first scene; no window is needed yet.
	Shell();
	~Shell();

	// The window's new size: the world is drawn left of the panel.
	void Reshape(int width, int height);

	// One frame's scene work: text rows, the Hertz value, the scene's Step, the projection
	// when the scene moved the camera, and the caption.
	void StepScene();
	// At the end of a frame: the scene chosen in the list (or with [ and ]) replaces the
	// running one and the camera is reset.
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

	b2Vec2 PixelToWorld(int x, int y) const;

	RunSettings m_settings;
	float m_panelHertz = 60.0f;
	Camera m_camera;
	int m_windowWidth = 640;
	int m_windowHeight = 480;
	int m_sceneCount = 0;
	int m_sceneIndex = 0;
	int m_chosenIndex = 0;
	const SceneEntry* m_currentEntry = nullptr;
	Test* m_scene = nullptr;
	bool m_rightButtonDown = false;
	b2Vec2 m_lastMouseWorld = b2Vec2_zero;
	bool m_quitRequested = false;
	int m_exitStatus = 0;
	// Told of every input and frame; null when nobody watches.
	ShellObserver* m_observer = nullptr;

private:
	void ApplyProjection();
	void ResetCamera();
};

#endif
