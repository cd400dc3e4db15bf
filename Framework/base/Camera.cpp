/*
 * Maps between window pixels and world units: the zoom and the viewport's shape set the visible
 * rectangle around a given centre.
 */
#include "base/Camera.h"

void Camera::SetViewport(int x, int y, int width, int height)
{
	m_viewportX = x;
	m_viewportY = y;
	// A window shrunk to nothing still gives a finite projection.
	m_viewportWidth = b2Max(width, 1);
	m_viewportHeight = b2Max(height, 1);
}

b2Vec2 Camera::Extents() const
{
	// The height is fixed by the zoom and the width follows: 640 by 480 at zoom 1 gives extents
	// (33.3, 25).
	float ratio = static_cast<float>(m_viewportWidth) / static_cast<float>(m_viewportHeight);
	return m_zoom * b2Vec2(ratio * kHalfHeight, kHalfHeight);
}

void Camera::Bounds(const b2Vec2& center, b2Vec2* lower, b2Vec2* upper) const
{
	b2Vec2 extents = Extents();
	*lower = center - extents;
	*upper = center + extents;
}

b2Vec2 Camera::PixelToWorld(const b2Vec2& center, int x, int y) const
{
	float u = static_cast<float>(x) / static_cast<float>(m_viewportWidth);
	// Flipped, because world y grows upwards: row 0 gives v = 1, the upper bound.
	float v = static_cast<float>(m_viewportHeight - y) / static_cast<float>(m_viewportHeight);
	b2Vec2 lower, upper;
	Bounds(center, &lower, &upper);
	return b2Vec2((1.0f - u) * lower.x + u * upper.x, (1.0f - v) * lower.y + v * upper.y);
}
