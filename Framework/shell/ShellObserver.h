// What the shell tells the one who watches it: every change the user makes (before the
// shell acts on it) and where each frame begins and ends. A session recorder watches this
// way, and so does a replay in the window, to see the user take over; the shell works the
// same with nobody watching.
#ifndef SHELL_OBSERVER_H
#define SHELL_OBSERVER_H

#include "shell/SessionEvent.h"

class ShellObserver
{
public:
	virtual ~ShellObserver() = default;

	virtual void Received(const SessionEvent& event) = 0;

	// Before the frame's step, after it (the panel follows), and at the frame's end, after
	// the scene switch.
	virtual void FrameStarting() = 0;
	virtual void SceneStepped() = 0;
	virtual void FrameEnded() = 0;
};

#endif
