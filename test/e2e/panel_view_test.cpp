// The panel as the user shapes it: Tab hides and shows it, Ctrl with + and - change the UI
// scale (the panel widens with it), and a drag of its left edge widens it. What that does to
// where a click lands in the world is recorded: a bomb aimed after the changes replays
// headless to the same digests.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using e2e::WaitUntil;

namespace
{
class PanelView : public e2e::Program
{
protected:
	void SetUp() override {}

	// The leftmost column of the panel's blue in its top rows (the scene list spans the
	// panel's width there, and the world's help text is no blue); -1 when no panel shows.
	int PanelLeft()
	{
		const int width = WindowWidth();
		e2e::Snapshot top(m_display, m_window, 0, 0, width, 60);
		if (!top.Valid())
		{
			return -2;
		}
		for (int i = 0; i < width; ++i)
		{
			for (int j = 0; j < 60; ++j)
			{
				const unsigned int p = top.At(i, j);
				const int r = (p >> 16) & 0xFF, b = p & 0xFF;
				if (b >= 60 && b - r >= 35)
				{
					return i;
				}
			}
		}
		return -1;
	}

	TempFolder m_folder;
};
}

TEST_F(PanelView, TabCtrlPlusAndADragReshapeThePanelAndReplayAlike)
{
	const std::string recording = m_folder.File("panel.jsonl");
	Start(m_folder.Path(), {"--record", recording}, m_folder.File("out"), m_folder.File("err"));
	ASSERT_FALSE(HasFatalFailure());
	const int width = WindowWidth();
	const int start = PanelLeft();
	ASSERT_GT(start, width - e2e::kPanelWidth) << "no panel at the window's right";
	ASSERT_LT(start, width - e2e::kPanelWidth + 20);

	Key("Tab");
	EXPECT_TRUE(WaitUntil([&] { return PanelLeft() == -1; })) << "Tab did not hide the panel";
	Key("Tab");
	EXPECT_TRUE(WaitUntil([&] { return PanelLeft() == start; })) << "Tab did not show the panel again";

	// 1.25: the panel a quarter wider.
	Key("ctrl+plus");
	EXPECT_TRUE(WaitUntil([&] { return PanelLeft() <= start - 50; })) << "Ctrl++ did not widen the panel";
	const int scaled = PanelLeft();
	Key("ctrl+minus");
	EXPECT_TRUE(WaitUntil([&] { return PanelLeft() == start; })) << "Ctrl+- did not give the panel back its width";
	Key("ctrl+equal");
	EXPECT_TRUE(WaitUntil([&] { return PanelLeft() == scaled; })) << "Ctrl+= is not Ctrl++";

	// The edge sits where the panel's columns begin, a few pixels left of its blue.
	const int edge = width - 275;
	Xdo(At(edge, 300) + "mousedown 1 " + At(edge - 40, 300) + At(edge - 80, 300) + "mouseup 1");
	EXPECT_TRUE(WaitUntil([&] { return PanelLeft() <= scaled - 70; })) << "a drag of the edge did not widen the panel";

	// A bomb aimed from a pixel of the world as the panel now leaves it, then the panel hidden.
	Xdo("keydown shift " + At(300, 200) + "mousedown 1 " + At(280, 230) + "mouseup 1 keyup shift");
	Key("Tab");
	ASSERT_TRUE(WaitUntil([&] { return PanelLeft() == -1; }));
	Key("Escape");
	ASSERT_EQ(WaitForExit(), 0);

	const std::string text = TempFolder::Read(recording);
	EXPECT_NE(text.find("\"type\":\"scale\""), std::string::npos);
	EXPECT_NE(text.find("\"shown\":false,\"type\":\"panel\""), std::string::npos);
	const std::string replayed = e2e::Shell(std::string(TESTBED_PROGRAM) + " --replay " + recording +
											" --headless > " + m_folder.File("replay.out") + " 2>&1; echo $?");
	EXPECT_EQ(replayed, "0") << TempFolder::Read(m_folder.File("replay.out"));
}
