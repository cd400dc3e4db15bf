/*
 * Keeps names for Box2D bodies, fixtures and joints outside the objects themselves, in one set of
 * maps per world, keyed by object pointer. Naming, asking and forgetting reach the right set
 * through the object's own world, so the object must still be alive; finding goes the other way
 * and scans the entries of every world. Nothing here notices an object being destroyed, so its
 * forget call has to come first, or a stale pointer stays to be found.
 */
#include "document/NameStore.h"

namespace
{
b2World* WorldOf(b2Fixture* fixture)
{
	return fixture->GetBody()->GetWorld();
}

b2World* WorldOf(b2Joint* joint)
{
	return joint->GetBodyA()->GetWorld();
}

// What an object without a name is called.
const std::string kNoName;

// The reference may point into the map, so it holds only until that object's entry is erased.
template <typename T>
const std::string& NameIn(const std::map<T*, std::string>& names, T* object)
{
	auto found = names.find(object);
	return found != names.end() ? found->second : kNoName;
}

// Every object with the name, world by world.
template <typename T, typename Worlds, typename Member>
int AllNamed(const Worlds& worlds, Member names, const std::string& name, std::vector<T*>& found)
{
	// Matches are added behind whatever found already holds, and the count covers both: two there
	// before and three matches return 5.
	for (const auto& world : worlds)
	{
		for (const auto& entry : world.second.*names)
		{
			if (entry.second == name)
			{
				found.push_back(entry.first);
			}
		}
	}
	return static_cast<int>(found.size());
}

template <typename T, typename Worlds, typename Member>
T* FirstNamed(const Worlds& worlds, Member names, const std::string& name)
{
	// Within a world entries are ordered by pointer, not by creation, so which of several objects
	// sharing a name comes first can differ from run to run.
	std::vector<T*> found;
	AllNamed(worlds, names, name, found);
	return found.empty() ? nullptr : found.front();
}
}

void NameStore::nameBody(b2Body* body, const std::string& name)
{
	if (body != nullptr)
	{
		m_names[body->GetWorld()].bodies[body] = name;
	}
}

void NameStore::nameFixture(b2Fixture* fixture, const std::string& name)
{
	if (fixture != nullptr)
	{
		m_names[WorldOf(fixture)].fixtures[fixture] = name;
	}
}

void NameStore::nameJoint(b2Joint* joint, const std::string& name)
{
	if (joint != nullptr)
	{
		m_names[WorldOf(joint)].joints[joint] = name;
	}
}

// Looks up without inserting, so asking for a name never creates an entry for a world.
const NameStore::WorldNames* NameStore::namesOf(b2World* world) const
{
	auto found = m_names.find(world);
	return found != m_names.end() ? &found->second : nullptr;
}

const std::string& NameStore::bodyName(b2Body* body) const
{
	const WorldNames* names = body != nullptr ? namesOf(body->GetWorld()) : nullptr;
	return names != nullptr ? NameIn(names->bodies, body) : kNoName;
}

const std::string& NameStore::fixtureName(b2Fixture* fixture) const
{
	const WorldNames* names = fixture != nullptr ? namesOf(WorldOf(fixture)) : nullptr;
	return names != nullptr ? NameIn(names->fixtures, fixture) : kNoName;
}

const std::string& NameStore::jointName(b2Joint* joint) const
{
	const WorldNames* names = joint != nullptr ? namesOf(WorldOf(joint)) : nullptr;
	return names != nullptr ? NameIn(names->joints, joint) : kNoName;
}

b2Body* NameStore::findBody(const std::string& name) const
{
	return FirstNamed<b2Body>(m_names, &WorldNames::bodies, name);
}

b2Fixture* NameStore::findFixture(const std::string& name) const
{
	return FirstNamed<b2Fixture>(m_names, &WorldNames::fixtures, name);
}

b2Joint* NameStore::findJoint(const std::string& name) const
{
	return FirstNamed<b2Joint>(m_names, &WorldNames::joints, name);
}

int NameStore::findBodies(const std::string& name, std::vector<b2Body*>& bodies) const
{
	return AllNamed(m_names, &WorldNames::bodies, name, bodies);
}

int NameStore::findFixtures(const std::string& name, std::vector<b2Fixture*>& fixtures) const
{
	return AllNamed(m_names, &WorldNames::fixtures, name, fixtures);
}

int NameStore::findJoints(const std::string& name, std::vector<b2Joint*>& joints) const
{
	return AllNamed(m_names, &WorldNames::joints, name, joints);
}

void NameStore::forgetBody(b2Body* body)
{
	if (body == nullptr)
	{
		return;
	}
	// The world destroys the body's fixtures and joints with it.
	for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
	{
		forgetFixture(fixture);
	}
	for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
	{
		forgetJoint(edge->joint);
	}
	auto names = m_names.find(body->GetWorld());
	if (names != m_names.end())
	{
		names->second.bodies.erase(body);
	}
}

void NameStore::forgetFixture(b2Fixture* fixture)
{
	// A null fixture and a world without names both end up as end(), leaving nothing to erase.
	auto names = fixture != nullptr ? m_names.find(WorldOf(fixture)) : m_names.end();
	if (names != m_names.end())
	{
		names->second.fixtures.erase(fixture);
	}
}

void NameStore::forgetJoint(b2Joint* joint)
{
	auto names = joint != nullptr ? m_names.find(WorldOf(joint)) : m_names.end();
	if (names != m_names.end())
	{
		names->second.joints.erase(joint);
	}
}

void NameStore::forgetWorld(b2World* world)
{
	// The pointer serves only as a key, so the world may already be gone; but a new world at the
	// same address would take over names not yet forgotten.
	m_names.erase(world);
}
