// Tavrel reads scene documents (JSON) into new Box2D worlds, writes live worlds back out as
// documents, and keeps names for bodies, fixtures and joints with lookups by name.
//
// A document comes from outside and is never trusted: a value that is missing, null, of the
// wrong JSON type, not finite, or too large or too small for the library's arithmetic (over
// 1e18, or below the smallest normal float) reads as its key's default, and a shape or joint
// the library cannot build is left out with one line on standard output; the world keeps the
// rest. A shape whose points are out of range is left out rather than deformed.
#ifndef TAVREL_H
#define TAVREL_H

#include <box2d/box2d.h>
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

class DocumentSink;

class Tavrel
{
public:
	// decimalFloats chooses how the writer stores floats: true as JSON reals, false as
	// 8-digit hexadecimal bit patterns. Reading accepts every encoding.
	explicit Tavrel(bool decimalFloats);

	// Reading: each read builds a brand-new world that belongs to the caller; null on failure.
	b2World* loadFromFile(const char* path);
	b2World* loadFromString(const std::string& text);
	// The text of the file at path, read elsewhere: failures name the path as
	// loadFromFile's do.
	b2World* loadFromText(const std::string& text, const std::string& path);
	b2World* valueToWorld(const Json::Value& value);
	b2Body* valueToBody(b2World* world, const Json::Value& value);
	b2Fixture* valueToFixture(b2Body* body, const Json::Value& value);
	b2Joint* valueToJoint(b2World* world, const Json::Value& value);

	float readFloat(const char* key, const Json::Value& value, float defaultValue = 0.0f) const;
	b2Vec2 readVector(const char* key, const Json::Value& value, int index = -1,
					  b2Vec2 defaultValue = b2Vec2(0.0f, 0.0f)) const;
	// The float of an 8-digit hexadecimal bit pattern; 0 when the text is not one.
	static float decodeHexFloat(const std::string& digits);
	// The same, or false when the text is not 8 hexadecimal digits.
	static bool decodeHexFloat(const std::string& digits, float& f);

	// Writing. The document is described once, to a DocumentSink: the text comes from one
	// that lays it out directly, the value trees from one that builds them.
	std::string saveToString(b2World* world);
	void saveToFile(b2World* world, const char* path);
	Json::Value worldToValue(b2World* world);
	Json::Value bodyToValue(b2Body* body);
	Json::Value fixtureToValue(b2Fixture* fixture);
	Json::Value jointToValue(b2Joint* joint);

	void writeWorld(b2World* world, DocumentSink& out);
	void writeFloat(const char* key, float f, DocumentSink& out) const;
	void writeVector(const char* key, b2Vec2 v, DocumentSink& out) const;
	static std::string encodeHexFloat(float f);
	int bodyIndex(b2Body* body) const;
	int jointIndex(b2Joint* joint) const;

	// Names: one per object, kept for every world this object has read or named.
	void nameBody(b2Body* body, const std::string& name);
	void nameFixture(b2Fixture* fixture, const std::string& name);
	void nameJoint(b2Joint* joint, const std::string& name);
	std::string bodyName(b2Body* body) const;
	std::string fixtureName(b2Fixture* fixture) const;
	std::string jointName(b2Joint* joint) const;

	// Lookups compare whole names, case-sensitive. The plural forms append every match and
	// return the vector's size afterwards.
	b2Body* findBody(const std::string& name) const;
	b2Fixture* findFixture(const std::string& name) const;
	b2Joint* findJoint(const std::string& name) const;
	int findBodies(const std::string& name, std::vector<b2Body*>& bodies) const;
	int findFixtures(const std::string& name, std::vector<b2Fixture*>& fixtures) const;
	int findJoints(const std::string& name, std::vector<b2Joint*>& joints) const;

private:
	b2World* parseAndRead(const std::string& text, const std::string& failureHeader);
	const b2Shape* readShape(const Json::Value& value, b2CircleShape& circle, b2EdgeShape& edge,
					   b2ChainShape& chain, b2PolygonShape& polygon, std::string& why) const;
	b2Joint* readJoint(b2World* world, const Json::Value& value, std::string& why);
	void skipped(const std::string& what, const std::string& why) const;
	void writeBody(b2Body* body, DocumentSink& out) const;
	void writeFixture(b2Fixture* fixture, DocumentSink& out) const;
	void writeJoint(b2Joint* joint, DocumentSink& out) const;
	void writeVertices(const char* key, const b2Vec2* points, int count, DocumentSink& out) const;

	bool m_decimalFloats;
	std::map<b2Body*, int> m_indexOfBody;
	std::map<b2Joint*, int> m_indexOfJoint;
	std::vector<b2Body*> m_bodiesRead;
	std::vector<b2Joint*> m_jointsRead;
	std::map<b2Body*, std::string> m_bodyNames;
	std::map<b2Fixture*, std::string> m_fixtureNames;
	std::map<b2Joint*, std::string> m_jointNames;

	// Document positions of the objects being read, for the lines naming what was skipped.
	int m_fixturePosition;
	int m_jointPosition;
};

#endif
