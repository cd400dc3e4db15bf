/*
 * Keeps the running, chosen and counting-from indices apart, so a failed entry can be passed
 * without losing the running one.
 */
#include "shell/SceneWalk.h"

void SceneWalk::Ran(int index)
{
	m_running = index;
	m_chosen = index;
	m_stepFrom = index;
}

void SceneWalk::Tried(int index)
{
	m_stepFrom = index;
}

void SceneWalk::Choose(int index)
{
	m_chosen = index;
	m_direction = 0;
}

void SceneWalk::Step(int direction, int count)
{
	// Adding count keeps the remainder from going negative: (0 - 1 + 5) % 5 is 4.
	m_chosen = (m_stepFrom + direction + count) % count;
	m_stepFrom = m_chosen;
	m_direction = direction;
}

int SceneWalk::NextAfter(int failed, int count)
{
	m_stepFrom = failed;
	return m_direction == 0 ? m_running : (failed + m_direction + count) % count;
}

void SceneWalk::Settle()
{
	m_chosen = m_running;
	m_direction = 0;
}
