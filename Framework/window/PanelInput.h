// What the control panel sees of the mouse and keyboard. Each press of a mouse button
// belongs to the side it happened on, the panel (with its open popups) or the world, until
// its release; motion and release follow the press. The wheel goes to the side under the
// cursor, and typing into a panel field never reaches the scene.
//
// This ImGui samples the cursor and the buttons once per frame, so the panel's events wait
// in a queue and each frame takes them up to and including one button change: a press is
// seen where it happened however far the mouse moved on before the frame, and a press and
// release within one frame still make a click.
#ifndef PANEL_INPUT_H
#define PANEL_INPUT_H

#include "shell/Shell.h"

#include <imgui.h>

#include <deque>
#include <vector>

class PanelInput
{
public:
	enum Owner
	{
		e_none,
		e_panel,
		e_world
	};

	// The window's width: the columns right of the world are the panel's even before its
	// first frame.
	void SetWindowWidth(int width) { m_windowWidth = width; }
	// The columns the panel takes at the window's right edge, as the shell last laid it out.
	void SetPanelColumns(int columns) { m_panelColumns = columns; }

	// A mouse button changed at (x, y): who the press belongs to. A press in the world lets
	// go of the panel, as a click outside ImGui would: its popups close and the editing of
	// a field ends, so that the keys go back to the scene.
	Owner Button(int button, int state, int x, int y);
	// The mouse moved, with a button held or not; true when the world has the mouse.
	bool Moved(int x, int y);
	// The wheel turned at (x, y); true when it is the world's turn.
	bool Wheel(int direction, int x, int y);
	// Esc while a popup is open or a field is being edited closes or leaves them; true when
	// it did, false when Esc is the world's.
	bool Escape(int x, int y);

	// The panel takes the keys while one of its fields is being edited, as the panel stands
	// now, not as it stood when its last frame began.
	bool TakesKeys() const;

	// A key went down (the panel library has been told) or came up. A key tapped within one
	// frame would come up before the panel's frame saw it down (Enter to end a field): its
	// release waits for the end of the next frame. Special keys are told by their code.
	void KeyPressed(int key, bool special);
	void KeyReleased(int key, bool special, int x, int y);
	// After the panel's frame: the releases that waited for it.
	void ReleaseKeysSeen();

	// Before the panel's frame: what it sees of the mouse in this frame.
	void FeedOneFrame();
	// After the panel's frame: where its windows now are.
	void RememberWindows();

private:
	enum Kind
	{
		e_move,
		e_button,
		e_wheel,
		e_letGo,
		e_escape
	};
	// A window's rectangle as ImGui keeps it, whose own type is among ImGui's internals.
	struct Area
	{
		ImVec2 min;
		ImVec2 max;
	};
	struct Event
	{
		Kind kind;
		int button;
		// GLUT_DOWN or GLUT_UP for a button; the direction for the wheel.
		int state;
		int x;
		int y;
		// The modifier keys held at a button change (Ctrl+click types into a slider): the
		// window library reports no key event for a modifier pressed alone.
		int modifiers;
	};
	static constexpr int kButtons = 3;
	static constexpr int kSpecial = 512;

	void Queue(Kind kind, int button, int state, int x, int y, int modifiers = 0);
	bool OverPanel(int x, int y) const;
	bool AnyButtonOwnedBy(Owner owner) const;
	// A press in the world or an Esc that the panel has yet to see has already closed its
	// popups and ended the editing of its fields.
	bool LetGoPending() const;
	bool PopupOpen() const;

	int m_windowWidth = 0;
	int m_panelColumns = Shell::kPanelWidth;
	Owner m_owners[kButtons] = {};
	// Keys pressed since the panel's last frame began, and releases waiting for its end; a
	// special key's code is offset past the characters.
	std::vector<int> m_freshKeys;
	std::vector<int> m_lateReleases;
	std::deque<Event> m_events;
	// The rectangles of ImGui's windows as last drawn: the panel and its open popups.
	std::vector<Area> m_windows;
};

#endif
