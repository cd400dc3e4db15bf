/*
 * Draws a step's logged pushes as arrows in the world, then a legend at the right edge of the
 * view. Each push is scaled to a length, ArrowLength holds that within limits set by the view, and
 * a Legend gathers which kinds and special marks came up. The legend is drawn last, once it is
 * known what needs explaining. Heads, crosses and line widths are sized in pixels, so zooming
 * leaves them readable while the arrows scale with the world.
 */
#include "scene/ForceDrawing.h"

#include "scene/DebugDraw.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const float kHeadPixels = 8.0f;
const float kHeadSpread = 0.45f;
const float kShaftWidth = 2.0f;
const float kCrossPixels = 5.0f;
const float kDotPixels = 5.0f;
// Baseline of the first legend line, in text pixels below the top of the view.
const int kLegendTop = 30;
const int kMargin = 5;
const float kSwatchPixels = 16.0f;

// The world point at a pixel of the view, counted from its top left.
b2Vec2 ViewPoint(const DrawList::View& view, float x, float y)
{
	const b2Vec2 size = view.upper - view.lower;
	// The y axis is flipped, since pixels count downwards: in a view 40 units high over 400 pixels
	// with its top at 20, pixel 100 lies at y = 10.
	return b2Vec2(view.lower.x + size.x * x / view.width, view.upper.y - size.y * y / view.height);
}

// The direction must have unit length. Each barb ends the given length behind the tip and 0.45 of
// it to one side.
void DrawHead(DebugDraw& draw, const b2Vec2& tip, const b2Vec2& direction, float length, const b2Color& color)
{
	const b2Vec2 back = -length * direction;
	const b2Vec2 side(-direction.y, direction.x);
	const b2Vec2 spread = length * kHeadSpread * side;
	draw.DrawLine(tip, color, tip + back + spread, color, kShaftWidth);
	draw.DrawLine(tip, color, tip + back - spread, color, kShaftWidth);
}

// What the legend has to say about a step.
struct Legend
{
	bool kinds[ForceLog::e_kindCount] = {};
	bool impulses = false;
	bool cutShort = false;
	bool drawnLonger = false;
};

void DrawLegend(const Legend& legend, float newtonsPerMetre, const DrawList::View& view, DebugDraw& draw)
{
	// The 4 rows beyond the kinds are for the scale, the impulse note and the two clamping notes;
	// another note needs another row, as add does not check.
	char lines[ForceLog::e_kindCount + 4][DebugDraw::kLabelCapacity];
	int kindOfLine[ForceLog::e_kindCount + 4];
	int count = 0;
	auto add = [&](int kind, const char* text) {
		snprintf(lines[count], sizeof(lines[count]), "%s", text);
		kindOfLine[count++] = kind;
	};
	char scale[64];
	snprintf(scale, sizeof(scale), "Forces: 1 m = %g N", newtonsPerMetre);
	// A kind of -1 marks a line without a colour swatch.
	add(-1, scale);
	if (legend.impulses)
	{
		add(-1, "impulses as force over the step");
	}
	for (int kind = 0; kind < ForceLog::e_kindCount; ++kind)
	{
		if (legend.kinds[kind])
		{
			add(kind, kind == ForceLog::e_surfaceSpeed ? "surface speed, 1 m = 1 m/s"
													   : ForceLog::KindName(static_cast<ForceLog::Kind>(kind)));
		}
	}
	if (legend.cutShort)
	{
		add(-1, "two heads: cut short");
	}
	if (legend.drawnLonger)
	{
		add(-1, "dot at the foot: drawn longer");
	}

	for (int i = 0; i < count; ++i)
	{
		// Aligned right by the fixed character width: 20 characters take 160 text pixels, so in a
		// view 800 wide the line starts at 635.
		const int width = static_cast<int>(strlen(lines[i])) * DebugDraw::kCharAdvance;
		const int x = view.TextWidth() - kMargin - width;
		const int y = kLegendTop + i * DebugDraw::kLineHeight;
		if (kindOfLine[i] >= 0)
		{
			const b2Color color = ForceDrawing::KindColor(static_cast<ForceLog::Kind>(kindOfLine[i]));
			const float swatchY = static_cast<float>(y) - 4.0f;
			const float swatchRight = static_cast<float>(x) - 6.0f;
			// The layout is in text pixels but ViewPoint takes window pixels, so the swatch is
			// scaled here; DrawLabel takes text pixels as they are.
			const float s = view.textScale;
			draw.DrawLine(ViewPoint(view, s * (swatchRight - kSwatchPixels), s * swatchY), color,
						  ViewPoint(view, s * swatchRight, s * swatchY), color, 3.0f * s);
		}
		draw.DrawLabel(x, y, "%s", lines[i]);
	}
}
}

b2Color ForceDrawing::KindColor(ForceLog::Kind kind)
{
	// Indexed by the kind's value, so the rows must keep the order of ForceLog::Kind.
	static const b2Color colors[ForceLog::e_kindCount] = {
		b2Color(0.25f, 0.5f, 1.0f),	 // buoyancy
		b2Color(1.0f, 0.3f, 0.2f),	 // drag
		b2Color(1.0f, 0.9f, 0.2f),	 // lift
		b2Color(1.0f, 0.55f, 0.0f),	 // thrust and drive
		b2Color(1.0f, 0.3f, 1.0f),	 // hover spring
		b2Color(0.7f, 0.7f, 0.7f),	 // weight cancelled
		b2Color(0.65f, 0.4f, 1.0f),	 // sideways grip
		b2Color(1.0f, 0.2f, 0.55f),	 // blast
		b2Color(0.3f, 1.0f, 0.75f),	 // surface speed
		b2Color(1.0f, 1.0f, 0.65f),	 // contact turned off
	};
	return colors[kind];
}

// Tells through clamped whether the length was cut (1), stretched (-1) or kept (0), so the caller
// can mark arrows that are not to scale.
float ForceDrawing::ArrowLength(float metres, float pixelSize, float viewHeight, int* clamped)
{
	const float shortest = kShortestPixels * pixelSize;
	const float longest = kLongestViewShare * viewHeight;
	*clamped = 0;
	if (metres > longest)
	{
		*clamped = 1;
		return longest;
	}
	if (metres < shortest)
	{
		*clamped = -1;
		return shortest;
	}
	return metres;
}

void ForceDrawing::Draw(const ForceLog& log, float newtonsPerMetre, float hertz, DebugDraw& draw)
{
	const std::vector<ForceLog::Push> shown = log.Shown();
	// Must come before the view is read: without drawing there is no target to ask.
	if (!draw.IsDrawing() || shown.empty())
	{
		return;
	}
	const DrawList::View& view = draw.GetTarget()->GetView();
	if (view.width <= 0 || view.height <= 0)
	{
		return;
	}
	const float viewHeight = view.upper.y - view.lower.y;
	const float pixel = viewHeight / static_cast<float>(view.height);
	Legend legend;
	for (const ForceLog::Push& push : shown)
	{
		const b2Color color = KindColor(push.kind);
		if (push.kind == ForceLog::e_contactOff)
		{
			// A contact turned off has no size to show, so it gets a cross of fixed pixel size and
			// its vector is not read.
			const float d = kCrossPixels * pixel;
			draw.DrawLine(push.point + b2Vec2(-d, -d), color, push.point + b2Vec2(d, d), color, kShaftWidth);
			draw.DrawLine(push.point + b2Vec2(-d, d), color, push.point + b2Vec2(d, -d), color, kShaftWidth);
			legend.kinds[push.kind] = true;
			continue;
		}
		// A force of its own over the step; a surface speed in metres per m/s.
		b2Vec2 vector = push.impulse ? hertz * push.vector : push.vector;
		// Normalize leaves a unit direction and returns the former length. An impulse of 2 at 60
		// steps a second counts as 120 N.
		float size = vector.Normalize();
		// The negated comparison also skips NaN, which would fail a plain size <= 0 test.
		if (!(size > 0.0f) || !std::isfinite(size))
		{
			continue;
		}
		legend.kinds[push.kind] = true;
		legend.impulses = legend.impulses || push.impulse;
		// At 40 N to the metre, 120 N becomes 3 m. The scale must not be 0.
		const float metres = push.kind == ForceLog::e_surfaceSpeed ? size : size / newtonsPerMetre;
		int clamped = 0;
		const float length = ArrowLength(metres, pixel, viewHeight, &clamped);
		const b2Vec2 tip = push.point + length * vector;
		draw.DrawLine(push.point, color, tip, color, kShaftWidth);
		// At most half the shaft, so that the second head of a cut arrow still fits between the
		// foot and the first.
		const float head = b2Min(kHeadPixels * pixel, 0.5f * length);
		DrawHead(draw, tip, vector, head, color);
		if (clamped > 0)
		{
			DrawHead(draw, tip - head * vector, vector, head, color);
			legend.cutShort = true;
		}
		else if (clamped < 0)
		{
			draw.DrawRoundDot(push.point, kDotPixels, color);
			legend.drawnLonger = true;
		}
	}
	// Reached even when each push was skipped for its size; the legend then shows the scale alone.
	DrawLegend(legend, newtonsPerMetre, view, draw);
}
