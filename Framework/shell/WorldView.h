// The view of the world area: the window's size, the camera over the part of the window the
// world is drawn in, the view each scene starts in, and the projection the running scene's
// renderer draws with. The centre the view looks at lives in the run settings, where a scene
// that follows a body moves it and a recording starts from it; the view is handed it.
#ifndef WORLD_VIEW_H
#define WORLD_VIEW_H

#include "base/Camera.h"

#include <box2d/box2d.h>

class DebugDraw;
class Test;

class WorldView
{
public:
	WorldView(int windowWidth, int windowHeight);

	// The window's new size, the world drawn in its left areaWidth pixels.
	void Resize(int windowWidth, int windowHeight, int areaWidth);
	int GetWindowWidth() const { return m_windowWidth; }
	int GetWindowHeight() const { return m_windowHeight; }
	const Camera& GetCamera() const { return m_camera; }

	// The view a scene starts in, which Home returns to: the scene's own zoom and centre, or
	// a document's view fitted to the area.
	void Start(const Test& scene, b2Vec2* center);
	// The renderer draws the view centred there from now on.
	void Project(DebugDraw& draw, const b2Vec2& center) const;
	b2Vec2 PixelToWorld(const b2Vec2& center, int x, int y) const;

	// The keys zoom within narrow limits, the wheel within wide ones.
	void ZoomByKey(bool in);
	void Wheel(int direction) { m_camera.Wheel(direction); }
	// Panning with the mouse: the world point grabbed at the pixel stays under the cursor as
	// it drags.
	void Grab(const b2Vec2& center, int x, int y);
	void DragTo(b2Vec2* center, int x, int y);

private:
	Camera m_camera;
	int m_windowWidth;
	int m_windowHeight;
	b2Vec2 m_grabbed = b2Vec2_zero;
};

#endif
