// The window glue: opens the window, starts and ends the session's recording or replay, and
// hands the window library's callbacks to the frame loop (FrameLoop), which steps the world,
// draws the frames and turns the input into calls on the shell. Each mouse press belongs to
// the side it happened on, the panel (with its open popups) or the world, and its motion and
// release follow it there; the wheel goes to the side under the cursor, and typing into a
// panel field never reaches the scene. A program ended while a step runs ends without
// waiting for it or reading its world.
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
