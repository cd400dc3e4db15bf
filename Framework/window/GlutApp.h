// The window glue: opens the window, starts and ends the session's recording or replay, and
// hands the window library's callbacks to the frame loop (FrameLoop), which steps the world,
// draws the frames and turns the input into calls on the shell. Each mouse press belongs to
// the side it happened on, the panel (with its open popups) or the world, and its motion and
// release follow it there; the wheel goes to the side under the cursor, and typing into a
// panel field never reaches the scene.
//
// Every end goes one way: Esc, Quit, the window's close box, the window destroyed from
// outside, the X server gone, and SIGTERM, SIGINT and SIGHUP. The step's worker is stopped
// between steps, or abandoned during one without reading its world; the recording ends with
// the frame in progress; the final world's digest is printed, or why there is none; and the
// exit status says which end it was (the README's table).
#ifndef GLUT_APP_H
#define GLUT_APP_H

struct CommandLine;

class GlutApp
{
public:
	// Runs the program on the command line read, until one of its ends, recording or
	// replaying the session as it says; returns the exit status (or ends the program itself,
	// where nothing more may be torn down).
	static int Run(const CommandLine& line);
};

#endif
