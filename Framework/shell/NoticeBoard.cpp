/*
 * Counts down one notice's frames while drawing it wrapped at the foot of the area. Show() sets
 * the text and its time; each Draw() that shows it splits it at newlines, has Place() wrap and
 * stack the parts, and takes one frame off. Draw() also leaves the line count LineAbove() uses,
 * which is 0 when nothing was drawn.
 */
#include "shell/NoticeBoard.h"

#include <algorithm>

NoticeBoard::NoticeBoard(int shownFrames) : m_shownFrames(shownFrames)
{
}

void NoticeBoard::Show(const std::string& text)
{
	m_text = text;
	m_framesLeft = text.empty() ? 0 : m_shownFrames;
}

const std::string& NoticeBoard::Shown() const
{
	static const std::string none;
	return m_framesLeft > 0 ? m_text : none;
}

void NoticeBoard::Draw(DebugDraw& draw, int width, int height)
{
	m_lines = 0;
	if (m_framesLeft <= 0)
	{
		return;
	}
	// A line of its own for each line of the text.
	std::vector<std::string> parts;
	for (size_t at = 0; at <= m_text.size();)
	{
		// find() returns npos, the largest size_t, when no newline is left, so the smaller value
		// ends the last part at the text's end.
		const size_t end = std::min(m_text.find('\n', at), m_text.size());
		parts.push_back(m_text.substr(at, end - at));
		at = end + 1;
	}
	const auto lines = Place(parts, width, height - kFootMargin);
	m_lines = static_cast<int>(lines.size());
	for (const auto& line : lines)
	{
		draw.DrawLabel(kX, line.first, "%s", line.second.c_str());
	}
	--m_framesLeft;
}

int NoticeBoard::LineAbove(int height) const
{
	return height - kFootMargin - m_lines * kLineHeight;
}

std::vector<std::string> NoticeBoard::WrapText(const std::string& text, int columns)
{
	const size_t width = static_cast<size_t>(std::max(columns, 1));
	std::vector<std::string> lines;
	size_t start = 0;
	while (text.size() - start > width)
	{
		// The last space that keeps the line within the width; a longer word is cut.
		size_t space = text.rfind(' ', start + width);
		// With 2 columns, "ab cd" breaks at the space at index 2, just past a full line, giving
		// "ab" and "cd".
		if (space == std::string::npos || space <= start)
		{
			lines.push_back(text.substr(start, width));
			start += width;
			continue;
		}
		lines.push_back(text.substr(start, space - start));
		start = space + 1;
	}
	lines.push_back(text.substr(start));
	return lines;
}

std::vector<std::pair<int, std::string>> NoticeBoard::Place(const std::vector<std::string>& lines, int width, int y)
{
	const int columns = (width - 2 * kX) / kCharAdvance;
	std::vector<std::pair<int, std::string>> placed;
	for (const std::string& line : lines)
	{
		for (std::string& part : WrapText(line, columns))
		{
			placed.emplace_back(0, std::move(part));
		}
	}
	int lineY = y - static_cast<int>(placed.size() - 1) * kLineHeight;
	for (auto& line : placed)
	{
		line.first = lineY;
		lineY += kLineHeight;
	}
	return placed;
}
