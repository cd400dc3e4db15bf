// The 2-D view: a zoom factor and the drawing area of the window, centred on the run
// settings' camera centre. At zoom 1 the view is 50 world units high.
#ifndef CAMERA_H
#define CAMERA_H

#include <box2d/box2d.h>

class Camera
{
public:
	static constexpr float kHalfHeight = 25.0f;
	static constexpr float kMinKeyZoom = 0.02f;
	static constexpr float kMaxKeyZoom = 20.0f;
	// The wheel goes far beyond the keys' limits, but not so far that the view's
	// arithmetic overflows to infinity or underflows to nothing.
	static constexpr float kMinWheelZoom = 1e-6f;
	static constexpr float kMaxWheelZoom = 1e6f;

	// The drawing area left free by the control panel, in window pixels.
	void SetViewport(int x, int y, int width, int height);

	// Half of the visible world rectangle's width and height.
	b2Vec2 Extents() const;
	void Bounds(const b2Vec2& center, b2Vec2* lower, b2Vec2* upper) const;
	// The world point under window pixel (x, y), y growing downwards.
	b2Vec2 PixelToWorld(const b2Vec2& center, int x, int y) const;

	// Keys x and z zoom within narrow limits, the wheel within wide ones.
	void ZoomInByKey() { m_zoom = b2Max(0.9f * m_zoom, kMinKeyZoom); }
	void ZoomOutByKey() { m_zoom = b2Min(1.1f * m_zoom, kMaxKeyZoom); }
	void Wheel(int direction)
	{
		m_zoom = b2Clamp(direction > 0 ? m_zoom / 1.1f : m_zoom * 1.1f, kMinWheelZoom, kMaxWheelZoom);
	}

	float m_zoom = 1.0f;
	int m_viewportX = 0;
	int m_viewportY = 0;
	int m_viewportWidth = 640;
	int m_viewportHeight = 480;
};

#endif
