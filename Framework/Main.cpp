// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
#include "CommandLine.h"
#include "GlutApp.h"
#include "HeadlessReplay.h"
#include "SessionOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
	SessionOptions options;
	if (!options.Parse(&argc, argv))
	{
		std::fprintf(stderr, "testbed: %s\n%s", options.error.c_str(), CommandLine::Usage());
		return 2;
	}
	if (options.headless)
	{
		// No window library: nothing here may need a display.
		return HeadlessReplay::Run(options.replayPath);
	}
	return GlutApp::Run(argc, argv, options);
}
