// A real window with a GL context for the tests that draw, under the X server named by
// DISPLAY. The window library is initialised once per process.
#ifndef GL_WINDOW_H
#define GL_WINDOW_H

#include "base/RunSettings.h"
#include "scene/DebugDraw.h"
#include "scene/DrawList.h"
#include "scene/Test.h"
#include "window/GlDrawing.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

// What the renderers draw into while a test window is open.
inline DrawList& TestDrawing()
{
	static DrawList list;
	return list;
}

// Opens a double-buffered window of the given size and makes it current.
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
	glViewport(0, 0, width, height);
	return window;
}

// Closes the window; the last one closed ends the window library, which frees its
// context and connection.
inline void CloseGlWindow(int window)
{
	TestDrawing().Clear();
	glutDestroyWindow(window);
}

// One frame of a scene drawn into the cleared back buffer, the world from lower to upper
// filling the window, read back as rows of RGB bytes from the bottom.
inline void StepAndReadBack(Test& scene, RunSettings& settings, const b2Vec2& lower, const b2Vec2& upper,
							int width, int height, unsigned char* rgb)
{
	// What earlier steps drew belongs to frames nobody showed.
	TestDrawing().Clear();
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluOrtho2D(lower.x, upper.x, lower.y, upper.y);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	scene.SetDrawTarget(&TestDrawing());
	scene.SetTextLine(30);
	scene.Step(&settings);
	GlDrawing::DrawAndClear(TestDrawing());
	glFinish();
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

#endif
