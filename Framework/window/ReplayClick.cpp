/*
 * Keeps a left press pending: moving past the click distance forwards it to the shell, and letting
 * go first selects instead.
 */
#include "window/ReplayClick.h"

#include "shell/Pointer.h"
#include "shell/Shell.h"

void ReplayClick::Press(int x, int y)
{
	m_held = true;
	m_x = x;
	m_y = y;
}

bool ReplayClick::Dragged(Shell* shell, int x, int y)
{
	if (!m_held)
	{
		return false;
	}
	if (Pointer::WithinClick(m_x, m_y, x, y, shell->ClickPixels()))
	{
		return true;
	}
	// Cleared once the press is forwarded, so Released then returns false and does not select.
	m_held = false;
	shell->MouseButton(kMouseLeft, kMouseDown, m_x, m_y, false);
	return false;
}

bool ReplayClick::Released(Shell* shell, int x, int y)
{
	if (!m_held)
	{
		return false;
	}
	m_held = false;
	shell->SelectAt(x, y);
	return true;
}
