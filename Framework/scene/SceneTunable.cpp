/*
 * Binds named constants of a scene to float, int or bool variables and gives them all one float
 * interface. The factories fill in the one pointer that suits the kind, and Get and Set choose by
 * kind which to follow. The variables stay the caller's and must outlive the tunable.
 * TunedValuesOf copies names and values out of one table, and ApplyTunedValues puts them into
 * another through Set, so they are clamped to the new table's ranges.
 */
#include "scene/SceneTunable.h"

#include <box2d/box2d.h>

#include <cmath>

SceneTunable SceneTunable::Float(const char* name, float* value, float defaultValue, float low, float high,
								 const char* tooltip)
{
	SceneTunable t;
	t.m_kind = e_float;
	t.m_name = name;
	t.m_float = value;
	t.m_default = defaultValue;
	t.m_low = low;
	t.m_high = high;
	t.m_tooltip = tooltip;
	return t;
}

SceneTunable SceneTunable::Int(const char* name, int* value, int defaultValue, int low, int high, const char* tooltip)
{
	SceneTunable t;
	t.m_kind = e_int;
	t.m_name = name;
	t.m_int = value;
	// A float holds whole numbers exactly only up to 16777216, so larger defaults or bounds may be
	// rounded.
	t.m_default = static_cast<float>(defaultValue);
	t.m_low = static_cast<float>(low);
	t.m_high = static_cast<float>(high);
	t.m_tooltip = tooltip;
	return t;
}

SceneTunable SceneTunable::Switch(const char* name, bool* value, bool defaultValue, const char* tooltip)
{
	SceneTunable t;
	t.m_kind = e_switch;
	t.m_name = name;
	t.m_switch = value;
	t.m_default = defaultValue ? 1.0f : 0.0f;
	t.m_low = 0.0f;
	t.m_high = 1.0f;
	t.m_tooltip = tooltip;
	return t;
}

SceneTunable SceneTunable::Choice(const char* name, int* value, int defaultValue, const char* const* choices,
								  int count, const char* tooltip)
{
	// The range 0 to count - 1 keeps a stored index within choices; three choices allow 0 to 2.
	SceneTunable t = Int(name, value, defaultValue, 0, count - 1, tooltip);
	t.m_kind = e_choice;
	t.m_choices = choices;
	return t;
}

float SceneTunable::Get() const
{
	switch (m_kind)
	{
	case e_float:
		return *m_float;
	case e_switch:
		return *m_switch ? 1.0f : 0.0f;
	default:
		return static_cast<float>(*m_int);
	}
}

void SceneTunable::Set(float value) const
{
	// A value that is no number keeps what is there.
	if (!std::isfinite(value))
	{
		return;
	}
	// Clamping comes before the conversion to int, so a huge value ends at the bound instead of
	// overflowing.
	float clamped = b2Clamp(value, m_low, m_high);
	switch (m_kind)
	{
	case e_float:
		*m_float = clamped;
		break;
	case e_switch:
		*m_switch = clamped >= 0.5f;
		break;
	// Integers and choices share m_int. Halves round away from zero: 2.5 is stored as 3.
	default:
		*m_int = static_cast<int>(std::lround(clamped));
		break;
	}
}

TunedValues TunedValuesOf(const SceneTunables& tunables)
{
	TunedValues values;
	values.reserve(tunables.size());
	for (const SceneTunable& tunable : tunables)
	{
		values.emplace_back(tunable.GetName(), tunable.Get());
	}
	return values;
}

void ApplyTunedValues(const SceneTunables& tunables, const TunedValues& values)
{
	for (const SceneTunable& tunable : tunables)
	{
		for (const auto& value : values)
		{
			// Names are compared by their text; if a name occurs twice in values, the later one
			// stands.
			if (value.first == tunable.GetName())
			{
				tunable.Set(value.second);
			}
		}
	}
}
