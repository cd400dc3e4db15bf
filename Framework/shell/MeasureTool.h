// The measure tool: armed with the key l, the next drag in the world
// runs a line from where the left button went down to the cursor, labelled with its length in
// metres and its angle in degrees, instead of grabbing or selecting. The line stays once the
// button is let go, until the next click in the world, which then does what a click does.
//
// It takes the shell's key and mouse events, which a recording holds, so a replay measures
// as the session did; it changes nothing in the world.
#ifndef MEASURE_TOOL_H
#define MEASURE_TOOL_H

#include <box2d/box2d.h>

#include <string>

class DebugDraw;

class MeasureTool
{
public:
	static const b2Color kColor;

	// Armed, or no longer when it was: a line shown goes either way.
	void Toggle();
	bool IsArmed() const { return m_armed; }
	// A line is being dragged or shown.
	bool IsShown() const { return m_shown; }
	// Nothing armed or shown: a new scene.
	void Clear();

	// The left button went down at the world point: true when the tool takes the press (it was
	// armed); a line shown goes.
	bool Press(const b2Vec2& p);
	// The cursor moved, or the button went up there, with the press the tool's: true then.
	bool Drag(const b2Vec2& p);
	bool Release(const b2Vec2& p);

	// The line and its label over the world, in the view the renderer's list is in.
	void Draw(DebugDraw& draw) const;

	// What the label says of a line from a to b: "5 m, 36.87 degrees (dx 4, dy 3)", the angle
	// anticlockwise from the x axis, from -180 to 180.
	static std::string Text(const b2Vec2& a, const b2Vec2& b);

private:
	bool m_armed = false;
	bool m_dragging = false;
	bool m_shown = false;
	b2Vec2 m_start = b2Vec2_zero;
	b2Vec2 m_end = b2Vec2_zero;
};

#endif
