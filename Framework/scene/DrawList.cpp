/*
 * Records a frame in flat arrays of shapes, line vertices and points, and expands the shapes into
 * triangles and segments only on request. A stretch stores just its end index in each array and
 * begins where the one before it ended, so the arrays may only grow until Clear empties them
 * together. Each shape also notes how many line vertices came before it, which lets AppendLines
 * weave outlines and plain lines back into the order drawn.
 */
#include "scene/DrawList.h"

#include <cmath>

namespace
{
// The circle's directions from its centre, worked out once the way each circle's vertices
// always were: the angle advanced by a sixteenth of a turn at a time.
struct UnitCircle
{
	UnitCircle()
	{
		const float increment = 2.0f * b2_pi / DrawList::kCircleSegments;
		float theta = 0.0f;
		for (b2Vec2& direction : directions)
		{
			direction = b2Vec2(cosf(theta), sinf(theta));
			theta += increment;
		}
	}

	b2Vec2 directions[DrawList::kCircleSegments];
};

// Built during static initialisation, so static constructors in other files must not rely on it.
const UnitCircle unitCircle;

b2Color Opaque(const b2Color& color)
{
	return b2Color(color.r, color.g, color.b, 1.0f);
}

void AppendClosedOutline(const b2Vec2* vertices, uint32_t count, const b2Color& color,
						 std::vector<DrawList::SizedVertex>* lines)
{
	for (uint32_t i = 0; i < count; ++i)
	{
		lines->push_back({vertices[i], color, 1.0f, false});
		// The last vertex joins back to the first: 3 vertices give the segments 0-1, 1-2 and 2-0.
		lines->push_back({vertices[i + 1 < count ? i + 1 : 0], color, 1.0f, false});
	}
}

void AppendFan(const b2Vec2* vertices, uint32_t count, const b2Color& color, std::vector<DrawList::Vertex>* triangles)
{
	// Half as bright and half transparent under the outline.
	const b2Color fill(0.5f * color.r, 0.5f * color.g, 0.5f * color.b, 0.5f);
	// A fan from vertex 0, which suits convex outlines: 4 vertices give the triangles 0-1-2 and
	// 0-2-3, and fewer than 3 give none. The test adds to i because count - 1 would wrap round for
	// an unsigned 0.
	for (uint32_t i = 1; i + 1 < count; ++i)
	{
		triangles->push_back({vertices[0], fill});
		triangles->push_back({vertices[i], fill});
		triangles->push_back({vertices[i + 1], fill});
	}
}
}

void DrawList::CircleVertices(const b2Vec2& center, float radius, b2Vec2* vertices)
{
	for (int i = 0; i < kCircleSegments; ++i)
	{
		vertices[i] = center + radius * unitCircle.directions[i];
	}
}

// The view and pixel size stay, so the next frame goes on in the same view until SetView is
// called.
void DrawList::Clear()
{
	m_shapes.clear();
	m_shapeVertices.clear();
	m_lines.clear();
	m_points.clear();
	m_stretches.clear();
}

bool DrawList::HasOpenStretch() const
{
	size_t shapes = 0, lines = 0, points = 0;
	if (!m_stretches.empty())
	{
		shapes = m_stretches.back().shapeEnd;
		lines = m_stretches.back().lineEnd;
		points = m_stretches.back().pointEnd;
	}
	return m_shapes.size() > shapes || m_lines.size() > lines || m_points.size() > points;
}

// A snapshot that ends at the present array sizes. It is not stored, so what is added later does
// not show in it.
DrawList::Stretch DrawList::OpenStretch() const
{
	return Stretch{m_shapes.size(), m_lines.size(), m_points.size(), m_view, false, Label{0, 0, ""}};
}

void DrawList::AddPolygon(const b2Vec2* vertices, int32 count, const b2Color& color, bool solid)
{
	Shape shape;
	shape.kind = solid ? Shape::e_solidPolygon : Shape::e_polygon;
	shape.first = static_cast<uint32_t>(m_shapeVertices.size());
	// A negative count becomes 0, so the insert below copies nothing.
	shape.count = count > 0 ? static_cast<uint32_t>(count) : 0;
	shape.color = color;
	shape.center = b2Vec2_zero;
	shape.radius = 0.0f;
	shape.axis = b2Vec2_zero;
	// Counts vertices, two to a line: after three plain lines it is 6.
	shape.lineIndex = m_lines.size();
	m_shapeVertices.insert(m_shapeVertices.end(), vertices, vertices + shape.count);
	m_shapes.push_back(shape);
}

void DrawList::AddCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color, bool solid)
{
	Shape shape;
	shape.kind = solid ? Shape::e_solidCircle : Shape::e_circle;
	shape.first = 0;
	// A circle stores no vertices; they are worked out from its centre and radius when it is
	// expanded.
	shape.count = kCircleSegments;
	shape.color = color;
	shape.center = center;
	shape.radius = radius;
	shape.axis = axis;
	shape.lineIndex = m_lines.size();
	m_shapes.push_back(shape);
}

void DrawList::AddLine(const SizedVertex& a, const SizedVertex& b)
{
	m_lines.push_back(a);
	m_lines.push_back(b);
}

void DrawList::AddPoint(const SizedVertex& p)
{
	m_points.push_back(p);
}

void DrawList::AddLabel(int x, int y, const char* text)
{
	// Ends a stretch even when nothing was drawn since the last one, as the text has to be kept
	// with a stretch.
	EndStretch(true, x, y, text);
}

void DrawList::Cut()
{
	// A flush with nothing to draw changes nothing.
	if (HasOpenStretch())
	{
		EndStretch(false, 0, 0, "");
	}
}

void DrawList::EndStretch(bool labelled, int x, int y, const char* text)
{
	// The view is copied here, and SetView cuts before it replaces m_view, so an ended stretch
	// keeps the view it was drawn in.
	m_stretches.push_back(
		Stretch{m_shapes.size(), m_lines.size(), m_points.size(), m_view, labelled, Label{x, y, text}});
}

void DrawList::AppendFills(size_t shapeBegin, size_t shapeEnd, std::vector<Vertex>* triangles) const
{
	b2Vec2 circle[kCircleSegments];
	for (size_t i = shapeBegin; i < shapeEnd; ++i)
	{
		const Shape& shape = m_shapes[i];
		if (shape.kind == Shape::e_solidPolygon)
		{
			AppendFan(&m_shapeVertices[shape.first], shape.count, shape.color, triangles);
		}
		else if (shape.kind == Shape::e_solidCircle)
		{
			CircleVertices(shape.center, shape.radius, circle);
			AppendFan(circle, kCircleSegments, shape.color, triangles);
		}
	}
}

void DrawList::AppendOutline(const Shape& shape, std::vector<SizedVertex>* lines) const
{
	const b2Color color = Opaque(shape.color);
	if (shape.kind == Shape::e_polygon || shape.kind == Shape::e_solidPolygon)
	{
		if (shape.count > 0)
		{
			AppendClosedOutline(&m_shapeVertices[shape.first], shape.count, color, lines);
		}
		return;
	}
	b2Vec2 circle[kCircleSegments];
	CircleVertices(shape.center, shape.radius, circle);
	AppendClosedOutline(circle, kCircleSegments, color, lines);
	if (shape.kind == Shape::e_solidCircle)
	{
		// The radius line shows the body's rotation.
		lines->push_back({shape.center, color, 1.0f, false});
		lines->push_back({shape.center + shape.radius * shape.axis, color, 1.0f, false});
	}
}

// Both ranges must belong to the same stretch, so that each shape's lineIndex falls between
// lineBegin and lineEnd.
void DrawList::AppendLines(size_t shapeBegin, size_t shapeEnd, size_t lineBegin, size_t lineEnd,
						   std::vector<SizedVertex>* lines) const
{
	size_t line = lineBegin;
	for (size_t i = shapeBegin; i < shapeEnd; ++i)
	{
		const Shape& shape = m_shapes[i];
		if (shape.lineIndex > line)
		{
			lines->insert(lines->end(), m_lines.begin() + line, m_lines.begin() + shape.lineIndex);
			line = shape.lineIndex;
		}
		AppendOutline(shape, lines);
	}
	// The plain lines after the last shape, or the whole range when there are no shapes.
	lines->insert(lines->end(), m_lines.begin() + line, m_lines.begin() + lineEnd);
}
