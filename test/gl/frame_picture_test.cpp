// Whole frames of every scene, as the window draws them, against the same frames drawn the
// plainest way: each stretch on its own with every GL state set and reset, its shapes
// expanded by this file's own reading of the renderer's rules (a solid shape is a half-
// bright, half-transparent fan under its full-bright outline, a circle has sixteen sides and
// a solid one its radius line) into vertex arrays, as the window drew them before it batched
// across stretches. However the window batches, pieces and orders its draws, the pixels must
// be the same. (Immediate mode would not do as the plain way: the software rasteriser's
// pictures of it differ from those of vertex arrays by a shade in places.)
#include "base/SettingsField.h"
#include "scene/DebugDraw.h"
#include "scene/DrawList.h"
#include "scenes/SceneEntry.h"
#include "shell/Shell.h"
#include "support/GlWindow.h"
#include "window/GlDrawing.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const int kWidth = Shell::kStartWidth;
const int kHeight = Shell::kStartHeight;

using Shape = DrawList::Shape;
using SizedVertex = DrawList::SizedVertex;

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

std::vector<b2Vec2> ShapeOutline(const DrawList& list, const Shape& shape)
{
	std::vector<b2Vec2> vertices;
	if (shape.kind == Shape::e_polygon || shape.kind == Shape::e_solidPolygon)
	{
		for (uint32_t i = 0; i < shape.count; ++i)
		{
			vertices.push_back(list.ShapeVertices()[shape.first + i]);
		}
		return vertices;
	}
	float theta = 0.0f;
	for (int i = 0; i < 16; ++i)
	{
		vertices.push_back(shape.center + shape.radius * b2Vec2(cosf(theta), sinf(theta)));
		theta += 2.0f * b2_pi / 16;
	}
	return vertices;
}

void Outline(const DrawList& list, const Shape& shape, std::vector<SizedVertex>* lines)
{
	const b2Color full(shape.color.r, shape.color.g, shape.color.b, 1.0f);
	std::vector<b2Vec2> vertices = ShapeOutline(list, shape);
	for (size_t i = 0; i < vertices.size(); ++i)
	{
		lines->push_back({vertices[i], full, 1.0f, false});
		lines->push_back({vertices[(i + 1) % vertices.size()], full, 1.0f, false});
	}
	if (shape.kind == Shape::e_solidCircle)
	{
		lines->push_back({shape.center, full, 1.0f, false});
		lines->push_back({shape.center + shape.radius * shape.axis, full, 1.0f, false});
	}
}

template <typename V>
void DrawArrays(GLenum mode, const std::vector<V>& vertices, size_t first, size_t count)
{
	glVertexPointer(2, GL_FLOAT, sizeof(V), &vertices[0].p);
	glColorPointer(4, GL_FLOAT, sizeof(V), &vertices[0].c);
	for (size_t done = 0; done < count; done += 1536)
	{
		glDrawArrays(mode, static_cast<GLint>(first + done), static_cast<GLsizei>(std::min<size_t>(1536, count - done)));
	}
}

// Runs of one width or size, each with its own state.
void DrawSized(GLenum mode, const std::vector<SizedVertex>& vertices, size_t begin, size_t end)
{
	for (size_t first = begin; first < end;)
	{
		size_t last = first;
		while (last < end && vertices[last].size == vertices[first].size && vertices[last].round == vertices[first].round)
		{
			++last;
		}
		(mode == GL_LINES ? glLineWidth : glPointSize)(vertices[first].size);
		if (vertices[first].round)
		{
			glEnable(GL_POINT_SMOOTH);
		}
		DrawArrays(mode, vertices, first, last - first);
		glDisable(GL_POINT_SMOOTH);
		glLineWidth(1.0f);
		glPointSize(1.0f);
		first = last;
	}
}

// Each stretch on its own: its view, its fills, its lines (the shapes' outlines where they
// fall among the plain lines), its points, then its text, every state set and reset.
void Stretch(const DrawList& list, const DrawList::Stretch& stretch, const DrawList::Stretch* previous)
{
	const size_t shapeBegin = previous != nullptr ? previous->shapeEnd : 0;
	size_t line = previous != nullptr ? previous->lineEnd : 0;
	const size_t pointBegin = previous != nullptr ? previous->pointEnd : 0;
	std::vector<DrawList::Vertex> triangles;
	std::vector<SizedVertex> lines;
	const std::vector<SizedVertex>& plain = list.Lines();
	for (size_t i = shapeBegin; i < stretch.shapeEnd; ++i)
	{
		const Shape& shape = list.Shapes()[i];
		if (shape.kind == Shape::e_solidPolygon || shape.kind == Shape::e_solidCircle)
		{
			const b2Color fill(0.5f * shape.color.r, 0.5f * shape.color.g, 0.5f * shape.color.b, 0.5f);
			std::vector<b2Vec2> vertices = ShapeOutline(list, shape);
			for (size_t k = 1; k + 1 < vertices.size(); ++k)
			{
				triangles.push_back({vertices[0], fill});
				triangles.push_back({vertices[k], fill});
				triangles.push_back({vertices[k + 1], fill});
			}
		}
		for (; line < shape.lineIndex; ++line)
		{
			lines.push_back(plain[line]);
		}
		Outline(list, shape, &lines);
	}
	for (; line < stretch.lineEnd; ++line)
	{
		lines.push_back(plain[line]);
	}

	ApplyView(stretch.view);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	if (!triangles.empty())
	{
		DrawArrays(GL_TRIANGLES, triangles, 0, triangles.size());
	}
	DrawSized(GL_LINES, lines, 0, lines.size());
	DrawSized(GL_POINTS, list.Points(), pointBegin, stretch.pointEnd);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_VERTEX_ARRAY);
	glDisable(GL_BLEND);
	if (stretch.labelled)
	{
		GLint viewport[4];
		glGetIntegerv(GL_VIEWPORT, viewport);
		glMatrixMode(GL_PROJECTION);
		glPushMatrix();
		glLoadIdentity();
		gluOrtho2D(0, viewport[2], viewport[3], 0);
		glMatrixMode(GL_MODELVIEW);
		glPushMatrix();
		glLoadIdentity();
		glColor3f(0.9f, 0.6f, 0.6f);
		glRasterPos2i(stretch.label.x, stretch.label.y);
		for (char c : stretch.label.text)
		{
			glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(c));
		}
		glPopMatrix();
		glMatrixMode(GL_PROJECTION);
		glPopMatrix();
		glMatrixMode(GL_MODELVIEW);
	}
}

void ReferenceDraw(const DrawList& list)
{
	const DrawList::Stretch* previous = nullptr;
	for (const DrawList::Stretch& stretch : list.EndedStretches())
	{
		Stretch(list, stretch, previous);
		previous = &stretch;
	}
	if (list.HasOpenStretch())
	{
		const DrawList::Stretch open = list.OpenStretch();
		Stretch(list, open, previous);
	}
}

void Clear()
{
	glViewport(0, 0, kWidth, kHeight);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
}

std::vector<unsigned char> Picture(const DrawList& list, void (*draw)(const DrawList&))
{
	Clear();
	draw(list);
	glFinish();
	std::vector<unsigned char> rgb(kWidth * kHeight * 3);
	glReadBuffer(GL_BACK);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
	return rgb;
}

// The pixels where two pictures differ.
int Differences(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
	int count = 0;
	for (size_t i = 0; i < a.size(); i += 3)
	{
		count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
	}
	return count;
}

int Lit(const std::vector<unsigned char>& rgb)
{
	int count = 0;
	for (size_t i = 0; i < rgb.size(); i += 3)
	{
		count += rgb[i] + rgb[i + 1] + rgb[i + 2] > 0 ? 1 : 0;
	}
	return count;
}

void Set(Shell& shell, const char* field, int value)
{
	shell.SetSetting(*SettingsField::Find(field), value);
}

TEST(FramePicture, EverySceneIsDrawnAsItsPrimitivesOneByOne)
{
	int window = OpenGlWindow("frame picture test", kWidth, kHeight);
	DrawList& drawing = TestDrawing();
	Shell shell;
	shell.SetDrawTarget(&drawing);
	// Everything the renderer can draw: joints, boxes, centres of mass, contact points with
	// their normals and friction impulses, statistics and the profile's text.
	for (const char* field : {"showJoints", "showBoxes", "showCentersOfMass", "showContactPoints",
							  "showContactNormals", "showFrictionImpulses", "showStatistics"})
	{
		Set(shell, field, 1);
	}
	for (int index = 0; index < shell.GetSceneCount(); ++index)
	{
		shell.ChooseScene(index);
		shell.SwitchToChosenScene();
		const std::string name = shell.SceneName(index);
		for (int frame = 1; frame <= 90; ++frame)
		{
			if (frame == 20)
			{
				// A bomb on its way, and a notice at the foot of the view.
				shell.KeyPressed(' ');
				shell.ShowNotice("a notice long enough to be wrapped over more than one line of the world's view, "
								 "which it is at this window's width");
			}
			drawing.Clear();
			shell.StepScene();
			// Drawn and shown as the window does, frame after frame; every fifteenth is
			// read back and compared.
			if (frame % 15 != 0)
			{
				Clear();
				GlDrawing::Draw(drawing);
			}
			else
			{
				std::vector<unsigned char> batched = Picture(drawing, GlDrawing::Draw);
				std::vector<unsigned char> plain = Picture(drawing, ReferenceDraw);
				EXPECT_GT(Lit(plain), 2000) << name << ": the frame shows its world";
				EXPECT_EQ(Differences(batched, plain), 0) << name << ", frame " << frame;
			}
			glutSwapBuffers();
			shell.SwitchToChosenScene();
		}
	}
	// The shell's view stays with the list; the other tests draw in their own projection.
	drawing.SetView(DrawList::View());
	CloseGlWindow(window);
}
}
