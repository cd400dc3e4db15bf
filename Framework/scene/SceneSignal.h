// One quantity of a running scene that the Plot section can follow over time: its name and
// how to read it. A scene lists its signals in one table (its Signals), beside its tunables;
// each is read once per stepped frame, after the step.
#ifndef SCENE_SIGNAL_H
#define SCENE_SIGNAL_H

#include <functional>
#include <utility>
#include <vector>

class SceneSignal
{
public:
	SceneSignal(const char* name, std::function<float()> read) : m_name(name), m_read(std::move(read)) {}

	const char* GetName() const { return m_name; }
	float Read() const { return m_read(); }

private:
	const char* m_name;
	std::function<float()> m_read;
};

using SceneSignals = std::vector<SceneSignal>;

#endif
