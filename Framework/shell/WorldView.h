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
	// a document's view fitted to the area. A scene's own view is made for the start window's
	// world area; widened, a narrower area shows as much width, not only as much height.
	void Start(const Test& scene, b2Vec2* center, bool widen);
	// After the area changed: a start view still at its zoom fits the new area, where the
	// centre is now.
	void Refit(const Test& scene, b2Vec2 center, bool widen);
	// The renderer draws the view centred there from now on, its text at the UI scale.
	void Project(DebugDraw& draw, const b2Vec2& center, float textScale) const;
	b2Vec2 PixelToWorld(const b2Vec2& center, int x, int y) const;

	// The keys zoom within narrow limits, the wheel within wide ones.
	void ZoomByKey(bool in);
	void Wheel(int direction) { m_camera.Wheel(direction); }
	// Panning with the mouse: the world point grabbed at the pixel stays under the cursor as
	// it drags.
	void Grab(const b2Vec2& center, int x, int y);
	void DragTo(b2Vec2* center, int x, int y);

private:
	float StartZoom(const Test& scene, b2Vec2* center, bool widen) const;

	Camera m_camera;
	// The width over the height of the world area a scene's own start view is made for.
	float m_madeRatio;
	// The zoom the view started at, which a new area fits again until the user zooms.
	float m_startZoom = 1.0f;
	int m_windowWidth;
	int m_windowHeight;
	b2Vec2 m_grabbed = b2Vec2_zero;
};

#endif
