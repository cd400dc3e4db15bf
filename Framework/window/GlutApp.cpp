#include "window/GlutApp.h"

#include "scene/Test.h"
#include "session/RecordingReader.h"
#include "session/SessionRecording.h"
#include "session/WindowReplay.h"
#include "session/WorldDigest.h"
#include "shell/CommandLine.h"
#include "shell/PanelLayout.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"
#include "window/ControlPanel.h"
#include "window/FrameLoop.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// How the program ends; the exit status of each is the README's table.
enum Ending
{
	// Esc, Quit, the window's close box: the session's own status (0, or 2 for a recording
	// that failed).
	e_asked,
	// The window destroyed from outside or the X server gone: 1.
	e_windowLost,
	// SIGTERM, SIGINT or SIGHUP: 128 and the signal's number, as shells expect.
	e_signalled
};

const int kWindowLostStatus = 1;
const int kSignalStatus = 128;
const int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal that asked the program to end, or 0; the handler only stores it (which is all
// an asynchronous handler may safely do), and the frame tick reads it.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may store it");

void SignalCaught(int signal)
{
	caughtSignal.store(signal);
}

// Everything the window library's callbacks reach, made in Run and gone before it returns:
// no object that the step's thread or the recording's writer may still reach is left to the
// static destructors.
struct Session
{
	// The session recorded or replayed, when the command line asks for one.
	std::unique_ptr<SessionRecording> recording;
	Recording replayed;
	ShellHolder shells;
	std::unique_ptr<WindowReplay> replay;
	std::unique_ptr<FrameLoop> loop;
	int windowId = 0;
	// Set when the window is closed: a timer tick still pending must not touch it.
	bool windowClosed = false;
	// The program's end has begun.
	bool ending = false;
	// As the window library names the program.
	std::string program;
};

Session* session = nullptr;

// Every end comes here: the step's worker stopped between steps or, during a step,
// abandoned with the shell left to it; the recording ended with the frame in progress; the
// final world's digest printed, or why there is none; and the exit status. During a step, and
// once the window is lost, nothing more may be torn down: the program ends here. Otherwise
// the status is returned, for the window to be closed and the session to go.
int End(Ending ending)
{
	session->ending = true;
	FrameLoop* loop = session->loop.get();
	SessionRecording* recording = session->recording.get();
	int status;
	const bool duringStep = loop != nullptr && loop->Stepping();
	if (duringStep)
	{
		status = recording != nullptr ? recording->FinishDuringStep() : 0;
		std::printf("world digest: none, the program ended during a step\n");
	}
	else
	{
		Shell& shell = session->shells.Get();
		status = recording != nullptr ? recording->Finish(&shell) : shell.GetExitStatus();
		std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell.GetScene()->GetWorld())).c_str());
	}
	if (ending == e_windowLost)
	{
		status = kWindowLostStatus;
	}
	else if (ending == e_signalled)
	{
		status = kSignalStatus + caughtSignal.load();
	}
	std::fflush(stdout);
	std::fflush(stderr);
	if (duringStep || ending == e_windowLost)
	{
		std::_Exit(status);
	}
	return status;
}

// Xlib's own handlers end the program with exit(1), running the static destructors while the
// step's thread may still step: a lost connection, an X error (a request on the window
// destroyed from outside) and the window library's fatal errors end it here instead, said on
// standard error. Before the window is there, there is no session to end.
[[noreturn]] void WindowLost(const char* said)
{
	std::fprintf(stderr, "%s\n", said);
	if (session != nullptr && session->loop != nullptr && !session->ending)
	{
		End(e_windowLost);
	}
	std::fflush(stderr);
	std::_Exit(kWindowLostStatus);
}

int ConnectionLost(Display*)
{
	WindowLost("testbed: the window is lost: the connection to the X server is gone");
}

int RequestFailed(Display* display, XErrorEvent* error)
{
	char text[128];
	XGetErrorText(display, error->error_code, text, sizeof(text));
	const std::string said = std::string("testbed: the window is lost: ") + text;
	WindowLost(said.c_str());
}

// Said as the window library says it.
void WindowLibraryFailed(const char* format, va_list arguments)
{
	char text[256];
	vsnprintf(text, sizeof(text), format, arguments);
	const std::string said = "freeglut (" + (session != nullptr ? session->program : std::string("testbed")) + "): " + text;
	WindowLost(said.c_str());
}

void CatchTheEnds()
{
	struct sigaction action = {};
	action.sa_handler = SignalCaught;
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_RESTART;
	for (int signal : kEndSignals)
	{
		sigaction(signal, &action, nullptr);
	}
	XSetIOErrorHandler(ConnectionLost);
	XSetErrorHandler(RequestFailed);
	glutInitErrorFunc(WindowLibraryFailed);
}

FrameLoop& Loop()
{
	return *session->loop;
}

void LeaveIfQuitting()
{
	if (Loop().Quitting() || caughtSignal.load() != 0)
	{
		glutLeaveMainLoop();
	}
}

void WindowClosed()
{
	session->windowClosed = true;
}

void Reshape(int width, int height)
{
	Loop().Reshape(width, height);
}

// A frame: the world steps whatever the window's size, even when the window library would
// not redraw it (a window too small to be seen), so the timer runs the frames; the window
// library's redisplay runs one too.
void RunFrame()
{
	Loop().Display();
	if (session->recording != nullptr && !Loop().Stepping())
	{
		session->recording->TellIfFailed(&Loop().GetShell());
	}
	LeaveIfQuitting();
}

// The window library's redisplay: the window was uncovered or resized.
void Redisplay()
{
	Loop().Uncovered();
	RunFrame();
}

void FrameTick(int)
{
	if (session->windowClosed)
	{
		return;
	}
	// Armed before the frame runs, so that a frame's own time does not slow the ticks.
	glutTimerFunc(Shell::kTickMillis, FrameTick, 0);
	glutSetWindow(session->windowId);
	RunFrame();
}

void KeyPressed(unsigned char key, int x, int y)
{
	Loop().KeyPressed(key, x, y);
	LeaveIfQuitting();
}

void KeyReleased(unsigned char key, int x, int y)
{
	Loop().KeyReleased(key, x, y);
}

void SpecialKeyPressed(int key, int x, int y)
{
	Loop().SpecialKeyPressed(key, x, y);
}

void SpecialKeyReleased(int key, int x, int y)
{
	Loop().SpecialKeyReleased(key, x, y);
}

void MouseButton(int button, int state, int x, int y)
{
	Loop().MouseButton(button, state, x, y, glutGetModifiers() == GLUT_ACTIVE_SHIFT);
	LeaveIfQuitting();
}

void MouseDragged(int x, int y)
{
	Loop().MouseDragged(x, y);
}

void MouseHovered(int x, int y)
{
	Loop().MouseHovered(x, y);
}

void WheelTurned(int wheel, int direction, int x, int y)
{
	B2_NOT_USED(wheel);
	Loop().WheelTurned(direction, x, y);
}

// The recording or replay the command line asks for, and the shell the session runs on. A
// recording that cannot be replayed is said, and the program starts as usual.
void StartSession(const CommandLine& line)
{
	// From before the first scene: it may read a document, which the recording carries.
	if (!line.recordPath.empty())
	{
		session->recording.reset(new SessionRecording(line.recordPath));
	}
	std::string notice;
	if (!line.replayPath.empty())
	{
		RecordingReader reader;
		if (reader.ReadFile(line.replayPath, &session->replayed))
		{
			if (!reader.GetNotice().empty())
			{
				std::printf("%s\n", reader.GetNotice().c_str());
			}
			session->replay.reset(new WindowReplay(session->replayed, line.pictureFrames, session->shells));
			for (int frame : line.pictureFrames)
			{
				if (frame > session->replay->GetFrameCount())
				{
					std::fprintf(stderr, "%s: no picture of frame %d: the recording has %d frames\n",
								 line.replayPath.c_str(), frame, session->replay->GetFrameCount());
				}
			}
		}
		else
		{
			std::fprintf(stderr, "%s\n", reader.GetError().c_str());
			notice = reader.GetError();
		}
	}
	if (session->replay != nullptr)
	{
		session->replay->Start();
	}
	else
	{
		session->shells.Renew([] { return std::unique_ptr<Shell>(new Shell); });
	}
	if (!notice.empty())
	{
		session->shells.Get().ShowNotice(notice);
	}
}

// The window library's initialisation, given the program's name and its own options alone.
void InitialiseTheWindowLibrary(const CommandLine& line)
{
	// Kept for the run, as a main's arguments are: the library may hold on to them.
	static std::vector<std::string> arguments;
	static std::vector<char*> argv;
	arguments = {line.program};
	arguments.insert(arguments.end(), line.windowOptions.begin(), line.windowOptions.end());
	for (std::string& argument : arguments)
	{
		argv.push_back(&argument[0]);
	}
	argv.push_back(nullptr);
	int argc = static_cast<int>(arguments.size());
	glutInit(&argc, argv.data());
}

// The UI scale the screen asks for: 1 up to 1080 rows, then a quarter more for every 270.
float ScreenScale()
{
	const int rows = glutGet(GLUT_SCREEN_HEIGHT);
	const float steps = std::floor(static_cast<float>(rows) / 1080.0f / PanelLayout::kScaleStep);
	return b2Clamp(steps * PanelLayout::kScaleStep, 1.0f, PanelLayout::kGreatestScale);
}

// The documents of the command line, then the recording begins, at the UI scale asked for or
// the screen's. False, with the exit status, when the program is to end at once.
bool TakeArguments(const CommandLine& line, float scale, int* status)
{
	if (session->replay != nullptr)
	{
		// The replayed session's documents come with its recording.
		*status = line.RefuseReplayDocuments();
		return *status < 0;
	}
	Shell& shell = session->shells.Get();
	shell.StartPanel(scale, static_cast<int>(std::lround(Shell::kPanelWidth * scale)), true);
	shell.TakeArguments(line);
	if (session->recording != nullptr && !session->recording->Start(&shell))
	{
		*status = 2;
		return false;
	}
	return true;
}
}

int GlutApp::Run(const CommandLine& line)
{
	Session running;
	running.program = line.program;
	session = &running;
	CatchTheEnds();
	// The first scene is made before the window exists.
	StartSession(line);

	FrameLoop::ShareTheCores();
	// Set before the window library reads its options, so that a -geometry given to it wins.
	const bool sized = std::find(line.windowOptions.begin(), line.windowOptions.end(), "-geometry") != line.windowOptions.end();
	glutInitWindowSize(running.shells.Get().GetWindowWidth(), running.shells.Get().GetWindowHeight());
	InitialiseTheWindowLibrary(line);
	const float scale = line.uiScale > 0.0f ? line.uiScale : ScreenScale();
	if (!sized && running.replay == nullptr && scale > 1.0f)
	{
		// The start size grows with the scale, within the screen.
		const int width = static_cast<int>(std::lround(static_cast<float>(Shell::kStartWidth) * scale));
		const int height = static_cast<int>(std::lround(static_cast<float>(Shell::kStartHeight) * scale));
		glutInitWindowSize(std::min(width, glutGet(GLUT_SCREEN_WIDTH)), std::min(height, glutGet(GLUT_SCREEN_HEIGHT)));
	}
	int status = -1;
	if (!TakeArguments(line, scale, &status))
	{
		session = nullptr;
		return status;
	}
	glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
	// Closing the window ends the program like Quit.
	glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

	char title[32];
	snprintf(title, sizeof(title), "Box2D Version %d.%d.%d", b2_version.major, b2_version.minor,
			 b2_version.revision);
	running.windowId = glutCreateWindow(title);

	ControlPanel::CreateContext();
	ImGui_ImplGLUT_Init();
	ImGui_ImplOpenGL2_Init();
	running.loop.reset(new FrameLoop(running.shells, running.replay.get()));

	glutDisplayFunc(Redisplay);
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

	status = End(caughtSignal.load() != 0 ? e_signalled : e_asked);
	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	// The worker first, with the lists it draws into; then the shell, the replay and the
	// recording.
	running.loop.reset();
	session = nullptr;
	return status;
}
