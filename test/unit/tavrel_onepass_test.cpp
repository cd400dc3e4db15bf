// The reader's one pass over well-formed text against jsoncpp's reading, which stays the judge:
// each text is read as the program reads it and through jsoncpp's parse alone, and the two
// must give the same world, the same lines in the same order and the same failure. The pass
// must take the texts a program writes or a person types, and leave to jsoncpp every text
// that jsoncpp reads its own way.
#include "document/JsonStream.h"
#include "document/JsonText.h"
#include "document/ReadProgress.h"
#include "document/Tavrel.h"
#include "scenes/document/DocumentScene.h"
#include "session/WorldDigest.h"

#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What one reading of a text leaves behind, so that two readings can be set side by side member by
// member.
struct Reading
{
	// Null when the text gave no world; the document then stays empty and the digest 0.
	WorldPtr world;
	// Only what was printed while the text was being read, not while the world was saved or
	// stepped.
	std::string printed;
	TavrelReport report;
	// The world written out again before it has taken a step.
	std::string document;
	uint64_t stepped = 0;
};

// Takes the reader that built the world, still alive, because both the report and the saved text
// come from it. It must run before anything else is put into the report, which it replaces as a
// whole.
void Finish(Tavrel& reader, Reading& reading)
{
	// Copied even when there is no world, as the report then carries the failure.
	reading.report = reader.lastRead();
	if (reading.world)
	{
		// Saved ahead of the steps below, which would move the bodies away from where the text put
		// them.
		reading.document = reader.saveToString(reading.world.get());
		// A sixth of a second of motion: a difference that the saved text does not show, such as
		// one of order, can still come out once the bodies are solved together.
		for (int i = 0; i < 10; ++i)
		{
			reading.world->Step(1.0f / 60.0f, 8, 3);
		}
		reading.stepped = WorldDigest::Of(*reading.world);
	}
}

// The text read as the program reads it; onePass tells which way it went.
Reading AsTheProgramReads(const std::string& text, bool* onePass = nullptr)
{
	Tavrel reader(false);
	Reading reading;
	{
		// The capture ends with this block, so nothing that saving or stepping might print gets
		// into the comparison.
		CoutCapture capture;
		reading.world.reset(reader.loadFromString(text));
		reading.printed = capture.Text();
	}
	if (onePass != nullptr)
	{
		*onePass = reader.lastReadInOnePass();
	}
	Finish(reader, reading);
	return reading;
}

// The text read through jsoncpp's parse alone, as the reader read every text before.
Reading AsJsoncppReads(const std::string& text)
{
	Tavrel reader(false);
	Reading reading;
	Json::Value root;
	JsonComplaint complaint;
	bool parses = false;
	{
		CoutCapture capture;
		parses = JsonText::Parse(text, JsonText::e_withComments, &root, &complaint);
		// Text such as "[1, 2]" parses but has no object at its root; the world stays null and the
		// failure is filled in below.
		if (parses && root.isObject())
		{
			// Starting from the parsed value goes round loadFromString, and with it the choice
			// between the pass and jsoncpp.
			reading.world.reset(reader.valueToWorld(root));
		}
		reading.printed = capture.Text();
	}
	Finish(reader, reading);
	// This has to follow Finish, which would otherwise overwrite the line with the reader's own
	// report. That reader was never handed the text itself, so it cannot know why the text failed.
	if (!reading.world)
	{
		// As the reader says it of a text that is no document.
		reading.report.failure = parses ? "The root value is not a JSON object." : complaint.Line();
	}
	return reading;
}

// Both ways agree on what was built and said.
void ExpectSameReading(const std::string& text, const std::string& what)
{
	// Each way has a reader of its own, so names and reports of one reading cannot turn up in the
	// other.
	Reading program = AsTheProgramReads(text);
	Reading judge = AsJsoncppReads(text);
	// A fatal failure leaves this function only: the worlds are not dereferenced below, and the
	// calling test goes on with its next case.
	ASSERT_EQ(program.world != nullptr, judge.world != nullptr) << what;
	// Past the assertion both worlds are null or neither is. The failure lines are not compared
	// here; a test that cares about them does so itself.
	if (!judge.world)
	{
		return;
	}
	EXPECT_EQ(program.document, judge.document) << what;
	EXPECT_EQ(WorldDigest::Of(*program.world), WorldDigest::Of(*judge.world)) << what;
	EXPECT_EQ(program.stepped, judge.stepped) << what;
	EXPECT_EQ(program.printed, judge.printed) << what;
	EXPECT_EQ(program.report.settings, judge.report.settings) << what;
	EXPECT_EQ(program.report.skipped, judge.report.skipped) << what;
	EXPECT_EQ(program.report.notes, judge.report.notes) << what;
}

struct Case
{
	// Names the case in the message of a failed check.
	const char* what;
	// A std::string and not a plain pointer, since one of the texts holds a NUL byte in its
	// middle.
	std::string text;
	// Whether the pass takes it, or leaves it to jsoncpp.
	bool onePass;
};

// The progress test searches this text for {"y": 3} to put an x beside it, so that piece must stay
// spelled exactly so; without it the replace would throw.
const std::string kBall = "{\"type\": 2, \"awake\": true, \"massData-mass\": 1, \"massData-I\": 0.5, \"position\": {\"y\": 3},"
						  " \"fixture\": [{\"density\": 1, \"friction\": 0.5, \"circle\": {\"radius\": 0.5}}]}";
// Has no type and so is a static body; the y values left out read as 0, which makes a level edge
// from -5 to 5.
const std::string kGround = "{\"fixture\": [{\"edge\": {\"vertex1\": {\"x\": -5}, \"vertex2\": {\"x\": 5}}}]}";

// Texts of every shape the pass must take as jsoncpp does.
std::vector<Case> TakenCases()
{
	// The gear stands first but is numbered after the other joints, so its joint1 0 and joint2 1
	// mean the two revolute joints behind it. The null ends the array, so the weld after it must
	// not be read.
	const std::string joints = "\"joint\": [{\"type\": \"gear\", \"bodyA\": 1, \"bodyB\": 2, \"joint1\": 0, \"joint2\": 1,"
							   " \"ratio\": 2, \"name\": \"gear\"}, {\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 1,"
							   " \"name\": \"hinge\"}, {\"type\": \"revolute\", \"bodyA\": 0, \"bodyB\": 2}, null,"
							   " {\"type\": \"weld\"}]";
	// Indices 0 to 3 are the ground, two balls and the sleeper. The joints above count on this
	// order: their bodies 1 and 2 are the balls. The sleeper has no "awake" and so is read asleep.
	const std::string bodies = "\"body\": [" + kGround + ", " + kBall + ", " + kBall + ", {\"type\": 2, \"name\": \"sleeper\","
							   " \"position\": {\"y\": 40}, \"fixture\": [{\"density\": 1, \"polygon\": {\"vertices\":"
							   " {\"x\": [0, 1, 0], \"y\": [0, 0, 1]}}}]}]";
	// The first entry has no text yet: the test fills it in by its index, so it must stay first.
	return {
		{"the writer's own document", "", true},
		{"comments wherever jsoncpp takes them",
		 "// a world\n/* before the root */ {\n \"gravity\" : /* after a colon */ {\"y\": -10}, // after a value\n"
		 " /* before a key */ " +
			 bodies + " /* before a comma */ , \"joint\": [ /* before an element */ {\"type\": \"weld\", \"bodyA\": 0,"
					  " \"bodyB\": 1} // after the last\n ] } // after the root",
		 true},
		{"joints, gears and names before the bodies", "{" + joints + ", \"allowSleep\": true, " + bodies + "}", true},
		{"the settings after the bodies, sleeping allowed",
		 "{" + bodies + ", \"allowSleep\": true, \"warmStarting\": true, \"subStepping\": 1, \"gravity\": {\"y\": -10}}",
		 true},
		{"the settings after the bodies, sleeping not allowed",
		 "{" + bodies + ", " + joints + ", \"allowSleep\": false, \"continuousPhysics\": true, \"gravity\": {\"x\": 1e7}}",
		 true},
		{"no bodies, and joints that name them", "{" + joints + "}", true},
		{"arrays that are none and nulls that end arrays",
		 "{\"body\": {\"type\": 2}, \"joint\": [null, {\"type\": \"weld\"}, null, 3], \"gravity\": [1]}", true},
		{"elements after a null, and elements of every kind",
		 "{\"body\": [" + kBall + ", 7, \"x\", [], null, {\"type\": 2}, null, " + kGround + "], \"joint\": 5}", true},
		{"numbers at the ends of jsoncpp's integers",
		 "{\"body\": [{\"type\": 2.0, \"fixture\": [{\"filter-categoryBits\": 9223372036854775807, \"filter-maskBits\":"
		 " 9223372036854775808, \"filter-groupIndex\": -9223372036854775808, \"circle\": {\"radius\": 18446744073709551615}},"
		 " {\"filter-groupIndex\": -9223372036854775809, \"circle\": {\"radius\": 18446744073709551616}}, {\"density\":"
		 " 2147483648, \"sensor\": -0, \"circle\": {\"radius\": 1e-400}}]}]}",
		 true},
		{"reals that round",
		 "{\"body\": [{\"type\": 2, \"angle\": 0.20000000298023224, \"angularVelocity\": 4.9e-324, \"linearDamping\": "
		 "1.7976931348623157e308, \"gravityScale\": -0.0, \"position\": {\"x\": 123456789012345678901234567890, \"y\": "
		 "0.1e1}, \"linearVelocity\": {\"x\": 1E-5, \"y\": 2.5e+3}}]}",
		 true},
		{"names with escapes",
		 "{\"body\": [{\"name\": \"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"}, {\"name\": \"\\u00e9\\ud83d\\ude00\\u0000end\"}, {\"name\":"
		 " \"\\udc00\"}, {\"n\\u0061me\": \"escaped key\"}]}",
		 true},
		{"a dynamic body asleep in mid-air, and fixtures without friction",
		 "{\"autoClearForces\": true, \"gravity\": {\"y\": -10}, \"body\": [{\"type\": 2, \"position\": {\"y\": 10}, \"fixture\": [{\"circle\":"
		 " {\"radius\": 1}}]}]}",
		 true},
		{"keys the format does not have, deep and shallow",
		 "{\"extra\": {\"a\": [[[[1]]], {\"b\": null}]}, \"body\": [{\"type\": 2, \"extra\": [{}], \"fixture\": [{\"x\": 1,"
		 " \"circle\": {}}]}], \"more\": \"x\"}",
		 true},
		{"CRLF line ends", "{\r\n\"body\": [ // a comment\r\n{\"type\": 2}\r\n]\r\n}\r\n", true},
		{"an empty array, an empty object", "{\"body\": [], \"joint\": [], \"gravity\": {}}", true},
	};
}

// Texts that jsoncpp reads its own way, or refuses, which the pass leaves to it.
std::vector<Case> JsoncppCases()
{
	// The text with the NUL byte is built with its length, because a string made from the bare
	// literal would end at that byte. sizeof counts the inner NUL and the closing one, and the 1
	// taken off drops the closing one. The deep nesting is 40 arrays inside the root object.
	return {
		{"a leading zero", "{\"body\": [{\"type\": 02}]}", false},
		{"a real without fraction digits", "{\"body\": [{\"type\": 2, \"angle\": 1.}]}", false},
		{"a minus alone, which jsoncpp reads as 0", "{\"body\": [{\"type\": -}]}", false},
		{"a plus sign", "{\"gravity\": {\"y\": +1}, \"body\": [" + kBall + "]}", false},
		{"trailing commas", "{\"body\": [" + kBall + ", ], \"joint\": [],}", false},
		{"a key twice in a body, the last one read", "{\"body\": [{\"type\": 0, \"type\": 2}]}", false},
		{"\"body\" twice, the last one read", "{\"body\": [" + kBall + "], \"body\": [" + kGround + "]}", false},
		{"a byte-order mark", "\xEF\xBB\xBF{\"body\": [" + kBall + "]}", false},
		{"a carriage return that ends a comment", "{\"gravity\": {\"y\": -10} // c\r, \"body\": [" + kBall + "]\n}", false},
		{"a NUL byte after the root", std::string("{\"body\": []}\0 after", sizeof "{\"body\": []}\0 after" - 1), false},
		{"a tab inside a string", "{\"body\": [{\"name\": \"a\tb\"}]}", false},
		{"nesting deeper than the pass takes",
		 "{\"extra\": " + std::string(40, '[') + std::string(40, ']') + ", \"body\": [" + kBall + "]}", false},
		{"a comment between a key and its colon", "{\"body\" /* no */ : []}", false},
		{"a comment in an empty array", "{\"body\": [ // none\n ]}", false},
		{"a number too large for a double", "{\"body\": [{\"angle\": 1e400}]}", false},
		{"a root that is no object", "[1, 2]", false},
		{"a fault, with its line and column", "{\n  \"body\": [\n    {\"type\": 2,, }\n  ]\n}", false},
		{"a text cut short", "{\"body\": [{\"type\": 2}", false},
		{"nothing", "", false},
	};
}

TEST(TavrelOnePass, TakesWellFormedTextAsJsoncppReadsIt)
{
	Tavrel writer(false);
	WorldPtr everything = EverythingWorld(writer);
	std::vector<Case> cases = TakenCases();
	// Saved by the same writer that the world was built with.
	cases[0].text = writer.saveToString(everything.get());
	for (const Case& c : cases)
	{
		// Starts at the value that fails the check, so only the reader's own answer can pass it.
		bool onePass = false;
		AsTheProgramReads(c.text, &onePass);
		EXPECT_TRUE(onePass) << c.what;
		ExpectSameReading(c.text, c.what);
	}
}

TEST(TavrelOnePass, LeavesToJsoncppWhatJsoncppReadsItsOwnWay)
{
	for (const Case& c : JsoncppCases())
	{
		bool onePass = true;
		Reading program = AsTheProgramReads(c.text, &onePass);
		EXPECT_FALSE(onePass) << c.what;
		ExpectSameReading(c.text, c.what);
		// Read once more for its failure line, which ExpectSameReading passes over when there is
		// no world.
		Reading judge = AsJsoncppReads(c.text);
		EXPECT_EQ(program.report.failure, judge.report.failure) << c.what;
	}

	// What the user sees of a few: the value jsoncpp keeps, its own message with the place.
	Reading twice = AsTheProgramReads("{\"body\": [{\"type\": 0, \"type\": 2}]}");
	ASSERT_TRUE(twice.world);
	// The first "type" is 0, a static body, so a dynamic one shows that the second value was kept.
	EXPECT_EQ(twice.world->GetBodyList()->GetType(), b2_dynamicBody);
	Reading returned = AsTheProgramReads("{\"gravity\": {\"y\": -10} // c\r, \"body\": [" + kBall + "]\n}");
	ASSERT_TRUE(returned.world);
	// If the comment ran on to the line feed, it would swallow the "body" key, and what remained
	// would still be a whole document, with gravity and no bodies. One body shows that the
	// carriage return ended the comment.
	EXPECT_EQ(returned.world->GetBodyCount(), 1);
	Reading fault = AsTheProgramReads("{\n  \"body\": [\n    {\"type\": 2,, }\n  ]\n}");
	EXPECT_FALSE(fault.world);
	// Four spaces, then the brace in column 5, the key in 6 to 11, the 2 in 14 and the first comma
	// in 15: column 16 is the second comma.
	EXPECT_EQ(fault.report.failure, "Line 3, Column 16: Missing '}' or object member name");
	EXPECT_NE(fault.printed.find("Failed to parse string\n* Line 3, Column 16"), std::string::npos) << fault.printed;
}

// jsoncpp gives a number's double as strtod gives it; so must the pass, for every number.
TEST(TavrelOnePass, NumbersReadToTheSameDouble)
{
	// Values where rounding is easiest to get wrong: both sides of the smallest subnormal and of
	// the smallest normal double, the largest double, 2^53 + 1, which no double holds, and
	// integers one past the 64-bit ranges. The last is exactly halfway between 1 and the next
	// double.
	std::vector<std::string> numbers = {"0", "-0", "-0.0", "1e-400", "2.4703282292062327e-324", "4.9406564584124654e-324",
										"2.2250738585072011e-308", "2.2250738585072014e-308", "1.7976931348623157e308",
										"9007199254740993", "9007199254740993.0", "0.30000000000000004", "1e23",
										"8.589973e9", "123456789012345678901234567890e-20", "-9223372036854775809",
										"18446744073709551616", "1.00000000000000011102230246251565404236316680908203125"};
	// And reals of every magnitude, each with 17 significant digits.
	uint64_t state = 88172645463325252ull;
	for (int i = 0; i < 2000; ++i)
	{
		// An xorshift generator from a fixed start, so each run tests the same numbers. The state
		// must not start at 0, as it would stay there.
		state ^= state << 13;
		state ^= state >> 7;
		state ^= state << 17;
		double d;
		// The random bits are taken as the double itself, which spreads the exponents over the
		// whole range; a random value between two bounds would crowd near the larger one.
		std::memcpy(&d, &state, sizeof d);
		// Infinities and NaNs have no spelling as a JSON number, so somewhat fewer than 2000 may
		// be added.
		if (std::isfinite(d))
		{
			// The longest text has 24 characters: a sign, 17 digits, a point and an exponent such
			// as e-308.
			char text[40];
			std::snprintf(text, sizeof text, "%.17g", d);
			numbers.push_back(text);
		}
	}
	std::string array = "[";
	for (const std::string& number : numbers)
	{
		// The array holds just its bracket before the first number, so a size of 1 means no comma
		// yet.
		array += (array.size() > 1 ? "," : "") + number;
	}
	array += "]";

	// Gathers the numbers in the order of the text, whichever of the three number events brings
	// them, so that index i here is index i in jsoncpp's array and in the list of texts.
	class Reals : public JsonEvents
	{
	public:
		std::vector<double> values;
		bool Null() override { return true; }
		bool Bool(bool) override { return true; }
		bool Int(int64_t i) override { return Add(static_cast<double>(i)); }
		bool UInt(uint64_t u) override { return Add(static_cast<double>(u)); }
		bool Real(double d) override { return Add(d); }
		bool String(const char*, size_t) override { return true; }
		bool StartObject() override { return true; }
		bool Key(const char*, size_t) override { return true; }
		bool EndObject() override { return true; }
		bool StartArray() override { return true; }
		bool EndArray() override { return true; }

	private:
		bool Add(double d)
		{
			values.push_back(d);
			return true;
		}
	} reals;
	ASSERT_TRUE(JsonStream::Read(array, reals));
	Json::Value root;
	JsonComplaint complaint;
	ASSERT_TRUE(JsonText::Parse(array, JsonText::e_withComments, &root, &complaint));
	// Must hold before the loop, which uses jsoncpp's indices on the other vector.
	ASSERT_EQ(reals.values.size(), root.size());
	for (Json::ArrayIndex i = 0; i < root.size(); ++i)
	{
		const double expected = root[i].asDouble();
		// Compared bit by bit, because == would take 0 and -0 for the same.
		EXPECT_EQ(std::memcmp(&reals.values[i], &expected, sizeof expected), 0) << numbers[i];
	}
}

// A read on one thread tells another how far it has got, and is at the end once it is over,
// whichever way it went.
TEST(TavrelOnePass, ProgressFollowsTheRead)
{
	// The balls side by side, as a heap of them would not be built.
	std::string text = "{\"body\": [";
	// Centres lie 2 m apart with a radius of 0.5, which leaves 1 m between neighbours.
	for (int i = 0; i < 2000; ++i)
	{
		const std::string height = "{\"y\": 3}";
		std::string ball = kBall;
		// For i = 5 the position becomes {"x": 10, "y": 3}.
		ball.replace(ball.find(height), height.size(), "{\"x\": " + std::to_string(2 * i) + ", \"y\": 3}");
		text += (i > 0 ? ", " : "") + ball;
	}
	text += "]}";

	// Looks at the progress from inside the read, at the start of each object. A ball has four of
	// them (body, position, fixture and circle), so the samples lie close together along the whole
	// text.
	class Watching : public JsonEvents
	{
	public:
		// Keeps a reference, so the progress has to outlive this object.
		explicit Watching(const ReadProgress& progress) : m_progress(progress) {}
		std::vector<float> seen;
		bool Null() override { return true; }
		bool Bool(bool) override { return true; }
		bool Int(int64_t) override { return true; }
		bool UInt(uint64_t) override { return true; }
		bool Real(double) override { return true; }
		bool String(const char*, size_t) override { return true; }
		bool StartObject() override
		{
			seen.push_back(m_progress.Share());
			return true;
		}
		bool Key(const char*, size_t) override { return true; }
		bool EndObject() override { return true; }
		bool StartArray() override { return true; }
		bool EndArray() override { return true; }

	private:
		const ReadProgress& m_progress;
	};
	ReadProgress progress;
	Watching watching(progress);
	// The same progress goes to the read, which moves it, and to the watcher, which samples it.
	ASSERT_TRUE(JsonStream::Read(text, watching, &progress));
	EXPECT_TRUE(std::is_sorted(watching.seen.begin(), watching.seen.end()));
	// The first sample is taken at the root's opening brace, the first character of the text.
	EXPECT_EQ(watching.seen.front(), 0.0f);
	EXPECT_GT(watching.seen.back(), 0.5f);
	// The last object to start is the circle of the last ball, with closing brackets still to
	// come, so the share is near the end but not at it.
	EXPECT_LT(watching.seen.back(), 1.0f);
	EXPECT_EQ(progress.Share(), 1.0f);

	// The comma after the root makes the second text one that is not well-formed; the progress
	// must reach its end for that one too.
	for (const std::string& document : {text, text + ","})
	{
		Tavrel reader(false);
		ReadProgress read;
		reader.reportProgress(&read);
		CoutCapture quiet;
		WorldPtr world(reader.loadFromString(document));
		EXPECT_EQ(read.Share(), 1.0f);
	}

	// A document opened on another thread, as the step worker may open one, followed from here.
	TempFolder folder;
	const std::string path = folder.Write("balls.json", text);
	ReadProgress opening;
	// Set after the scene is stored and read by the loop below without a lock, hence atomic.
	std::atomic<bool> opened{false};
	std::unique_ptr<DocumentScene> scene;
	std::string notice;
	std::vector<float> followed;
	{
		CoutCapture quiet;
		std::thread worker([&] {
			scene.reset(DocumentScene::Open(path, &notice, &opening));
			opened = true;
		});
		while (!opened)
		{
			// How many samples this takes depends on the threads' timing, and it may be none. So
			// only their order is checked afterwards, which holds for an empty list as well.
			followed.push_back(opening.Share());
		}
		// The worker writes to locals of this test by reference, so it must be done before they
		// are read or go away; a thread destroyed unjoined would also end the program.
		worker.join();
	}
	ASSERT_TRUE(scene) << notice;
	// The balls and the scene's own ground for the mouse.
	EXPECT_EQ(scene->GetWorld()->GetBodyCount(), 2000 + 1);
	// The share may stand still between two looks but must not go back.
	EXPECT_TRUE(std::is_sorted(followed.begin(), followed.end()));
	EXPECT_EQ(opening.Share(), 1.0f);
}
}
