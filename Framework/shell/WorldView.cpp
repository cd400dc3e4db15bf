#include "shell/WorldView.h"

#include "scene/DebugDraw.h"
#include "scene/Test.h"
#include "scenes/document/DocumentScene.h"

WorldView::WorldView(int windowWidth, int windowHeight) : m_windowWidth(windowWidth), m_windowHeight(windowHeight)
{
}

void WorldView::Resize(int windowWidth, int windowHeight, int areaWidth)
{
	m_windowWidth = windowWidth;
	m_windowHeight = windowHeight;
	m_camera.SetViewport(0, 0, areaWidth, windowHeight);
}

void WorldView::Start(const Test& scene, b2Vec2* center)
{
	m_camera.m_zoom = scene.GetStartZoom();
	*center = scene.GetStartCenter();
	const DocumentScene* document = dynamic_cast<const DocumentScene*>(&scene);
	if (document != nullptr)
	{
		float ratio = static_cast<float>(m_camera.m_viewportWidth) / static_cast<float>(m_camera.m_viewportHeight);
		document->FitView(ratio, center, &m_camera.m_zoom);
	}
}

void WorldView::Project(DebugDraw& draw, const b2Vec2& center) const
{
	b2Vec2 lower, upper;
	m_camera.Bounds(center, &lower, &upper);
	draw.SetView(m_camera.m_viewportX, m_camera.m_viewportY, m_camera.m_viewportWidth, m_camera.m_viewportHeight,
				 lower, upper);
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
	m_grabbed = PixelToWorld(*center, x, y);
}
