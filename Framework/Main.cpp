// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
// Scene documents named on the command line are listed after the ten scenes.
#include "CommandLine.h"
#include "GlutApp.h"

#include <cstdio>

int main(int argc, char** argv)
{
	// Help needs no window, nor a display to open one on.
	if (CommandLine::Has(argc, argv, "--help"))
	{
		std::fputs(CommandLine::Usage(), stdout);
		return 0;
	}
	return GlutApp::Run(argc, argv);
}
