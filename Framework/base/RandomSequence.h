// The scenes' shared random sequence: the runtime's generator, never seeded, so every run
// draws the same numbers. The runtime's unseeded generator is the one seeded with 1, so the
// sequence's state is the number of draws since the start, and a recorded session can put it
// back where it was.
#ifndef RANDOM_SEQUENCE_H
#define RANDOM_SEQUENCE_H

#include <cstdint>

class RandomSequence
{
public:
	// Restoring draws the sequence up to here: a larger state would take minutes.
	static constexpr uint64_t kMaxDraws = 100000000;

	// The next number of the runtime's generator, counted.
	static int Next();

	// The number of draws since the start of the sequence.
	static uint64_t Draws() { return m_draws; }

	// Back to the start of the sequence, then draws (at most kMaxDraws) numbers.
	static void Restore(uint64_t draws);

private:
	static uint64_t m_draws;
};

#endif
