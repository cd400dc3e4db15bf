#include "base/SettingsField.h"

const SettingsField settingsFields[] = {
	{"velocityIterations", &RunSettings::velocityIterations, 1, 500},
	{"positionIterations", &RunSettings::positionIterations, 0, 100},
	{"showShapes", &RunSettings::showShapes, 0, 1},
	{"showJoints", &RunSettings::showJoints, 0, 1},
	{"showBoxes", &RunSettings::showBoxes, 0, 1},
	{"showContactPoints", &RunSettings::showContactPoints, 0, 1},
	{"showContactNormals", &RunSettings::showContactNormals, 0, 1},
	{"showContactImpulses", &RunSettings::showContactImpulses, 0, 1},
	{"showFrictionImpulses", &RunSettings::showFrictionImpulses, 0, 1},
	{"showCentersOfMass", &RunSettings::showCentersOfMass, 0, 1},
	{"showStatistics", &RunSettings::showStatistics, 0, 1},
	{"showProfile", &RunSettings::showProfile, 0, 1},
	{"useWarmStarting", &RunSettings::useWarmStarting, 0, 1},
	{"useTimeOfImpact", &RunSettings::useTimeOfImpact, 0, 1},
	{"useSubStepping", &RunSettings::useSubStepping, 0, 1},
	{"allowSleeping", &RunSettings::allowSleeping, 0, 1},
	{"paused", &RunSettings::paused, 0, 1},
	{"stepPending", &RunSettings::stepPending, 0, 1},
	{nullptr, nullptr, 0, 0},
};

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
