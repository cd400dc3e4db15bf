#pragma once

// Boxes of a metre standing in stacks of ten on a ground, a quarter of a metre apart: a world
// that is at rest from its first step and stays so, so that each step does the same work
// (with sleeping off) however long it runs. The bare-engine comparison steps it, and a
// falling pile of the same boxes.

#include <box2d/box2d.h>

#include <string>

class BoxWorld
{
public:
	static constexpr int kStackHeight = 10;

	static b2World* Build(int boxes);
	// The boxes instead in rows above the ground, every other row half a box aside, falling
	// from the first step: the first rows land within a third of a second, the last after
	// the first few seconds, and the pile settles and falls asleep as it grows.
	static b2World* BuildPile(int boxes);
	// The world written as a scene document to the path; false when it cannot be.
	static bool Write(int boxes, const std::string& path, bool pile = false);
};
