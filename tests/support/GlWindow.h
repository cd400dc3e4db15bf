// A real window with a GL context for the tests that draw, under the X server named by
// DISPLAY. The window library is initialised once per process.
#ifndef GL_WINDOW_H
#define GL_WINDOW_H

#include "DebugDraw.h"

#include <GL/freeglut.h>

// Opens a double-buffered window of the given size, makes it current and lets the
// renderer draw into it.
inline int OpenGlWindow(const char* title, int width, int height)
{
	static bool initialised = false;
	if (!initialised)
	{
		int argc = 1;
		char name[] = "testbed_gl_tests";
		char* argv[] = {name, nullptr};
		glutInit(&argc, argv);
		glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
		initialised = true;
	}
	glutInitWindowSize(width, height);
	int window = glutCreateWindow(title);
	DebugDraw::SetWindowSize(width, height);
	glViewport(0, 0, width, height);
	return window;
}

// Closes the window; the last one closed ends the window library, which frees its
// context and connection.
inline void CloseGlWindow(int window)
{
	DebugDraw::SetWindowSize(0, 0);
	glutDestroyWindow(window);
}

#endif
