/*
 * Keeps one column of values per chosen name beside a shared column of frame numbers, and writes
 * them out as CSV. Choose adds or drops a column, and Sample fills one row across all of them.
 * Once a limited store is full, new rows overwrite the oldest slot, and m_oldest tells readers
 * where row 0 lies. The code relies on m_values matching m_names in order and each column being as
 * long as m_frames.
 */
#include "scene/PlotStore.h"

#include "scene/BodyQuantity.h"
#include "scene/Test.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

const char* const PlotStore::kStepTime = "Step time";

namespace
{
const float kNoValue = std::numeric_limits<float>::quiet_NaN();

// A field as CSV holds it: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text)
{
	if (text.find_first_of(",\"\r\n") == std::string::npos)
	{
		return text;
	}
	std::string quoted = "\"";
	for (char c : text)
	{
		// A quote inside the field is doubled, so a"b is written as "a""b".
		quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
	}
	return quoted + "\"";
}
}

void PlotStore::Choose(const std::string& name, bool on)
{
	auto at = std::find(m_names.begin(), m_names.end(), name);
	if (!on && at != m_names.end())
	{
		// The column goes first, because its index comes from the iterator that erasing the name
		// makes invalid.
		m_values.erase(m_values.begin() + (at - m_names.begin()));
		m_names.erase(at);
		// With no signal left there is nothing to plot: the next one chosen starts afresh
		// instead of behind rows of frames that have no values.
		if (m_names.empty())
		{
			m_frames.clear();
			m_oldest = 0;
		}
	}
	else if (on && at == m_names.end())
	{
		m_names.push_back(name);
		// Filling the earlier rows with gaps keeps the new column as long as the others, so one
		// slot means the same frame in each.
		m_values.emplace_back(m_frames.size(), kNoValue);
	}
}

bool PlotStore::IsChosen(const std::string& name) const
{
	return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

void PlotStore::Sample(int frame, Test& scene, const b2Body* body)
{
	if (m_names.empty())
	{
		return;
	}
	SceneSignals signals;
	bool signalsRead = false;
	m_row.assign(m_names.size(), kNoValue);
	for (size_t i = 0; i < m_names.size(); ++i)
	{
		const std::string& name = m_names[i];
		if (name == kStepTime)
		{
			m_row[i] = scene.GetWorld()->GetProfile().step;
			continue;
		}
		// Body quantities are looked up before the scene's signals, so a scene signal sharing such
		// a name is not read.
		const BodyQuantity* quantity = BodyQuantityNamed(name);
		if (quantity != nullptr)
		{
			m_row[i] = body != nullptr ? quantity->read(body) : kNoValue;
			continue;
		}
		// The scene's table is built at most once a row, and only if some name needs it.
		if (!signalsRead)
		{
			signals = scene.Signals();
			signalsRead = true;
		}
		for (const SceneSignal& signal : signals)
		{
			if (name == signal.GetName())
			{
				m_row[i] = signal.Read();
				break;
			}
		}
	}

	const bool full = m_capacity != kAllRows && static_cast<int>(m_frames.size()) >= m_capacity;
	if (full)
	{
		m_frames[m_oldest] = frame;
		for (size_t i = 0; i < m_names.size(); ++i)
		{
			m_values[i][m_oldest] = m_row[i];
		}
		// With capacity 3 holding frames 1, 2 and 3, frame 4 goes into slot 0 and m_oldest becomes
		// 1, so row 0 is then frame 2. An unlimited store, whose capacity is 0, does not reach
		// this modulo.
		m_oldest = (m_oldest + 1) % m_capacity;
		return;
	}
	m_frames.push_back(frame);
	for (size_t i = 0; i < m_names.size(); ++i)
	{
		m_values[i].push_back(m_row[i]);
	}
}

std::string PlotStore::ToCsv() const
{
	std::string text = "frame";
	for (const std::string& name : m_names)
	{
		text += "," + CsvField(name);
	}
	text += "\n";
	char number[32];
	for (int row = 0; row < GetRowCount(); ++row)
	{
		text += std::to_string(GetFrame(row));
		for (size_t i = 0; i < m_names.size(); ++i)
		{
			text += ",";
			const float value = GetValue(static_cast<int>(i), row);
			// Infinities, like gaps, become empty fields.
			if (std::isfinite(value))
			{
				// Nine significant digits give every float back.
				snprintf(number, sizeof(number), "%.9g", value);
				text += number;
			}
		}
		text += "\n";
	}
	return text;
}

std::vector<std::string> PlotStore::NamesOf(Test& scene)
{
	std::vector<std::string> names;
	for (int q = 0; q < bodyQuantityCount; ++q)
	{
		names.push_back(bodyQuantities[q].name);
	}
	names.push_back(kStepTime);
	for (const SceneSignal& signal : scene.Signals())
	{
		names.push_back(signal.GetName());
	}
	return names;
}
