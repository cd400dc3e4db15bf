// The renderer through which everything in the window is drawn: the world draws its
// shapes, joints, boxes and centres of mass through the b2Draw operations, and the
// scenes draw their overlays and text lines through the operations below, into the world's
// view; text is placed in pixels of the view.
//
// What is drawn is kept in the frame's draw list (DrawList), which the window hands to OpenGL
// after the step: fills first, then lines, then points, each in the order they were drawn, in
// stretches that end where text is drawn or Flush is called. A frame of a few hundred shapes is
// then a handful of draws instead of one per shape. The scene base flushes before the world is
// drawn, so overlays a scene draws first lie underneath the world.
//
// Each renderer draws into the list it is given (the shell gives its scene's renderers the
// list of the frame being drawn); without one (a test stepping a scene, a headless replay,
// a seek) nothing is kept; text lines can still be kept in a log for reading back.
#ifndef DEBUG_DRAW_H
#define DEBUG_DRAW_H

#include "scene/DrawList.h"

#include <box2d/box2d.h>

#include <cstdarg>
#include <string>
#include <vector>

class DebugDraw : public b2Draw
{
public:
	~DebugDraw() override = default;

	void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
	void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
	void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
	void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
	void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
	void DrawTransform(const b2Transform& xf) override;
	void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

	// A square point of the given size in pixels; the point size is back to 1 afterwards.
	void DrawDot(const b2Vec2& p, float size, const b2Color& color);

	// One line of text with its baseline at (x, y) window pixels, formatted like printf.
	// Longer texts than the line buffer are cut.
	void DrawLabel(int x, int y, const char* format, ...);
	void DrawLabelV(int x, int y, const char* format, va_list arguments);

	// Overlay operations. Colours carry alpha: below 1 the line or point is blended.
	// A line whose colour runs from c1 at p1 to c2 at p2, the given pixels wide.
	void DrawLine(const b2Vec2& p1, const b2Color& c1, const b2Vec2& p2, const b2Color& c2,
				  float width = 1.0f);
	// An open line through the vertices, each coloured as given.
	void DrawStrip(const b2Vec2* vertices, const b2Color* colors, int32 vertexCount, float width = 1.0f);
	// A closed outline through the vertices, the given pixels wide.
	void DrawLoop(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float width = 1.0f);
	// A round point of the given size in pixels.
	void DrawRoundDot(const b2Vec2& p, float size, const b2Color& color);

	// Ends the stretch: what is drawn from now on lies over what was drawn so far.
	void Flush();

	// The list drawn into; null, the start, keeps nothing.
	void SetTarget(DrawList* list) { m_target = list; }
	DrawList* GetTarget() const { return m_target; }
	bool IsDrawing() const { return m_target != nullptr; }
	// The list's view from now on: the drawing area in window pixels (origin at the bottom
	// left) and the world rectangle it shows, which sets its pixel size to match.
	void SetView(int x, int y, int width, int height, const b2Vec2& lower, const b2Vec2& upper,
				 float textScale = 1.0f);

	// Keeps every text line drawn by this renderer (null to stop).
	void SetTextLog(std::vector<std::string>* log) { m_textLog = log; }

	static constexpr int kLabelCapacity = 256;
	// The window draws text in a bitmap font of 8 x 13 pixels: how far a character advances,
	// and how far one line of text lies below the one before.
	static constexpr int kCharAdvance = 8;
	static constexpr int kLineHeight = 15;

private:
	DrawList* m_target = nullptr;
	std::vector<std::string>* m_textLog = nullptr;
};

#endif
