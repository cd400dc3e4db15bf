#include "scenes/sticky/StickyProjectilesDebugDraw.h"

#include <cmath>

bool drawStickyArrows = true;

namespace
{
const b2Color kRed(1.0f, 0.0f, 0.0f);
const b2Color kWhite(1.0f, 1.0f, 1.0f);

// Side corners closer than this make a polygon an arrow.
const float kArrowWidthLimit = 0.25f;

// The picture in the arrow's frame, tip towards +x.
struct PictureLine
{
	b2Vec2 p1;
	b2Color c1;
	b2Vec2 p2;
	b2Color c2;
};

const PictureLine kShaftAndHead[] = {
	{b2Vec2(0.2f, 0.0f), kRed, b2Vec2(-1.4f, 0.0f), kWhite},
	{b2Vec2(0.6f, 0.0f), kWhite, b2Vec2(0.2f, 0.075f), kWhite},
	{b2Vec2(0.6f, 0.0f), kWhite, b2Vec2(0.2f, -0.075f), kWhite},
	{b2Vec2(0.2f, 0.075f), kWhite, b2Vec2(0.2f, -0.075f), kWhite},
};

// Each feather is a pair of lines from (x, 0) back to (x - 0.1, +-0.1).
struct Feather
{
	float x;
	b2Color color;
};

const Feather kFeathers[] = {
	{-1.4f, kWhite}, {-1.3f, kWhite}, {-1.2f, kWhite},
	{-1.35f, kRed}, {-1.25f, kRed}, {-1.15f, kRed},
};

static_assert(sizeof(kShaftAndHead) / sizeof(kShaftAndHead[0]) + 2 * sizeof(kFeathers) / sizeof(kFeathers[0]) ==
				  StickyProjectilesDebugDraw::kStrokeCount,
			  "the picture fills every stroke");
}

bool StickyProjectilesDebugDraw::ArrowPicture(const b2Vec2* vertices, int32 vertexCount, Stroke* strokes)
{
	// Vertex 3 is read, so smaller polygons are never arrows.
	if (vertexCount < 4)
	{
		return false;
	}
	b2Vec2 e = vertices[3] - vertices[1];
	if (e.Length() >= kArrowWidthLimit)
	{
		return false;
	}

	// The picture's x axis is the line from corner 1 to corner 3 turned by a quarter turn.
	b2Transform frame;
	frame.p = 0.5f * (vertices[1] + vertices[3]);
	frame.q.Set(std::atan2(e.y, e.x) + 0.5f * b2_pi);

	int32 n = 0;
	for (const PictureLine& line : kShaftAndHead)
	{
		strokes[n++] = {b2Mul(frame, line.p1), line.c1, b2Mul(frame, line.p2), line.c2};
	}
	for (const Feather& feather : kFeathers)
	{
		b2Vec2 root = b2Mul(frame, b2Vec2(feather.x, 0.0f));
		b2Vec2 upper = b2Mul(frame, b2Vec2(feather.x - 0.1f, 0.1f));
		b2Vec2 lower = b2Mul(frame, b2Vec2(feather.x - 0.1f, -0.1f));
		strokes[n++] = {root, feather.color, upper, feather.color};
		strokes[n++] = {root, feather.color, lower, feather.color};
	}
	return true;
}

void StickyProjectilesDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
	Stroke strokes[kStrokeCount];
	if (!drawStickyArrows || !ArrowPicture(vertices, vertexCount, strokes))
	{
		DebugDraw::DrawSolidPolygon(vertices, vertexCount, color);
		return;
	}
	// The picture has colours of its own.
	for (const Stroke& stroke : strokes)
	{
		DrawLine(stroke.p1, stroke.c1, stroke.p2, stroke.c2);
	}
}
