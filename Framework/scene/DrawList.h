// One frame's drawing as data: shapes, lines, points and text lines in the order the frame
// drew them, each stretch with the view it is to be drawn in. The renderer (DebugDraw) fills
// it while a scene steps; the window hands it to OpenGL afterwards. It holds no GL state, so a
// world can be stepped and drawn into a list where there is no window at all.
//
// A stretch ends where the frame drew text or flushed: everything before it lies under the
// text, and under what comes after. Within a stretch the fills go first, then the lines,
// then the points.
//
// Polygons and circles are kept as they were drawn (a polygon's vertices, a circle's centre
// and radius), not as the triangles and segments they become: collecting a frame of
// thousands of bodies then costs little while the world steps, and the window expands them
// (AppendFills, AppendLines) when it draws.
#ifndef DRAW_LIST_H
#define DRAW_LIST_H

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

class DrawList
{
public:
	// The drawing area in window pixels (origin at the bottom left) and the world rectangle
	// it shows. Text is laid out in text pixels, window pixels over the text scale (the UI
	// scale), and drawn that much larger.
	struct View
	{
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
		b2Vec2 lower = b2Vec2_zero;
		b2Vec2 upper = b2Vec2_zero;
		float textScale = 1.0f;

		int TextWidth() const { return static_cast<int>(static_cast<float>(width) / textScale); }
	};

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

	// A polygon or circle as drawn. A solid one is a half-bright, half-transparent fill under
	// a full-brightness outline (a solid circle adds its radius line along the axis); an
	// outline alone is drawn at full brightness. Its outline comes just before the plain line
	// of index lineIndex.
	struct Shape
	{
		enum Kind : uint8_t
		{
			e_polygon,
			e_solidPolygon,
			e_circle,
			e_solidCircle
		};
		Kind kind;
		// A polygon's vertices in ShapeVertices().
		uint32_t first;
		uint32_t count;
		b2Color color;
		b2Vec2 center;
		float radius;
		b2Vec2 axis;
		size_t lineIndex;
	};

	// One line of text, its baseline at (x, y) pixels from the view's top left.
	struct Label
	{
		int x;
		int y;
		std::string text;
	};

	// Where a stretch ends in each array, the view it is drawn in, and the text that goes
	// over it (none for a plain flush).
	struct Stretch
	{
		size_t shapeEnd;
		size_t lineEnd;
		size_t pointEnd;
		View view;
		bool labelled;
		Label label;
	};

	// A circle is drawn with this many sides.
	static constexpr int kCircleSegments = 16;

	void Clear();
	bool IsEmpty() const { return m_stretches.empty() && !HasOpenStretch(); }

	// The view in force for what is added from now on; what was added before keeps the view
	// it was added in (a scene that moves the view as it steps shows the move from the next
	// frame on, as the world it drew was in the old view).
	void SetView(const View& view)
	{
		Cut();
		m_view = view;
		if (view.height > 0)
		{
			m_pixelSize = (view.upper.y - view.lower.y) / static_cast<float>(view.height);
		}
	}
	const View& GetView() const { return m_view; }
	// How many world units one pixel of the view spans (a view sets it): a circle smaller
	// than a pixel is drawn as a dot. 0 (the start) draws every circle in full.
	float GetPixelSize() const { return m_pixelSize; }
	void SetPixelSize(float worldUnitsPerPixel) { m_pixelSize = worldUnitsPerPixel; }

	void AddPolygon(const b2Vec2* vertices, int32 count, const b2Color& color, bool solid);
	void AddCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color, bool solid);
	void AddLine(const SizedVertex& a, const SizedVertex& b);
	void AddPoint(const SizedVertex& p);
	// Ends the stretch with a text line over it.
	void AddLabel(int x, int y, const char* text);
	// Ends the stretch without text: what comes after lies over it.
	void Cut();

	const std::vector<Shape>& Shapes() const { return m_shapes; }
	const std::vector<b2Vec2>& ShapeVertices() const { return m_shapeVertices; }
	// The plain lines, without the shapes' outlines.
	const std::vector<SizedVertex>& Lines() const { return m_lines; }
	const std::vector<SizedVertex>& Points() const { return m_points; }
	// The stretches ended so far; the open one, if any, follows them.
	const std::vector<Stretch>& EndedStretches() const { return m_stretches; }
	bool HasOpenStretch() const;
	Stretch OpenStretch() const;

	// The triangles of the solid shapes from shapeBegin to shapeEnd, in order.
	void AppendFills(size_t shapeBegin, size_t shapeEnd, std::vector<Vertex>* triangles) const;
	// The stretch's lines as segments in the order drawn: the shapes' outlines among the
	// plain lines from lineBegin to lineEnd.
	void AppendLines(size_t shapeBegin, size_t shapeEnd, size_t lineBegin, size_t lineEnd,
					 std::vector<SizedVertex>* lines) const;

	// The circle's vertices, as its outline and fill run through them.
	static void CircleVertices(const b2Vec2& center, float radius, b2Vec2* vertices);

private:
	void EndStretch(bool labelled, int x, int y, const char* text);
	void AppendOutline(const Shape& shape, std::vector<SizedVertex>* lines) const;

	View m_view;
	float m_pixelSize = 0.0f;
	std::vector<Shape> m_shapes;
	std::vector<b2Vec2> m_shapeVertices;
	std::vector<SizedVertex> m_lines;
	std::vector<SizedVertex> m_points;
	std::vector<Stretch> m_stretches;
};

#endif
