// The renderer of the sticky projectiles scene: it draws every arrow-shaped solid polygon as
// a line picture of an arrow (red-tipped shaft, head and fletching) while the program-wide
// switch drawStickyArrows is on, and everything else as DebugDraw does.
//
// A polygon counts as an arrow when its vertices 1 and 3 (in the library's counter-clockwise
// order from the right-most vertex) are less than 0.25 apart: for an arrow body those are
// the two side corners, so their midpoint is the body origin and the picture lies across
// the line joining them. Boxes have opposite corners there and are drawn normally.
#ifndef STICKY_PROJECTILES_DEBUG_DRAW_H
#define STICKY_PROJECTILES_DEBUG_DRAW_H

#include "scene/DebugDraw.h"

// Arrows are drawn as pictures; survives scene restarts. Toggled by the scene's key w.
extern bool drawStickyArrows;

class StickyProjectilesDebugDraw : public DebugDraw
{
public:
	// One line of the picture in world coordinates, coloured from c1 to c2.
	struct Stroke
	{
		b2Vec2 p1;
		b2Color c1;
		b2Vec2 p2;
		b2Color c2;
	};
	static constexpr int32 kStrokeCount = 16;

	void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;

	// Fills strokes (kStrokeCount of them) with the arrow picture for the polygon and returns
	// true, or returns false when the polygon is not drawn as an arrow.
	static bool ArrowPicture(const b2Vec2* vertices, int32 vertexCount, Stroke* strokes);
};

#endif
