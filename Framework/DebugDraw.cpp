#include "DebugDraw.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
int windowWidth = 0;
int windowHeight = 0;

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

// A half-bright, half-transparent fill under a full-brightness outline.
void FillAndOutline(const b2Vec2* vertices, int32 count, const b2Color& color)
{
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glColor4f(0.5f * color.r, 0.5f * color.g, 0.5f * color.b, 0.5f);
	glBegin(GL_TRIANGLE_FAN);
	for (int32 i = 0; i < count; ++i)
	{
		glVertex2f(vertices[i].x, vertices[i].y);
	}
	glEnd();
	glDisable(GL_BLEND);

	glColor4f(color.r, color.g, color.b, 1.0f);
	glBegin(GL_LINE_LOOP);
	for (int32 i = 0; i < count; ++i)
	{
		glVertex2f(vertices[i].x, vertices[i].y);
	}
	glEnd();
}

bool BlendFor(const b2Color& c1, const b2Color& c2)
{
	bool blend = c1.a < 1.0f || c2.a < 1.0f;
	if (blend)
	{
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}
	return blend;
}
}

void DebugDraw::SetWindowSize(int width, int height)
{
	windowWidth = width;
	windowHeight = height;
}

bool DebugDraw::IsDrawing()
{
	return windowWidth > 0 && windowHeight > 0;
}

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	glColor3f(color.r, color.g, color.b);
	glBegin(GL_LINE_LOOP);
	for (int32 i = 0; i < vertexCount; ++i)
	{
		glVertex2f(vertices[i].x, vertices[i].y);
	}
	glEnd();
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	FillAndOutline(vertices, vertexCount, color);
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
	if (!IsDrawing())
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
	b2Vec2 vertices[kCircleSegments];
	CircleVertices(center, radius, vertices);
	FillAndOutline(vertices, kCircleSegments, color);

	// The radius line shows the body's rotation.
	b2Vec2 p = center + radius * axis;
	glBegin(GL_LINES);
	glVertex2f(center.x, center.y);
	glVertex2f(p.x, p.y);
	glEnd();
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	glColor3f(color.r, color.g, color.b);
	glBegin(GL_LINES);
	glVertex2f(p1.x, p1.y);
	glVertex2f(p2.x, p2.y);
	glEnd();
}

void DebugDraw::DrawTransform(const b2Transform& xf)
{
	if (!IsDrawing())
	{
		return;
	}
	const float axisScale = 0.4f;
	b2Vec2 p1 = xf.p;
	b2Vec2 px = p1 + axisScale * xf.q.GetXAxis();
	b2Vec2 py = p1 + axisScale * xf.q.GetYAxis();
	glBegin(GL_LINES);
	glColor3f(1.0f, 0.0f, 0.0f);
	glVertex2f(p1.x, p1.y);
	glVertex2f(px.x, px.y);
	glColor3f(0.0f, 1.0f, 0.0f);
	glVertex2f(p1.x, p1.y);
	glVertex2f(py.x, py.y);
	glEnd();
}

void DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
	DrawDot(p, size, color);
}

void DebugDraw::DrawDot(const b2Vec2& p, float size, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	glPointSize(size);
	glBegin(GL_POINTS);
	glColor3f(color.r, color.g, color.b);
	glVertex2f(p.x, p.y);
	glEnd();
	glPointSize(1.0f);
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

	// Window pixels with y growing downwards, whatever the camera does.
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadIdentity();
	gluOrtho2D(0, windowWidth, windowHeight, 0);
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
	glLoadIdentity();

	glColor3f(0.9f, 0.6f, 0.6f);
	glRasterPos2i(x, y);
	for (const char* c = buffer; *c != '\0'; ++c)
	{
		glutBitmapCharacter(GLUT_BITMAP_8_BY_13, *c);
	}

	glPopMatrix();
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
}

void DebugDraw::DrawLine(const b2Vec2& p1, const b2Color& c1, const b2Vec2& p2, const b2Color& c2, float width)
{
	if (!IsDrawing())
	{
		return;
	}
	bool blend = BlendFor(c1, c2);
	glLineWidth(width);
	glBegin(GL_LINES);
	glColor4f(c1.r, c1.g, c1.b, c1.a);
	glVertex2f(p1.x, p1.y);
	glColor4f(c2.r, c2.g, c2.b, c2.a);
	glVertex2f(p2.x, p2.y);
	glEnd();
	glLineWidth(1.0f);
	if (blend)
	{
		glDisable(GL_BLEND);
	}
}

void DebugDraw::DrawLines(const b2Vec2* vertices, const b2Color* colors, int32 vertexCount, float width)
{
	if (!IsDrawing() || vertexCount < 2)
	{
		return;
	}
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glLineWidth(width);
	glBegin(GL_LINES);
	for (int32 i = 0; i + 1 < vertexCount; i += 2)
	{
		glColor4f(colors[i].r, colors[i].g, colors[i].b, colors[i].a);
		glVertex2f(vertices[i].x, vertices[i].y);
		glColor4f(colors[i + 1].r, colors[i + 1].g, colors[i + 1].b, colors[i + 1].a);
		glVertex2f(vertices[i + 1].x, vertices[i + 1].y);
	}
	glEnd();
	glLineWidth(1.0f);
	glDisable(GL_BLEND);
}

void DebugDraw::DrawLoop(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float width)
{
	if (!IsDrawing())
	{
		return;
	}
	bool blend = BlendFor(color, color);
	glLineWidth(width);
	glColor4f(color.r, color.g, color.b, color.a);
	glBegin(GL_LINE_LOOP);
	for (int32 i = 0; i < vertexCount; ++i)
	{
		glVertex2f(vertices[i].x, vertices[i].y);
	}
	glEnd();
	glLineWidth(1.0f);
	if (blend)
	{
		glDisable(GL_BLEND);
	}
}

void DebugDraw::DrawRoundDot(const b2Vec2& p, float size, const b2Color& color)
{
	if (!IsDrawing())
	{
		return;
	}
	// Smoothed points are blended to get their round edge.
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnable(GL_POINT_SMOOTH);
	glPointSize(size);
	glBegin(GL_POINTS);
	glColor4f(color.r, color.g, color.b, color.a);
	glVertex2f(p.x, p.y);
	glEnd();
	glPointSize(1.0f);
	glDisable(GL_POINT_SMOOTH);
	glDisable(GL_BLEND);
}
