// The benchmark's window: GL, the program's own ImGui set-up and control panel, the shell.

#include "bench/BenchWindow.h"

#include "shell/Shell.h"
#include "window/ControlPanel.h"
#include "window/FrameLoop.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cstdlib>

namespace
{
Shell* windowShell = nullptr;

void DisplayNothing()
{
	// Frames are drawn by FramePath, not by the window library's redisplay.
}

void WindowReshaped(int width, int height)
{
	ImGui_ImplGLUT_ReshapeFunc(width, height);
	if (windowShell != nullptr)
	{
		windowShell->Reshape(width, height);
	}
}

// The window library and ImGui come first: the shell and the panel are made inside them.
std::unique_ptr<Shell> OpenWindow(int* argc, char** argv)
{
	// A swap must not wait for the screen's refresh, or every frame would take 16 ms.
	setenv("vblank_mode", "0", 0);
	setenv("__GL_SYNC_TO_VBLANK", "0", 0);
	// The rasteriser's threads as the program has them.
	FrameLoop::ShareTheCores();

	glutInit(argc, argv);
	glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
	glutInitWindowSize(640, 480);
	glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
	glutCreateWindow("testbed_bench");
	glutDisplayFunc(DisplayNothing);
	glutReshapeFunc(WindowReshaped);

	ControlPanel::CreateContext();
	ImGui_ImplGLUT_Init();
	ImGui_ImplOpenGL2_Init();
	return std::unique_ptr<Shell>(new Shell);
}
}

BenchWindow::BenchWindow(int* argc, char** argv, bool withPanel, int frames)
	: m_shells(OpenWindow(argc, argv)),
	  m_loop(new FrameLoop(m_shells, nullptr, true, withPanel)),
	  m_path(&m_shells.Get(), m_loop.get()),
	  m_bench(&m_shells.Get(), &m_path, frames)
{
	windowShell = &m_shells.Get();
	WindowReshaped(windowShell->GetWindowWidth(), windowShell->GetWindowHeight());
}

BenchWindow::~BenchWindow()
{
	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	windowShell = nullptr;
	m_loop.reset();
}

bool BenchWindow::DisplayNamed()
{
	const char* display = getenv("DISPLAY");
	return display != nullptr && display[0] != '\0';
}
