#pragma once

// The scenes' busiest states the frame and recording sections measure in.

#include <functional>
#include <string>
#include <vector>

class FrameBench;

// A scene's busiest state: how to get there and what to keep doing while it is measured.
struct BusyState
{
	const char* scene;
	std::function<std::string(FrameBench&)> prepare;
	std::function<void(FrameBench&, int frame)> everyFrame;
	std::function<void(FrameBench&)> finish;

	// What to keep doing each measured frame, for FrameBench::Measure; empty when nothing.
	std::function<void(int frame)> EveryFrame(FrameBench& bench) const;
};

// Explosions, the boat, Trajectories and the car race; the other scenes are busiest as they
// start.
std::vector<BusyState> BusyStates();
// The scene's busy state among the states, or null when it is busiest as it starts.
const BusyState* FindBusyState(const std::vector<BusyState>& states, const std::string& scene);
