// Hands a frame's draw list to OpenGL: each stretch in its view, its fills, lines and points
// as vertex arrays in a few draws, then the text over it in the 8 x 13 bitmap font. Fixed-
// function GL 1.x, so that every driver draws it.
#ifndef GL_DRAWING_H
#define GL_DRAWING_H

class DrawList;

class GlDrawing
{
public:
	// Draws the list into the current GL context. A stretch whose view has no size is drawn
	// in the viewport and projection already in force.
	static void Draw(const DrawList& list);
	// Draws the list and empties it.
	static void DrawAndClear(DrawList& list);
};

#endif
