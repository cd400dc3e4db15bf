// The window glue: opens the window, builds the control panel, and turns the window
// library's callbacks into calls on the shell. Each mouse press belongs to the side it
// happened on, the panel (with its open popups) or the world, and its motion and release
// follow it there; the wheel goes to the side under the cursor, and typing into a panel
// field never reaches the scene.
#ifndef GLUT_APP_H
#define GLUT_APP_H

struct SessionOptions;

class GlutApp
{
public:
	// Runs the program until Esc, Quit or the window's close box, recording or replaying
	// the session as the options say; returns the exit status.
	static int Run(int argc, char** argv, const SessionOptions& options);
};

#endif
