/*
 * Keeps the run-wide blast options in one shared record, built on first use. The setters wrap or
 * clamp, so a method they store can index a table and a ray count they store stays above zero.
 */
#include "scenes/explosions/ExplosionSettings.h"

#include <box2d/box2d.h>

const char* const ExplosionSettings::methodNames[e_methodCount] = {"proximity", "raycast", "particle"};

ExplosionSettings& ExplosionSettings::Shared()
{
	static ExplosionSettings settings;
	return settings;
}

void ExplosionSettings::Reset()
{
	m_method = defaultMethod;
	m_rayCount = defaultRays;
	m_pauseAfterBlast = defaultPauseAfterBlast;
}

const char* ExplosionSettings::GetMethodName() const
{
	return methodNames[m_method];
}

void ExplosionSettings::NextMethod()
{
	m_method = (m_method + 1) % e_methodCount;
}

void ExplosionSettings::SetMethod(int method)
{
	m_method = b2Clamp(method, 0, e_methodCount - 1);
}

void ExplosionSettings::SetRayCount(int count)
{
	m_rayCount = b2Clamp(count, minRays, maxRays);
}
