#pragma once

// A deterministic world of mixed bodies, shapes, joints and names. The same function builds
// the original that is written out and the direct build the reader is compared with, so the
// two worlds are the same world.

#include <box2d/box2d.h>

#include <map>
#include <string>

class NameStore;

class GeneratedWorld
{
public:
	explicit GeneratedWorld(int bodyCount) : m_bodyCount(bodyCount) {}

	// names may be null: the names are then kept in the builder's own map, as a reader
	// keeps them, so that the direct build does the same work.
	b2World* Build(NameStore* names);
	// Builds the world and writes it to path in bit patterns, with its body count; false,
	// with the reason in why, when it cannot be written.
	bool Write(const std::string& path, int* bodies, std::string* why);

private:
	void Name(NameStore* names, b2Body* body, const std::string& name);
	void Name(NameStore* names, b2Fixture* fixture, const std::string& name);
	void Name(NameStore* names, b2Joint* joint, const std::string& name);

	// A static floor of an edge, a one-sided edge, a chain and a loop.
	b2Body* AddGround(b2World* world, NameStore* names);

	b2Body* AddBody(b2World* world, int i, NameStore* names);

	// Pairs of neighbours, every joint type the documents know but the mouse joint.
	b2Joint* AddJoint(b2World* world, b2Body* a, b2Body* b, b2Body* ground, int number);

	int m_bodyCount;
	std::map<b2Body*, std::string> m_bodyNames;
	std::map<b2Fixture*, std::string> m_fixtureNames;
	std::map<b2Joint*, std::string> m_jointNames;
};
