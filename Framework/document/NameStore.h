// Names for bodies, fixtures and joints, one per object, kept per world, with lookups by
// name: the names a document gives what it describes, which the reader keeps and the writer
// writes, and those the user gives a running scene.
//
// Names are keyed by the objects' addresses, which the library hands out again once an object
// is destroyed: whoever destroys a named object forgets its name first (forgetBody forgets the
// body's fixtures and joints too, as the world destroys them with it), and whoever deletes a
// world that was named but not read forgets it. A name is handed out as it is kept, not copied
// (a name may be megabytes long), valid until the object is named again or forgotten; empty
// for an object without one.
#ifndef NAME_STORE_H
#define NAME_STORE_H

#include <box2d/box2d.h>

#include <map>
#include <string>
#include <vector>

class NameStore
{
public:
	void nameBody(b2Body* body, const std::string& name);
	void nameFixture(b2Fixture* fixture, const std::string& name);
	void nameJoint(b2Joint* joint, const std::string& name);
	const std::string& bodyName(b2Body* body) const;
	const std::string& fixtureName(b2Fixture* fixture) const;
	const std::string& jointName(b2Joint* joint) const;
	void forgetBody(b2Body* body);
	void forgetFixture(b2Fixture* fixture);
	void forgetJoint(b2Joint* joint);
	void forgetWorld(b2World* world);

	// Lookups compare whole names, case-sensitive, over the names of every world. The plural
	// forms append every match and return the vector's size afterwards.
	b2Body* findBody(const std::string& name) const;
	b2Fixture* findFixture(const std::string& name) const;
	b2Joint* findJoint(const std::string& name) const;
	int findBodies(const std::string& name, std::vector<b2Body*>& bodies) const;
	int findFixtures(const std::string& name, std::vector<b2Fixture*>& fixtures) const;
	int findJoints(const std::string& name, std::vector<b2Joint*>& joints) const;

private:
	// The names of one world.
	struct WorldNames
	{
		std::map<b2Body*, std::string> bodies;
		std::map<b2Fixture*, std::string> fixtures;
		std::map<b2Joint*, std::string> joints;
	};

	const WorldNames* namesOf(b2World* world) const;

	std::map<b2World*, WorldNames> m_names;
};

#endif
