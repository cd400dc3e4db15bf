// The command-line options of recording and replaying a session. Parse takes them out of
// the argument list before the window library sees it (a headless replay never starts the
// window library) and leaves the rest for it and the program's own command line.
#ifndef SESSION_OPTIONS_H
#define SESSION_OPTIONS_H

#include <string>
#include <vector>

struct SessionOptions
{
	// False, with the reason in error, for options that do not go together or lack a value.
	bool Parse(int* argc, char** argv);

	std::string recordPath;
	std::string replayPath;
	bool headless = false;
	// Frames whose picture a replay in the window writes, in ascending order.
	std::vector<int> pictureFrames;
	// The CSV file a headless replay writes the named signals of every frame to.
	std::string plotPath;
	std::vector<std::string> plotNames;
	// --ui-scale: the panel's and the world's text at this scale; 0 leaves it to the screen.
	float uiScale = 0.0f;
	std::string error;
};

#endif
