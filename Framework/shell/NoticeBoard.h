// The notice at the foot of the world area: one text at a time, which says what just happened
// (a document opened or refused, a world saved) and lasts a number of frames. It is laid out
// in as many lines as it takes to stay within the area's width, the last at the foot and the
// others above it; the frame loop lays out its own notice of a long step the same way (Place).
#ifndef NOTICE_BOARD_H
#define NOTICE_BOARD_H

#include "scene/DebugDraw.h"

#include <string>
#include <utility>
#include <vector>

class NoticeBoard
{
public:
	// Notices start this far from the area's left edge and keep as far from its right, in the
	// bitmap font's advance per character; their last line sits kFootMargin above the foot.
	static constexpr int kX = 5;
	static constexpr int kCharAdvance = DebugDraw::kCharAdvance;
	static constexpr int kLineHeight = DebugDraw::kLineHeight;
	static constexpr int kFootMargin = 8;

	// A notice is shown in that many frames.
	explicit NoticeBoard(int shownFrames);

	// The notice from now on; empty takes it away.
	void Show(const std::string& text);
	// The notice shown, empty when none is.
	const std::string& Shown() const;
	// Draws the notice, if one is shown, at the foot of a drawing area of that size, and
	// counts the frame off its time.
	void Draw(DebugDraw& draw, int width, int height);
	// The baseline of a text line just above the notice last drawn in an area of that height.
	int LineAbove(int height) const;

	// The text in lines of at most columns characters, broken at spaces where it can.
	static std::vector<std::string> WrapText(const std::string& text, int columns);
	// A notice's lines placed in a drawing area of that width: each wrapped to stay within
	// it, the last on the line at y and the others above it. The line's y and its text, from
	// the top.
	static std::vector<std::pair<int, std::string>> Place(const std::vector<std::string>& lines, int width, int y);

private:
	int m_shownFrames;
	std::string m_text;
	int m_framesLeft = 0;
	// The lines the last frame drew.
	int m_lines = 0;
};

#endif
