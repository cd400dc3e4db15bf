// The testbed: one window, a Box2D world drawn in it and a control panel on its right.
#include "GlutApp.h"

int main(int argc, char** argv)
{
	return GlutApp::Run(argc, argv);
}
