#include "GlutApp.h"

#include "ControlPanel.h"
#include "DebugDraw.h"
#include "Picture.h"
#include "RandomSequence.h"
#include "RecordingReader.h"
#include "SessionOptions.h"
#include "SessionRecorder.h"
#include "Shell.h"
#include "Test.h"
#include "WindowReplay.h"
#include "WorldDigest.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>

#include <cstdio>
#include <string>

namespace
{
Shell* shell = nullptr;
ControlPanel* panel = nullptr;
SessionRecorder* recorder = nullptr;
Recording* recording = nullptr;
WindowReplay* replay = nullptr;
// Frames displayed since the start, for the names of pictures outside a replay.
int framesShown = 0;
// Ctrl+P: the picture of the next frame's world area.
bool pictureAsked = false;
// A notice of the window glue (pictures, a recording that cannot be replayed).
std::string notice;
int noticeFrames = 0;
const int kNoticeFrames = 300;
const unsigned char kCtrlP = 16;

void Notice(const std::string& text)
{
	std::printf("%s\n", text.c_str());
	std::fflush(stdout);
	notice = text;
	noticeFrames = kNoticeFrames;
}

void DrawNotice()
{
	if (noticeFrames > 0)
	{
		--noticeFrames;
		shell->m_scene->GetDraw().DrawLabel(5, shell->m_windowHeight - 40, "%s", notice.c_str());
	}
}

void TakePicture(int frame)
{
	std::string path = Picture::FileName(shell->m_currentEntry->name, frame);
	std::string error;
	if (Picture::WriteWorldArea(path, shell->m_camera, &error))
	{
		Notice("picture written: " + path);
	}
	else
	{
		Notice("no picture: " + error);
	}
}

bool Replaying()
{
	return replay != nullptr && replay->IsReplaying();
}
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
	// A replay keeps to the recorded window size, which it asks the window for itself.
	if (!Replaying())
	{
		shell->Reshape(width, height);
	}
}

// The replay's seek: the session replayed from its start without drawing.
void SeekReplay()
{
	DebugDraw::SetWindowSize(0, 0);
	shell = replay->Seek(shell);
	delete panel;
	panel = new ControlPanel(shell, replay);
	DebugDraw::SetWindowSize(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
	shell->Reshape(shell->m_windowWidth, shell->m_windowHeight);
}

void DisplayFrame()
{
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	bool played = replay != nullptr && replay->PlaysThisFrame();
	if (played)
	{
		replay->ApplyInput();
		// The session's last input hands over before any step.
		played = replay->IsReplaying();
		if (shell->m_windowWidth != glutGet(GLUT_WINDOW_WIDTH) || shell->m_windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
		{
			glutReshapeWindow(shell->m_windowWidth, shell->m_windowHeight);
		}
	}
	bool still = Replaying() && !played;
	if (still)
	{
		replay->DrawStill();
	}
	else
	{
		shell->StepScene();
	}
	int frame = played ? replay->GetFrame() + 1 : ++framesShown;
	if (played && replay->PictureFrame() != 0)
	{
		TakePicture(replay->PictureFrame());
	}
	if (pictureAsked)
	{
		pictureAsked = false;
		TakePicture(still ? replay->GetFrame() : frame);
	}
	if (replay != nullptr)
	{
		replay->DrawStatus();
	}
	DrawNotice();

	if (replay != nullptr)
	{
		replay->BeforePanel();
	}
	panel->Draw();
	if (replay != nullptr)
	{
		replay->AfterPanel(played);
	}
	// After the panel's frame, which has seen the press.
	ReleaseHeldButtons();

	glutSwapBuffers();

	if (!still || !Replaying())
	{
		shell->SwitchToChosenScene();
	}
	if (played)
	{
		replay->FinishFrame();
	}
	if (replay != nullptr && replay->SeekPending())
	{
		SeekReplay();
	}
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
	if (key == kCtrlP)
	{
		pictureAsked = true;
		return;
	}
	if (Replaying())
	{
		if (key == 'p')
		{
			replay->TogglePause();
			return;
		}
		replay->HandOver();
	}
	shell->KeyPressed(key);
	LeaveIfQuitting();
}

void KeyReleased(unsigned char key, int x, int y)
{
	ImGui_ImplGLUT_KeyboardUpFunc(key, x, y);
	if (Replaying() || key == kCtrlP)
	{
		return;
	}
	shell->KeyReleased(key);
}

void SpecialKeyPressed(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialFunc(key, x, y);
	if (ImGui::GetIO().WantCaptureKeyboard)
	{
		return;
	}
	if (Replaying())
	{
		replay->HandOver();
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
	if (Replaying())
	{
		if (state != GLUT_DOWN)
		{
			return;
		}
		replay->HandOver();
	}
	bool shiftOnly = glutGetModifiers() == GLUT_ACTIVE_SHIFT;
	shell->MouseButton(button, state, x, y, shiftOnly);
}

void MouseDragged(int x, int y)
{
	ImGui_ImplGLUT_MotionFunc(x, y);
	if (Replaying() || (ImGui::GetIO().WantCaptureMouse && !leftPressInWorld && !shell->m_rightButtonDown))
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
	if (Replaying())
	{
		replay->HandOver();
	}
	shell->WheelTurned(direction);
}
}

int GlutApp::Run(int argc, char** argv, const SessionOptions& options)
{
	// The first scene is made before the window exists.
	uint64_t randomDraws = RandomSequence::Draws();
	if (!options.recordPath.empty())
	{
		// Before the first scene, which may read a document.
		recorder = new SessionRecorder;
	}
	std::string replayError;
	if (!options.replayPath.empty())
	{
		recording = new Recording;
		RecordingReader reader;
		if (reader.ReadFile(options.replayPath, recording))
		{
			if (!reader.GetNotice().empty())
			{
				std::printf("%s\n", reader.GetNotice().c_str());
			}
			replay = new WindowReplay(*recording, options.pictureFrames);
			shell = replay->StartShell();
		}
		else
		{
			// The program starts as usual, with the reason shown.
			replayError = reader.GetError();
			std::fprintf(stderr, "%s\n", replayError.c_str());
		}
	}
	if (shell == nullptr)
	{
		shell = new Shell;
	}
	if (recorder != nullptr)
	{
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
	panel = new ControlPanel(shell, replay);
	if (!replayError.empty())
	{
		notice = replayError;
		noticeFrames = kNoticeFrames;
	}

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
	delete replay;
	delete recording;
	return status;
}
