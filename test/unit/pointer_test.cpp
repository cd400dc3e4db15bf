// Click detection: a left press and release within four pixels, never moved farther between
// them, are a click; anything else is not.
#include "shell/Pointer.h"
#include "shell/WindowCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Pointer is driven through presses, moves and releases, and its answer to a release tells whether
// it was a click. What it learned at the press and during the moves decides that, so each row
// gives the press, the path and the release separately.
struct Move
{
	int x;
	int y;
};
}

TEST(Pointer, APressAndReleaseNearTogetherAreAClick)
{
	struct Case
	{
		const char* what;
		int button;
		bool mayClick;
		std::vector<Move> moves;
		Move release;
		bool click;
	};
	// The distance is taken per axis: (104, 96) is 4 off on each, though about 5.7 in a straight
	// line, and still a click.
	const Case cases[] = {
		{"still", kMouseLeft, true, {}, {100, 100}, true},
		{"four pixels off", kMouseLeft, true, {{104, 96}}, {104, 96}, true},
		{"five pixels off", kMouseLeft, true, {}, {105, 100}, false},
		{"dragged away and back", kMouseLeft, true, {{100, 110}, {100, 100}}, {100, 100}, false},
		{"aiming with Shift", kMouseLeft, false, {}, {100, 100}, false},
		{"the right button", kMouseRight, true, {}, {100, 100}, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Pointer pointer;
		EXPECT_FALSE(pointer.Button(c.button, kMouseDown, 100, 100, c.mayClick));
		EXPECT_EQ(pointer.LeftDown(), c.button == kMouseLeft);
		EXPECT_EQ(pointer.RightDown(), c.button == kMouseRight);
		for (const Move& move : c.moves)
		{
			pointer.Moved(move.x, move.y);
		}
		// The release passes true in every row, so the row with Shift is refused for what the
		// press said.
		EXPECT_EQ(pointer.Button(c.button, kMouseUp, c.release.x, c.release.y, true), c.click);
		EXPECT_FALSE(pointer.LeftDown() || pointer.RightDown());
		EXPECT_EQ(pointer.GetX(), c.release.x);
	}

	// A release is a click once: the next release without a press is none.
	Pointer pointer;
	pointer.Button(kMouseLeft, kMouseDown, 10, 10, true);
	EXPECT_TRUE(pointer.Button(kMouseLeft, kMouseUp, 10, 10, true));
	EXPECT_FALSE(pointer.Button(kMouseLeft, kMouseUp, 10, 10, true));
}

TEST(Pointer, LettingGoSaysWhetherTheLeftButtonWasHeld)
{
	Pointer pointer;
	pointer.Button(kMouseRight, kMouseDown, 0, 0, true);
	// Only the left button counts in the answer, though both are let go.
	EXPECT_FALSE(pointer.LetGo());
	EXPECT_FALSE(pointer.RightDown());
	pointer.Button(kMouseLeft, kMouseDown, 0, 0, true);
	EXPECT_TRUE(pointer.LetGo());
	EXPECT_FALSE(pointer.LeftDown());
}
