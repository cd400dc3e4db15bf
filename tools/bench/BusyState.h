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
};

// Explosions, the boat, Trajectories and the car race; the other scenes are busiest as they
// start.
std::vector<BusyState> BusyStates();
