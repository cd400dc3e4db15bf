#include "Selection.h"

namespace
{
bool HasFixture(b2Body* body, const b2Fixture* wanted)
{
	for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
	{
		if (fixture == wanted)
		{
			return true;
		}
	}
	return false;
}

bool HasJoint(b2Body* body, const b2Joint* wanted)
{
	for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
	{
		if (edge->joint == wanted)
		{
			return true;
		}
	}
	return false;
}

bool InWorld(b2World* world, const b2Body* wanted)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body == wanted)
		{
			return true;
		}
	}
	return false;
}
}

void Selection::Select(b2Body* body, b2Fixture* fixture, b2Joint* joint)
{
	m_body = body;
	m_silent = body != nullptr && body->GetFixtureList() == nullptr;
	m_fixture = body != nullptr && fixture != nullptr && HasFixture(body, fixture) ? fixture : nullptr;
	m_joint = body != nullptr && joint != nullptr && HasJoint(body, joint) ? joint : nullptr;
}

void Selection::Clear()
{
	Select(nullptr);
}

b2Body* Selection::GetBody(b2World* world)
{
	if (m_body != nullptr && m_silent && !InWorld(world, m_body))
	{
		Clear();
	}
	return m_body;
}

b2Fixture* Selection::GetFixture(b2World* world)
{
	// A fixture the scene destroyed itself goes without a word.
	if (GetBody(world) == nullptr || (m_fixture != nullptr && !HasFixture(m_body, m_fixture)))
	{
		m_fixture = nullptr;
	}
	return m_fixture;
}

b2Joint* Selection::GetJoint(b2World* world)
{
	if (GetBody(world) == nullptr || (m_joint != nullptr && !HasJoint(m_body, m_joint)))
	{
		m_joint = nullptr;
	}
	return m_joint;
}

void Selection::BodyGoing(const b2Body* body)
{
	if (body == m_body)
	{
		Clear();
	}
}

void Selection::JointGoing(const b2Joint* joint)
{
	if (joint == m_joint)
	{
		m_joint = nullptr;
	}
}
