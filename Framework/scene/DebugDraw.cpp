#include "scene/DebugDraw.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace
{
// Sixteen segments of less than a pixel would only cost time: such a circle is a dot.
bool AddDotIfTiny(DrawList* target, const b2Vec2& center, float radius, const b2Color& color)
{
	if (radius >= target->GetPixelSize())
	{
		return false;
	}
	target->AddPoint({center, b2Color(color.r, color.g, color.b, 1.0f), 2.0f, false});
	return true;
}

void AddLine(DrawList* target, const b2Vec2& p1, const b2Color& c1, const b2Vec2& p2, const b2Color& c2, float width)
{
	target->AddLine({p1, c1, width, false}, {p2, c2, width, false});
}

// A strip vertex is as good as drawn by the segment from a to b when it falls in the pixel
// of either end, or lies within a pixel of the segment where the segment's colour is
// within a shade of its own. How many vertices one segment may stand for is bounded, so a
// long straight strip costs no more than a short one per vertex.
const int32 kMaxSkippedVertices = 32;
const float kShade = 1.0f / 64.0f;

bool ColorsClose(const b2Color& a, const b2Color& b)
{
	return fabsf(a.r - b.r) <= kShade && fabsf(a.g - b.g) <= kShade && fabsf(a.b - b.b) <= kShade &&
		   fabsf(a.a - b.a) <= kShade;
}

bool SegmentCovers(float pixelSize, const b2Vec2* vertices, const b2Color* colors, int32 a, int32 b)
{
	const float pixelSquared = pixelSize * pixelSize;
	const b2Vec2 d = vertices[b] - vertices[a];
	const float lengthSquared = d.LengthSquared();
	for (int32 j = a + 1; j < b; ++j)
	{
		const b2Vec2& p = vertices[j];
		if (b2DistanceSquared(p, vertices[a]) < pixelSquared || b2DistanceSquared(p, vertices[b]) < pixelSquared)
		{
			continue;
		}
		float t = lengthSquared > 0.0f ? b2Clamp(b2Dot(p - vertices[a], d) / lengthSquared, 0.0f, 1.0f) : 0.0f;
		b2Vec2 onSegment = vertices[a] + t * d;
		const b2Color& ca = colors[a];
		const b2Color& cb = colors[b];
		b2Color shade(ca.r + t * (cb.r - ca.r), ca.g + t * (cb.g - ca.g), ca.b + t * (cb.b - ca.b),
					  ca.a + t * (cb.a - ca.a));
		if (b2DistanceSquared(p, onSegment) >= pixelSquared || !ColorsClose(shade, colors[j]))
		{
			return false;
		}
	}
	return true;
}

void AddOutline(DrawList* target, const b2Vec2* vertices, int32 count, const b2Color& color, float width)
{
	for (int32 i = 0; i < count; ++i)
	{
		AddLine(target, vertices[i], color, vertices[(i + 1) % count], color, width);
	}
}
}

void DebugDraw::SetView(int x, int y, int width, int height, const b2Vec2& lower, const b2Vec2& upper,
					   float textScale)
{
	if (!IsDrawing() || width <= 0 || height <= 0)
	{
		return;
	}
	DrawList::View view;
	view.x = x;
	view.y = y;
	view.width = width;
	view.height = height;
	view.lower = lower;
	view.upper = upper;
	view.textScale = textScale;
	m_target->SetView(view);
}

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	if (IsDrawing())
	{
		m_target->AddPolygon(vertices, vertexCount, color, false);
	}
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	if (IsDrawing())
	{
		m_target->AddPolygon(vertices, vertexCount, color, true);
	}
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	if (!AddDotIfTiny(m_target, center, radius, color))
	{
		m_target->AddCircle(center, radius, b2Vec2_zero, color, false);
	}
}

void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	if (!AddDotIfTiny(m_target, center, radius, color))
	{
		m_target->AddCircle(center, radius, axis, color, true);
	}
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
	if (IsDrawing())
	{
		const b2Color opaque(color.r, color.g, color.b, 1.0f);
		AddLine(m_target, p1, opaque, p2, opaque, 1.0f);
	}
}

void DebugDraw::DrawTransform(const b2Transform& xf)
{
	if (!IsDrawing())
	{
		return;
	}
	const float axisScale = 0.4f;
	const b2Color red(1.0f, 0.0f, 0.0f);
	const b2Color green(0.0f, 1.0f, 0.0f);
	AddLine(m_target, xf.p, red, xf.p + axisScale * xf.q.GetXAxis(), red, 1.0f);
	AddLine(m_target, xf.p, green, xf.p + axisScale * xf.q.GetYAxis(), green, 1.0f);
}

void DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
	DrawDot(p, size, color);
}

void DebugDraw::DrawDot(const b2Vec2& p, float size, const b2Color& color)
{
	if (IsDrawing())
	{
		m_target->AddPoint({p, b2Color(color.r, color.g, color.b, 1.0f), size, false});
	}
}

void DebugDraw::DrawLabel(int x, int y, const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	DrawLabelV(x, y, format, arguments);
	va_end(arguments);
}

void DebugDraw::DrawLabelV(int x, int y, const char* format, va_list arguments)
{
	// A replay's seek keeps no text: formatting it would only cost time.
	if (m_textLog == nullptr && !IsDrawing())
	{
		return;
	}
	char buffer[kLabelCapacity];
	vsnprintf(buffer, sizeof(buffer), format, arguments);

	if (m_textLog != nullptr)
	{
		m_textLog->emplace_back(buffer);
	}
	// Text goes over everything drawn before it.
	if (IsDrawing())
	{
		m_target->AddLabel(x, y, buffer);
	}
}

void DebugDraw::DrawLine(const b2Vec2& p1, const b2Color& c1, const b2Vec2& p2, const b2Color& c2, float width)
{
	if (IsDrawing())
	{
		AddLine(m_target, p1, c1, p2, c2, width);
	}
}

void DebugDraw::DrawStrip(const b2Vec2* vertices, const b2Color* colors, int32 vertexCount, float width)
{
	if (!IsDrawing() || vertexCount < 2)
	{
		return;
	}
	// Every vertex a longer segment would draw just as well is left out, but never the
	// ends. The segments join the frame's line batch.
	int32 kept = 0;
	for (int32 i = 1; i < vertexCount; ++i)
	{
		bool last = i == vertexCount - 1;
		if (last || i - kept >= kMaxSkippedVertices || !SegmentCovers(m_target->GetPixelSize(), vertices, colors, kept, i + 1))
		{
			AddLine(m_target, vertices[kept], colors[kept], vertices[i], colors[i], width);
			kept = i;
		}
	}
}

void DebugDraw::DrawLoop(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float width)
{
	if (IsDrawing())
	{
		AddOutline(m_target, vertices, vertexCount, color, width);
	}
}

void DebugDraw::DrawRoundDot(const b2Vec2& p, float size, const b2Color& color)
{
	if (IsDrawing())
	{
		m_target->AddPoint({p, color, size, true});
	}
}

void DebugDraw::Flush()
{
	if (IsDrawing())
	{
		m_target->Cut();
	}
}
