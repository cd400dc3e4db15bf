/*
 * Keeps the window size and the camera, and turns between pixels and world points around a centre
 * that the caller owns and passes in. Start sets the zoom and remembers it, and Refit compares
 * against that memory after Resize has changed the area. Grab must come before DragTo, which moves
 * the caller's centre.
 */
#include "shell/WorldView.h"

#include "scene/DebugDraw.h"
#include "scene/Test.h"
#include "scenes/document/DocumentScene.h"
#include "shell/PanelLayout.h"

WorldView::WorldView(int windowWidth, int windowHeight)
	: m_madeRatio(static_cast<float>(windowWidth - PanelLayout::kWidth) / static_cast<float>(windowHeight)),
	  m_windowWidth(windowWidth),
	  m_windowHeight(windowHeight)
{
}

void WorldView::Resize(int windowWidth, int windowHeight, int areaWidth)
{
	m_windowWidth = windowWidth;
	m_windowHeight = windowHeight;
	m_camera.SetViewport(0, 0, areaWidth, windowHeight);
}

void WorldView::Start(const Test& scene, b2Vec2* center, bool widen)
{
	*center = scene.GetStartCenter();
	m_camera.m_zoom = StartZoom(scene, center, widen);
	m_startZoom = m_camera.m_zoom;
}

void WorldView::Refit(const Test& scene, b2Vec2 center, bool widen)
{
	// Equality is exact because m_startZoom is a copy of the camera's zoom. The centre came by
	// value, so a document's fit cannot move the caller's.
	if (widen && m_camera.m_zoom == m_startZoom)
	{
		m_camera.m_zoom = StartZoom(scene, &center, widen);
		m_startZoom = m_camera.m_zoom;
	}
}

float WorldView::StartZoom(const Test& scene, b2Vec2* center, bool widen) const
{
	const float ratio = static_cast<float>(m_camera.m_viewportWidth) / static_cast<float>(m_camera.m_viewportHeight);
	float zoom = scene.GetStartZoom();
	const DocumentScene* document = dynamic_cast<const DocumentScene*>(&scene);
	if (document != nullptr)
	{
		document->FitView(ratio, center, &zoom);
		return zoom;
	}
	// With a made ratio of 1.5 and an area ratio of 1.0, a zoom of 1 becomes 1.5.
	return !widen || ratio >= m_madeRatio ? zoom : zoom * m_madeRatio / ratio;
}

void WorldView::Project(DebugDraw& draw, const b2Vec2& center, float textScale) const
{
	b2Vec2 lower, upper;
	m_camera.Bounds(center, &lower, &upper);
	draw.SetView(m_camera.m_viewportX, m_camera.m_viewportY, m_camera.m_viewportWidth, m_camera.m_viewportHeight,
				 lower, upper, textScale);
}

b2Vec2 WorldView::PixelToWorld(const b2Vec2& center, int x, int y) const
{
	return m_camera.PixelToWorld(center, x, y);
}

void WorldView::ZoomByKey(bool in)
{
	if (in)
	{
		m_camera.ZoomInByKey();
	}
	else
	{
		m_camera.ZoomOutByKey();
	}
}

void WorldView::Grab(const b2Vec2& center, int x, int y)
{
	m_grabbed = PixelToWorld(center, x, y);
}

void WorldView::DragTo(b2Vec2* center, int x, int y)
{
	*center -= PixelToWorld(*center, x, y) - m_grabbed;
	// Measured from the moved centre, so the next drag needs no new Grab.
	m_grabbed = PixelToWorld(*center, x, y);
}
