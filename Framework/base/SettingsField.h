// The run settings' fields by name, with the values they may hold: the names a recording uses
// for the settings the panel changes and for the settings it starts from. Every field is a
// whole number but Hertz, steps per simulated second, which is a float.
#ifndef SETTINGS_FIELD_H
#define SETTINGS_FIELD_H

#include "base/RunSettings.h"

#include <string>

struct SettingsField
{
	const char* name;
	// One of the two is set: the field when it is whole, else the float's.
	int RunSettings::*field;
	float RunSettings::*real;
	int low;
	int high;

	bool IsWhole() const { return field != nullptr; }
	// The value as the field holds it, clamped to the range: a whole number, or a float.
	double Clamp(double value) const;
	// The value clamped, put in the settings.
	void Set(RunSettings* settings, double value) const;
	// The row of the table with the name, or null.
	static const SettingsField* Find(const std::string& name);
};

constexpr const char* kHertzField = "hertz";
constexpr float kLowestHertz = 5.0f;
constexpr float kHighestHertz = 200.0f;

// Every field of RunSettings but the camera's centre and the view's hold (viewHeld, which the
// shell alone sets), Hertz first, with a terminating row whose name is null.
extern const SettingsField settingsFields[];

#endif
