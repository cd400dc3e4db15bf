// The run settings' integer fields by name, with the values they may hold: the names a
// recording uses for the settings the panel changes and for the settings it starts from.
#ifndef SETTINGS_FIELD_H
#define SETTINGS_FIELD_H

#include "base/RunSettings.h"

#include <string>

struct SettingsField
{
	const char* name;
	int RunSettings::*field;
	int low;
	int high;

	// The row of the table with the name, or null.
	static const SettingsField* Find(const std::string& name);
};

// Every integer field of RunSettings, with a terminating row whose name is null.
extern const SettingsField settingsFields[];

// The panel's Hertz value, which is not part of the record itself.
constexpr const char* kHertzField = "hertz";
constexpr float kLowestHertz = 5.0f;
constexpr float kHighestHertz = 200.0f;

#endif
