// The scene document text is laid out directly, without a JSON value tree: it must be the
// text jsoncpp's styled writers make of the value tree of the same document, byte for byte,
// for every kind of world and for documents of any shape.
#include "base/Box2DAdaptation.h"
#include "document/StyledDocumentWriter.h"
#include "document/Tavrel.h"
#include "document/ValueTreeBuilder.h"
#include "scenes/car/RaceTrackBuilder.h"

#include "support/DocumentWorlds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

namespace
{

const float kInfinity = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string StyledWriterText(const Json::Value& value)
{
	return Json::StyledWriter().write(value);
}

// Reference text for saveToFile and StreamText. The indent is passed in here, while StyledWriter
// has its own fixed one, also of three spaces.
std::string StreamWriterText(const Json::Value& value)
{
	std::ostringstream out;
	Json::StyledStreamWriter("   ").write(out, value);
	return out.str();
}
#pragma GCC diagnostic pop

// The first line where two texts part, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
	// Stops at the first unequal byte, or at the end of the shorter text when one is a prefix of
	// the other.
	size_t at = 0;
	while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
	{
		++at;
	}
	// The search starts one byte before the mismatch, so a newline that is itself the differing
	// byte does not count as the start of the line. For "a\nb" against "a\nc" the mismatch is at
	// 2, the newline at 1 and the line starts at 2. The bytes before the mismatch are equal in
	// both texts, so the start found in one serves for the other.
	size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
	lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
	return "at byte " + std::to_string(at) + "\n  jsoncpp: " + expected.substr(lineStart, at - lineStart + 40) +
		   "\n  emitter: " + actual.substr(lineStart, at - lineStart + 40);
}

// Names that need escapes: quotes, backslashes, control characters, a zero byte, UTF-8
// (a four-byte sequence becomes a surrogate pair), bytes that are not UTF-8, and DEL.
const std::string kAwkwardNames[] = {
	"say \"hi\"",
	"back\\slash/and/slashes",
	"tab\tline\nfeed\rbell\x07\x01\x1f",
	std::string("zero\0byte", 9),
	"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
	"broken \xff\xc3",
	"del\x7f",
};

// One counter runs through bodies, fixtures and joints, and the offsets 3 and 5 keep a body and
// its first fixture from sharing a name. With the counter at 0 the body takes entry 0 and its
// first fixture entry 3, the name with the zero byte. The 7 must follow the length of
// kAwkwardNames.
WorldPtr AwkwardNamesWorld(Tavrel& tavrel)
{
	WorldPtr world = EverythingWorld(tavrel);
	int i = 0;
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext(), ++i)
	{
		tavrel.names().nameBody(body, kAwkwardNames[i % 7]);
		for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext(), ++i)
		{
			tavrel.names().nameFixture(fixture, kAwkwardNames[(i + 3) % 7]);
		}
	}
	for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext(), ++i)
	{
		tavrel.names().nameJoint(joint, kAwkwardNames[(i + 5) % 7]);
	}
	return world;
}

// The builder records its names in the table of the same Tavrel that later writes the world. The
// returned pointer then owns the new world.
WorldPtr RaceTrackWorld(Tavrel& tavrel)
{
	return WorldPtr(BuildRaceTrack(tavrel.names()));
}

WorldPtr EmptyWorld(Tavrel&)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, 0.0f)));
	// Both flags are set against the library's defaults, so a writer that put out defaults instead
	// of the world's state would be noticed.
	world->SetAllowSleeping(false);
	world->SetSubStepping(true);
	return world;
}

// Bodies without fixtures and no joints: no "fixture" and no "joint" arrays.
WorldPtr BareBodiesWorld(Tavrel&)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	AddBody(world.get(), b2_kinematicBody, b2Vec2(1.0f, 0.0f));
	AddBody(world.get(), b2_dynamicBody, b2Vec2(0.0f, 1.0f));
	return world;
}

// Chains of 2, 3, 20 and 200 points, a loop, and polygons of 3 to 8 corners: arrays on one
// line and arrays past the right margin.
WorldPtr VertexListsWorld(Tavrel&)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	for (int count : {2, 3, 20, 200})
	{
		std::vector<b2Vec2> points;
		for (int i = 0; i < count; ++i)
		{
			// The steps of 0.37 keep neighbouring points further apart than the minimum distance
			// CreateChain asserts. For 200 points x runs from -3 to 70.63, and adding the count
			// lifts each chain to a height of its own.
			float x = 0.37f * static_cast<float>(i) - 3.0f;
			points.push_back(b2Vec2(x, 2.0f * std::sin(x) + static_cast<float>(count)));
		}
		b2ChainShape chain;
		// The last two arguments are the ghost vertices, one unit before the first point and one
		// beyond the last. They are part of the shape though they are not among its points.
		chain.CreateChain(points.data(), count, points.front() - b2Vec2(1.0f, 0.0f), points.back() + b2Vec2(1.0f, 0.0f));
		ground->CreateFixture(&chain, 0.0f);
	}
	const b2Vec2 loopPoints[] = {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(1.0f, 0.5f), b2Vec2(0.0f, 0.5f)};
	b2ChainShape loop;
	// CreateLoop closes the outline itself, so the first point is not repeated in the input.
	loop.CreateLoop(loopPoints, 4);
	ground->CreateFixture(&loop, 0.0f);
	for (int corners = 3; corners <= b2_maxPolygonVertices; ++corners)
	{
		b2Vec2 points[b2_maxPolygonVertices];
		for (int i = 0; i < corners; ++i)
		{
			// The turn of 0.1 radians keeps corners off the axes. Without it the square's corners
			// would have coordinates at or near 0 and 1.3 instead of values that need many digits.
			float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(corners) + 0.1f;
			points[i] = b2Vec2(1.3f * std::cos(angle), 1.3f * std::sin(angle));
		}
		b2PolygonShape polygon;
		polygon.Set(points, corners);
		AddBody(world.get(), b2_dynamicBody, b2Vec2(static_cast<float>(corners), 5.0f))->CreateFixture(&polygon, 1.0f);
	}
	return world;
}

// Chains whose x arrays end just inside or just at the right margin: with reals, 14 of
// "0.5" and "0.25" make lines of 72, 73 and 74 characters; in hexadecimal mode 23 zeros
// make 71 and 24 zeros or 20 zeros and one pattern make 74.
WorldPtr MarginWorld(Tavrel&)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	struct Case
	{
		int count;
		// How many points at the start of the chain have an x of 0.25. The others have the x given
		// by rest.
		int quarters;
		float rest;
	};
	// An array line takes 4 characters for its brackets and 2 for each separator. Fourteen times
	// "0.5" makes 4 + 26 + 42 = 72, and each "0.25" adds one. In hexadecimal mode a quoted pattern
	// takes 10, so 20 zeros and one pattern make 4 + 40 + 20 + 10 = 74. jsoncpp breaks the line at
	// 74, so 73 is the longest that stays whole.
	const Case cases[] = {{14, 0, 0.5f}, {14, 1, 0.5f}, {14, 2, 0.5f}, {23, 0, 0.0f}, {24, 0, 0.0f}, {21, 1, 0.0f}};
	for (const Case& c : cases)
	{
		std::vector<b2Vec2> points;
		for (int i = 0; i < c.count; ++i)
		{
			// Only x is tuned to the margin. The rising y keeps neighbours one unit apart, since
			// points with equal x would otherwise coincide and CreateChain would reject them.
			points.push_back(b2Vec2(i < c.quarters ? 0.25f : c.rest, static_cast<float>(i)));
		}
		b2ChainShape chain;
		chain.CreateChain(points.data(), c.count, b2Vec2(0.0f, -1.0f), b2Vec2(0.0f, static_cast<float>(c.count)));
		ground->CreateFixture(&chain, 0.0f);
	}
	return world;
}

// Denormals, the largest floats, negative zero, infinities and NaN (null in decimal mode).
WorldPtr ExtremeFloatsWorld(Tavrel&)
{
	const float denormal = 1.0e-40f;
	WorldPtr world(new b2World(b2Vec2(1.0e38f, -0.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(-0.0f, denormal));
	b2CircleShape dot;
	dot.m_radius = denormal;
	dot.m_p = b2Vec2(-0.0f, 3.0e38f);
	b2Fixture* fixture = ground->CreateFixture(&dot, 0.0f);
	fixture->SetFriction(kNaN);
	fixture->SetRestitution(kInfinity);
	b2EdgeShape edge;
	// The numeric limit here is the smallest positive normal float, not the most negative one, so
	// the edge has values on both sides of the border to the denormals.
	edge.SetTwoSided(b2Vec2(-1.0e38f, std::numeric_limits<float>::min()), b2Vec2(1.0e38f, -denormal));
	ground->CreateFixture(&edge, 0.0f);

	// Fixtureless bodies keep positions the broad-phase could not hold.
	b2Body* lost = AddBody(world.get(), b2_dynamicBody, b2Vec2(0.0f, 0.0f));
	// These values are set after creation because the library asserts that a body definition's
	// position, angle, velocities and damping are finite.
	lost->SetTransform(b2Vec2(kNaN, -kInfinity), kInfinity);
	lost->SetLinearVelocity(b2Vec2(kInfinity, kNaN));
	lost->SetAngularVelocity(-kInfinity);
	lost->SetLinearDamping(kNaN);
	lost->SetAngularDamping(denormal);
	lost->SetGravityScale(-0.0f);
	b2Body* big = AddBody(world.get(), b2_kinematicBody, b2Vec2(0.0f, 0.0f));
	big->SetTransform(b2Vec2(3.4028235e38f, -3.4028235e38f), -0.0f);
	// The literal 1.0e-45f rounds to the smallest denormal a float can hold. The body is kinematic
	// because a static one ignores a velocity.
	big->SetLinearVelocity(b2Vec2(-denormal, 1.0e-45f));

	b2RevoluteJointDef revolute;
	revolute.Initialize(ground, big, b2Vec2(0.0f, 0.0f));
	revolute.enableMotor = true;
	b2RevoluteJoint* hinge = static_cast<b2RevoluteJoint*>(world->CreateJoint(&revolute));
	hinge->SetMotorSpeed(kNaN);
	hinge->SetMaxMotorTorque(kInfinity);
	// The fields are filled by hand because Initialize would work out anchors and reference angle
	// from the transform of lost, which holds NaN and infinity. This way the negative zeros and
	// the denormal reach the document unchanged.
	b2WeldJointDef weld;
	weld.bodyA = ground;
	weld.bodyB = lost;
	weld.referenceAngle = -0.0f;
	weld.localAnchorA = b2Vec2(denormal, -0.0f);
	world->CreateJoint(&weld);
	return world;
}

// One row of the world table. The name becomes part of a test's name, so it must be unique and
// made of letters, digits or underscores.
struct WorldCase
{
	const char* name;
	// Takes the Tavrel that will write the world, because object names are kept there and not in
	// the world.
	WorldPtr (*build)(Tavrel& tavrel);
};

const WorldCase kWorlds[] = {
	{"Everything", EverythingWorld},   {"AwkwardNames", AwkwardNamesWorld}, {"RaceTrack", RaceTrackWorld},
	{"Empty", EmptyWorld},             {"BareBodies", BareBodiesWorld},     {"VertexLists", VertexListsWorld},
	{"Margin", MarginWorld},           {"ExtremeFloats", ExtremeFloatsWorld},
};

// The parameter pairs a world with the float mode, true for decimal, so the eight worlds give
// sixteen tests.
class TavrelEmitterWorlds : public ::testing::TestWithParam<std::tuple<WorldCase, bool>>
{
};

TEST_P(TavrelEmitterWorlds, TextIsJsoncppsTextOfTheValueTree)
{
	Tavrel tavrel(std::get<1>(GetParam()));
	WorldPtr world = std::get<0>(GetParam()).build(tavrel);
	// The tree and the direct text come from the same world and the same Tavrel, and the world is
	// not stepped in between, so a difference can only come from the writing.
	const Json::Value tree = tavrel.worldToValue(world.get());

	const std::string expected = StyledWriterText(tree);
	const std::string text = tavrel.saveToString(world.get());
	// Comparing inside EXPECT_TRUE keeps a failure to the lines around the first difference.
	// EXPECT_EQ would print both documents in full.
	EXPECT_TRUE(text == expected) << FirstDifference(expected, text);

	TempFolder folder;
	const std::string path = folder.File("world.json");
	tavrel.saveToFile(world.get(), path.c_str());
	const std::string file = TempFolder::Read(path);
	const std::string expectedFile = StreamWriterText(tree);
	EXPECT_TRUE(file == expectedFile) << FirstDifference(expectedFile, file);
}

INSTANTIATE_TEST_SUITE_P(AllWorlds, TavrelEmitterWorlds,
						 ::testing::Combine(::testing::ValuesIn(kWorlds), ::testing::Bool()),
						 [](const ::testing::TestParamInfo<std::tuple<WorldCase, bool>>& info)
						 { return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Decimal" : "Hex"); });

// The layout rules beyond what Tavrel's documents use: random documents of nested objects
// and arrays, keys written twice, empty containers, comments anywhere, strings and reals of
// every kind, written to the value tree builder and to the emitter at once.
class BothSinks : public DocumentSink
{
public:
	// Keeps references only, so both sinks must outlive this object. Each call goes to the first
	// sink and then, with the same arguments, to the second, so the two receive one and the same
	// document.
	BothSinks(DocumentSink& a, DocumentSink& b) : m_a(a), m_b(b) {}
	void BeginObject(const char* key) override { m_a.BeginObject(key), m_b.BeginObject(key); }
	void BeginArray(const char* key) override { m_a.BeginArray(key), m_b.BeginArray(key); }
	void End() override { m_a.End(), m_b.End(); }
	void WriteNull(const char* key) override { m_a.WriteNull(key), m_b.WriteNull(key); }
	void WriteBool(const char* key, bool v) override { m_a.WriteBool(key, v), m_b.WriteBool(key, v); }
	void WriteInt(const char* key, int v) override { m_a.WriteInt(key, v), m_b.WriteInt(key, v); }
	void WriteReal(const char* key, double v) override { m_a.WriteReal(key, v), m_b.WriteReal(key, v); }
	void WriteString(const char* key, const std::string& v) override { m_a.WriteString(key, v), m_b.WriteString(key, v); }
	void CommentAfterLast(const char* c) override { m_a.CommentAfterLast(c), m_b.CommentAfterLast(c); }

private:
	DocumentSink& m_a;
	DocumentSink& m_b;
};

// Draws a document from a seed, so the seed printed by a failing test builds the same document
// again. Containers are closed by the method that opened them, which keeps BeginObject, BeginArray
// and End balanced.
class RandomDocument
{
public:
	explicit RandomDocument(unsigned seed) : m_random(seed) {}

	void write(DocumentSink& out)
	{
		out.BeginObject(nullptr);
		writeMembers(out, 0);
		out.End();
		maybeComment(out, 20);
	}

private:
	// A number from 0 to n - 1. The argument must be positive, and the slight bias of the
	// remainder does not matter here.
	int below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

	void writeMembers(DocumentSink& out, int depth)
	{
		// jsoncpp lists members in byte order of their keys, and these keys test that order: "B"
		// comes before "a", and "a-b" before "a_b" before "ab". Up to eight draws from thirteen
		// keys also make repeated keys common, and a draw of no members gives an empty object.
		static const char* const keys[] = {"a", "ab", "b", "B", "a-b", "a_b", "", "type", "x", "y", "zzzzzzzz", "q\"uote", "caf\xc3\xa9"};
		for (int n = below(9); n > 0; --n)
		{
			writeValue(keys[below(13)], out, depth);
		}
	}

	void writeValue(const char* key, DocumentSink& out, int depth)
	{
		// Kinds 0 to 6 are plain values, 7 is an object, 8 and 9 are arrays. From depth 4 on only
		// plain values can be drawn, which ends the recursion.
		int kind = below(depth < 4 ? 10 : 7);
		if (kind == 7)
		{
			out.BeginObject(key);
			writeMembers(out, depth + 1);
			out.End();
		}
		else if (kind >= 8)
		{
			out.BeginArray(key);
			// A third of the arrays are kept very short, empty ones included. The rest reach 30
			// elements, past the margin even for one-character elements, since 24 of those already
			// fill 74 characters.
			int size = below(3) == 0 ? below(4) : below(31);
			for (int i = 0; i < size; ++i)
			{
				// Mostly plain elements, so that arrays near the margin are common.
				if (below(12) == 0)
				{
					writeValue(nullptr, out, depth + 1);
				}
				else
				{
					writeLeaf(nullptr, out);
				}
				// An element from writeValue may already have a comment, so two comments can
				// follow the same value.
				maybeComment(out, 40);
			}
			out.End();
		}
		else
		{
			writeLeaf(key, out);
		}
		// For a container this runs after its End, so the comment belongs to the whole container
		// and not to its last member.
		maybeComment(out, 12);
	}

	void writeLeaf(const char* key, DocumentSink& out)
	{
		// 0.1f is widened to a double and so needs more digits than 0.1. The bound 15 in the draw
		// below must match this list, as 11 must match the strings.
		static const double reals[] = {0.0, -0.0, 1.0, 0.5, 0.1f, -2.5e-7, 1.0e38, 3.4028234663852886e38, 1.0e-40,
									   4.9406564584124654e-324, std::numeric_limits<double>::infinity(),
									   -std::numeric_limits<double>::infinity(), std::nan(""), 123456789.0, 1.0e21};
		static const std::string strings[] = {"", "a", "3F800000", "say \"hi\"", "back\\slash", "tab\tnl\n\x01\x1f",
											  std::string("zero\0byte", 9), "caf\xc3\xa9 \xf0\x9f\x9a\x97", "bad \xff\xc3",
											  "del\x7f", "/"};
		switch (below(6))
		{
		case 0:
			out.WriteNull(key);
			break;
		case 1:
			out.WriteBool(key, below(2) == 0);
			break;
		case 2:
		{
			// The smallest int is written as a difference because 2147483648 alone does not fit an
			// int.
			static const int ints[] = {0, 1, -1, 7, 65535, -2147483647 - 1, 2147483647};
			out.WriteInt(key, below(3) == 0 ? ints[below(7)] : below(200000) - 100000);
			break;
		}
		case 3:
			// Half the reals are a signed 32-bit whole number scaled by a power of two from -40 to
			// 19. A draw of 2147483649 becomes 1, and with exponent -1 the value is 0.5.
			out.WriteReal(key, below(2) == 0 ? reals[below(15)] : std::ldexp(static_cast<double>(m_random()) - 2147483648.0, below(60) - 40));
			break;
		default:
			out.WriteString(key, below(2) == 0 ? strings[below(11)] : std::string(static_cast<size_t>(below(30)), 'w'));
			break;
		}
	}

	void maybeComment(DocumentSink& out, int oneIn)
	{
		if (below(oneIn) == 0)
		{
			// The test below counts documents holding " //dynamic", so this text and that search
			// must change together.
			out.CommentAfterLast(below(2) == 0 ? "//dynamic" : "/* a */");
		}
	}

	std::mt19937 m_random;
};

TEST(TavrelEmitterLayout, RandomDocumentsMatchBothStyledWriters)
{
	int inlineArrays = 0;
	int multilineArrays = 0;
	int comments = 0;
	for (unsigned seed = 1; seed <= 600; ++seed)
	{
		ValueTreeBuilder tree;
		StyledDocumentWriter emitter;
		BothSinks both(tree, emitter);
		RandomDocument(seed).write(both);
		const Json::Value value = tree.Release();

		const std::string expected = StyledWriterText(value);
		const std::string text = emitter.StyledText();
		// ASSERT ends the test at the first bad seed, as later ones would mostly repeat the same
		// failure.
		ASSERT_TRUE(text == expected) << "seed " << seed << " " << FirstDifference(expected, text);
		const std::string expectedStream = StreamWriterText(value);
		const std::string stream = emitter.StreamText();
		ASSERT_TRUE(stream == expectedStream) << "seed " << seed << " " << FirstDifference(expectedStream, stream);

		// Each sum grows by at most one per document, however many arrays or comments it holds. An
		// empty array, written [], counts as neither inline nor multiline.
		inlineArrays += expected.find(" : [ ") != std::string::npos;
		multilineArrays += expected.find(" : [\n") != std::string::npos;
		comments += expected.find(" //dynamic") != std::string::npos;
	}
	// The documents exercised what they are for.
	EXPECT_GT(inlineArrays, 100);
	EXPECT_GT(multilineArrays, 100);
	EXPECT_GT(comments, 100);
}
}
