// Every test starts from the start of the scenes' shared random sequence, as a program does:
// what a scene draws (the hovercar's ground, an explosion's debris) is then the same in any
// order of the tests, repeated or shuffled, and no test passes or fails by what ran before it.
#include "base/RandomSequence.h"

#include <gtest/gtest.h>

namespace
{
class RandomStart : public testing::EmptyTestEventListener
{
	void OnTestStart(const testing::TestInfo&) override { RandomSequence::Restore(0); }
};

const bool registered = [] {
	testing::UnitTest::GetInstance()->listeners().Append(new RandomStart);
	return true;
}();
}
