/*
 * Steers two platforms along their paths from one shared clock; Drive must come before Steer,
 * which uses both bodies unchecked.
 */
#include "scenes/oneway/PlatformMovers.h"

#include "scenes/oneway/KinematicPaths.h"

void PlatformMovers::Drive(b2Body* roundEllipse, b2Body* upAndDown)
{
	m_ellipseMover = roundEllipse;
	m_lineMover = upAndDown;
	// The centres are copied once because the bodies move away from them as soon as they are
	// steered.
	m_ellipseCentre = roundEllipse->GetPosition();
	m_lineCentre = upAndDown->GetPosition();
}

void PlatformMovers::Steer(int32 stepsTaken)
{
	const float t = m_clock.TimeAt(stepsTaken);
	SteerTowards(m_ellipseMover, EllipsePathPoint(m_ellipseCentre, t));
	SteerTowards(m_lineMover, LinePathPoint(m_lineCentre, t));
}

const char* PlatformMovers::SetsEveryStep(const b2Body* body, const std::string& field) const
{
	return PlatformSteeredEveryStep(body, m_ellipseMover, m_lineMover, field);
}
