/*
 * Counts draws from std::rand, so that reseeding with 1 and redrawing restores the sequence.
 */
#include "base/RandomSequence.h"

#include <cstdlib>

uint64_t RandomSequence::m_draws = 0;

int RandomSequence::Next()
{
	++m_draws;
	return std::rand();
}

void RandomSequence::Restore(uint64_t draws)
{
	std::srand(1);
	m_draws = 0;
	while (m_draws < draws && m_draws < kMaxDraws)
	{
		Next();
	}
}
