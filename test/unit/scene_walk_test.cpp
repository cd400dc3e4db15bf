// The walk through the scene list: [ and ] wrap at the ends, go on past entries that fail in
// their direction and count from the one last tried; a failed choice from the list goes back.
#include "shell/SceneWalk.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Tries the chosen entry and those after it, as the shell's switch at the frame's end does:
// the entries in broken fail.
int Switch(SceneWalk& walk, const std::set<int>& broken, int count)
{
	for (int index = walk.Chosen(); index != walk.Running();)
	{
		if (broken.count(index) == 0)
		{
			walk.Ran(index);
			break;
		}
		index = walk.NextAfter(index, count);
	}
	walk.Settle();
	return walk.Running();
}
}

TEST(SceneWalk, BracketsWrapAndPassOverEntriesThatFail)
{
	const int count = 5;
	SceneWalk walk;
	walk.Ran(3);
	walk.Step(1, count);
	EXPECT_EQ(walk.Chosen(), 4);
	walk.Step(1, count);
	EXPECT_EQ(walk.Chosen(), 0) << "] past the last";
	walk.Step(-1, count);
	walk.Step(-1, count);
	EXPECT_EQ(Switch(walk, {}, count), 3) << "and back";
	walk.Step(-1, count);
	walk.Step(-1, count);
	walk.Step(-1, count);
	walk.Step(-1, count);
	EXPECT_EQ(Switch(walk, {}, count), 4) << "[ past the first";

	// ] from 4: 0 and 1 fail, 2 opens.
	walk.Step(1, count);
	EXPECT_EQ(Switch(walk, {0, 1}, count), 2);
	// [ from 2: every other entry fails, and the walk ends at the running one.
	walk.Step(-1, count);
	EXPECT_EQ(Switch(walk, {0, 1, 3, 4}, count), 2);
	// The next ] counts from the entry last tried, 3, not from the running 2.
	walk.Step(1, count);
	EXPECT_EQ(walk.Chosen(), 4);
	EXPECT_EQ(Switch(walk, {}, count), 4);
}

TEST(SceneWalk, AChoiceThatFailsLeavesTheRunningEntryAndBracketsCountFromIt)
{
	const int count = 5;
	SceneWalk walk;
	walk.Ran(1);
	walk.Choose(3);
	EXPECT_EQ(walk.Chosen(), 3);
	EXPECT_EQ(Switch(walk, {3, 4}, count), 1) << "not on to the next";
	EXPECT_EQ(walk.Chosen(), 1);
	walk.Step(1, count);
	EXPECT_EQ(walk.Chosen(), 4) << "] after the failed 3";
}
