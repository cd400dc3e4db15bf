// Bodies that a world starts with on top of one another cost its first steps dearly: the
// first step's broad phase finds every pair of fixtures whose bounds overlap at once, and each
// pair of colliding bodies becomes a contact the solver works on every step. A heap of n
// fixtures in one spot is n (n - 1) / 2 pairs, so a document of a few hundred kilobytes could
// ask for gigabytes and minutes a step, and a larger one for more memory than there is. A world
// read from outside is therefore held to a budget of such pairs before its first step. The
// count stops once it is past the budget, so a heap of any size is counted in about the time
// the budget takes. A heap the user makes later, by dragging bodies into one, is not counted.
#ifndef OVERLAP_BUDGET_H
#define OVERLAP_BUDGET_H

#include <box2d/box2d.h>

#include <string>

class OverlapBudget
{
public:
	// The most pairs of overlapping fixture bounds a world may start with. A pair of colliding
	// bodies takes some 500 bytes in a step (the contact, and the solver's constraints while it
	// touches), so the budget holds the first steps to some 250 MB; a thousand boxes in one
	// spot, 499,500 pairs, already take more than a second a step.
	static constexpr int kPairs = 500000;

	// The pairs of fixture bounds that overlap in the world's broad phase, as the first step
	// finds them: every fixture's, of every enabled body, against every other, its own body's
	// included (the bounds fattened as the broad phase holds them). Once more than limit are
	// found, limit + 1.
	static int CountPairs(const b2World& world, int limit = kPairs);

	// Empty when the world is within the budget; otherwise why it is not ("its fixtures'
	// bounds overlap in more than 500000 pairs at the start, past the budget of 500000 pairs
	// (some 500 bytes a pair in each step)").
	static std::string Exceeded(const b2World& world);
};

#endif
