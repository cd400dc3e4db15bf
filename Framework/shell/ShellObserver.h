// What the shell tells the one who watches it: every input it receives, the panel's buttons
// and where each frame begins and ends. A session recorder watches this way; the shell works
// the same with nobody watching.
#ifndef SHELL_OBSERVER_H
#define SHELL_OBSERVER_H

#include <string>

class ShellObserver
{
public:
	virtual ~ShellObserver() = default;

	virtual void KeyPressed(unsigned char key) = 0;
	virtual void SpecialKeyPressed(int key) = 0;
	virtual void KeyReleased(unsigned char key) = 0;
	virtual void MouseButton(int button, int state, int x, int y, bool shiftOnly) = 0;
	virtual void MouseDragged(int x, int y) = 0;
	virtual void WheelTurned(int direction) = 0;
	// The window took a new size.
	virtual void Resized(int width, int height) = 0;
	// Before a panel button's action, before a document is opened (from the panel) and
	// before the world is saved; ActionDone after each of them.
	virtual void ButtonPressing(int button) = 0;
	virtual void DocumentOpening(const std::string& path) = 0;
	virtual void WorldSaving(const std::string& path) = 0;
	virtual void ActionDone() = 0;

	// Before the frame's step, after it (the panel follows), before the scene switch that
	// ends the frame and at its end.
	virtual void FrameStarting() = 0;
	virtual void SceneStepped() = 0;
	virtual void SceneSwitching() = 0;
	virtual void FrameEnded() = 0;
};

#endif
