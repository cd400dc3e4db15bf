// The fluid pairs of a scene: each (fluid fixture, floating fixture) that touch, kept from
// the world's contact callbacks. A fluid is any sensor fixture; what floats is a fixture of
// a dynamic body. Every frame the scene asks the set to apply the fluid forces to each pair,
// in the set's order (by fluid pointer, then floating pointer).
#ifndef FLUID_PAIR_SET_H
#define FLUID_PAIR_SET_H

#include "scene/ForceLog.h"
#include "scenes/buoyancy/FluidConstants.h"

#include <box2d/box2d.h>

#include <set>
#include <utility>
#include <vector>

class FluidPairSet
{
public:
	typedef std::pair<b2Fixture*, b2Fixture*> Pair;

	// Records the contact's pair, if it is one; returns its floating fixture, else null.
	b2Fixture* BeginContact(b2Contact* contact);
	// Forgets the contact's pair; forgetting a pair not held changes nothing.
	void EndContact(b2Contact* contact);

	// Applies the fluid forces of every pair that overlaps in area, and leaves each overlap
	// polygon in overlaps (when given) for outlining, in the set's order. The forces go
	// through the log.
	void ApplyForces(std::vector<std::vector<b2Vec2>>* overlaps, const FluidConstants& constants, ForceLog& forces);

	const std::set<Pair>& GetPairs() const { return m_pairs; }

private:
	// The (fluid, floating) pair of a contact: a sensor and a fixture of a dynamic body.
	// When both fixtures qualify either way, fixture A is the fluid.
	static bool PairOf(b2Contact* contact, Pair& pair);

	std::set<Pair> m_pairs;
	std::vector<b2Vec2> m_overlap;
};

#endif
