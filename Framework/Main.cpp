// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
// Scene documents named on the command line are listed after the ten scenes.
#include "session/HeadlessReplay.h"
#include "shell/CommandLine.h"
#include "window/GlutApp.h"

#include <iostream>

int main(int argc, char** argv)
{
	// Standard output may be a file or a pipe: each message reaches it as it is written,
	// not when the program ends.
	std::cout << std::unitbuf;
	// Help needs no window, nor a display to open one on; a line refused is told before the
	// window library wants a display.
	const CommandLine line = CommandLine::Parse(argc, argv);
	int status = line.Report();
	if (status >= 0)
	{
		return status;
	}
	if (line.headless)
	{
		// No window library: nothing here may need a display.
		status = line.RefuseReplayDocuments();
		if (status >= 0)
		{
			return status;
		}
		return HeadlessReplay::Run(line.replayPath, line.plotPath, line.plotNames);
	}
	return GlutApp::Run(line);
}
