// Tavrel reads scene documents (JSON) into new Box2D worlds, writes live worlds back out as
// documents, and keeps names for bodies, fixtures and joints with lookups by name.
//
// A document comes from outside and is never trusted, and nothing in it is left out or changed
// without a word: a value that is of the wrong JSON type, not finite, or too large for the
// library's arithmetic (over 1e18) reads as its key's default, and a shape or joint the library
// cannot build is left out, each with one line on standard output; the world keeps the rest. A
// missing or null value reads as its key's default without a line, and one below the smallest
// normal float as 0. A shape whose points cannot be read as they stand is left out rather than
// deformed. Notes say what a hand-written document probably did not mean. A world whose
// fixtures start heaped past OverlapBudget's budget is not built at all: its first steps would
// take more memory and time than the program can give.
//
// What the reader builds survives a round trip: written in either float mode and read back,
// the world has the same bodies, fixtures and joints, moving as they did (a body's velocity is
// its centre of mass's), and in bit-pattern mode it writes the same document again. Where the
// library's rounding would change a value on the way (a polygon's hull, a spring, an axis, an
// anchor, mass data), the reader takes the value the writer gives back unchanged, or refuses
// the object at once rather than lose it on the next read. The one exception is a mouse
// joint's world anchor on a turned body whose coordinates are of very different sizes, where
// no point near it maps to the body and back unchanged: it may move by a rounding step.
#ifndef TAVREL_H
#define TAVREL_H

#include <box2d/box2d.h>
#include <json/json.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class DocumentSink;

// What the last read said, each line as it was printed on standard output (without its end of
// line), so that a caller can sum it up without reading the output back.
struct TavrelReport
{
	// Why the text is no scene document, on one line ("Line 3, Column 5: Missing ..."); empty
	// when it is one.
	std::string failure;
	// Why a scene document was not built although it reads: its world would start with more
	// overlapping fixtures than OverlapBudget allows. Empty when it was built.
	std::string refused;
	// The world's settings under which a recreated world may behave differently.
	std::vector<std::string> settings;
	// Each part left out, or read as its default: "Joint 2 (weld) skipped: ...".
	std::vector<std::string> skipped;
	// What a hand-written document probably did not mean: "Note: ...".
	std::vector<std::string> notes;

	void Clear();
	// Each keeps its line and prints it.
	void Setting(const std::string& line);
	void Skipped(const std::string& what, const std::string& why);
	void Note(const std::string& line);
};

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
	// What the last read printed: its failure, its skipped parts and its notes.
	const TavrelReport& lastRead() const { return m_report; }

	// The float of an 8-digit hexadecimal bit pattern; 0 when the text is not one.
	static float decodeHexFloat(const std::string& digits);
	// The same, or false when the text is not 8 hexadecimal digits.
	static bool decodeHexFloat(const std::string& digits, float& f);

	// Writing. The document is described once, to a DocumentSink: the text comes from one
	// that lays it out directly, the value trees from one that builds them.
	std::string saveToString(b2World* world);
	// Replaces the file at path whole, or leaves it as it was: false then, said on standard
	// output, with the reason in why (when given).
	bool saveToFile(b2World* world, const char* path, std::string* why = nullptr);
	Json::Value worldToValue(b2World* world);
	// The whole document described to a sink of one's own (a styled text to be stored, say).
	void writeWorld(b2World* world, DocumentSink& out);
	// One object's part of the document. A joint names its bodies (and a gear its joints) by
	// their indices in the whole world's document.
	Json::Value bodyToValue(b2Body* body);
	Json::Value fixtureToValue(b2Fixture* fixture);
	Json::Value jointToValue(b2Joint* joint);
	static std::string encodeHexFloat(float f);
	// Indices in the document last written (0 when absent).
	int bodyIndex(b2Body* body) const;
	int jointIndex(b2Joint* joint) const;
	// How many bodies and joints the document last written holds.
	int bodiesWritten() const { return static_cast<int>(m_indexOfBody.size()); }
	int jointsWritten() const { return static_cast<int>(m_indexOfJoint.size()); }

	// Objects the writer leaves out of every document it writes: a program's own scaffolding,
	// such as the body a mouse grab hangs from and the grab itself. A joint on a body left out
	// is left out too, and so is a gear on a joint left out.
	void leaveOut(b2Body* body);
	void leaveOut(b2Joint* joint);

	// Names: one per object, kept per world. Names are keyed by the objects' addresses, which
	// the library hands out again once an object is destroyed: whoever destroys a named object
	// forgets its name first (forgetBody forgets the body's fixtures and joints too, as the world
	// destroys them with it), and whoever deletes a world that was named but not read forgets
	// it. Reading a world forgets the names of a deleted world at the same address. A name is
	// handed out as it is kept, not copied (a name may be megabytes long), valid until the object
	// is named again or forgotten; empty for an object without one.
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

	b2World* parseAndRead(const std::string& text, const std::string& failureHeader);
	void readSettings(const Json::Value& value, b2World* world);
	b2Body* valueToBody(b2World* world, const Json::Value& value);
	b2Fixture* valueToFixture(b2Body* body, const Json::Value& value);
	b2Joint* valueToJoint(b2World* world, const Json::Value& value);
	const WorldNames* namesOf(b2World* world) const;
	void indexWorld(b2World* world);
	void writeBody(b2Body* body, DocumentSink& out) const;
	void writeFixture(b2Fixture* fixture, DocumentSink& out) const;
	void writeJoint(b2Joint* joint, DocumentSink& out) const;

	bool m_decimalFloats;
	std::map<b2Body*, int> m_indexOfBody;
	std::map<b2Joint*, int> m_indexOfJoint;
	std::vector<b2Body*> m_bodiesRead;
	std::vector<b2Joint*> m_jointsRead;
	std::map<b2World*, WorldNames> m_names;
	std::set<b2Body*> m_bodiesLeftOut;
	std::set<b2Joint*> m_jointsLeftOut;

	TavrelReport m_report;

	// Document positions of the objects being read, for the lines naming what was skipped.
	int m_fixturePosition;
	int m_jointPosition;
};

#endif
