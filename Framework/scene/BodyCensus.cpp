/*
 * Hands out increasing numbers to the bodies of a world and looks them up in both directions.
 * Update stores the numbers; the lookups are const and work out what an update would give to
 * bodies not yet stored.
 */
#include "scene/BodyCensus.h"

#include "base/WorldIndex.h"

#include <algorithm>

std::vector<b2Body*> BodyCensus::Unnumbered(b2World* world) const
{
	return BodiesMadeAfter(world, [this](const b2Body* body) { return m_numbers.count(body) != 0; });
}

bool BodyCensus::Update(b2World* world)
{
	const std::vector<b2Body*> bodies = Unnumbered(world);
	for (b2Body* body : bodies)
	{
		m_numbers[body] = m_next++;
	}
	return !bodies.empty();
}

int BodyCensus::NumberOf(b2World* world, const b2Body* body) const
{
	auto found = m_numbers.find(body);
	if (found != m_numbers.end())
	{
		return found->second;
	}
	const std::vector<b2Body*> bodies = Unnumbered(world);
	auto at = std::find(bodies.begin(), bodies.end(), body);
	// With m_next at 5, the second body of the unnumbered list gets 6, as Update would assign it.
	return at != bodies.end() ? m_next + static_cast<int>(at - bodies.begin()) : -1;
}

b2Body* BodyCensus::BodyNumbered(b2World* world, int number) const
{
	if (number < 0)
	{
		return nullptr;
	}
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (NumberOf(world, body) == number)
		{
			return body;
		}
	}
	return nullptr;
}

void BodyCensus::Forget(const b2Body* body)
{
	m_numbers.erase(body);
}
