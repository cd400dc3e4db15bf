#include "GlutApp.h"

#include "ControlPanel.h"
#include "DebugDraw.h"
#include "Shell.h"
#include "Test.h"
#include "WindowSession.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui_internal.h>

#include <cstdio>
#include <deque>
#include <vector>

namespace
{
Shell* shell = nullptr;
ControlPanel* panel = nullptr;
// Recording, replaying and pictures.
WindowSession* session = nullptr;
int windowId = 0;
// Set when the window is closed: a timer tick still pending must not touch it.
bool windowClosed = false;

// Each press of a mouse button belongs to the side it happened on, the panel or the world,
// until its release; motion and release go where the press went.
enum class Owner
{
	none,
	panel,
	world
};
const int kButtons = 3;
Owner buttonOwner[kButtons] = {};

// The rectangles of ImGui's windows as last drawn: the panel and its open popups.
std::vector<ImRect> panelWindows;

// What the panel is to see of the mouse, in order. This ImGui samples the cursor and the
// buttons once per frame, so a frame takes the queued events up to and including one button
// change: a press is seen where it happened however far the mouse moved on before the
// frame, and a press and release within one frame still make a click.
enum class PanelInput
{
	move,
	button,
	wheel,
	// A press in the world: as a click outside ImGui would, it closes the open popups and
	// ends the editing of a field, so that the keys go back to the scene.
	letGo,
	// Esc while a popup is open or a field is being edited: the same, from the keyboard.
	escape
};
struct PanelMouseEvent
{
	PanelInput kind;
	int button;
	// GLUT_DOWN or GLUT_UP for a button; the direction for the wheel.
	int state;
	int x;
	int y;
};
std::deque<PanelMouseEvent> panelEvents;

// Ctrl+S pressed while the file-name field was being typed in: the save waits for the
// panel's next frame, which writes the characters typed so far into the name.
bool savePending = false;

void QueueForPanel(PanelInput kind, int button, int state, int x, int y)
{
	// Only the last of several moves matters.
	if (kind == PanelInput::move && !panelEvents.empty() &&
		panelEvents.back().kind == PanelInput::move)
	{
		panelEvents.back().x = x;
		panelEvents.back().y = y;
		return;
	}
	panelEvents.push_back(PanelMouseEvent{kind, button, state, x, y});
}

// Before the panel's frame: what it sees of the mouse in this frame.
void FeedPanelOneFrame()
{
	while (!panelEvents.empty())
	{
		PanelMouseEvent event = panelEvents.front();
		panelEvents.pop_front();
		switch (event.kind)
		{
		case PanelInput::move:
			ImGui_ImplGLUT_MotionFunc(event.x, event.y);
			break;
		case PanelInput::letGo:
			ImGui::FocusWindow(nullptr);
			break;
		case PanelInput::escape:
			ImGui::ClosePopupsOverWindow(nullptr, false);
			ImGui::FocusWindow(nullptr);
			break;
		case PanelInput::button:
			ImGui_ImplGLUT_MouseFunc(event.button, event.state, event.x, event.y);
			return;
		case PanelInput::wheel:
			ImGui_ImplGLUT_MouseWheelFunc(0, event.state, event.x, event.y);
			// Turns in one place add up within the frame.
			if (panelEvents.empty() || panelEvents.front().kind != PanelInput::wheel)
			{
				return;
			}
			break;
		}
	}
}

// After the panel's frame: where its windows now are.
void RememberPanelWindows()
{
	panelWindows.clear();
	for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
	{
		if (window->Active && !window->Hidden && (window->Flags & ImGuiWindowFlags_NoMouseInputs) == 0)
		{
			panelWindows.push_back(window->Rect());
		}
	}
}

// The columns right of the world are the panel's even before its first frame.
bool OverPanel(int x, int y)
{
	if (x >= shell->m_windowWidth - Shell::kPanelWidth)
	{
		return true;
	}
	const ImVec2 point(static_cast<float>(x), static_cast<float>(y));
	for (const ImRect& rect : panelWindows)
	{
		if (rect.Contains(point))
		{
			return true;
		}
	}
	return false;
}

// A press in the world or an Esc that the panel has yet to see has already closed its
// popups and ended the editing of its fields.
bool PanelLetGoPending()
{
	for (const PanelMouseEvent& event : panelEvents)
	{
		if (event.kind == PanelInput::letGo || event.kind == PanelInput::escape)
		{
			return true;
		}
	}
	return false;
}

// The panel takes the keys while one of its fields is being edited, as the panel stands
// now, not as it stood when its last frame began.
bool PanelTakesKeys()
{
	const ImGuiContext& g = *ImGui::GetCurrentContext();
	return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID && !PanelLetGoPending();
}

// The scene list (or another popup of the panel) is open.
bool PanelPopupOpen()
{
	return ImGui::GetCurrentContext()->OpenPopupStack.Size > 0 && !PanelLetGoPending();
}

bool AnyButtonOwnedBy(Owner owner)
{
	for (Owner o : buttonOwner)
	{
		if (o == owner)
		{
			return true;
		}
	}
	return false;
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
	if (!session->KeepsWindowSize())
	{
		shell->Reshape(width, height);
	}
}

void DisplayFrame()
{
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	if (session->BeginFrame(shell))
	{
		shell->StepScene();
	}
	session->SceneDrawn(shell);

	FeedPanelOneFrame();
	panel->Draw();
	RememberPanelWindows();
	if (savePending)
	{
		savePending = false;
		shell->KeyPressed(Shell::kKeySave);
	}
	session->AfterPanel(shell);

	glutSwapBuffers();

	if (session->SwitchesScene())
	{
		shell->SwitchToChosenScene();
	}
	if (Shell* seeked = session->EndFrame(shell))
	{
		shell = seeked;
		delete panel;
		panel = new ControlPanel(shell, session->GetReplay());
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
	const unsigned char escape = 27;
	// Esc closes the open list or leaves the field first; only otherwise does it quit.
	if (key == escape && (PanelPopupOpen() || PanelTakesKeys()))
	{
		QueueForPanel(PanelInput::escape, 0, 0, x, y);
		return;
	}
	ImGui_ImplGLUT_KeyboardFunc(key, x, y);
	// The save key works anywhere in the window, the panel's fields included.
	if (key == Shell::kKeySave && !session->TakesKey(key))
	{
		if (PanelTakesKeys())
		{
			savePending = true;
		}
		else
		{
			shell->KeyPressed(key);
		}
		return;
	}
	if (PanelTakesKeys() || session->TakesKey(key))
	{
		return;
	}
	shell->KeyPressed(key);
	LeaveIfQuitting();
}

void KeyReleased(unsigned char key, int x, int y)
{
	ImGui_ImplGLUT_KeyboardUpFunc(key, x, y);
	if (session->TakesRelease(key))
	{
		return;
	}
	shell->KeyReleased(key);
}

void SpecialKeyPressed(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialFunc(key, x, y);
	if (PanelTakesKeys())
	{
		return;
	}
	session->UserInput();
	shell->SpecialKeyPressed(key);
}

void SpecialKeyReleased(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialUpFunc(key, x, y);
}

void MouseButton(int button, int state, int x, int y)
{
	// The wheel has its own callback; further buttons mean nothing here.
	if (button < 0 || button >= kButtons)
	{
		return;
	}
	Owner& owner = buttonOwner[button];
	if (state == GLUT_DOWN)
	{
		owner = OverPanel(x, y) ? Owner::panel : Owner::world;
		if (owner == Owner::world && !AnyButtonOwnedBy(Owner::panel))
		{
			QueueForPanel(PanelInput::letGo, 0, 0, x, y);
		}
	}
	const Owner pressedOn = owner;
	if (state == GLUT_UP)
	{
		owner = Owner::none;
	}

	if (pressedOn == Owner::panel)
	{
		QueueForPanel(PanelInput::button, button, state, x, y);
	}
	else if (pressedOn == Owner::world)
	{
		if (state == GLUT_DOWN)
		{
			session->UserInput();
		}
		bool shiftOnly = glutGetModifiers() == GLUT_ACTIVE_SHIFT;
		shell->MouseButton(button, state, x, y, shiftOnly);
		// The panel sees the cursor again once the world has let go of the mouse.
		if (state == GLUT_UP && !AnyButtonOwnedBy(Owner::world))
		{
			QueueForPanel(PanelInput::move, 0, 0, x, y);
		}
	}
}

void MouseDragged(int x, int y)
{
	if (AnyButtonOwnedBy(Owner::world))
	{
		shell->MouseDragged(x, y);
	}
	else
	{
		QueueForPanel(PanelInput::move, 0, 0, x, y);
	}
}

void MouseHovered(int x, int y)
{
	if (!AnyButtonOwnedBy(Owner::world))
	{
		QueueForPanel(PanelInput::move, 0, 0, x, y);
	}
}

void WheelTurned(int wheel, int direction, int x, int y)
{
	B2_NOT_USED(wheel);
	if (!AnyButtonOwnedBy(Owner::world) && OverPanel(x, y))
	{
		QueueForPanel(PanelInput::wheel, 0, direction, x, y);
	}
	else
	{
		session->UserInput();
		shell->WheelTurned(direction);
	}
}
}

int GlutApp::Run(int argc, char** argv, const SessionOptions& options)
{
	// The first scene is made before the window exists.
	session = new WindowSession(options);
	shell = session->StartShell();

	// Set before the window library reads its options, so that a -geometry given to it wins.
	glutInitWindowSize(shell->m_windowWidth, shell->m_windowHeight);
	glutInit(&argc, argv);
	// What the window library leaves of the command line is the program's own.
	if (!session->TakeArguments(shell, argc, argv))
	{
		int status = session->GetExitStatus();
		delete shell;
		delete session;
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
	panel = new ControlPanel(shell, session->GetReplay());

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

	int status = session->Finish(shell);
	ImGui_ImplOpenGL2_Shutdown();
	ImGui_ImplGLUT_Shutdown();
	ImGui::DestroyContext();
	DebugDraw::SetWindowSize(0, 0);
	delete panel;
	delete shell;
	delete session;
	return status;
}
