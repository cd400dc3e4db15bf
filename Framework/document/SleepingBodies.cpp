#include "document/SleepingBodies.h"

#include <set>

namespace
{
// The bodies whose fixtures overlap the body's, where the two would collide.
class TouchQuery : public b2QueryCallback
{
public:
	TouchQuery(b2Fixture* fixture, int32 child, std::vector<b2Body*>& touched)
		: m_fixture(fixture), m_child(child), m_touched(touched)
	{
	}

	bool ReportFixture(b2Fixture* other) override
	{
		b2Body* body = m_fixture->GetBody();
		b2Body* otherBody = other->GetBody();
		if (otherBody == body || other->IsSensor() || !m_filter.ShouldCollide(m_fixture, other))
		{
			return true;
		}
		for (int32 child = 0; child < other->GetShape()->GetChildCount(); ++child)
		{
			if (b2TestOverlap(m_fixture->GetShape(), m_child, other->GetShape(), child, body->GetTransform(),
							  otherBody->GetTransform()))
			{
				m_touched.push_back(otherBody);
				break;
			}
		}
		return true;
	}

private:
	b2Fixture* m_fixture;
	int32 m_child;
	std::vector<b2Body*>& m_touched;
	b2ContactFilter m_filter;
};

// The bodies the body touches or is jointed to.
std::vector<b2Body*> Neighbours(b2Body* body)
{
	std::vector<b2Body*> neighbours;
	for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
	{
		neighbours.push_back(edge->other);
	}
	for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
	{
		if (fixture->IsSensor())
		{
			continue;
		}
		for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
		{
			TouchQuery query(fixture, child, neighbours);
			body->GetWorld()->QueryAABB(&query, fixture->GetAABB(child));
		}
	}
	return neighbours;
}

// The bodies linked to the body, through what they touch and their joints, and whether one of
// them holds the others up (a static or kinematic body) or wakes them (an awake one). Links are
// not followed through static bodies, as the library's islands do not go there.
bool HeldOrWoken(b2Body* start, std::set<b2Body*>& group)
{
	bool held = false;
	group.insert(start);
	std::vector<b2Body*> pending = {start};
	while (!pending.empty())
	{
		b2Body* body = pending.back();
		pending.pop_back();
		if (body->GetType() != b2_dynamicBody || body->IsAwake())
		{
			held = true;
			continue;
		}
		for (b2Body* next : Neighbours(body))
		{
			if (next->IsEnabled() && group.insert(next).second)
			{
				pending.push_back(next);
			}
		}
	}
	return held;
}
}

std::vector<bool> AsleepInMidAir(const std::vector<b2Body*>& bodies)
{
	// Each group is looked at once, for all its bodies.
	std::set<b2Body*> heldOrWoken, hanging;
	std::vector<bool> result;
	for (b2Body* body : bodies)
	{
		b2Vec2 pull = body->GetGravityScale() * body->GetWorld()->GetGravity();
		if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || body->IsAwake() || pull.LengthSquared() == 0.0f)
		{
			result.push_back(false);
			continue;
		}
		if (heldOrWoken.count(body) == 0 && hanging.count(body) == 0)
		{
			std::set<b2Body*> group;
			(HeldOrWoken(body, group) ? heldOrWoken : hanging).insert(group.begin(), group.end());
		}
		result.push_back(hanging.count(body) != 0);
	}
	return result;
}
