// What the mouse is doing in the world area: which buttons are down, where the cursor was at
// the last button change or move, and whether the left press may still be a click. A press
// and a release no farther apart than the reach (which grows with the UI scale), with no move
// farther than that between them, are a click; a press that may not be one (Shift's aiming)
// never is.
#ifndef POINTER_H
#define POINTER_H

class Pointer
{
public:
	// Whether two pixels are near enough to be one click.
	static bool WithinClick(int x0, int y0, int x1, int y1, int reach);
	void SetReach(int pixels) { m_reach = pixels; }

	// A button went down or up at the pixel (the window library's codes); mayClick: a left
	// press that may be a click. True for the left button's release that ends a click.
	bool Button(int button, int state, int x, int y, bool mayClick);
	// The cursor moved with a button held.
	void Moved(int x, int y);
	// Both buttons up; true when the left one was down.
	bool LetGo();

	bool LeftDown() const { return m_leftDown; }
	bool RightDown() const { return m_rightDown; }
	int GetX() const { return m_x; }
	int GetY() const { return m_y; }

private:
	int m_reach = 4;
	bool m_leftDown = false;
	bool m_rightDown = false;
	int m_x = 0;
	int m_y = 0;
	// Where the left button went down, and whether it may still be a click.
	int m_pressX = 0;
	int m_pressY = 0;
	bool m_clicking = false;
};

#endif
