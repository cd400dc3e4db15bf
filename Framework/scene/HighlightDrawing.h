// How the selected body stands out over the world: its fixtures outlined in a wide bright
// line (the one in focus wider still), and its joints as lines from each body to its anchor,
// with the anchors marked.
#ifndef HIGHLIGHT_DRAWING_H
#define HIGHLIGHT_DRAWING_H

#include <box2d/box2d.h>

class DebugDraw;

class HighlightDrawing
{
public:
	static const b2Color kBodyColor;
	static const b2Color kJointColor;

	// focus may be null.
	static void Draw(DebugDraw& draw, b2Body* body, const b2Fixture* focus);

private:
	static void DrawFixture(DebugDraw& draw, b2Fixture* fixture, float width);
	static void DrawJoint(DebugDraw& draw, b2Joint* joint);
};

#endif
