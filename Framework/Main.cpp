// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
// Scene documents named on the command line are listed after the ten scenes.
#include "CommandLine.h"
#include "GlutApp.h"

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
	return GlutApp::Run(argc, argv);
}
