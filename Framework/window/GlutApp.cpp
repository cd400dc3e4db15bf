#include "GlutApp.h"

#include "CommandLine.h"
#include "ControlPanel.h"
#include "DebugDraw.h"
#include "DrawList.h"
#include "GlDrawing.h"
#include "PanelInput.h"
#include "Picture.h"
#include "RecordingReader.h"
#include "ReplayClick.h"
#include "SessionOptions.h"
#include "SessionRecording.h"
#include "Shell.h"
#include "Test.h"
#include "WindowReplay.h"
#include "WorldDigest.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cstdio>
#include <memory>

namespace
{
// The window library delivers Ctrl+P as this character.
const unsigned char kKeyPicture = 16;
const unsigned char kKeyEscape = 27;

Shell* shell = nullptr;
ControlPanel* panel = nullptr;
PanelInput panelInput;
ReplayClick replayClick;
int windowId = 0;
// Set when the window is closed: a timer tick still pending must not touch it.
bool windowClosed = false;

// What each frame draws, handed to OpenGL before the panel draws over it; and the world of
// the last frame that stepped, which a paused replay shows again.
DrawList frameDrawing;
DrawList lastWorldDrawing;

// The session recorded or replayed, when the command line asks for one.
std::unique_ptr<SessionRecording> recording;
Recording replayed;
std::unique_ptr<WindowReplay> replay;

// Frames shown that stepped the scene, for the pictures' names.
int framesShown = 0;
// Ctrl+P: a picture of the next frame.
bool pictureAsked = false;
// Ctrl+S pressed while the file-name field was being typed in: the save waits for the
// panel's next frame, which writes the characters typed so far into the name.
bool savePending = false;

bool Replaying()
{
	return replay != nullptr && replay->IsReplaying();
}

// Written, or why not, said on standard output and in the shell's notice.
void TakePicture(int frame)
{
	std::string path = Picture::FileName(shell->SceneName(shell->GetSceneIndex()).c_str(), frame);
	std::string error;
	std::string said = Picture::WriteWorldArea(path, shell->GetCamera(), &error) ? "picture written: " + path
																				 : "no picture: " + error;
	std::printf("%s\n", said.c_str());
	std::fflush(stdout);
	shell->ShowNotice(said);
}

void LeaveIfQuitting()
{
	if (shell->QuitRequested())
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
	panelInput.SetWindowWidth(width);
	// The recorded window size holds during a replay.
	if (!Replaying())
	{
		shell->Reshape(width, height);
	}
}

// The world of this frame: a step, or in a paused replay the last one's world again.
void DrawWorld()
{
	int frame = replay != nullptr ? replay->GetFrame() : framesShown;
	if (replay == nullptr || replay->BeginFrame())
	{
		// The window takes the size the replayed session gave it.
		if (Replaying() && (shell->GetWindowWidth() != glutGet(GLUT_WINDOW_WIDTH) ||
							shell->GetWindowHeight() != glutGet(GLUT_WINDOW_HEIGHT)))
		{
			glutReshapeWindow(shell->GetWindowWidth(), shell->GetWindowHeight());
		}
		shell->StepWorld();
		frame = Replaying() ? replay->GetFrame() + 1 : framesShown + 1;
		framesShown = frame;
		if (Replaying())
		{
			lastWorldDrawing = frameDrawing;
		}
	}
	else
	{
		// A seek replays without drawing: its world is drawn as it stands.
		if (lastWorldDrawing.IsEmpty())
		{
			shell->DrawWorldAsItStands();
			lastWorldDrawing = frameDrawing;
		}
		frameDrawing = lastWorldDrawing;
	}
	shell->DrawText();
	GlDrawing::DrawAndClear();

	if (replay != nullptr && replay->PictureFrame() != 0)
	{
		TakePicture(replay->PictureFrame());
	}
	if (pictureAsked)
	{
		pictureAsked = false;
		TakePicture(frame);
	}
	if (replay != nullptr)
	{
		replay->DrawStatus();
		GlDrawing::DrawAndClear();
	}
}

// One frame, run by the timer: the world steps whatever the window's size, even when the
// window library would not redraw it (a window too small to be seen).
void RunFrame()
{
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	DrawWorld();

	panelInput.FeedOneFrame();
	panel->Draw();
	panelInput.RememberWindows();
	panelInput.ReleaseKeysSeen();
	if (savePending)
	{
		savePending = false;
		shell->KeyPressed(Shell::kKeySave);
	}
	if (replay != nullptr)
	{
		replay->AfterPanel();
	}

	glutSwapBuffers();

	if (replay == nullptr || replay->SwitchesScene())
	{
		shell->SwitchToChosenScene();
	}
	if (recording != nullptr)
	{
		recording->TellIfFailed(shell);
	}
	if (replay != nullptr)
	{
		if (Shell* seeked = replay->EndFrame())
		{
			shell = seeked;
			delete panel;
			panel = new ControlPanel(shell, replay.get());
			lastWorldDrawing.Clear();
		}
	}
	LeaveIfQuitting();
}

// The window library asks for a redraw when the window is uncovered; the next frame, at
// most a tick away, draws it.
void DisplayFrame()
{
}

void FrameTick(int)
{
	if (windowClosed)
	{
		return;
	}
	// Armed before the frame runs, so that a frame's own time does not slow the ticks.
	glutTimerFunc(Shell::kTickMillis, FrameTick, 0);
	glutSetWindow(windowId);
	RunFrame();
}

void KeyPressed(unsigned char key, int x, int y)
{
	// Esc closes the open list or leaves the field first; only otherwise does it quit.
	if (key == kKeyEscape && panelInput.Escape(x, y))
	{
		return;
	}
	ImGui_ImplGLUT_KeyboardFunc(key, x, y);
	panelInput.KeyPressed(key, false);
	// The save key works anywhere in the window, the panel's fields included.
	if (key == Shell::kKeySave)
	{
		if (panelInput.TakesKeys())
		{
			savePending = true;
		}
		else
		{
			shell->KeyPressed(key);
		}
		return;
	}
	if (panelInput.TakesKeys())
	{
		return;
	}
	if (key == kKeyPicture)
	{
		pictureAsked = true;
		return;
	}
	if (replay != nullptr && replay->TakesKey(key))
	{
		return;
	}
	shell->KeyPressed(key);
	LeaveIfQuitting();
}

void KeyReleased(unsigned char key, int x, int y)
{
	panelInput.KeyReleased(key, false, x, y);
	if (key == kKeyPicture || (replay != nullptr && replay->TakesRelease()))
	{
		return;
	}
	shell->KeyReleased(key);
}

// The window library reports Shift, Ctrl and Alt pressed alone as special keys: they are a
// part of the key or click they come with, no key of the shell's (Ctrl+P during a replay
// takes a picture without ending the replay).
bool IsModifier(int key)
{
	return key >= GLUT_KEY_SHIFT_L && key <= GLUT_KEY_ALT_R;
}

void SpecialKeyPressed(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialFunc(key, x, y);
	panelInput.KeyPressed(key, true);
	if (!panelInput.TakesKeys() && !IsModifier(key))
	{
		shell->SpecialKeyPressed(key);
	}
}

void SpecialKeyReleased(int key, int x, int y)
{
	panelInput.KeyReleased(key, true, x, y);
}

void MouseButton(int button, int state, int x, int y)
{
	if (panelInput.Button(button, state, x, y) == PanelInput::e_world)
	{
		bool shiftOnly = glutGetModifiers() == GLUT_ACTIVE_SHIFT;
		if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN && !shiftOnly && Replaying())
		{
			replayClick.Press(x, y);
			return;
		}
		if (button == GLUT_LEFT_BUTTON && state == GLUT_UP && replayClick.Released(shell, x, y))
		{
			return;
		}
		shell->MouseButton(button, state, x, y, shiftOnly);
	}
}

void MouseDragged(int x, int y)
{
	if (panelInput.Moved(x, y) && !replayClick.Dragged(shell, x, y))
	{
		shell->MouseDragged(x, y);
	}
}

void MouseHovered(int x, int y)
{
	panelInput.Moved(x, y);
}

void WheelTurned(int wheel, int direction, int x, int y)
{
	B2_NOT_USED(wheel);
	if (panelInput.Wheel(direction, x, y))
	{
		shell->WheelTurned(direction);
	}
}

// The recording or replay the options ask for, and the shell the session runs on. A
// recording that cannot be replayed is said, and the program starts as usual.
void StartSession(const SessionOptions& options)
{
	// From before the first scene: it may read a document, which the recording carries.
	if (!options.recordPath.empty())
	{
		recording.reset(new SessionRecording(options.recordPath));
	}
	std::string notice;
	if (!options.replayPath.empty())
	{
		RecordingReader reader;
		if (reader.ReadFile(options.replayPath, &replayed))
		{
			if (!reader.GetNotice().empty())
			{
				std::printf("%s\n", reader.GetNotice().c_str());
			}
			replay.reset(new WindowReplay(replayed, options.pictureFrames));
			for (int frame : options.pictureFrames)
			{
				if (frame > replay->GetFrameCount())
				{
					std::fprintf(stderr, "%s: no picture of frame %d: the recording has %d frames\n",
								 options.replayPath.c_str(), frame, replay->GetFrameCount());
				}
			}
		}
		else
		{
			std::fprintf(stderr, "%s\n", reader.GetError().c_str());
			notice = reader.GetError();
		}
	}
	shell = replay != nullptr ? replay->StartShell() : new Shell;
	if (!notice.empty())
	{
		shell->ShowNotice(notice);
	}
}

// The program's own arguments, what the window library left of them; then the recording
// begins. False, with the exit status, when the program is to end at once.
bool TakeArguments(int argc, char** argv, int* status)
{
	if (replay != nullptr)
	{
		// The replayed session's documents come with its recording.
		CommandLine line = CommandLine::Parse(argc, argv);
		*status = line.Report();
		if (*status < 0 && !line.m_documents.empty())
		{
			std::fprintf(stderr, "testbed: a replay opens the documents of its recording, not %s\n",
						 line.m_documents.front().c_str());
			*status = 2;
		}
		return *status < 0;
	}
	if (!shell->TakeArguments(argc, argv))
	{
		*status = shell->GetExitStatus();
		return false;
	}
	if (recording != nullptr && !recording->Start(shell))
	{
		*status = 2;
		return false;
	}
	return true;
}

// At quit: the recording finished and the final world's digest printed; the exit status.
int FinishSession()
{
	int status = recording != nullptr ? recording->Finish(shell) : shell->GetExitStatus();
	std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell->GetScene()->GetWorld())).c_str());
	std::fflush(stdout);
	return status;
}

void EndSession()
{
	delete panel;
	panel = nullptr;
	recording.reset();
	delete shell;
	shell = nullptr;
	replay.reset();
}
}

int GlutApp::Run(int argc, char** argv, const SessionOptions& options)
{
	// The first scene is made before the window exists.
	StartSession(options);

	// Set before the window library reads its options, so that a -geometry given to it wins.
	glutInitWindowSize(shell->GetWindowWidth(), shell->GetWindowHeight());
	glutInit(&argc, argv);
	// What the window library leaves of the command line is the program's own.
	int status = -1;
	if (!TakeArguments(argc, argv, &status))
	{
		EndSession();
		return status;
	}
	glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
	// Closing the window ends the program like Quit.
	glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

	char title[32];
	snprintf(title, sizeof(title), "Box2D Version %d.%d.%d", b2_version.major, b2_version.minor,
			 b2_version.revision);
	windowId = glutCreateWindow(title);
	DebugDraw::SetTarget(&frameDrawing);

	ControlPanel::CreateContext();
	ImGui_ImplGLUT_Init();
	ImGui_ImplOpenGL2_Init();
	panel = new ControlPanel(shell, replay.get());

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

	Reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
	glutTimerFunc(Shell::kTickMillis, FrameTick, 0);
	glutMainLoop();

	status = FinishSession();
	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	DebugDraw::SetTarget(nullptr);
	EndSession();
	return status;
}
