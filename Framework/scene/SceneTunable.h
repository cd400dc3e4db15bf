// One constant of a scene that the user may change while the scene runs: its name, the
// value it binds, the scene's default, the range it may take and a line saying what it does.
// A scene lists its constants in one table; the panel draws the table, Reset puts the
// defaults back, and a restart carries the values over to the new scene object.
#ifndef SCENE_TUNABLE_H
#define SCENE_TUNABLE_H

#include <string>
#include <utility>
#include <vector>

class SceneTunable
{
public:
	enum Kind
	{
		e_float,
		e_int,
		// On or off.
		e_switch,
		// One of a few named options, held as their index.
		e_choice
	};

	static SceneTunable Float(const char* name, float* value, float defaultValue, float low, float high,
							  const char* tooltip);
	static SceneTunable Int(const char* name, int* value, int defaultValue, int low, int high, const char* tooltip);
	static SceneTunable Switch(const char* name, bool* value, bool defaultValue, const char* tooltip);
	// choices holds count names.
	static SceneTunable Choice(const char* name, int* value, int defaultValue, const char* const* choices, int count,
							   const char* tooltip);

	Kind GetKind() const { return m_kind; }
	const char* GetName() const { return m_name; }
	const char* GetTooltip() const { return m_tooltip; }
	float GetLow() const { return m_low; }
	float GetHigh() const { return m_high; }
	float GetDefault() const { return m_default; }
	const char* const* GetChoices() const { return m_choices; }

	// The bound value as a float (an index, a count, 0 or 1 for the whole-number kinds).
	float Get() const;
	// Stores the value clamped to the range (rounded for the whole-number kinds).
	void Set(float value) const;

private:
	SceneTunable() = default;

	Kind m_kind = e_float;
	const char* m_name = "";
	const char* m_tooltip = "";
	float* m_float = nullptr;
	int* m_int = nullptr;
	bool* m_switch = nullptr;
	float m_default = 0.0f;
	float m_low = 0.0f;
	float m_high = 0.0f;
	const char* const* m_choices = nullptr;
};

using SceneTunables = std::vector<SceneTunable>;

// The values in force by name, to carry over to another object of the same scene.
using TunedValues = std::vector<std::pair<std::string, float>>;
TunedValues TunedValuesOf(const SceneTunables& tunables);
// Stores each carried value in the row of its name; rows the values do not name keep theirs.
void ApplyTunedValues(const SceneTunables& tunables, const TunedValues& values);

#endif
