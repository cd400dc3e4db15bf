/*
 * Moves keys between two lists, those pressed since the last step and the releases held back until
 * the next one.
 */
#include "shell/KeyTaps.h"

#include <algorithm>

namespace
{
void Remove(std::vector<unsigned char>& keys, unsigned char key)
{
	keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}
}

void KeyTaps::Pressed(unsigned char key)
{
	// Pressed again before the step: held after all.
	Remove(m_releases, key);
	if (std::find(m_pressed.begin(), m_pressed.end(), key) == m_pressed.end())
	{
		m_pressed.push_back(key);
	}
}

bool KeyTaps::ReleasedNow(unsigned char key)
{
	if (std::find(m_pressed.begin(), m_pressed.end(), key) == m_pressed.end())
	{
		// The key's press came before the last step, or was never noted, so nothing needs to wait.
		return true;
	}
	Remove(m_pressed, key);
	m_releases.push_back(key);
	return false;
}

std::vector<unsigned char> KeyTaps::Stepped()
{
	m_pressed.clear();
	std::vector<unsigned char> releases;
	releases.swap(m_releases);
	return releases;
}

void KeyTaps::Clear()
{
	m_pressed.clear();
	m_releases.clear();
}
