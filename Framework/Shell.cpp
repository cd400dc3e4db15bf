/*
 * Runs the current scene and turns keys, mouse and panel buttons into actions on it, the camera or
 * the settings. Each input handler tells the observer, if there is one, before acting. Scene
 * changes are only noted in m_chosenIndex and carried out by SwitchToChosenScene, whereas a
 * restart replaces the scene at once. Camera changes go through Reshape, which refreshes both the
 * viewport and the OpenGL projection.
 */
#include "Shell.h"

#include "DebugDraw.h"
#include "Test.h"

#include <GL/gl.h>
#include <GL/glu.h>

Shell::Shell()
{
	m_sceneCount = CountScenes();
	m_sceneIndex = b2Clamp(m_sceneIndex, 0, m_sceneCount - 1);
	m_chosenIndex = m_sceneIndex;
	m_currentEntry = &sceneTable[m_sceneIndex];
	m_scene = m_currentEntry->create();
	Reshape(m_windowWidth, m_windowHeight);
}

Shell::~Shell()
{
	delete m_scene;
}

void Shell::Reshape(int width, int height)
{
	// Reshape also serves to refresh the projection, so only a real change of size is reported.
	// The comparison has to come before the members are overwritten.
	if (m_observer != nullptr && (width != m_windowWidth || height != m_windowHeight))
	{
		m_observer->Resized(width, height);
	}
	m_windowWidth = width;
	m_windowHeight = height;
	// The world gets the window less the panel's columns on the right.
	m_camera.SetViewport(0, 0, width - kPanelWidth, height);
	ApplyProjection();
}

void Shell::ApplyProjection()
{
	// Without a window there is no GL context to call; the camera's viewport has been set all the
	// same.
	if (!DebugDraw::IsDrawing())
	{
		return;
	}
	glViewport(m_camera.m_viewportX, m_camera.m_viewportY, m_camera.m_viewportWidth,
			   m_camera.m_viewportHeight);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	b2Vec2 lower, upper;
	m_camera.Bounds(m_settings.cameraCenter, &lower, &upper);
	gluOrtho2D(lower.x, upper.x, lower.y, upper.y);
	glMatrixMode(GL_MODELVIEW);
	// World units per pixel: a view 40 units high on 800 pixels gives 0.05. DebugDraw uses it to
	// simplify what is too small to see.
	DebugDraw::SetPixelSize((upper.y - lower.y) / m_camera.m_viewportHeight);
}

void Shell::ResetCamera()
{
	m_camera.m_zoom = 1.0f;
	m_settings.cameraCenter.Set(0.0f, 20.0f);
	Reshape(m_windowWidth, m_windowHeight);
}

void Shell::StepScene()
{
	if (m_observer != nullptr)
	{
		m_observer->FrameStarting();
	}
	m_scene->SetTextLine(30);
	b2Vec2 oldCenter = m_settings.cameraCenter;
	// Overwritten every frame, so a rate written to m_settings.hertz elsewhere does not last;
	// change m_panelHertz instead.
	m_settings.hertz = m_panelHertz;
	// A single step asked for while paused lapses when the simulation runs on instead.
	if (!m_settings.paused)
	{
		m_settings.stepPending = 0;
	}

	m_scene->Step(&m_settings);

	// A scene that follows a body gets the new projection from the next frame on.
	if (oldCenter.x != m_settings.cameraCenter.x || oldCenter.y != m_settings.cameraCenter.y)
	{
		Reshape(m_windowWidth, m_windowHeight);
	}

	m_scene->DrawCaption(5, 15, m_currentEntry->name);
	if (m_observer != nullptr)
	{
		m_observer->SceneStepped();
	}
}

void Shell::SwitchToChosenScene()
{
	// The observer gets both calls every time, even when the scene stays the same.
	if (m_observer != nullptr)
	{
		m_observer->SceneSwitching();
	}
	if (m_chosenIndex != m_sceneIndex)
	{
		m_sceneIndex = m_chosenIndex;
		// Pointers to the old scene dangle from here on.
		delete m_scene;
		m_currentEntry = &sceneTable[m_sceneIndex];
		m_scene = m_currentEntry->create();
		ResetCamera();
	}
	if (m_observer != nullptr)
	{
		m_observer->FrameEnded();
	}
}

void Shell::KeyPressed(unsigned char key)
{
	if (m_observer != nullptr)
	{
		m_observer->KeyPressed(key);
	}
	switch (key)
	{
	case 27:
		// Only raises a flag, so the rest of this call still runs normally.
		QuitProgram(0);
		break;

	case ' ':
		m_scene->FireBomb();
		break;

	case '[':
		// Wraps around: with 10 scenes, stepping back from 0 gives 9. The running scene is not
		// touched yet.
		m_chosenIndex = m_chosenIndex - 1 < 0 ? m_sceneCount - 1 : m_chosenIndex - 1;
		break;

	case ']':
		m_chosenIndex = m_chosenIndex + 1 == m_sceneCount ? 0 : m_chosenIndex + 1;
		break;

	case 'p':
		TogglePause();
		break;

	case 'r':
		// The camera stays where it is.
		delete m_scene;
		m_scene = m_currentEntry->create();
		break;

	case 'x':
		m_camera.ZoomInByKey();
		Reshape(m_windowWidth, m_windowHeight);
		break;

	case 'z':
		m_camera.ZoomOutByKey();
		Reshape(m_windowWidth, m_windowHeight);
		break;

	default:
		// Keys the shell uses itself never get here, so a scene cannot bind them for presses.
		m_scene->KeyPressed(key);
		break;
	}
}

void Shell::SpecialKeyPressed(int key)
{
	if (m_observer != nullptr)
	{
		m_observer->SpecialKeyPressed(key);
	}
	switch (key)
	{
	case kKeyF1:
	case kKeyLeft:
		m_settings.cameraCenter.x -= 0.5f;
		break;
	case kKeyUp:
		m_settings.cameraCenter.y += 0.5f;
		break;
	case kKeyRight:
		m_settings.cameraCenter.x += 0.5f;
		break;
	case kKeyDown:
		m_settings.cameraCenter.y -= 0.5f;
		break;
	case kKeyHome:
		m_camera.m_zoom = 1.0f;
		m_settings.cameraCenter.Set(0.0f, 20.0f);
		break;
	default:
		// Other keys leave the camera alone, so the projection needs no refresh.
		return;
	}
	Reshape(m_windowWidth, m_windowHeight);
}

void Shell::KeyReleased(unsigned char key)
{
	if (m_observer != nullptr)
	{
		m_observer->KeyReleased(key);
	}
	// Every release reaches the scene, the shell's own keys included.
	m_scene->KeyReleased(key);
}

void Shell::MouseButton(int button, int state, int x, int y, bool shiftOnly)
{
	if (m_observer != nullptr)
	{
		m_observer->MouseButton(button, state, x, y, shiftOnly);
	}
	b2Vec2 p = PixelToWorld(x, y);
	if (button == kMouseLeft)
	{
		if (state == kMouseDown)
		{
			if (shiftOnly)
			{
				m_scene->ShiftMousePressed(p);
			}
			else
			{
				m_scene->MousePressed(p);
			}
		}
		else if (state == kMouseUp)
		{
			m_scene->MouseReleased(p);
		}
	}
	else if (button == kMouseRight)
	{
		if (state == kMouseDown)
		{
			// Panning measures from this world point, so it must be recorded before the first
			// drag.
			m_lastMouseWorld = p;
			m_rightButtonDown = true;
		}
		else if (state == kMouseUp)
		{
			m_rightButtonDown = false;
		}
	}
}

void Shell::MouseDragged(int x, int y)
{
	if (m_observer != nullptr)
	{
		m_observer->MouseDragged(x, y);
	}
	b2Vec2 p = PixelToWorld(x, y);
	m_scene->MouseMoved(p);

	if (m_rightButtonDown)
	{
		// The world point first under the cursor stays under it.
		m_settings.cameraCenter -= p - m_lastMouseWorld;
		// If the point was at x = 10 and the cursor now reads 12, the centre moves 2 to the left.
		// The pixel is then read again with the moved camera, as the old p no longer applies.
		Reshape(m_windowWidth, m_windowHeight);
		m_lastMouseWorld = PixelToWorld(x, y);
	}
}

void Shell::WheelTurned(int direction)
{
	if (m_observer != nullptr)
	{
		m_observer->WheelTurned(direction);
	}
	m_camera.Wheel(direction);
	Reshape(m_windowWidth, m_windowHeight);
}

void Shell::PressButton(PanelButton button)
{
	// Buttons are reported both before and after their action, unlike keys.
	if (m_observer != nullptr)
	{
		m_observer->ButtonPressing(button);
	}
	switch (button)
	{
	case e_pauseButton:
		TogglePause();
		break;
	case e_singleStepButton:
		StepOnce();
		break;
	case e_restartButton:
		RestartScene();
		break;
	case e_quitButton:
		QuitProgram(0);
		break;
	}
	if (m_observer != nullptr)
	{
		m_observer->ButtonPressed();
	}
}

void Shell::TogglePause()
{
	m_settings.paused = !m_settings.paused;
}

void Shell::StepOnce()
{
	// Stepping also pauses; otherwise StepScene would clear the pending step before the scene saw
	// it.
	m_settings.paused = 1;
	m_settings.stepPending = 1;
}

void Shell::RestartScene()
{
	delete m_scene;
	// Uses m_sceneIndex, not m_chosenIndex: a switch still waiting does not change which scene is
	// restarted.
	m_currentEntry = &sceneTable[m_sceneIndex];
	m_scene = m_currentEntry->create();
	Reshape(m_windowWidth, m_windowHeight);
}

void Shell::QuitProgram(int status)
{
	// The window's main loop polls this flag and leaves by itself, so cleanup still happens there.
	m_quitRequested = true;
	m_exitStatus = status;
}

b2Vec2 Shell::PixelToWorld(int x, int y) const
{
	return m_camera.PixelToWorld(m_settings.cameraCenter, x, y);
}
