/*
 * Turns contact callbacks into a set of fluid pairs, and that set into forces once per ApplyForces
 * call. Both callbacks sort a contact through PairOf, so that the end of a contact finds the pair
 * its beginning stored.
 */
#include "scenes/buoyancy/FluidPairSet.h"

#include "scenes/buoyancy/vantor_Buoyancy_functions.h"

bool FluidPairSet::PairOf(b2Contact* contact, Pair& pair)
{
	b2Fixture* fixtureA = contact->GetFixtureA();
	b2Fixture* fixtureB = contact->GetFixtureB();
	// A sensor touching a static or kinematic body gives no pair, as forces do not move such a
	// body.
	if (fixtureA->IsSensor() && fixtureB->GetBody()->GetType() == b2_dynamicBody)
	{
		pair = Pair(fixtureA, fixtureB);
		return true;
	}
	if (fixtureB->IsSensor() && fixtureA->GetBody()->GetType() == b2_dynamicBody)
	{
		pair = Pair(fixtureB, fixtureA);
		return true;
	}
	return false;
}

b2Fixture* FluidPairSet::BeginContact(b2Contact* contact)
{
	Pair pair;
	if (!PairOf(contact, pair))
	{
		return nullptr;
	}
	m_pairs.insert(pair);
	return pair.second;
}

void FluidPairSet::EndContact(b2Contact* contact)
{
	Pair pair;
	if (PairOf(contact, pair))
	{
		m_pairs.erase(pair);
	}
}

void FluidPairSet::ApplyForces(std::vector<std::vector<b2Vec2>>* overlaps, const FluidConstants& constants,
							   ForceLog& forces)
{
	if (overlaps != nullptr)
	{
		// The list is emptied first, so it holds this call's polygons and none from the frame
		// before.
		overlaps->clear();
	}
	for (const Pair& pair : m_pairs)
	{
		// Fixtures that touch along an edge only stay paired but have nothing to push.
		if (!overlapPolygonOfFixtures(pair.first, pair.second, m_overlap))
		{
			continue;
		}
		applyFluidForces(pair.first, pair.second, m_overlap, constants, forces);
		if (overlaps != nullptr)
		{
			overlaps->push_back(m_overlap);
		}
	}
}
