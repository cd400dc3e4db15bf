// The two kinematic platforms each one-way scene drives, each along its path about the point
// where it starts (KinematicPaths): one clockwise round an ellipse from its top, the other up
// and down a line from the bottom, at the time the clock (which the user tunes) gives.
#ifndef PLATFORM_MOVERS_H
#define PLATFORM_MOVERS_H

#include "scenes/oneway/PathClock.h"

#include <box2d/box2d.h>

#include <string>

class PlatformMovers
{
public:
	// The movers as made: their paths are centred where they are now.
	void Drive(b2Body* roundEllipse, b2Body* upAndDown);

	// Before the step: each velocity reaches its path's next point in one 60 Hz step.
	void Steer(int32 stepsTaken);

	PathClock& GetClock() { return m_clock; }

	// Why an edit of a mover's velocity does not last, or null for any other value.
	const char* SetsEveryStep(const b2Body* body, const std::string& field) const;

private:
	b2Body* m_ellipseMover = nullptr;
	b2Body* m_lineMover = nullptr;
	b2Vec2 m_ellipseCentre = b2Vec2_zero;
	b2Vec2 m_lineCentre = b2Vec2_zero;
	PathClock m_clock;
};

#endif
