// The signals chosen for plotting and their values frame by frame: once per stepped frame
// the shell reads every chosen signal into a row, from the running scene, the body whose
// quantities are plotted and the step's profile. A window's store keeps the last ten seconds
// of rows (the oldest go as new ones come); a store for export keeps them all.
//
// A signal is chosen by name, so the choice lasts from one scene to the next: in a scene
// that has no signal of that name (or with no body to read) its value is not a number, and
// the plot has a gap.
#ifndef PLOT_STORE_H
#define PLOT_STORE_H

#include <box2d/box2d.h>

#include <string>
#include <vector>

class Test;

class PlotStore
{
public:
	// The most the Plot section plots at once.
	static constexpr int kMaxSignals = 8;
	// Ten seconds of the shell's frames.
	static constexpr int kWindowRows = 625;
	// Keeps every row.
	static constexpr int kAllRows = 0;
	// The world step's time from its profile, in milliseconds.
	static const char* const kStepTime;

	explicit PlotStore(int capacity = kWindowRows) : m_capacity(capacity) {}

	// Adds or drops a signal; the rows kept so far have no value for one added.
	void Choose(const std::string& name, bool on);
	bool IsChosen(const std::string& name) const;
	const std::vector<std::string>& GetNames() const { return m_names; }

	// One row of the chosen signals' values as the scene and the body stand now.
	void Sample(int frame, Test& scene, const b2Body* body);

	int GetRowCount() const { return static_cast<int>(m_frames.size()); }
	// Row i counts from the oldest kept.
	int GetFrame(int row) const { return m_frames[Slot(row)]; }
	float GetValue(int signal, int row) const { return m_values[signal][Slot(row)]; }
	// The signal's values as kept: a ring whose oldest row sits at GetOldestSlot.
	const float* GetRing(int signal) const { return m_values[signal].data(); }
	int GetOldestSlot() const { return m_oldest; }

	// The header row ("frame" and the names) and a row per frame kept, oldest first; a value
	// that is not a number is an empty field.
	std::string ToCsv() const;

	// Every name the running scene can plot: the body's quantities, the step time and the
	// scene's own signals.
	static std::vector<std::string> NamesOf(Test& scene);

private:
	int Slot(int row) const { return (m_oldest + row) % static_cast<int>(m_frames.size()); }

	int m_capacity;
	std::vector<std::string> m_names;
	std::vector<int> m_frames;
	// One ring per name, in the order of m_names.
	std::vector<std::vector<float>> m_values;
	int m_oldest = 0;
	std::vector<float> m_row;
};

#endif
