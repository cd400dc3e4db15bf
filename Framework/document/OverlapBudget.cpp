#include "document/OverlapBudget.h"

namespace
{
// Counts the proxies a query finds besides the one it asks for, and stops the query once
// enough are found.
class PairCounter
{
public:
	PairCounter(const b2BroadPhase& broadPhase, long long enough) : m_broadPhase(broadPhase), m_enough(enough) {}

	void Ask(const b2Fixture* fixture, int32 child)
	{
		m_fixture = fixture;
		m_child = child;
	}

	// Called by b2BroadPhase::Query.
	bool QueryCallback(int32 proxyId)
	{
		const b2FixtureProxy* proxy = static_cast<const b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
		if (proxy->fixture != m_fixture || proxy->childIndex != m_child)
		{
			++m_found;
		}
		return m_found < m_enough;
	}

	long long Found() const { return m_found; }
	bool Enough() const { return m_found >= m_enough; }

private:
	const b2BroadPhase& m_broadPhase;
	const long long m_enough;
	const b2Fixture* m_fixture = nullptr;
	int32 m_child = 0;
	long long m_found = 0;
};
}

int OverlapBudget::CountPairs(const b2World& world, int limit)
{
	// Each pair is found from both its ends: past twice the limit there are more pairs than it.
	const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
	PairCounter counter(broadPhase, 2LL * limit + 1);
	const b2Vec2 fattening(b2_aabbExtension, b2_aabbExtension);
	for (const b2Body* body = world.GetBodyList(); body != nullptr && !counter.Enough(); body = body->GetNext())
	{
		// A disabled body's fixtures are not in the broad phase.
		if (!body->IsEnabled())
		{
			continue;
		}
		for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr && !counter.Enough();
			 fixture = fixture->GetNext())
		{
			for (int32 child = 0; child < fixture->GetShape()->GetChildCount() && !counter.Enough(); ++child)
			{
				b2AABB box = fixture->GetAABB(child);
				box.lowerBound -= fattening;
				box.upperBound += fattening;
				counter.Ask(fixture, child);
				broadPhase.Query(&counter, box);
			}
		}
	}
	return counter.Enough() ? limit + 1 : static_cast<int>(counter.Found() / 2);
}

std::string OverlapBudget::Exceeded(const b2World& world)
{
	if (CountPairs(world) <= kPairs)
	{
		return std::string();
	}
	const std::string budget = std::to_string(kPairs);
	return "its fixtures' bounds overlap in more than " + budget + " pairs at the start, past the budget of " + budget +
		   " pairs (some 500 bytes a pair in each step)";
}
