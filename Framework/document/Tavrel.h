// Tavrel reads scene documents (JSON) into new Box2D worlds and writes live worlds back out as
// documents, with the names a document gives its bodies, fixtures and joints (a NameStore).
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

#include "document/NameStore.h"

#include <box2d/box2d.h>
#include <json/json.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class DocumentSink;
class ReadProgress;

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
	// The file the lines are about, which each begins with on standard output ("track.json:
	// Note: ..."), so that the notes of several documents read in turn can be told apart;
	// empty for a document read from a string.
	std::string source;

	void Clear();
	// Each keeps its line and prints it.
	void Setting(const std::string& line);
	void Skipped(const std::string& what, const std::string& why);
	void Note(const std::string& line);
	// A line printed but not kept.
	void Aside(const std::string& line);
	// Whether a line on the world's settings was said (or held back) since Clear.
	bool HasSettings() const;

	// From Hold until Release, lines are kept back instead, each with the part of the read
	// it belongs to: a read that comes to the document's parts in another order than it
	// reports them (the text's order) then says them in the reader's order, the parts in
	// turn, each part's lines as they were made. Drop forgets them.
	void Hold();
	void Part(int part) { m_part = part; }
	void Release();
	void Drop();

private:
	enum Kind
	{
		e_setting,
		e_skipped,
		e_note,
		e_aside
	};
	struct HeldLine
	{
		int part;
		Kind kind;
		std::string line;
	};

	void Say(Kind kind, const std::string& line);

	bool m_holding = false;
	int m_part = 0;
	std::vector<HeldLine> m_held;
};

// The rule of the document's arrays of objects ("body", "fixture", "joint"): the elements read
// are those before the first null, and each element after it that is not null is said to be
// skipped. Told of the elements in order.
class ArrayReading
{
public:
	// Whether the element at index is read; label(index) names it ("Body 4") for the line
	// that says it is not.
	template <typename Label>
	bool Reads(bool present, int index, Label label, TavrelReport& report)
	{
		if (!m_ended && present)
		{
			return true;
		}
		if (m_ended && present)
		{
			report.Skipped(label(index), "it comes after a null, which ends the array");
		}
		m_ended = true;
		return false;
	}

private:
	bool m_ended = false;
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
	// The reads of text from now on tell progress (unless null) how far they have got. A text
	// read in one pass is followed as it goes; one that goes to jsoncpp's whole parse instead
	// starts again from 0 and ends at 1 (see JsonStream).
	void reportProgress(ReadProgress* progress) { m_progress = progress; }
	// Whether the last read of text was the one pass, rather than jsoncpp's whole parse.
	bool lastReadInOnePass() const { return m_inOnePass; }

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

	// The names of what is read, which a read gives what it makes, and of what is written,
	// which a write takes from here. Reading a world forgets the names of a deleted world at
	// the same address.
	NameStore& names() { return m_names; }
	const NameStore& names() const { return m_names; }

private:
	// Reading takes a Json::Value or a PartValue (the one-pass reader's, PartTree.h), whose
	// answers are the same, through the same rules. source: the file the report's lines name.
	b2World* parseAndRead(const std::string& text, const std::string& failureHeader, const std::string& source);
	// The well-formed text read in one pass (TavrelStream.cpp) into read (null when the world
	// is refused, see finishRead); false, having left no trace, when the text is for jsoncpp
	// to read (see JsonStream).
	bool readInOnePass(const std::string& text, b2World*& read);
	class OnePass;
	// The parts of a read, in the order in which the lines about them are said.
	enum ReadPart
	{
		e_worldPart,
		e_bodyArrayPart,
		e_bodyPart,
		e_jointArrayPart,
		e_jointPart,
		e_notePart
	};
	void startRead();
	// The root's members: the world's settings, then its bodies and joints.
	template <typename Value>
	void readRoot(const Value& root, b2World* world);
	template <typename Value>
	void readSettings(const Value& value, b2World* world);
	// The elements of the arrays, position being each one's place in its array.
	template <typename Value>
	void readBody(b2World* world, const Value& value, int position);
	template <typename Value>
	void readJoint(b2World* world, const Value& value, int position);
	// Gear joints couple joints made before them, so they come after all the others.
	template <typename Value>
	static bool isGear(const Value& joint);
	static std::string bodyLabel(int position);
	static std::string jointLabel(int position);
	// Once the world's parts are made: the world, or null (deleted, with the reason in the
	// report) when its fixtures start heaped past the budget of OverlapBudget; then the notes.
	b2World* finishRead(b2World* world);
	void noteAsleepInMidAir();
	template <typename Value>
	b2Body* valueToBody(b2World* world, const Value& value);
	template <typename Value>
	b2Fixture* valueToFixture(b2Body* body, const Value& value);
	template <typename Value>
	b2Joint* valueToJoint(b2World* world, const Value& value);
	void indexWorld(b2World* world);
	void writeBody(b2Body* body, DocumentSink& out) const;
	void writeFixture(b2Fixture* fixture, DocumentSink& out) const;
	void writeJoint(b2Joint* joint, DocumentSink& out) const;

	bool m_decimalFloats;
	std::map<b2Body*, int> m_indexOfBody;
	std::map<b2Joint*, int> m_indexOfJoint;
	std::vector<b2Body*> m_bodiesRead;
	std::vector<b2Joint*> m_jointsRead;
	NameStore m_names;
	std::set<b2Body*> m_bodiesLeftOut;
	std::set<b2Joint*> m_jointsLeftOut;

	TavrelReport m_report;
	ReadProgress* m_progress = nullptr;
	bool m_inOnePass = false;
	// Dynamic bodies read without "awake", and their positions, for the notes.
	std::vector<b2Body*> m_withoutAwake;
	std::vector<int> m_withoutAwakePositions;

	// Document positions of the objects being read, for the lines naming what was skipped.
	int m_fixturePosition;
	int m_jointPosition;
};

#endif
