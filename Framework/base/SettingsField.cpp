/*
 * Lets run settings be looked up by name and written within their limits. Find walks the table to
 * a row, and the row's Set passes the value through Clamp before storing it through its member
 * pointer.
 */
#include "base/SettingsField.h"

#include <box2d/box2d.h>

// Each row but the last sets exactly one of the two member pointers, which IsWhole relies on. The
// null name ends the loop in Find, so new rows go before it.
const SettingsField settingsFields[] = {
	{kHertzField, nullptr, &RunSettings::hertz, static_cast<int>(kLowestHertz), static_cast<int>(kHighestHertz)},
	{"velocityIterations", &RunSettings::velocityIterations, nullptr, 1, 500},
	{"positionIterations", &RunSettings::positionIterations, nullptr, 0, 100},
	{"showShapes", &RunSettings::showShapes, nullptr, 0, 1},
	{"showJoints", &RunSettings::showJoints, nullptr, 0, 1},
	{"showBoxes", &RunSettings::showBoxes, nullptr, 0, 1},
	{"showContactPoints", &RunSettings::showContactPoints, nullptr, 0, 1},
	{"showContactNormals", &RunSettings::showContactNormals, nullptr, 0, 1},
	{"showContactImpulses", &RunSettings::showContactImpulses, nullptr, 0, 1},
	{"showFrictionImpulses", &RunSettings::showFrictionImpulses, nullptr, 0, 1},
	{"showCentersOfMass", &RunSettings::showCentersOfMass, nullptr, 0, 1},
	{"showStatistics", &RunSettings::showStatistics, nullptr, 0, 1},
	{"showProfile", &RunSettings::showProfile, nullptr, 0, 1},
	{"useWarmStarting", &RunSettings::useWarmStarting, nullptr, 0, 1},
	{"useTimeOfImpact", &RunSettings::useTimeOfImpact, nullptr, 0, 1},
	{"useSubStepping", &RunSettings::useSubStepping, nullptr, 0, 1},
	{"allowSleeping", &RunSettings::allowSleeping, nullptr, 0, 1},
	{"paused", &RunSettings::paused, nullptr, 0, 1},
	{"stepPending", &RunSettings::stepPending, nullptr, 0, 1},
	{nullptr, nullptr, nullptr, 0, 0},
};

// For velocityIterations 7.9 becomes 7 and 1e12 becomes 500; for hertz 3 becomes 5. A NaN fails
// b2Clamp's comparisons and comes out as the high limit.
double SettingsField::Clamp(double value) const
{
	if (IsWhole())
	{
		// Clamped before it is made whole: a double beyond an int's range has no int.
		return static_cast<int>(b2Clamp(value, static_cast<double>(low), static_cast<double>(high)));
	}
	return b2Clamp(static_cast<float>(value), static_cast<float>(low), static_cast<float>(high));
}

void SettingsField::Set(RunSettings* settings, double value) const
{
	const double clamped = Clamp(value);
	if (IsWhole())
	{
		settings->*field = static_cast<int>(clamped);
	}
	else
	{
		settings->*real = static_cast<float>(clamped);
	}
}

// The match is exact, case included. The row belongs to the static table, so the pointer stays
// valid and is not to be freed.
const SettingsField* SettingsField::Find(const std::string& name)
{
	for (const SettingsField* row = settingsFields; row->name != nullptr; ++row)
	{
		if (name == row->name)
		{
			return row;
		}
	}
	return nullptr;
}
