// The forces of a step drawn in the world: each push an arrow from its point of application,
// coloured by its kind, as long as its size at the scale (newtons per metre; an impulse at the
// force that spreads it over the step; a surface speed at a metre per m/s), but never shorter
// than a few pixels nor longer than a quarter of the view, and marked where it was clamped:
// a second head for one cut short, a dot at the foot of one drawn longer than it is. A contact
// turned off is a cross. A legend at the top right names the kinds drawn and the scale.
#ifndef FORCE_DRAWING_H
#define FORCE_DRAWING_H

#include "scene/ForceLog.h"

class DebugDraw;

class ForceDrawing
{
public:
	static constexpr float kDefaultScale = 20.0f;
	static constexpr float kLowestScale = 0.1f;
	static constexpr float kHighestScale = 100000.0f;
	static constexpr float kShortestPixels = 6.0f;
	static constexpr float kLongestViewShare = 0.25f;

	static b2Color KindColor(ForceLog::Kind kind);

	// How the length of an arrow of that many metres is drawn in a view of the given height
	// (world units) and pixel size: within the bounds, with clamped 1 when it was cut short, -1
	// when it is drawn longer than it is, 0 otherwise.
	static float ArrowLength(float metres, float pixelSize, float viewHeight, int* clamped);

	// What the log shows (ForceLog::Shown), into the draw's frame; nothing without a draw list.
	static void Draw(const ForceLog& log, float newtonsPerMetre, float hertz, DebugDraw& draw);
};

#endif
