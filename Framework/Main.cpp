// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
#include "GlutApp.h"

#include <iostream>

int main(int argc, char** argv)
{
	// Standard output may be a file or a pipe: each message reaches it as it is written,
	// not when the program ends.
	std::cout << std::unitbuf;
	return GlutApp::Run(argc, argv);
}
