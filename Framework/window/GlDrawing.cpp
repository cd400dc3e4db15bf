#include "GlDrawing.h"

#include "DebugDraw.h"
#include "DrawList.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <vector>

namespace
{
using SizedVertex = DrawList::SizedVertex;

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
void DrawSized(const std::vector<SizedVertex>& vertices, size_t begin, size_t end, GLenum mode)
{
	if (begin >= end)
	{
		return;
	}
	SetArrays(vertices);
	size_t first = begin;
	while (first < end)
	{
		const float size = vertices[first].size;
		const bool round = vertices[first].round;
		size_t last = first;
		while (last < end && vertices[last].size == size && vertices[last].round == round)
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

void ApplyView(const DrawList::View& view)
{
	if (view.width <= 0 || view.height <= 0)
	{
		return;
	}
	glViewport(view.x, view.y, view.width, view.height);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluOrtho2D(view.lower.x, view.upper.x, view.lower.y, view.upper.y);
	glMatrixMode(GL_MODELVIEW);
}

// Pixels of the viewport with y growing downwards, whatever the camera does.
void DrawText(const DrawList::Label& label)
{
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadIdentity();
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	gluOrtho2D(0, viewport[2], viewport[3], 0);
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
	glLoadIdentity();

	glColor3f(0.9f, 0.6f, 0.6f);
	glRasterPos2i(label.x, label.y);
	for (char c : label.text)
	{
		glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(c));
	}

	glPopMatrix();
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
}
}

void GlDrawing::Draw(const DrawList& list)
{
	const std::vector<DrawList::Vertex>& triangles = list.Triangles();
	const std::vector<SizedVertex>& lines = list.Lines();
	const std::vector<SizedVertex>& points = list.Points();
	size_t triangleBegin = 0, lineBegin = 0, pointBegin = 0;
	for (const DrawList::Stretch& stretch : list.Stretches())
	{
		ApplyView(stretch.view);
		if (stretch.triangleEnd > triangleBegin || stretch.lineEnd > lineBegin || stretch.pointEnd > pointBegin)
		{
			// Blending is harmless for opaque colours, so one setting serves every batch.
			glEnable(GL_BLEND);
			glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
			glEnableClientState(GL_VERTEX_ARRAY);
			glEnableClientState(GL_COLOR_ARRAY);
			if (stretch.triangleEnd > triangleBegin)
			{
				SetArrays(triangles);
				DrawArraysInPieces(GL_TRIANGLES, triangleBegin, stretch.triangleEnd - triangleBegin);
			}
			DrawSized(lines, lineBegin, stretch.lineEnd, GL_LINES);
			DrawSized(points, pointBegin, stretch.pointEnd, GL_POINTS);
			glDisableClientState(GL_COLOR_ARRAY);
			glDisableClientState(GL_VERTEX_ARRAY);
			glDisable(GL_BLEND);
		}
		if (stretch.labelled)
		{
			DrawText(stretch.label);
		}
		triangleBegin = stretch.triangleEnd;
		lineBegin = stretch.lineEnd;
		pointBegin = stretch.pointEnd;
	}
}

void GlDrawing::DrawAndClear()
{
	DrawList* list = DebugDraw::GetTarget();
	if (list != nullptr)
	{
		Draw(*list);
		list->Clear();
	}
}
