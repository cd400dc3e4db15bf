#include "window/GlDrawing.h"

#include "scene/DebugDraw.h"
#include "scene/DrawList.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <vector>

namespace
{
using Vertex = DrawList::Vertex;
using SizedVertex = DrawList::SizedVertex;

// Draws count vertices from first in pieces: the software rasteriser allocates and frees a
// buffer for each draw, and one over glibc's mmap threshold (128 KB) would be mapped and
// unmapped every frame and make the allocator raise its thresholds. Smaller pieces are also
// quicker for it (its vertex cache); a multiple of 2 and 3 keeps lines and triangles whole.
void DrawArraysInPieces(GLenum mode, size_t first, size_t count)
{
	const size_t kPieceVertices = 768;
	for (size_t done = 0; done < count; done += kPieceVertices)
	{
		size_t piece = count - done < kPieceVertices ? count - done : kPieceVertices;
		glDrawArrays(mode, static_cast<GLint>(first + done), static_cast<GLsizei>(piece));
	}
}

template <typename V>
void SetArrays(const std::vector<V>& vertices)
{
	glVertexPointer(2, GL_FLOAT, sizeof(V), &vertices[0].p);
	glColorPointer(4, GL_FLOAT, sizeof(V), &vertices[0].c);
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

bool SameView(const DrawList::View& a, const DrawList::View& b)
{
	return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.lower.x == b.lower.x &&
		   a.lower.y == b.lower.y && a.upper.x == b.upper.x && a.upper.y == b.upper.y && a.textScale == b.textScale;
}

// The GL state a list is drawn with, changed only where the list asks for another: the
// stretches of a frame mostly share one view, and a run of text lines one projection.
class Painter
{
public:
	~Painter()
	{
		LeaveText();
		if (m_arrays)
		{
			glDisableClientState(GL_COLOR_ARRAY);
			glDisableClientState(GL_VERTEX_ARRAY);
			glDisable(GL_BLEND);
		}
	}

	// A view without a size leaves the viewport and projection in force.
	void Use(const DrawList::View& view)
	{
		if (view.width <= 0 || view.height <= 0 || (m_viewApplied && SameView(view, m_view)))
		{
			return;
		}
		LeaveText();
		m_view = view;
		m_viewApplied = true;
		glViewport(view.x, view.y, view.width, view.height);
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		gluOrtho2D(view.lower.x, view.upper.x, view.lower.y, view.upper.y);
		glMatrixMode(GL_MODELVIEW);
	}

	void Geometry(const std::vector<Vertex>& triangles, const std::vector<SizedVertex>& lines,
				  const std::vector<SizedVertex>& points, size_t pointBegin, size_t pointEnd)
	{
		LeaveText();
		if (!m_arrays)
		{
			// Blending is harmless for opaque colours, so one setting serves every batch.
			m_arrays = true;
			glEnable(GL_BLEND);
			glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
			glEnableClientState(GL_VERTEX_ARRAY);
			glEnableClientState(GL_COLOR_ARRAY);
		}
		if (!triangles.empty())
		{
			SetArrays(triangles);
			DrawArraysInPieces(GL_TRIANGLES, 0, triangles.size());
		}
		DrawSized(lines, 0, lines.size(), GL_LINES);
		DrawSized(points, pointBegin, pointEnd, GL_POINTS);
	}

	// Pixels of the viewport with y growing downwards, whatever the camera does; text is
	// not blended.
	void Text(const DrawList::Label& label, float scale)
	{
		if (!m_text)
		{
			m_text = true;
			if (m_arrays)
			{
				glDisable(GL_BLEND);
			}
			glMatrixMode(GL_PROJECTION);
			glPushMatrix();
			glLoadIdentity();
			GLint viewport[4];
			glGetIntegerv(GL_VIEWPORT, viewport);
			gluOrtho2D(0, viewport[2], viewport[3], 0);
			glMatrixMode(GL_MODELVIEW);
			glPushMatrix();
			glLoadIdentity();
		}
		glColor3f(0.9f, 0.6f, 0.6f);
		if (scale == 1.0f)
		{
			glRasterPos2i(label.x, label.y);
			for (char c : label.text)
			{
				glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(c));
			}
			return;
		}
		// A bitmap font has one size: at another scale the strokes of the monospaced font,
		// advancing as far as the bitmap font's characters at that scale, on the same baseline.
		glPushMatrix();
		glTranslatef(scale * static_cast<float>(label.x), scale * static_cast<float>(label.y), 0.0f);
		const float size = scale * static_cast<float>(DebugDraw::kCharAdvance) / glutStrokeWidth(GLUT_STROKE_MONO_ROMAN, 'M');
		glScalef(size, -size, 1.0f);
		glLineWidth(b2Max(1.0f, scale));
		for (char c : label.text)
		{
			glutStrokeCharacter(GLUT_STROKE_MONO_ROMAN, static_cast<unsigned char>(c));
		}
		glLineWidth(1.0f);
		glPopMatrix();
	}

private:
	void LeaveText()
	{
		if (!m_text)
		{
			return;
		}
		m_text = false;
		glPopMatrix();
		glMatrixMode(GL_PROJECTION);
		glPopMatrix();
		glMatrixMode(GL_MODELVIEW);
		if (m_arrays)
		{
			glEnable(GL_BLEND);
		}
	}

	DrawList::View m_view;
	bool m_viewApplied = false;
	bool m_arrays = false;
	bool m_text = false;
};

// The shapes expanded into what GL draws, kept from frame to frame so that their room is
// allocated once.
std::vector<Vertex> fills;
std::vector<SizedVertex> segments;

void DrawStretch(const DrawList& list, const DrawList::Stretch& stretch, const DrawList::Stretch* previous,
				 Painter* painter)
{
	const size_t shapeBegin = previous != nullptr ? previous->shapeEnd : 0;
	const size_t lineBegin = previous != nullptr ? previous->lineEnd : 0;
	const size_t pointBegin = previous != nullptr ? previous->pointEnd : 0;
	painter->Use(stretch.view);
	if (stretch.shapeEnd > shapeBegin || stretch.lineEnd > lineBegin || stretch.pointEnd > pointBegin)
	{
		fills.clear();
		segments.clear();
		list.AppendFills(shapeBegin, stretch.shapeEnd, &fills);
		list.AppendLines(shapeBegin, stretch.shapeEnd, lineBegin, stretch.lineEnd, &segments);
		painter->Geometry(fills, segments, list.Points(), pointBegin, stretch.pointEnd);
	}
	if (stretch.labelled)
	{
		painter->Text(stretch.label, stretch.view.textScale);
	}
}
}

void GlDrawing::Draw(const DrawList& list)
{
	Painter painter;
	const std::vector<DrawList::Stretch>& stretches = list.EndedStretches();
	const DrawList::Stretch* previous = nullptr;
	for (const DrawList::Stretch& stretch : stretches)
	{
		DrawStretch(list, stretch, previous, &painter);
		previous = &stretch;
	}
	if (list.HasOpenStretch())
	{
		DrawStretch(list, list.OpenStretch(), previous, &painter);
	}
}

void GlDrawing::DrawAndClear(DrawList& list)
{
	Draw(list);
	list.Clear();
}
