/*
 * Follows button and move events to tell a click from a drag. A left press stores its pixel, moves
 * may cancel the click, and the release reports whether it survived.
 */
#include "shell/Pointer.h"

#include "shell/WindowCodes.h"

#include <cstdlib>

bool Pointer::WithinClick(int x0, int y0, int x1, int y1, int reach)
{
	return std::abs(x1 - x0) <= reach && std::abs(y1 - y0) <= reach;
}

bool Pointer::Button(int button, int state, int x, int y, bool mayClick)
{
	m_x = x;
	m_y = y;
	bool clicked = false;
	if (button == kMouseLeft)
	{
		m_leftDown = state == kMouseDown;
		if (state == kMouseDown)
		{
			m_clicking = mayClick;
			m_pressX = x;
			m_pressY = y;
		}
		else if (state == kMouseUp)
		{
			clicked = m_clicking && WithinClick(m_pressX, m_pressY, x, y, m_reach);
			m_clicking = false;
		}
	}
	else if (button == kMouseRight && (state == kMouseDown || state == kMouseUp))
	{
		m_rightDown = state == kMouseDown;
	}
	return clicked;
}

void Pointer::Moved(int x, int y)
{
	m_x = x;
	m_y = y;
	if (!WithinClick(m_pressX, m_pressY, x, y, m_reach))
	{
		// Once the cursor has left the reach, coming back before the release does not make it a
		// click again.
		m_clicking = false;
	}
}

bool Pointer::LetGo()
{
	const bool left = m_leftDown;
	m_leftDown = false;
	m_rightDown = false;
	return left;
}
