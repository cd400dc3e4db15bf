// What the mouse does in a scene beyond what it does in every scene (dragging bodies, aiming
// bombs, panning and zooming): the gesture and what it does, one line of the panel's key list.
#ifndef MOUSE_ACTION_H
#define MOUSE_ACTION_H

#include <vector>

struct MouseAction
{
	const char* gesture;
	const char* help;
};

// The table as a list, for the panel.
template <int N>
std::vector<MouseAction> MouseActionList(const MouseAction (&actions)[N])
{
	return std::vector<MouseAction>(actions, actions + N);
}

#endif
