#include "DebugDraw.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace
{
int windowWidth = 0;
int windowHeight = 0;
float pixelSize = 0.0f;

const int kCircleSegments = 16;
const float kCircleIncrement = 2.0f * b2_pi / kCircleSegments;

void CircleVertices(const b2Vec2& center, float radius, b2Vec2* vertices)
{
	float theta = 0.0f;
	for (int i = 0; i < kCircleSegments; ++i)
	{
		vertices[i] = center + radius * b2Vec2(cosf(theta), sinf(theta));
		theta += kCircleIncrement;
	}
}

struct Vertex
{
	b2Vec2 p;
	b2Color c;
};

// A line or point vertex with the width or size it is drawn at.
struct SizedVertex
{
	b2Vec2 p;
	b2Color c;
	float size;
	bool round;
};

// The frame's batch, shared by every renderer: there is one GL context.
std::vector<Vertex> triangles;
std::vector<SizedVertex> lines;
std::vector<SizedVertex> points;

void ClearBatch()
{
	triangles.clear();
	lines.clear();
	points.clear();
}

// Sixteen segments of less than a pixel would only cost time: such a circle is a dot.
bool AddDotIfTiny(const b2Vec2& center, float radius, const b2Color& color)
{
	if (radius >= pixelSize)
	{
		return false;
	}
	points.push_back({center, b2Color(color.r, color.g, color.b, 1.0f), 2.0f, false});
	return true;
}

void AddLine(const b2Vec2& p1, const b2Color& c1, const b2Vec2& p2, const b2Color& c2, float width)
{
	lines.push_back({p1, c1, width, false});
	lines.push_back({p2, c2, width, false});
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

bool SegmentCovers(const b2Vec2* vertices, const b2Color* colors, int32 a, int32 b)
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

void AddOutline(const b2Vec2* vertices, int32 count, const b2Color& color, float width)
{
	for (int32 i = 0; i < count; ++i)
	{
		AddLine(vertices[i], color, vertices[(i + 1) % count], color, width);
	}
}

// A half-bright, half-transparent fill under a full-brightness outline.
void AddFilledOutline(const b2Vec2* vertices, int32 count, const b2Color& color)
{
	const b2Color fill(0.5f * color.r, 0.5f * color.g, 0.5f * color.b, 0.5f);
	for (int32 i = 1; i + 1 < count; ++i)
	{
		triangles.push_back({vertices[0], fill});
		triangles.push_back({vertices[i], fill});
		triangles.push_back({vertices[i + 1], fill});
	}
	AddOutline(vertices, count, b2Color(color.r, color.g, color.b, 1.0f), 1.0f);
}

// Vertex arrays: the batch goes to OpenGL in a few calls rather than one per vertex.
template <typename V>
void SetArrays(const std::vector<V>& vertices)
{
	glVertexPointer(2, GL_FLOAT, sizeof(V), &vertices[0].p);
	glColorPointer(4, GL_FLOAT, sizeof(V), &vertices[0].c);
}

// Draws count vertices from first in pieces: the software rasteriser allocates and frees a
// buffer for each draw, and one over glibc's mmap threshold (128 KB) would be mapped and
// unmapped every frame and make the allocator raise its thresholds. A multiple of 2 and 3
// keeps lines and triangles whole.
void DrawArraysInPieces(GLenum mode, size_t first, size_t count)
{
	const size_t kPieceVertices = 1536;
	for (size_t done = 0; done < count; done += kPieceVertices)
	{
		size_t piece = count - done < kPieceVertices ? count - done : kPieceVertices;
		glDrawArrays(mode, static_cast<GLint>(first + done), static_cast<GLsizei>(piece));
	}
}

// Runs of equal width (lines) or size (points) go out as one draw each.
void EmitSized(const std::vector<SizedVertex>& vertices, GLenum mode)
{
	if (vertices.empty())
	{
		return;
	}
	SetArrays(vertices);
	size_t first = 0;
	while (first < vertices.size())
	{
		const float size = vertices[first].size;
		const bool round = vertices[first].round;
		size_t last = first;
		while (last < vertices.size() && vertices[last].size == size && vertices[last].round == round)
		{
			++last;
		}
		if (mode == GL_LINES)
		{
			glLineWidth(size);
		}
		else
		{
			glPointSize(size);
		}
		if (round)
		{
			glEnable(GL_POINT_SMOOTH);
		}
		DrawArraysInPieces(mode, first, last - first);
		if (round)
		{
			glDisable(GL_POINT_SMOOTH);
		}
		first = last;
	}
	glLineWidth(1.0f);
	glPointSize(1.0f);
}
}

void DebugDraw::SetWindowSize(int width, int height)
{
	windowWidth = width;
	windowHeight = height;
	if (!IsDrawing())
	{
		ClearBatch();
	}
}

void DebugDraw::SetPixelSize(float worldUnitsPerPixel)
{
	pixelSize = worldUnitsPerPixel;
}

bool DebugDraw::IsDrawing()
{
	return windowWidth > 0 && windowHeight > 0;
}

void DebugDraw::SetView(int x, int y, int width, int height, const b2Vec2& lower, const b2Vec2& upper)
{
	if (!IsDrawing())
	{
		return;
	}
	glViewport(x, y, width, height);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluOrtho2D(lower.x, upper.x, lower.y, upper.y);
	glMatrixMode(GL_MODELVIEW);
	SetPixelSize((upper.y - lower.y) / static_cast<float>(height));
}

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	if (IsDrawing())
	{
		AddOutline(vertices, vertexCount, b2Color(color.r, color.g, color.b, 1.0f), 1.0f);
	}
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	if (IsDrawing())
	{
		AddFilledOutline(vertices, vertexCount, color);
	}
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	if (AddDotIfTiny(center, radius, color))
	{
		return;
	}
	b2Vec2 vertices[kCircleSegments];
	CircleVertices(center, radius, vertices);
	DrawPolygon(vertices, kCircleSegments, color);
}

void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	if (AddDotIfTiny(center, radius, color))
	{
		return;
	}
	b2Vec2 vertices[kCircleSegments];
	CircleVertices(center, radius, vertices);
	AddFilledOutline(vertices, kCircleSegments, color);

	// The radius line shows the body's rotation.
	const b2Color outline(color.r, color.g, color.b, 1.0f);
	AddLine(center, outline, center + radius * axis, outline, 1.0f);
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
	if (IsDrawing())
	{
		const b2Color opaque(color.r, color.g, color.b, 1.0f);
		AddLine(p1, opaque, p2, opaque, 1.0f);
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
	AddLine(xf.p, red, xf.p + axisScale * xf.q.GetXAxis(), red, 1.0f);
	AddLine(xf.p, green, xf.p + axisScale * xf.q.GetYAxis(), green, 1.0f);
}

void DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
	DrawDot(p, size, color);
}

void DebugDraw::DrawDot(const b2Vec2& p, float size, const b2Color& color)
{
	if (IsDrawing())
	{
		points.push_back({p, b2Color(color.r, color.g, color.b, 1.0f), size, false});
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
	char buffer[kLabelCapacity];
	vsnprintf(buffer, sizeof(buffer), format, arguments);

	if (m_textLog != nullptr)
	{
		m_textLog->emplace_back(buffer);
	}
	if (!IsDrawing())
	{
		return;
	}
	// Text goes over everything drawn before it.
	Flush();

	// Window pixels with y growing downwards, whatever the camera does.
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadIdentity();
	// The current viewport's pixels, so that x = 5 is 5 pixels from its left edge.
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	gluOrtho2D(0, viewport[2], viewport[3], 0);
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
	glLoadIdentity();

	glColor3f(0.9f, 0.6f, 0.6f);
	glRasterPos2i(x, y);
	for (const char* c = buffer; *c != '\0'; ++c)
	{
		glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(*c));
	}

	glPopMatrix();
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
}

void DebugDraw::DrawLine(const b2Vec2& p1, const b2Color& c1, const b2Vec2& p2, const b2Color& c2, float width)
{
	if (IsDrawing())
	{
		AddLine(p1, c1, p2, c2, width);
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
		if (last || i - kept >= kMaxSkippedVertices || !SegmentCovers(vertices, colors, kept, i + 1))
		{
			AddLine(vertices[kept], colors[kept], vertices[i], colors[i], width);
			kept = i;
		}
	}
}

void DebugDraw::DrawLoop(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float width)
{
	if (IsDrawing())
	{
		AddOutline(vertices, vertexCount, color, width);
	}
}

void DebugDraw::DrawRoundDot(const b2Vec2& p, float size, const b2Color& color)
{
	if (IsDrawing())
	{
		points.push_back({p, color, size, true});
	}
}

void DebugDraw::Flush()
{
	if (!IsDrawing() || (triangles.empty() && lines.empty() && points.empty()))
	{
		return;
	}
	// Blending is harmless for opaque colours, so one setting serves every batch.
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	if (!triangles.empty())
	{
		SetArrays(triangles);
		DrawArraysInPieces(GL_TRIANGLES, 0, triangles.size());
	}
	EmitSized(lines, GL_LINES);
	EmitSized(points, GL_POINTS);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_VERTEX_ARRAY);
	glDisable(GL_BLEND);

	ClearBatch();
}
