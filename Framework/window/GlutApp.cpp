#include "GlutApp.h"

#include "CommandLine.h"
#include "ControlPanel.h"
#include "FrameLoop.h"
#include "RecordingReader.h"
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
#include <cstdlib>
#include <memory>

namespace
{
Shell* shell = nullptr;
FrameLoop* loop = nullptr;
int windowId = 0;
// Set when the window is closed: a timer tick still pending must not touch it.
bool windowClosed = false;

// The session recorded or replayed, when the command line asks for one.
std::unique_ptr<SessionRecording> recording;
Recording replayed;
std::unique_ptr<WindowReplay> replay;

void LeaveIfQuitting()
{
	if (loop->Quitting())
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
	loop->Reshape(width, height);
}

// A frame: the world steps whatever the window's size, even when the window library would
// not redraw it (a window too small to be seen), so the timer runs the frames; the window
// library runs one too when the frame loop asks for the next at once.
void RunFrame()
{
	loop->Display();
	if (recording != nullptr && !loop->Stepping())
	{
		recording->TellIfFailed(loop->GetShell());
	}
	LeaveIfQuitting();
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
	loop->KeyPressed(key, x, y);
	LeaveIfQuitting();
}

void KeyReleased(unsigned char key, int x, int y)
{
	loop->KeyReleased(key, x, y);
}

void SpecialKeyPressed(int key, int x, int y)
{
	loop->SpecialKeyPressed(key, x, y);
}

void SpecialKeyReleased(int key, int x, int y)
{
	loop->SpecialKeyReleased(key, x, y);
}

void MouseButton(int button, int state, int x, int y)
{
	loop->MouseButton(button, state, x, y, glutGetModifiers() == GLUT_ACTIVE_SHIFT);
	LeaveIfQuitting();
}

void MouseDragged(int x, int y)
{
	loop->MouseDragged(x, y);
}

void MouseHovered(int x, int y)
{
	loop->MouseHovered(x, y);
}

void WheelTurned(int wheel, int direction, int x, int y)
{
	B2_NOT_USED(wheel);
	loop->WheelTurned(direction, x, y);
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
	shell = loop->GetShell();
	int status = recording != nullptr ? recording->Finish(shell) : shell->GetExitStatus();
	std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell->GetScene()->GetWorld())).c_str());
	std::fflush(stdout);
	return status;
}

// Esc, Quit or the close box while a step runs: the world is the step's, so the program
// ends without waiting for it or reading it, the recording with the frame in progress.
void EndDuringStep()
{
	const int status = recording != nullptr ? recording->FinishDuringStep() : 0;
	std::printf("world digest: none, the program ended during a step\n");
	std::fflush(stdout);
	std::fflush(stderr);
	std::_Exit(status);
}

void EndSession()
{
	delete loop;
	loop = nullptr;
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

	FrameLoop::ShareTheCores();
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

	ControlPanel::CreateContext();
	ImGui_ImplGLUT_Init();
	ImGui_ImplOpenGL2_Init();
	loop = new FrameLoop(shell, replay.get());

	glutDisplayFunc(RunFrame);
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

	if (loop->Stepping())
	{
		EndDuringStep();
	}
	status = FinishSession();
	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	EndSession();
	return status;
}
