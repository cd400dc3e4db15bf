// Tavrel's names for bodies, fixtures and joints, and the lookups by name.
#include "Tavrel.h"

// Naming a body again replaces its earlier name. An empty name is still stored as an entry, so
// findBody("") can return this body but not one that was never named.
void Tavrel::nameBody(b2Body* body, const std::string& name)
{
	m_bodyNames[body] = name;
}

void Tavrel::nameFixture(b2Fixture* fixture, const std::string& name)
{
	m_fixtureNames[fixture] = name;
}

void Tavrel::nameJoint(b2Joint* joint, const std::string& name)
{
	m_jointNames[joint] = name;
}

namespace
{
template <typename T>
std::string NameIn(const std::map<T*, std::string>& names, T* object)
{
	// Uses find because operator[] would add an entry for an unnamed object and cannot be called
	// on a const map. A missing entry and a stored empty name both come back as an empty string.
	auto found = names.find(object);
	return found != names.end() ? found->second : std::string();
}

template <typename T>
T* FirstNamed(const std::map<T*, std::string>& names, const std::string& name)
{
	// The map is ordered by object pointer, so when several objects share a name the winner
	// depends on their addresses, not on which was named first.
	for (const auto& entry : names)
	{
		if (entry.second == name)
		{
			return entry.first;
		}
	}
	return nullptr;
}

template <typename T>
int AllNamed(const std::map<T*, std::string>& names, const std::string& name, std::vector<T*>& found)
{
	for (const auto& entry : names)
	{
		if (entry.second == name)
		{
			found.push_back(entry.first);
		}
	}
	// Counts what the caller's vector already held: with 2 entries on entry and 3 matches this
	// returns 5.
	return static_cast<int>(found.size());
}
}

std::string Tavrel::bodyName(b2Body* body) const
{
	return NameIn(m_bodyNames, body);
}

std::string Tavrel::fixtureName(b2Fixture* fixture) const
{
	return NameIn(m_fixtureNames, fixture);
}

std::string Tavrel::jointName(b2Joint* joint) const
{
	return NameIn(m_jointNames, joint);
}

b2Body* Tavrel::findBody(const std::string& name) const
{
	return FirstNamed(m_bodyNames, name);
}

b2Fixture* Tavrel::findFixture(const std::string& name) const
{
	return FirstNamed(m_fixtureNames, name);
}

b2Joint* Tavrel::findJoint(const std::string& name) const
{
	return FirstNamed(m_jointNames, name);
}

int Tavrel::findBodies(const std::string& name, std::vector<b2Body*>& bodies) const
{
	return AllNamed(m_bodyNames, name, bodies);
}

int Tavrel::findFixtures(const std::string& name, std::vector<b2Fixture*>& fixtures) const
{
	return AllNamed(m_fixtureNames, name, fixtures);
}

int Tavrel::findJoints(const std::string& name, std::vector<b2Joint*>& joints) const
{
	return AllNamed(m_jointNames, name, joints);
}
