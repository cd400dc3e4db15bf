#include "GlutApp.h"

#include "ControlPanel.h"
#include "DebugDraw.h"
#include "RandomSequence.h"
#include "SessionOptions.h"
#include "SessionRecorder.h"
#include "Shell.h"
#include "Test.h"
#include "WorldDigest.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>

#include <cstdio>

namespace
{
Shell* shell = nullptr;
ControlPanel* panel = nullptr;
SessionRecorder* recorder = nullptr;
int windowId = 0;
// Set when the window is closed: a timer tick still pending must not touch it.
bool windowClosed = false;
// A left press that reached the scene: its release goes there too, wherever it happens.
bool leftPressInWorld = false;

// This ImGui samples the mouse buttons once per frame, so a click whose press and release
// fall between two frames would be lost: such a release is held back for one frame.
const int kButtons = 3;
bool pressedThisFrame[kButtons] = {};
bool releaseHeld[kButtons] = {};
int heldX = 0;
int heldY = 0;

void PanelMouseButton(int button, int state, int x, int y)
{
	if (button >= 0 && button < kButtons)
	{
		if (state == GLUT_DOWN)
		{
			pressedThisFrame[button] = true;
		}
		else if (pressedThisFrame[button])
		{
			releaseHeld[button] = true;
			heldX = x;
			heldY = y;
			return;
		}
	}
	ImGui_ImplGLUT_MouseFunc(button, state, x, y);
}

void ReleaseHeldButtons()
{
	for (int button = 0; button < kButtons; ++button)
	{
		pressedThisFrame[button] = false;
		if (releaseHeld[button])
		{
			releaseHeld[button] = false;
			ImGui_ImplGLUT_MouseFunc(button, GLUT_UP, heldX, heldY);
		}
	}
}

void LeaveIfQuitting()
{
	if (shell->m_quitRequested)
	{
		glutLeaveMainLoop();
	}
}

void WindowClosed()
{
	windowClosed = true;
}

void Reshape(int width, int height)
{
	ImGui_ImplGLUT_ReshapeFunc(width, height);
	DebugDraw::SetWindowSize(width, height);
	shell->Reshape(width, height);
}

void DisplayFrame()
{
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	shell->StepScene();

	panel->Draw();
	// After the panel's frame, which has seen the press.
	ReleaseHeldButtons();

	glutSwapBuffers();

	shell->SwitchToChosenScene();
	LeaveIfQuitting();
}

void FrameTick(int)
{
	if (windowClosed)
	{
		return;
	}
	glutSetWindow(windowId);
	glutPostRedisplay();
	glutTimerFunc(Shell::kTickMillis, FrameTick, 0);
}

void KeyPressed(unsigned char key, int x, int y)
{
	ImGui_ImplGLUT_KeyboardFunc(key, x, y);
	if (ImGui::GetIO().WantCaptureKeyboard)
	{
		return;
	}
	shell->KeyPressed(key);
	LeaveIfQuitting();
}

void KeyReleased(unsigned char key, int x, int y)
{
	ImGui_ImplGLUT_KeyboardUpFunc(key, x, y);
	shell->KeyReleased(key);
}

void SpecialKeyPressed(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialFunc(key, x, y);
	if (ImGui::GetIO().WantCaptureKeyboard)
	{
		return;
	}
	shell->SpecialKeyPressed(key);
}

void SpecialKeyReleased(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialUpFunc(key, x, y);
}

void MouseButton(int button, int state, int x, int y)
{
	bool panelHadMouse = ImGui::GetIO().WantCaptureMouse;
	PanelMouseButton(button, state, x, y);

	if (state == GLUT_DOWN && (panelHadMouse || x >= shell->m_windowWidth - Shell::kPanelWidth))
	{
		return;
	}
	if (button == GLUT_LEFT_BUTTON)
	{
		if (state == GLUT_DOWN)
		{
			leftPressInWorld = true;
		}
		else if (!leftPressInWorld)
		{
			return;
		}
		else
		{
			leftPressInWorld = false;
		}
	}
	bool shiftOnly = glutGetModifiers() == GLUT_ACTIVE_SHIFT;
	shell->MouseButton(button, state, x, y, shiftOnly);
}

void MouseDragged(int x, int y)
{
	ImGui_ImplGLUT_MotionFunc(x, y);
	if (ImGui::GetIO().WantCaptureMouse && !leftPressInWorld && !shell->m_rightButtonDown)
	{
		return;
	}
	shell->MouseDragged(x, y);
}

void MouseHovered(int x, int y)
{
	ImGui_ImplGLUT_MotionFunc(x, y);
}

void WheelTurned(int wheel, int direction, int x, int y)
{
	ImGui_ImplGLUT_MouseWheelFunc(wheel, direction, x, y);
	if (ImGui::GetIO().WantCaptureMouse)
	{
		return;
	}
	shell->WheelTurned(direction);
}
}

int GlutApp::Run(int argc, char** argv, const SessionOptions& options)
{
	// The first scene is made before the window exists.
	uint64_t randomDraws = RandomSequence::Draws();
	shell = new Shell;
	if (!options.recordPath.empty())
	{
		recorder = new SessionRecorder;
		if (!recorder->Start(shell, options.recordPath, SessionRecorder::StartOf(*shell, randomDraws)))
		{
			std::fprintf(stderr, "%s\n", recorder->GetError().c_str());
			delete recorder;
			delete shell;
			return 2;
		}
	}

	glutInit(&argc, argv);
	glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
	glutInitWindowSize(shell->m_windowWidth, shell->m_windowHeight);
	// Closing the window ends the program like Quit.
	glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

	char title[32];
	snprintf(title, sizeof(title), "Box2D Version %d.%d.%d", b2_version.major, b2_version.minor,
			 b2_version.revision);
	windowId = glutCreateWindow(title);

	ControlPanel::CreateContext();
	ImGui_ImplGLUT_Init();
	ImGui_ImplOpenGL2_Init();
	panel = new ControlPanel(shell);

	glutDisplayFunc(DisplayFrame);
	glutReshapeFunc(Reshape);
	glutKeyboardFunc(KeyPressed);
	glutKeyboardUpFunc(KeyReleased);
	glutSpecialFunc(SpecialKeyPressed);
	glutSpecialUpFunc(SpecialKeyReleased);
	glutMouseFunc(MouseButton);
	glutMotionFunc(MouseDragged);
	glutPassiveMotionFunc(MouseHovered);
	glutMouseWheelFunc(WheelTurned);
	glutCloseFunc(WindowClosed);

	Reshape(shell->m_windowWidth, shell->m_windowHeight);
	glutTimerFunc(Shell::kTickMillis, FrameTick, 0);
	glutMainLoop();

	int status = shell->m_exitStatus;
	if (recorder != nullptr)
	{
		recorder->Finish();
		if (!recorder->GetError().empty())
		{
			std::fprintf(stderr, "%s\n", recorder->GetError().c_str());
		}
		delete recorder;
		recorder = nullptr;
	}
	std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell->m_scene->GetWorld())).c_str());
	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	DebugDraw::SetWindowSize(0, 0);
	delete panel;
	delete shell;
	return status;
}
