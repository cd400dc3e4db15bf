/*
 * Holds the selected body with at most one fixture and one joint of it, and checks these pointers
 * again on reading. GetFixture and GetJoint go through GetBody first, so a body found to be gone
 * takes its parts with it.
 */
#include "scene/Selection.h"

#include "base/WorldIndex.h"

namespace
{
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
}

void Selection::Select(b2Body* body, b2Fixture* fixture, b2Joint* joint)
{
	m_body = body;
	m_silent = body != nullptr && body->GetFixtureList() == nullptr;
	m_fixture = body != nullptr && fixture != nullptr && FixtureIndex(body, fixture) >= 0 ? fixture : nullptr;
	m_joint = body != nullptr && joint != nullptr && HasJoint(body, joint) ? joint : nullptr;
}

void Selection::Clear()
{
	// The default arguments make this reset the fixture, the joint and the silent flag as well.
	Select(nullptr);
}

b2Body* Selection::GetBody(b2World* world)
{
	if (m_body != nullptr && m_silent && BodyIndex(world, m_body) < 0)
	{
		Clear();
	}
	return m_body;
}

b2Fixture* Selection::GetFixture(b2World* world)
{
	// A fixture the scene destroyed itself goes without a word.
	if (GetBody(world) == nullptr || (m_fixture != nullptr && FixtureIndex(m_body, m_fixture) < 0))
	{
		m_fixture = nullptr;
	}
	return m_fixture;
}

b2Joint* Selection::GetJoint(b2World* world)
{
	// GetBody has to come first: when it returns null, the test stops before HasJoint would follow
	// a null body.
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
		// The fixture and joint belong to the body, so they are dropped together with it.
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
