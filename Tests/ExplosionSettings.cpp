/*
 * Shared builds the record on its first call, and the constructor goes through Reset, so the
 * starting values stand in one place.
 */
#include "ExplosionSettings.h"

#include <box2d/box2d.h>

ExplosionSettings& ExplosionSettings::Shared()
{
	static ExplosionSettings settings;
	return settings;
}

void ExplosionSettings::Reset()
{
	m_method = e_proximity;
	m_rayCount = 32;
	m_pauseAfterBlast = false;
}

const char* ExplosionSettings::GetMethodName() const
{
	// Indexed by Method, so the names must keep the enum's order.
	static const char* const names[e_methodCount] = {"proximity", "raycast", "particle"};
	return names[m_method];
}

void ExplosionSettings::NextMethod()
{
	m_method = static_cast<Method>((m_method + 1) % e_methodCount);
}

void ExplosionSettings::SetRayCount(int count)
{
	m_rayCount = b2Clamp(count, minRays, maxRays);
}
