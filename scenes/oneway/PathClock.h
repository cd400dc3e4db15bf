// The time along the one-way scenes' mover paths: a rate times the steps taken (0.025 per
// step unless the user tunes it). When the rate changes the time carries on from where it
// was, so a platform speeds up or slows down instead of jumping to another point.
#ifndef PATH_CLOCK_H
#define PATH_CLOCK_H

#include <box2d/box2d.h>

class PathClock
{
public:
	static constexpr float defaultRate = 0.025f;

	// The path time at the step count.
	float TimeAt(int32 stepsTaken);

	// The rate itself, for the panel to edit.
	float* RateField() { return &m_rate; }

private:
	float m_rate = defaultRate;
	float m_rateInUse = defaultRate;
	float m_offset = 0.0f;
};

#endif
