// One frame's drawing as data: triangles, lines, points and text lines in the order the frame
// drew them, each stretch with the view it is to be drawn in. The renderer (DebugDraw) fills
// it while a scene steps; the window hands it to OpenGL afterwards. It holds no GL state, so a
// world can be stepped and drawn into a list where there is no window at all.
//
// A stretch ends where the frame drew text or flushed: everything before it lies under the
// text, and under what comes after. Within a stretch the fills go first, then the lines,
// then the points.
#ifndef DRAW_LIST_H
#define DRAW_LIST_H

#include <box2d/box2d.h>

#include <string>
#include <vector>

class DrawList
{
public:
	// The drawing area in window pixels (origin at the bottom left) and the world rectangle
	// it shows.
	struct View
	{
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
		b2Vec2 lower = b2Vec2_zero;
		b2Vec2 upper = b2Vec2_zero;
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
		size_t triangleEnd;
		size_t lineEnd;
		size_t pointEnd;
		View view;
		bool labelled;
		Label label;
	};

	void Clear();
	bool IsEmpty() const { return m_stretches.empty() && !HasOpenStretch(); }

	// The view in force for what is added from now on; it applies to the stretch it ends.
	void SetView(const View& view) { m_view = view; }
	const View& GetView() const { return m_view; }

	void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
	void AddLine(const SizedVertex& a, const SizedVertex& b);
	void AddPoint(const SizedVertex& p);
	// Ends the stretch with a text line over it.
	void AddLabel(int x, int y, const char* text);
	// Ends the stretch without text: what comes after lies over it.
	void Cut();

	const std::vector<Vertex>& Triangles() const { return m_triangles; }
	const std::vector<SizedVertex>& Lines() const { return m_lines; }
	const std::vector<SizedVertex>& Points() const { return m_points; }
	// Every stretch, the open one included as the last.
	std::vector<Stretch> Stretches() const;

private:
	bool HasOpenStretch() const;
	void EndStretch(bool labelled, int x, int y, const char* text);

	View m_view;
	std::vector<Vertex> m_triangles;
	std::vector<SizedVertex> m_lines;
	std::vector<SizedVertex> m_points;
	std::vector<Stretch> m_stretches;
};

#endif
