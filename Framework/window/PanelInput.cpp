/*
 * Decides whether the panel or the world gets each mouse press, and holds the panel's mouse events
 * until its frame. Button, Moved, Wheel and Escape run as events arrive: they queue what the panel
 * should see and return whose event it is. FeedOneFrame later passes the queue to ImGui in order,
 * stopping after a button change. Keys bypass the queue, except that a release may wait in
 * m_lateReleases until ReleaseKeysSeen. Between frames, OverPanel relies on the rectangles
 * RememberWindows last stored, and TakesKeys and PopupOpen also look at what is still queued.
 */
#include "window/PanelInput.h"

#include "shell/Shell.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <imgui_internal.h>

#include <algorithm>

void PanelInput::Queue(Kind kind, int button, int state, int x, int y, int modifiers)
{
	// Only the last of several moves matters.
	if (kind == e_move && !m_events.empty() && m_events.back().kind == e_move)
	{
		// Merges only with a move at the very back: moves before and after a press stay separate,
		// so the order around the press is kept.
		m_events.back().x = x;
		m_events.back().y = y;
		return;
	}
	m_events.push_back(Event{kind, button, state, x, y, modifiers});
}

void PanelInput::FeedOneFrame()
{
	while (!m_events.empty())
	{
		Event event = m_events.front();
		m_events.pop_front();
		switch (event.kind)
		{
		case e_move:
			ImGui_ImplGLUT_MotionFunc(event.x, event.y);
			break;
		case e_letGo:
			ImGui::FocusWindow(nullptr);
			break;
		case e_escape:
			ImGui::ClosePopupsOverWindow(nullptr, false);
			ImGui::FocusWindow(nullptr);
			break;
		case e_button:
		{
			ImGuiIO& io = ImGui::GetIO();
			// The modifiers as they were when the button changed, which may differ from those held
			// now.
			io.KeyCtrl = (event.modifiers & GLUT_ACTIVE_CTRL) != 0;
			io.KeyShift = (event.modifiers & GLUT_ACTIVE_SHIFT) != 0;
			io.KeyAlt = (event.modifiers & GLUT_ACTIVE_ALT) != 0;
			ImGui_ImplGLUT_MouseFunc(event.button, event.state, event.x, event.y);
			// The rest waits for the next frame: of press, move, release, this frame gets the
			// press and the next one the move and the release.
			return;
		}
		case e_wheel:
			ImGui_ImplGLUT_MouseWheelFunc(0, event.state, event.x, event.y);
			// Turns in one place add up within the frame.
			if (m_events.empty() || m_events.front().kind != e_wheel)
			{
				// Another kind of event follows, such as a move; stopping here lets the turn count
				// where the cursor was.
				return;
			}
			break;
		}
	}
}

void PanelInput::KeyPressed(int key, bool special)
{
	// The offset of 512 keeps special keys apart from characters: special key 100 is stored as
	// 612.
	m_freshKeys.push_back(special ? kSpecial + key : key);
}

void PanelInput::KeyReleased(int key, bool special, int x, int y)
{
	const int code = special ? kSpecial + key : key;
	// Pressed since the last ReleaseKeysSeen, so the panel may not have seen it down yet; any
	// other release is passed on at once.
	if (std::find(m_freshKeys.begin(), m_freshKeys.end(), code) != m_freshKeys.end())
	{
		m_lateReleases.push_back(code);
	}
	else if (special)
	{
		ImGui_ImplGLUT_SpecialUpFunc(key, x, y);
	}
	else
	{
		ImGui_ImplGLUT_KeyboardUpFunc(static_cast<unsigned char>(key), x, y);
	}
}

void PanelInput::ReleaseKeysSeen()
{
	// Outside a callback of the window library, whose modifier state is not to be asked
	// for there: the key's entries as the panel library's backend marks them.
	ImGuiIO& io = ImGui::GetIO();
	for (int code : m_lateReleases)
	{
		if (code >= kSpecial)
		{
			// Special keys sit 256 up in KeysDown, so stored code 612 clears slot 356; a code past
			// the array's end is ignored.
			if (code - kSpecial + 256 < IM_ARRAYSIZE(io.KeysDown))
			{
				io.KeysDown[code - kSpecial + 256] = false;
			}
		}
		else if (code >= 1 && code <= 26)
		{
			// Ctrl with a letter arrives as 1 to 26, Ctrl+A as 1. That slot, 'a' and 'A' are
			// cleared together, so a letter does not stay down when Ctrl or Shift changed between
			// press and release.
			io.KeysDown[code] = io.KeysDown[code - 1 + 'a'] = io.KeysDown[code - 1 + 'A'] = false;
		}
		else if (code >= 'a' && code <= 'z')
		{
			io.KeysDown[code] = io.KeysDown[code - 'a' + 'A'] = false;
		}
		else if (code >= 'A' && code <= 'Z')
		{
			io.KeysDown[code] = io.KeysDown[code - 'A' + 'a'] = false;
		}
		else
		{
			io.KeysDown[code] = false;
		}
	}
	m_lateReleases.clear();
	m_freshKeys.clear();
}

void PanelInput::RememberWindows()
{
	m_windows.clear();
	for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
	{
		// Windows that take no mouse input, such as tooltips, are left out, so a press on one
		// outside the panel's columns goes to the world.
		if (window->Active && !window->Hidden && (window->Flags & ImGuiWindowFlags_NoMouseInputs) == 0)
		{
			const ImRect rect = window->Rect();
			m_windows.push_back({rect.Min, rect.Max});
		}
	}
}

bool PanelInput::OverPanel(int x, int y) const
{
	if (m_panelColumns > 0 && x >= m_windowWidth - m_panelColumns)
	{
		return true;
	}
	const ImVec2 point(static_cast<float>(x), static_cast<float>(y));
	for (const Area& area : m_windows)
	{
		if (ImRect(area.min, area.max).Contains(point))
		{
			return true;
		}
	}
	return false;
}

bool PanelInput::LetGoPending() const
{
	for (const Event& event : m_events)
	{
		if (event.kind == e_letGo || event.kind == e_escape)
		{
			return true;
		}
	}
	return false;
}

bool PanelInput::TakesKeys() const
{
	const ImGuiContext& g = *ImGui::GetCurrentContext();
	// InputTextState keeps the ID of the last field edited, so it counts only while that field is
	// also the active item. Without the test for 0, two unset IDs would match.
	return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID && !LetGoPending();
}

bool PanelInput::PopupOpen() const
{
	return ImGui::GetCurrentContext()->OpenPopupStack.Size > 0 && !LetGoPending();
}

bool PanelInput::AnyButtonOwnedBy(Owner owner) const
{
	for (Owner o : m_owners)
	{
		if (o == owner)
		{
			return true;
		}
	}
	return false;
}

PanelInput::Owner PanelInput::Button(int button, int state, int x, int y)
{
	// The wheel has its own callback; further buttons mean nothing here.
	if (button < 0 || button >= kButtons)
	{
		return e_none;
	}
	Owner& owner = m_owners[button];
	if (state == GLUT_DOWN)
	{
		owner = OverPanel(x, y) ? e_panel : e_world;
		// While another button is still held on the panel, a press in the world does not end what
		// the panel is doing.
		if (owner == e_world && !AnyButtonOwnedBy(e_panel))
		{
			Queue(e_letGo, 0, 0, x, y);
		}
	}
	// Taken before the release resets the owner: a drag from the world that ends over the panel
	// still returns e_world.
	const Owner pressedOn = owner;
	if (state == GLUT_UP)
	{
		owner = e_none;
	}
	if (pressedOn == e_panel)
	{
		Queue(e_button, button, state, x, y, glutGetModifiers());
	}
	else if (pressedOn == e_world && state == GLUT_UP && !AnyButtonOwnedBy(e_world))
	{
		// The panel sees the cursor again once the world has let go of the mouse.
		Queue(e_move, 0, 0, x, y);
	}
	return pressedOn;
}

bool PanelInput::Moved(int x, int y)
{
	if (AnyButtonOwnedBy(e_world))
	{
		return true;
	}
	Queue(e_move, 0, 0, x, y);
	return false;
}

bool PanelInput::Wheel(int direction, int x, int y)
{
	// During a drag in the world the wheel stays the world's, even over the panel.
	if (!AnyButtonOwnedBy(e_world) && OverPanel(x, y))
	{
		Queue(e_wheel, 0, direction, x, y);
		return false;
	}
	return true;
}

bool PanelInput::Escape(int x, int y)
{
	if (!PopupOpen() && !TakesKeys())
	{
		return false;
	}
	// Once this is queued, LetGoPending makes both tests above fail, so a second Esc before the
	// next frame goes to the world.
	Queue(e_escape, 0, 0, x, y);
	return true;
}
