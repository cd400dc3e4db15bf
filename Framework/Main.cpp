// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
#include "GlutApp.h"
#include "HeadlessReplay.h"
#include "SessionOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
	SessionOptions options;
	if (!options.Parse(&argc, argv))
	{
		std::fprintf(stderr, "%s: %s\nusage: %s [options]\n%s", argv[0], options.error.c_str(), argv[0],
					 SessionOptions::kHelp);
		return 2;
	}
	if (options.headless)
	{
		// No window library: nothing here may need a display.
		return HeadlessReplay::Run(options.replayPath);
	}
	return GlutApp::Run(argc, argv, options);
}
