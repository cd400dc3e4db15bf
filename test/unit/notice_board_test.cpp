// The notice board: a notice longer than the area is wide goes on in more lines above the
// foot, it lasts its frames, and the text above it moves up by the lines it takes.
#include "scene/DebugDraw.h"
#include "scene/Test.h"
#include "shell/NoticeBoard.h"
#include "shell/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Expected lines come from filling each line with as many whole words as fit: at 9 columns "one
// two" takes 7, and "three four" would need 10, so it breaks.
TEST(Notices, WrapAtSpacesACutWordTooLong)
{
	struct Case
	{
		const char* text;
		int columns;
		std::vector<std::string> lines;
	};
	// The edges: a word longer than the line is cut at the column count and its remainder "ij"
	// gets its own line, since "ij klm" needs 6 of 4; text of exactly 11 columns stays whole;
	// empty text still gives one empty line.
	const Case cases[] = {
		{"short", 20, {"short"}},
		{"one two three four", 9, {"one two", "three", "four"}},
		{"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}},
		{"exactly ten", 11, {"exactly ten"}},
		{"", 5, {""}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(NoticeBoard::WrapText(c.text, c.columns), c.lines);
	}
}

TEST(Notices, ANoticeStaysWithinTheAreaForItsFramesWithTheLineAboveItClear)
{
	const int width = 330, height = 400, frames = 3;
	NoticeBoard board(frames);
	DebugDraw draw;
	std::vector<std::string> lines;
	draw.SetTextLog(&lines);
	EXPECT_EQ(board.LineAbove(height), height - NoticeBoard::kFootMargin) << "no notice yet";

	const std::string notice = "broken.json is not a scene document: Line 1, Column 146: Missing ',' or '}' in object declaration";
	board.Show(notice);
	board.Draw(draw, width, height);
	ASSERT_GT(lines.size(), 1u);
	std::string joined;
	for (const std::string& line : lines)
	{
		EXPECT_LE(line.size() * NoticeBoard::kCharAdvance, static_cast<size_t>(width - 2 * NoticeBoard::kX)) << line;
		// Lines are rejoined with single spaces, so a lost word or one cut in two would make the
		// result differ from the notice.
		joined += (joined.empty() ? "" : " ") + line;
	}
	EXPECT_EQ(joined, notice);
	// Compared before the loop below draws again, while the log holds the lines of one frame only.
	EXPECT_EQ(board.LineAbove(height),
			  height - NoticeBoard::kFootMargin - static_cast<int>(lines.size()) * NoticeBoard::kLineHeight);

	// Starts at 2 because the Draw above was the first of the three frames; drawing is what uses
	// them up.
	for (int frame = 2; frame <= frames; ++frame)
	{
		EXPECT_EQ(board.Shown(), notice) << "frame " << frame;
		board.Draw(draw, width, height);
	}
	EXPECT_EQ(board.Shown(), "") << "gone after its frames";
	lines.clear();
	board.Draw(draw, width, height);
	EXPECT_TRUE(lines.empty());
	EXPECT_EQ(board.LineAbove(height), height - NoticeBoard::kFootMargin);
}

// The shell's notice is drawn left of the panel.
TEST(Notices, TheShellsNoticeKeepsLeftOfThePanel)
{
	Shell shell;
	// Leaves 330 pixels beside the panel, the width used in the test above.
	shell.Reshape(Shell::kPanelWidth + 330, 400);
	const std::string notice = "broken.json is not a scene document: Line 1, Column 146: Missing ',' or '}' in object declaration";
	shell.ShowNotice(notice);
	std::vector<std::string> lines;
	shell.GetScene()->GetDraw().SetTextLog(&lines);
	shell.StepScene();
	// The log is declared after the shell and so destroyed first; detaching it leaves the scene no
	// dangling pointer.
	shell.GetScene()->GetDraw().SetTextLog(nullptr);
	// The scene may log text of its own, so the notice is found by its first wrapped line and must
	// run to the log's end.
	auto first = std::find(lines.begin(), lines.end(), "broken.json is not a scene document:");
	ASSERT_NE(first, lines.end());
	std::string joined;
	for (auto line = first; line != lines.end(); ++line)
	{
		EXPECT_LE(line->size() * NoticeBoard::kCharAdvance, 330u - 2 * NoticeBoard::kX) << *line;
		joined += (joined.empty() ? "" : " ") + *line;
	}
	EXPECT_EQ(joined, notice);
}
