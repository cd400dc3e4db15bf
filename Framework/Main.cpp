// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
// Scene documents named on the command line are listed after the ten scenes.
#include "session/HeadlessReplay.h"
#include "session/SessionOptions.h"
#include "shell/CommandLine.h"
#include "window/GlutApp.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
	// Standard output may be a file or a pipe: each message reaches it as it is written,
	// not when the program ends.
	std::cout << std::unitbuf;
	// Help needs no window, nor a display to open one on.
	if (CommandLine::Has(argc, argv, "--help"))
	{
		std::fputs(CommandLine::Usage(), stdout);
		return 0;
	}
	SessionOptions options;
	if (!options.Parse(&argc, argv))
	{
		std::fprintf(stderr, "testbed: %s\n%s", options.error.c_str(), CommandLine::Usage());
		return 2;
	}
	// An unknown option is told before the window library wants a display.
	int status = CommandLine::ParseBeforeWindow(argc, argv).Report();
	if (status >= 0)
	{
		return status;
	}
	if (options.headless)
	{
		// No window library: nothing here may need a display, and what is left of the
		// command line is the program's own.
		CommandLine line = CommandLine::Parse(argc, argv);
		status = line.Report();
		if (status >= 0)
		{
			return status;
		}
		if (!line.m_documents.empty())
		{
			std::fprintf(stderr, "testbed: a replay opens the documents of its recording, not %s\n",
						 line.m_documents.front().c_str());
			return 2;
		}
		return HeadlessReplay::Run(options.replayPath, options.plotPath, options.plotNames);
	}
	return GlutApp::Run(argc, argv, options);
}
