/*
 * Computes path time, folding each rate change into an offset.
 */
#include "scenes/oneway/PathClock.h"

float PathClock::TimeAt(int32 stepsTaken)
{
	if (m_rate != m_rateInUse)
	{
		const float steps = static_cast<float>(stepsTaken);
		// At step 100, going from 0.025 to 0.05 adds -2.5, so the time stays 2.5.
		m_offset += (m_rateInUse - m_rate) * steps;
		m_rateInUse = m_rate;
	}
	return m_rate * stepsTaken + m_offset;
}
