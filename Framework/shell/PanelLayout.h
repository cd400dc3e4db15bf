// The panel at the window's right edge as the shell keeps it: the UI scale (the panel's font
// and sizes, its width, the world's text and a click's reach grow with it), the width the user
// dragged it to and whether it is shown (Tab); and what they make of a window: the columns the
// panel takes, the text pixels the world's text is laid out in and a click's reach. A recording
// made before the panel could change keeps it fixed, 220 pixels wide whatever the window.
#ifndef PANEL_LAYOUT_H
#define PANEL_LAYOUT_H

class PanelLayout
{
public:
	// The panel's width at scale 1; dragged, it keeps to at least the narrowest width (at the
	// scale) and leaves the world at least the part of the window below kShare.
	static constexpr int kWidth = 220;
	static constexpr int kNarrowest = 120;
	static constexpr float kShare = 0.45f;
	static constexpr int kMaxWidth = 16384;
	static constexpr float kLeastScale = 0.5f;
	static constexpr float kGreatestScale = 4.0f;
	// What Ctrl with + and - step the scale by.
	static constexpr float kScaleStep = 0.25f;
	// A press and a release no farther apart than this at scale 1 are a click.
	static constexpr int kClickPixels = 4;

	// A scale within the range; not a number is the least.
	static float Clamped(float scale);
	// The scale, clamped to its range; the panel's width scales with it.
	void SetScale(float scale);
	// The width in window pixels as dragged, and whether the panel is shown.
	void Set(int width, bool shown);
	// The panel a session starts with.
	void Start(float scale, int width, bool shown);
	// The fixed panel of older recordings.
	void Fix();

	bool IsFixed() const { return m_fixed; }
	float GetScale() const { return m_scale; }
	int GetWidth() const { return m_width; }
	bool IsShown() const { return m_shown; }

	// The columns the panel takes at the right edge of a window so wide: none when hidden.
	int Columns(int windowWidth) const;
	// The width a drag of the edge asks for, within what a window so wide lets the panel take.
	int Dragged(int width, int windowWidth) const;
	// Window pixels in the text pixels the world's text is laid out in.
	int TextPixels(int pixels) const;
	int ClickPixels() const;

private:
	float m_scale = 1.0f;
	int m_width = kWidth;
	bool m_shown = true;
	bool m_fixed = false;
};

#endif
