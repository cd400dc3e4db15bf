/*
 * Turns JSON scene documents into Box2D worlds and writes worlds back out as such documents.
 * Loading parses the text into a value tree, then creates the bodies with their fixtures and after
 * them the joints, which refer to bodies and other joints by index; a fixture or joint that fails
 * a check is left out. Saving walks a world and sends its values to a DocumentSink, so the same
 * write methods yield text or a value tree. Both directions share the name maps; m_bodiesRead and
 * m_jointsRead belong to loading, m_indexOfBody and m_indexOfJoint to saving.
 */
#include "Tavrel.h"

#include "Box2DAdaptation.h"
#include "Box2DLimits.h"
#include "StyledDocumentWriter.h"
#include "ValueTreeBuilder.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
// Scene documents nest about eight levels deep; anything far deeper is refused by the parser.
const int kMaxNesting = 64;

// Friction, restitution, gravity and its scale beyond this make the solver's products
// overflow (two frictions of 3e38 mix to infinity), so such values read as their defaults.
const float kMaxFactor = 1.0e6f;

// Indexed by the numeric value of b2BodyType, so the order must stay static 0, kinematic 1,
// dynamic 2.
const char* const kBodyTypeComments[] = {"//static", "//kinematic", "//dynamic"};

// A member that is present and not null, or null. Only objects have members.
const Json::Value* Member(const Json::Value& object, const char* key)
{
	// JsonCpp's find raises an error on a value that is neither an object nor null, so a document
	// with, say, a number where an object belongs has to be turned away first.
	if (!object.isObject())
	{
		return nullptr;
	}
	// The result points into the document tree, with no copy made, so it is good only as long as
	// the tree is.
	const Json::Value* member = object.find(key, key + std::strlen(key));
	if (member == nullptr || member->isNull())
	{
		return nullptr;
	}
	return member;
}

// An element that is present and not null, or null. Only arrays have elements.
const Json::Value* Element(const Json::Value* array, Json::ArrayIndex index)
{
	// A null array is accepted so that the result of Member can be passed in unchecked, and an
	// index past the end gives null, which is what ends the reading loops.
	if (array == nullptr || !array->isArray() || index >= array->size())
	{
		return nullptr;
	}
	const Json::Value& element = (*array)[index];
	return element.isNull() ? nullptr : &element;
}

// Reads exactly eight hexadecimal digits of either case, most significant first: "3F800000" gives
// 0x3F800000, the pattern of 1.0. After a bad digit bits holds a partial value, so callers must
// look at the result before using it.
bool DecodeHexBits(const std::string& digits, uint32_t& bits)
{
	if (digits.size() != 8)
	{
		return false;
	}
	bits = 0;
	for (char c : digits)
	{
		uint32_t digit;
		if (c >= '0' && c <= '9')
		{
			digit = static_cast<uint32_t>(c - '0');
		}
		else if (c >= 'A' && c <= 'F')
		{
			digit = static_cast<uint32_t>(c - 'A' + 10);
		}
		else if (c >= 'a' && c <= 'f')
		{
			digit = static_cast<uint32_t>(c - 'a' + 10);
		}
		else
		{
			return false;
		}
		// Each digit pushes the earlier ones up by four bits. Eight digits fill the 32 bits
		// exactly, so none is shifted out.
		bits = (bits << 4) | digit;
	}
	return true;
}

// Copies the bytes because reading an integer through a float pointer would break the aliasing
// rules of C++. Infinity and NaN patterns pass through; ToFloat tests for them afterwards.
float FloatFromBits(uint32_t bits)
{
	float f;
	std::memcpy(&f, &bits, sizeof f);
	return f;
}

// The finite float a JSON value encodes (an integer, a real or a bit pattern), or false.
bool ToFloat(const Json::Value& value, float& f)
{
	switch (value.type())
	{
	case Json::intValue:
		// Even the largest 64-bit integer lies well inside float range, so no range check is
		// needed, but large values round: 16777217 becomes 16777216.
		f = static_cast<float>(value.asLargestInt());
		return true;
	case Json::uintValue:
		f = static_cast<float>(value.asLargestUInt());
		return true;
	case Json::realValue:
	{
		// A double out of float range has no float to convert to.
		double d = value.asDouble();
		if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
		{
			return false;
		}
		f = static_cast<float>(d);
		return true;
	}
	case Json::stringValue:
	{
		uint32_t bits;
		if (!DecodeHexBits(value.asString(), bits))
		{
			return false;
		}
		f = FloatFromBits(bits);
		// Eight valid digits can still spell infinity, as 7F800000 does, or NaN. The result is
		// then false although f has already been written.
		return std::isfinite(f);
	}
	default:
		return false;
	}
}

// The float of a value that is present, or the fallback.
float FloatOr(const Json::Value* value, float fallback)
{
	// Left unset until ToFloat succeeds; the order of the condition makes sure it is read only
	// after that.
	float f;
	return (value != nullptr && ToFloat(*value, f)) ? f : fallback;
}

// A point of a shape, read like any vector but with its finite components as they stand:
// a point out of range refuses the shape rather than moving to the origin.
b2Vec2 ShapePoint(const Json::Value& object, const char* key)
{
	const Json::Value* member = Member(object, key);
	// writeVector stores a zero vector as the bare number 0, so a whole number in place of an
	// object means the origin.
	if (member == nullptr || member->isIntegral())
	{
		return b2Vec2(0.0f, 0.0f);
	}
	return b2Vec2(FloatOr(Member(*member, "x"), 0.0f), FloatOr(Member(*member, "y"), 0.0f));
}

// Numbers count as booleans too, zero being false. A string, array or object gives the default.
bool ReadBool(const Json::Value& object, const char* key, bool defaultValue)
{
	const Json::Value* member = Member(object, key);
	if (member != nullptr && (member->isBool() || member->isNumeric()))
	{
		return member->asBool();
	}
	return defaultValue;
}

// A JSON integer within [low, high], or the default.
int ReadInt(const Json::Value& object, const char* key, int defaultValue, int low, int high)
{
	const Json::Value* member = Member(object, key);
	// JsonCpp's isInt also accepts a real with a whole value, so 2.0 is read as 2 while 2.5 and
	// "2" give the default. A value out of range gives the default as well and is not moved to the
	// nearest bound: with a range of 0 to 2 and default 0, a 7 reads as 0.
	if (member == nullptr || !member->isInt())
	{
		return defaultValue;
	}
	int i = member->asInt();
	return (i < low || i > high) ? defaultValue : i;
}

// A missing name and one that is not a string both come back empty, which the callers take as
// unnamed.
std::string ReadName(const Json::Value& object)
{
	const Json::Value* member = Member(object, "name");
	return (member != nullptr && member->isString()) ? member->asString() : std::string();
}

// An empty result matches no joint kind, so readJoint turns such an entry down.
std::string ReadType(const Json::Value& object)
{
	const Json::Value* member = Member(object, "type");
	return (member != nullptr && member->isString()) ? member->asString() : std::string();
}

// Damping, friction, restitution and density have no meaning below zero.
float NotNegative(float f)
{
	return f < 0.0f ? 0.0f : f;
}

// The bound is on the magnitude, so a gravity of -10 passes. Comparing this way round also sends
// NaN to the fallback, since any comparison with NaN is false.
float WithinFactor(float f, float fallback)
{
	return std::fabs(f) <= kMaxFactor ? f : fallback;
}

// Parameters every joint of one kind shares, with the reason the reader turns them down.
const char* const kNegativeSpring = "its spring frequency or damping ratio is negative";
// Given when the stiffness or damping worked out from the document's frequency and damping ratio
// fails SpringSound, so the numbers in the document themselves may look ordinary.
const char* const kStiffSpring = "its spring is out of range for the bodies' masses";
}

// The flag affects writing only: floats go out as JSON reals when it is set and as bit patterns
// otherwise. ToFloat accepts both forms, so a reader made with either setting can load either kind
// of document.
Tavrel::Tavrel(bool decimalFloats)
	: m_decimalFloats(decimalFloats), m_fixturePosition(0), m_jointPosition(0)
{
}

b2World* Tavrel::loadFromFile(const char* path)
{
	if (path == nullptr)
	{
		return nullptr;
	}
	// Binary mode hands the bytes to the parser as they are in the file, without line-end
	// conversion.
	std::ifstream file(path, std::ios::in | std::ios::binary);
	if (!file)
	{
		std::cout << "Could not open file " << path << " for reading\n";
		return nullptr;
	}
	std::ostringstream text;
	text << file.rdbuf();
	return loadFromText(text.str(), path);
}

// The path only names the source in the failure message; no file is opened here.
b2World* Tavrel::loadFromText(const std::string& text, const std::string& path)
{
	return parseAndRead(text, "Failed to parse " + path + "\n");
}

b2World* Tavrel::loadFromString(const std::string& text)
{
	return parseAndRead(text, "Failed to parse string\n");
}

// The common end of all three loaders. A failure returns null before valueToWorld runs, so the
// lists of bodies and joints from an earlier load stay as they were.
b2World* Tavrel::parseAndRead(const std::string& text, const std::string& failureHeader)
{
	Json::CharReaderBuilder builder;
	// writeBody puts a comment such as //dynamic behind each body type, so documents written in
	// this form need comments allowed to be read back.
	builder["allowComments"] = true;
	builder["stackLimit"] = kMaxNesting;
	// A document cut short or run into another is an error, not the first value alone.
	builder["failIfExtra"] = true;
	Json::Value root;
	std::string errors;
	bool parsed = false;
	// The parser reports nesting beyond its stack limit by throwing. It reads the text in
	// place: no copy of a large document is made.
	try
	{
		// newCharReader hands over ownership of the reader; the unique_ptr frees it even when
		// parse throws.
		std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
		parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
	}
	catch (const std::exception& e)
	{
		// Shaped like the lines of JsonCpp's own error text, which begin with an asterisk, so that
		// both kinds print alike.
		errors = std::string("* ") + e.what() + "\n";
	}
	if (!parsed)
	{
		std::cout << failureHeader << errors << std::flush;
		return nullptr;
	}
	// Member finds nothing in a value that is not an object, so without this check a document such
	// as [1, 2] would load as an empty world instead of being reported.
	if (!root.isObject())
	{
		std::cout << failureHeader << "* The root value is not a JSON object.\n" << std::flush;
		return nullptr;
	}
	return valueToWorld(root);
}

// Builds the world in dependency order: settings, bodies with their fixtures, then joints. World
// flags missing from the document read as false, where Box2D's own defaults have sleeping, warm
// starting, continuous physics and automatic clearing of forces switched on.
b2World* Tavrel::valueToWorld(const Json::Value& value)
{
	// Joints refer to positions in these lists, so positions must count from 0 again for each
	// document.
	m_bodiesRead.clear();
	m_jointsRead.clear();

	b2Vec2 gravity = readVector("gravity", value);
	// Each component is judged by itself: of (2e6, -10), the x drops to 0 and the y stays.
	gravity.Set(WithinFactor(gravity.x, 0.0f), WithinFactor(gravity.y, 0.0f));
	b2World* world = new b2World(gravity);
	bool autoClearForces = ReadBool(value, "autoClearForces", false);
	bool warmStarting = ReadBool(value, "warmStarting", false);
	bool continuousPhysics = ReadBool(value, "continuousPhysics", false);
	bool subStepping = ReadBool(value, "subStepping", false);
	// Set while the world is still empty. Switching sleeping off wakes all bodies that exist, so
	// doing it after the bodies are made would override the "awake" value each of them was read
	// with.
	world->SetAllowSleeping(ReadBool(value, "allowSleep", false));
	world->SetAutoClearForces(autoClearForces);
	world->SetWarmStarting(warmStarting);
	world->SetContinuousPhysics(continuousPhysics);
	world->SetSubStepping(subStepping);

	bool noted = false;
	// Forces that have been applied and not yet cleared are not part of the document, so they are
	// lost on the way.
	if (!autoClearForces)
	{
		std::cout << "Note: world is not set to auto clear forces.\n";
		noted = true;
	}
	// Warm starting begins each step from the impulses of the step before. The document holds no
	// impulses, so a world read back starts its solver from zero.
	if (warmStarting)
	{
		std::cout << "Note: world is set to use warm starting.\n";
		noted = true;
	}
	if (continuousPhysics)
	{
		std::cout << "Note: world is set to use continuous physics.\n";
		noted = true;
	}
	if (subStepping)
	{
		std::cout << "Note: world is set to use sub stepping.\n";
		noted = true;
	}
	if (noted)
	{
		std::cout << "Recreated behaviour may differ from original.\n";
	}

	const Json::Value* bodies = Member(value, "body");
	// Position in m_bodiesRead equals position in the document, because valueToBody returns a body
	// for every entry; the indices in "bodyA" and "bodyB" rely on that. The loop ends at the first
	// null entry.
	for (Json::ArrayIndex i = 0; const Json::Value* body = Element(bodies, i); ++i)
	{
		m_bodiesRead.push_back(valueToBody(world, *body));
	}

	// Gear joints couple joints made before them, so they come after all the others.
	const Json::Value* joints = Member(value, "joint");
	// Joint indices count in reading order, not document order. For the kinds gear, revolute,
	// prismatic the list becomes revolute, prismatic, gear, so a gear's "joint1" of 0 means the
	// revolute joint. writeWorld numbers its joints by the same rule.
	for (int pass = 0; pass < 2; ++pass)
	{
		for (Json::ArrayIndex i = 0; const Json::Value* joint = Element(joints, i); ++i)
		{
			bool gear = ReadType(*joint) == "gear";
			if (gear == (pass == 1))
			{
				// Messages name a joint by its place in the document, which differs from its place
				// in m_jointsRead once gears are moved back.
				m_jointPosition = static_cast<int>(i);
				// A refused joint is stored as null, so the joints after it keep the indices that
				// gears use for them.
				m_jointsRead.push_back(valueToJoint(world, *joint));
			}
		}
	}
	return world;
}

// Creates the body first, then its fixtures, then its mass data. A bad fixture or bad mass data is
// reported and passed over; the body itself is kept.
b2Body* Tavrel::valueToBody(b2World* world, const Json::Value& value)
{
	// Messages name the body by the position it is about to take.
	const std::string where = "of body " + std::to_string(m_bodiesRead.size());

	b2BodyDef def;
	// The allowed range 0 to 2 covers the values of b2BodyType, so the cast cannot yield an
	// undefined type; anything else reads as static.
	def.type = static_cast<b2BodyType>(ReadInt(value, "type", 0, 0, 2));
	def.position = readVector("position", value);
	def.angle = readFloat("angle", value);
	def.linearVelocity = readVector("linearVelocity", value);
	def.angularVelocity = readFloat("angularVelocity", value);
	def.linearDamping = NotNegative(readFloat("linearDamping", value));
	def.angularDamping = NotNegative(readFloat("angularDamping", value));
	// writeBody leaves out a value equal to the default used here, such as gravity scale 1 or
	// "allowSleep" true. A default changed on one side must change on the other, or saved worlds
	// come back different.
	def.gravityScale = WithinFactor(readFloat("gravityScale", value, 1.0f), 1.0f);
	def.allowSleep = ReadBool(value, "allowSleep", true);
	def.awake = ReadBool(value, "awake", false);
	def.fixedRotation = ReadBool(value, "fixedRotation", false);
	def.bullet = ReadBool(value, "bullet", false);
	def.enabled = ReadBool(value, "active", true);
	b2Body* body = world->CreateBody(&def);

	std::string name = ReadName(value);
	if (!name.empty())
	{
		nameBody(body, name);
	}

	const Json::Value* fixtures = Member(value, "fixture");
	for (Json::ArrayIndex i = 0; const Json::Value* fixture = Element(fixtures, i); ++i)
	{
		// Kept for the message valueToFixture prints when it has to leave the fixture out.
		m_fixturePosition = static_cast<int>(i);
		valueToFixture(body, *fixture);
	}

	// This has to follow the fixtures: adding a fixture with density makes Box2D recompute the
	// body's mass, which would overwrite a saved mass set earlier.
	b2MassData massData;
	massData.mass = readFloat("massData-mass", value);
	massData.center = readVector("massData-center", value);
	massData.I = readFloat("massData-I", value);
	std::string why;
	if (MassDataSound(body, massData, why))
	{
		body->SetMassData(&massData);
	}
	else
	{
		// The body then keeps the mass Box2D worked out from its fixtures.
		skipped("Mass data " + where, why);
	}
	return body;
}

// Reads the shape, checks it and what it does to the body's mass, and only then creates the
// fixture, so a refused one leaves the body untouched. Returns null when no fixture was made.
b2Fixture* Tavrel::valueToFixture(b2Body* body, const Json::Value& value)
{
	if (body == nullptr || !value.isObject())
	{
		return nullptr;
	}
	b2FixtureDef def;
	// The lower bound is applied before the upper one, and both end at 0: a restitution of -2 and
	// one of 2e6 each read as 0.
	def.restitution = WithinFactor(NotNegative(readFloat("restitution", value)), 0.0f);
	def.friction = WithinFactor(NotNegative(readFloat("friction", value)), 0.0f);
	def.density = NotNegative(readFloat("density", value));
	def.isSensor = ReadBool(value, "sensor", false);
	// The ranges fit the 16-bit fields, so the casts lose nothing: 65536 reads as the default 1
	// and does not wrap to 0. The defaults are the values writeFixture leaves out.
	def.filter.categoryBits = static_cast<uint16>(ReadInt(value, "filter-categoryBits", 1, 0, 0xFFFF));
	def.filter.maskBits = static_cast<uint16>(ReadInt(value, "filter-maskBits", 0xFFFF, 0, 0xFFFF));
	def.filter.groupIndex = static_cast<int16>(ReadInt(value, "filter-groupIndex", 0, -32768, 32767));

	// readShape fills one of these and returns a pointer to it. They may go out of scope at the
	// end because CreateFixture stores its own clone of the shape.
	b2CircleShape circle;
	b2EdgeShape edge;
	b2ChainShape chain;
	b2PolygonShape polygon;
	std::string why;
	const b2Shape* shape = readShape(value, circle, edge, chain, polygon, why);
	if (shape != nullptr)
	{
		// Density 1 tests the size of the shape alone. A shape so large that its area or inertia
		// overflows is caught here even if its real density is 0; the next check then takes that
		// density and the body into account.
		b2MassData unitMass;
		shape->ComputeMass(&unitMass, 1.0f);
		if (!MassDataFinite(unitMass))
		{
			why = "its size is out of range";
			shape = nullptr;
		}
		else if (!MassStaysSound(body, *shape, def.density, why))
		{
			shape = nullptr;
		}
	}
	if (shape == nullptr)
	{
		// An empty reason means the entry had no shape key at all, which is passed over in
		// silence.
		if (!why.empty())
		{
			// During a load the body joins m_bodiesRead only after its fixtures are read, so the
			// current size is the index it is about to get.
			int bodyPosition = static_cast<int>(m_bodiesRead.size());
			skipped("Fixture " + std::to_string(m_fixturePosition) + " of body " + std::to_string(bodyPosition), why);
		}
		return nullptr;
	}

	def.shape = shape;
	b2Fixture* fixture = body->CreateFixture(&def);
	std::string name = ReadName(value);
	if (!name.empty())
	{
		nameFixture(fixture, name);
	}
	return fixture;
}

// Tries the keys circle, edge, loop, chain and polygon in that order, and the first one present
// decides. The result points to the matching argument, or is null with the reason in why; why
// stays empty when none of the keys is present.
const b2Shape* Tavrel::readShape(const Json::Value& value, b2CircleShape& circle, b2EdgeShape& edge,
								 b2ChainShape& chain, b2PolygonShape& polygon, std::string& why) const
{
	if (const Json::Value* m = Member(value, "circle"))
	{
		// Uses FloatOr and not readFloat, which would swap a radius beyond its limit for the
		// default before the range check below could refuse it.
		circle.m_radius = FloatOr(Member(*m, "radius"), 0.0f);
		circle.m_p = ShapePoint(*m, "center");
		// A circle of radius 0 is a point, which the library collides like any circle.
		if (circle.m_radius < 0.0f)
		{
			why = "a circle's radius is negative";
			return nullptr;
		}
		if (circle.m_radius > kMaxMagnitude || !InShapeRange(circle.m_p))
		{
			why = "its size is out of range";
			return nullptr;
		}
		return &circle;
	}

	if (const Json::Value* m = Member(value, "edge"))
	{
		b2Vec2 v1 = ShapePoint(*m, "vertex1");
		b2Vec2 v2 = ShapePoint(*m, "vertex2");
		bool hasVertex0 = ReadBool(*m, "hasVertex0", false);
		bool hasVertex3 = ReadBool(*m, "hasVertex3", false);
		// A ghost vertex is read only when its flag is set. Otherwise the origin stands in and
		// passes the range check, so a stray unused value cannot refuse the edge.
		b2Vec2 v0 = hasVertex0 ? ShapePoint(*m, "vertex0") : b2Vec2(0.0f, 0.0f);
		b2Vec2 v3 = hasVertex3 ? ShapePoint(*m, "vertex3") : b2Vec2(0.0f, 0.0f);
		if (!InShapeRange(v0) || !InShapeRange(v1) || !InShapeRange(v2) || !InShapeRange(v3))
		{
			why = "its size is out of range";
			return nullptr;
		}
		// An edge with next to no length has no usable direction, and so no normal to collide
		// with.
		if (TooClose(v1, v2))
		{
			why = "the edge's two vertices are too close together";
			return nullptr;
		}
		// A null pointer tells SetEdge that the ghost vertex is absent.
		SetEdge(edge, hasVertex0 ? &v0 : nullptr, v1, v2, hasVertex3 ? &v3 : nullptr);
		return &edge;
	}

	// A loop wins over a chain when both keys are present, and a polygon is looked for only when
	// neither is.
	bool loop = Member(value, "loop") != nullptr;
	const Json::Value* m = Member(value, loop ? "loop" : "chain");
	bool isPolygon = false;
	if (m == nullptr)
	{
		m = Member(value, "polygon");
		isPolygon = true;
	}
	if (m == nullptr)
	{
		// No shape key: no fixture, and nothing to report.
		return nullptr;
	}

	const Json::Value* xs = Member(*m, "vertices");
	xs = xs != nullptr ? Member(*xs, "x") : nullptr;
	// The x list alone sets the number of vertices. With x [1, 2, 3] and y [5] the vertices are
	// (1, 5), (2, 0) and (3, 0); surplus y values are ignored.
	int count = (xs != nullptr && xs->isArray()) ? static_cast<int>(xs->size()) : 0;
	std::vector<b2Vec2> vertices(static_cast<size_t>(count));
	for (int i = 0; i < count; ++i)
	{
		// With an index, readVector hands out components as they stand, so a vertex out of range
		// reaches the check below and refuses the shape.
		vertices[i] = readVector("vertices", *m, i);
		if (!InShapeRange(vertices[i]))
		{
			why = "its size is out of range";
			return nullptr;
		}
	}

	if (isPolygon)
	{
		// Box2D keeps polygon vertices in a fixed array of b2_maxPolygonVertices. The message
		// spells out 8, so it must be changed along with that constant.
		if (count < 3 || count > b2_maxPolygonVertices)
		{
			why = "a polygon needs 3 to 8 vertices, this one has " + std::to_string(count);
			return nullptr;
		}
		return BuildPolygon(vertices.data(), count, polygon, why) ? &polygon : nullptr;
	}

	// A loop encloses something only from three vertices on, while two are enough for one segment
	// of an open chain.
	int least = loop ? 3 : 2;
	if (count < least)
	{
		why = std::string(loop ? "a loop" : "a chain") + " needs at least " + std::to_string(least) +
			  " vertices, this one has " + std::to_string(count);
		return nullptr;
	}
	for (int i = 1; i < count; ++i)
	{
		// Box2D asserts that neighbouring chain vertices are not closer than its linear slop, so
		// the pair is reported here before the chain is built.
		if (TooClose(vertices[i - 1], vertices[i]))
		{
			why = "its vertices " + std::to_string(i - 1) + " and " + std::to_string(i) + " are too close together";
			return nullptr;
		}
	}
	if (loop)
	{
		// The pairwise test above does not cover the closing segment: for four vertices it tests
		// 0-1, 1-2 and 2-3, and this adds 3-0. A list that repeats its first vertex at the end is
		// therefore refused, as CreateLoop adds the closing vertex itself.
		if (TooClose(vertices[count - 1], vertices[0]))
		{
			why = "its last and first vertices are too close together";
			return nullptr;
		}
		chain.CreateLoop(vertices.data(), count);
		return &chain;
	}

	bool hasPrev = ReadBool(*m, "hasPrevVertex", false);
	bool hasNext = ReadBool(*m, "hasNextVertex", false);
	b2Vec2 prev = hasPrev ? ShapePoint(*m, "prevVertex") : b2Vec2(0.0f, 0.0f);
	b2Vec2 next = hasNext ? ShapePoint(*m, "nextVertex") : b2Vec2(0.0f, 0.0f);
	if (!InShapeRange(prev) || !InShapeRange(next))
	{
		why = "its size is out of range";
		return nullptr;
	}
	CreateChainWithGhosts(chain, vertices.data(), count, hasPrev ? &prev : nullptr, hasNext ? &next : nullptr);
	return &chain;
}

// Adds the message and the name to what readJoint does. An entry with a body index out of range or
// an unknown type leaves why empty and gives null without a message.
b2Joint* Tavrel::valueToJoint(b2World* world, const Json::Value& value)
{
	std::string why;
	b2Joint* joint = readJoint(world, value, why);
	if (joint == nullptr)
	{
		if (!why.empty())
		{
			skipped("Joint " + std::to_string(m_jointPosition) + " (" + ReadType(value) + ")", why);
		}
		return nullptr;
	}
	std::string name = ReadName(value);
	if (!name.empty())
	{
		nameJoint(joint, name);
	}
	return joint;
}

// Checks what all kinds share, then fills the Box2D definition of the given kind and refuses
// values that do not fit it. The bodies must already be in m_bodiesRead and, for a gear, the
// coupled joints in m_jointsRead.
b2Joint* Tavrel::readJoint(b2World* world, const Json::Value& value, std::string& why)
{
	int count = static_cast<int>(m_bodiesRead.size());
	// The full integer range is allowed so that a bad index such as -1 reaches the test below; a
	// tighter range would turn it into the default, body 0. A missing index does read as body 0.
	int a = ReadInt(value, "bodyA", 0, INT_MIN, INT_MAX);
	int b = ReadInt(value, "bodyB", 0, INT_MIN, INT_MAX);
	if (a < 0 || a >= count || b < 0 || b >= count)
	{
		return nullptr;
	}
	const std::string type = ReadType(value);
	const char* const types[] = {"revolute", "prismatic", "distance", "pulley", "mouse",
								 "gear", "wheel", "weld", "friction", "rope"};
	bool known = false;
	for (const char* t : types)
	{
		// Tested before the check for equal bodies, so an unknown type is dropped quietly whatever
		// its bodies are.
		known = known || type == t;
	}
	if (!known)
	{
		return nullptr;
	}

	b2Body* bodyA = m_bodiesRead[a];
	b2Body* bodyB = m_bodiesRead[b];
	// Box2D asserts that a joint's two bodies differ.
	if (bodyA == bodyB)
	{
		why = "its two bodies are the same body";
		return nullptr;
	}
	bool collideConnected = ReadBool(value, "collideConnected", false);
	// Fills the fields every joint definition inherits. The spring setters further down need it to
	// have run, since they work from the bodies in the definition.
	auto common = [&](b2JointDef& def)
	{
		def.bodyA = bodyA;
		def.bodyB = bodyB;
		def.collideConnected = collideConnected;
	};

	if (type == "revolute")
	{
		b2RevoluteJointDef def;
		common(def);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		def.referenceAngle = readFloat("refAngle", value);
		def.enableLimit = ReadBool(value, "enableLimit", false);
		def.lowerAngle = readFloat("lowerLimit", value);
		def.upperAngle = readFloat("upperLimit", value);
		def.enableMotor = ReadBool(value, "enableMotor", false);
		def.motorSpeed = readFloat("motorSpeed", value);
		def.maxMotorTorque = readFloat("maxMotorTorque", value);
		if (def.maxMotorTorque < 0.0f)
		{
			why = "its maximum motor torque is negative";
			return nullptr;
		}
		return world->CreateJoint(&def);
	}

	if (type == "prismatic")
	{
		b2PrismaticJointDef def;
		common(def);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		// "localAxisA" is the key writeJoint uses; "localAxis1" counts only when that one is
		// absent or null.
		def.localAxisA = readVector(Member(value, "localAxisA") != nullptr ? "localAxisA" : "localAxis1", value);
		def.referenceAngle = readFloat("refAngle", value);
		def.enableLimit = ReadBool(value, "enableLimit", false);
		def.lowerTranslation = readFloat("lowerLimit", value);
		def.upperTranslation = readFloat("upperLimit", value);
		def.enableMotor = ReadBool(value, "enableMotor", false);
		def.motorSpeed = readFloat("motorSpeed", value);
		def.maxMotorForce = readFloat("maxMotorForce", value);
		// The joint normalizes its axis, which a zero vector does not allow. A missing axis is
		// refused here too.
		if (!AxisHasDirection(def.localAxisA))
		{
			why = "its axis has no direction";
			return nullptr;
		}
		// Tested even when the limit is switched off, because both values are handed to the joint
		// either way.
		if (def.lowerTranslation > def.upperTranslation)
		{
			why = "its lower limit is above its upper limit";
			return nullptr;
		}
		if (def.maxMotorForce < 0.0f)
		{
			why = "its maximum motor force is negative";
			return nullptr;
		}
		return world->CreateJoint(&def);
	}

	if (type == "distance")
	{
		b2DistanceJointDef def;
		common(def);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		def.length = readFloat("length", value);
		float frequencyHz = readFloat("frequency", value);
		float dampingRatio = readFloat("dampingRatio", value);
		if (def.length < 0.0f)
		{
			why = "its length is negative";
			return nullptr;
		}
		if (frequencyHz < 0.0f || dampingRatio < 0.0f)
		{
			why = kNegativeSpring;
			return nullptr;
		}
		// Box2D's joint holds stiffness and damping, not frequency and damping ratio. The
		// conversion depends on the masses of the bodies, which are settled by now because
		// valueToBody sets the mass data.
		SetDistanceSpring(def, frequencyHz, dampingRatio);
		if (!SpringSound(def.stiffness, def.damping))
		{
			why = kStiffSpring;
			return nullptr;
		}
		return world->CreateJoint(&def);
	}

	if (type == "pulley")
	{
		b2PulleyJointDef def;
		common(def);
		// Ground anchors are points in the world, while the two anchors below are local to their
		// bodies.
		def.groundAnchorA = readVector("groundAnchorA", value);
		def.groundAnchorB = readVector("groundAnchorB", value);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		def.lengthA = readFloat("lengthA", value);
		def.lengthB = readFloat("lengthB", value);
		def.ratio = readFloat("ratio", value);
		// The pulley divides by its ratio, so a ratio of 0 will not do. Written as a negated test,
		// it would refuse NaN as well.
		if (!(def.ratio > b2_epsilon))
		{
			why = "its ratio is not positive";
			return nullptr;
		}
		return world->CreateJoint(&def);
	}

	if (type == "mouse")
	{
		b2MouseJointDef def;
		common(def);
		// Made on the saved anchor, which fixes the anchor on body B, then moved to the target.
		def.target = readVector("anchorB", value);
		def.maxForce = readFloat("maxForce", value);
		float frequencyHz = readFloat("frequency", value);
		float dampingRatio = readFloat("dampingRatio", value);
		b2Vec2 target = readVector("target", value);
		if (def.maxForce < 0.0f)
		{
			why = "its maximum force is negative";
			return nullptr;
		}
		if (frequencyHz < 0.0f || dampingRatio < 0.0f)
		{
			why = kNegativeSpring;
			return nullptr;
		}
		SetMouseSpring(def, frequencyHz, dampingRatio);
		if (!SpringSound(def.stiffness, def.damping))
		{
			why = kStiffSpring;
			return nullptr;
		}
		b2MouseJoint* joint = static_cast<b2MouseJoint*>(world->CreateJoint(&def));
		joint->SetTarget(target);
		return joint;
	}

	if (type == "gear")
	{
		b2GearJointDef def;
		common(def);
		int entries = static_cast<int>(m_jointsRead.size());
		const char* const keys[] = {"joint1", "joint2"};
		b2Joint* coupled[2];
		for (int k = 0; k < 2; ++k)
		{
			// The default of -1 is never a valid index, so a gear with a missing key is refused;
			// reading it as 0 would couple whichever joint comes first.
			int index = ReadInt(value, keys[k], -1, INT_MIN, INT_MAX);
			b2Joint* joint = (index >= 0 && index < entries) ? m_jointsRead[index] : nullptr;
			if (joint == nullptr)
			{
				why = std::string("its ") + keys[k] + " is missing or was skipped";
				return nullptr;
			}
			// Only these two joint kinds can be coupled by a gear in Box2D.
			if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint)
			{
				why = std::string("its ") + keys[k] + " is neither revolute nor prismatic";
				return nullptr;
			}
			// The gear solves with all four bodies of the joints it couples: a disabled one has
			// no place in the solver's arrays.
			if (!joint->GetBodyA()->IsEnabled() || !joint->GetBodyB()->IsEnabled())
			{
				why = std::string("a body of its ") + keys[k] + " is not active";
				return nullptr;
			}
			// The gear moves body B of each joint it couples; the library needs it dynamic.
			if (joint->GetBodyB()->GetType() != b2_dynamicBody)
			{
				why = std::string("body B of its ") + keys[k] + " is not dynamic";
				return nullptr;
			}
			coupled[k] = joint;
		}
		// The gear ties body B of one joint to body B of the other, so these have to be two
		// different bodies.
		if (coupled[0]->GetBodyB() == coupled[1]->GetBodyB())
		{
			why = "its two joints move the same body";
			return nullptr;
		}
		def.joint1 = coupled[0];
		def.joint2 = coupled[1];
		def.ratio = readFloat("ratio", value);
		return world->CreateJoint(&def);
	}

	if (type == "wheel")
	{
		b2WheelJointDef def;
		common(def);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		def.localAxisA = readVector("localAxisA", value);
		def.enableMotor = ReadBool(value, "enableMotor", false);
		def.motorSpeed = readFloat("motorSpeed", value);
		def.maxMotorTorque = readFloat("maxMotorTorque", value);
		float frequencyHz = readFloat("springFrequency", value);
		float dampingRatio = readFloat("springDampingRatio", value);
		if (!AxisHasDirection(def.localAxisA))
		{
			why = "its axis has no direction";
			return nullptr;
		}
		if (def.maxMotorTorque < 0.0f)
		{
			why = "its maximum motor torque is negative";
			return nullptr;
		}
		if (frequencyHz < 0.0f || dampingRatio < 0.0f)
		{
			why = kNegativeSpring;
			return nullptr;
		}
		SetWheelSpring(def, frequencyHz, dampingRatio);
		if (!SpringSound(def.stiffness, def.damping))
		{
			why = kStiffSpring;
			return nullptr;
		}
		return world->CreateJoint(&def);
	}

	if (type == "weld")
	{
		// Every weld joint is read with reference angle 0; "refAngle" is not read.
		b2WeldJointDef def;
		common(def);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		def.referenceAngle = 0.0f;
		return world->CreateJoint(&def);
	}

	if (type == "friction")
	{
		b2FrictionJointDef def;
		common(def);
		def.localAnchorA = readVector("anchorA", value);
		def.localAnchorB = readVector("anchorB", value);
		def.maxForce = readFloat("maxForce", value);
		def.maxTorque = readFloat("maxTorque", value);
		if (def.maxForce < 0.0f || def.maxTorque < 0.0f)
		{
			why = "its maximum force or torque is negative";
			return nullptr;
		}
		return world->CreateJoint(&def);
	}

	// "rope": a distance joint that only keeps its bodies from parting farther.
	b2DistanceJointDef def;
	// Only "rope" is left at this point, because the list of known types was checked at the top. A
	// kind added to that list needs its own branch above, or it would be built as a rope.
	common(def);
	def.localAnchorA = readVector("anchorA", value);
	def.localAnchorB = readVector("anchorB", value);
	float maxLength = readFloat("maxLength", value);
	if (maxLength < 0.0f)
	{
		why = "its maximum length is negative";
		return nullptr;
	}
	// On saving, IsRope tells such a joint from an ordinary distance joint.
	SetRope(def, maxLength);
	return world->CreateJoint(&def);
}

// Expects a noun phrase and a reason without a full stop, and makes lines such as "Fixture 0 of
// body 2 skipped: a circle's radius is negative."
void Tavrel::skipped(const std::string& what, const std::string& why) const
{
	std::cout << what << " skipped: " << why << ".\n";
}

// A value that cannot be decoded and one beyond the magnitude limit both give the default; nothing
// is clamped to the limit.
float Tavrel::readFloat(const char* key, const Json::Value& value, float defaultValue) const
{
	float f = FloatOr(Member(value, key), defaultValue);
	return WithinMagnitude(f) ? f : defaultValue;
}

// Serves two layouts. A negative index reads one vector stored as an object with x and y; an index
// of 0 or more picks one vertex from an object holding an x array and a y array. defaultValue
// applies only when the whole member is missing.
b2Vec2 Tavrel::readVector(const char* key, const Json::Value& value, int index, b2Vec2 defaultValue) const
{
	const Json::Value* member = Member(value, key);
	if (member == nullptr)
	{
		return defaultValue;
	}
	if (index < 0)
	{
		// The short form writeVector uses for a zero vector.
		if (member->isIntegral())
		{
			return b2Vec2(0.0f, 0.0f);
		}
		return b2Vec2(readFloat("x", *member), readFloat("y", *member));
	}
	// One vertex of a vertex list: a bad or missing component reads as 0.
	Json::ArrayIndex i = static_cast<Json::ArrayIndex>(index);
	return b2Vec2(FloatOr(Element(Member(*member, "x"), i), 0.0f), FloatOr(Element(Member(*member, "y"), i), 0.0f));
}

// The reverse of encodeHexFloat. Text that is not eight hexadecimal digits gives 0, but a pattern
// of infinity or NaN is returned as it is.
float Tavrel::decodeHexFloat(const std::string& digits)
{
	uint32_t bits;
	return DecodeHexBits(digits, bits) ? FloatFromBits(bits) : 0.0f;
}

namespace
{
// The 8 upper-case hexadecimal digits of a float's bit pattern, most significant first.
void HexDigits(float f, char digits[8])
{
	static const char hex[] = "0123456789ABCDEF";
	uint32_t bits;
	std::memcpy(&bits, &f, sizeof bits);
	// Fills from the back, since the lowest four bits are split off first. For 1.0, whose bits are
	// 3F800000, the zeros go in first and the 3 last. No terminating zero is written.
	for (int i = 7; i >= 0; --i)
	{
		digits[i] = hex[bits & 0xF];
		bits >>= 4;
	}
}

// A float as a JSON real. JSON has no infinity or NaN (the library would write text it
// cannot read back), so a value the world has lost to them is written as null, which reads
// back as the key's default.
void WriteDecimal(const char* key, float f, DocumentSink& out)
{
	if (std::isfinite(f))
	{
		out.writeReal(key, static_cast<double>(f));
	}
	else
	{
		out.writeNull(key);
	}
}

// The world's objects in the order they were created: the world lists the newest first, and
// a document read back creates them in document order, so its world lists them alike.
template <typename T>
std::vector<T*> InCreationOrder(T* newest)
{
	// The list is walked as it stands, C, B, A, and copied in reverse to give A, B, C. A null
	// start gives an empty result.
	std::vector<T*> objects;
	for (T* object = newest; object; object = object->GetNext())
	{
		objects.push_back(object);
	}
	return std::vector<T*>(objects.rbegin(), objects.rend());
}
}

// A null world gives an empty string, which no loader accepts as a document.
std::string Tavrel::saveToString(b2World* world)
{
	if (world == nullptr)
	{
		return std::string();
	}
	StyledDocumentWriter text;
	writeWorld(world, text);
	return text.styledText();
}

void Tavrel::saveToFile(b2World* world, const char* path)
{
	if (world == nullptr || path == nullptr)
	{
		return;
	}
	// Opened before the world is walked, so a path that cannot be written ends the call early.
	// Opening empties an existing file.
	std::ofstream file(path, std::ios::out | std::ios::trunc);
	if (!file)
	{
		std::cout << "Could not open file " << path << " for writing\n";
		return;
	}
	StyledDocumentWriter text;
	writeWorld(world, text);
	file << text.streamText();
}

// Unlike the two save methods this has no null check: writeWorld uses the world at once, so it
// must not be null.
Json::Value Tavrel::worldToValue(b2World* world)
{
	ValueTreeBuilder tree;
	writeWorld(world, tree);
	return tree.release();
}

Json::Value Tavrel::bodyToValue(b2Body* body)
{
	ValueTreeBuilder tree;
	writeBody(body, tree);
	return tree.release();
}

Json::Value Tavrel::fixtureToValue(b2Fixture* fixture)
{
	ValueTreeBuilder tree;
	writeFixture(fixture, tree);
	return tree.release();
}

// The body and joint indices in the result come from the last world written by this object. A body
// or joint that was not in it is written as index 0, so write the world first if the indices
// matter.
Json::Value Tavrel::jointToValue(b2Joint* joint)
{
	ValueTreeBuilder tree;
	writeJoint(joint, tree);
	return tree.release();
}

// Numbers bodies and joints as it writes them, in the order the loader will create them. Each
// beginObject and beginArray is matched by one end, which the nesting of the output depends on.
void Tavrel::writeWorld(b2World* world, DocumentSink& out)
{
	// The maps are keyed by pointer, so entries from a world written earlier must not linger: a
	// new object may have the address of an old one.
	m_indexOfBody.clear();
	m_indexOfJoint.clear();

	// A null key marks a value without a name: the root here, and array elements elsewhere.
	out.beginObject(nullptr);
	writeVector("gravity", world->GetGravity(), out);
	out.writeBool("allowSleep", world->GetAllowSleeping());
	out.writeBool("autoClearForces", world->GetAutoClearForces());
	out.writeBool("warmStarting", world->GetWarmStarting());
	out.writeBool("continuousPhysics", world->GetContinuousPhysics());
	out.writeBool("subStepping", world->GetSubStepping());

	std::vector<b2Body*> bodies = InCreationOrder(world->GetBodyList());
	// An empty list is left out altogether, which the loader reads the same way as an empty array.
	if (!bodies.empty())
	{
		out.beginArray("body");
		int index = 0;
		for (b2Body* body : bodies)
		{
			// All bodies have their index before the first joint is written, because joints name
			// their bodies by it.
			m_indexOfBody[body] = index++;
			writeBody(body, out);
		}
		out.end();
	}

	// Joints other than gears first, so that a gear finds the indices of what it couples.
	std::vector<b2Joint*> joints = InCreationOrder(world->GetJointList());
	if (!joints.empty())
	{
		out.beginArray("joint");
		int index = 0;
		for (int pass = 0; pass < 2; ++pass)
		{
			for (b2Joint* joint : joints)
			{
				if ((joint->GetType() == e_gearJoint) == (pass == 1))
				{
					writeJoint(joint, out);
					// Counts joints in the order written. If a revolute, a gear and a prismatic
					// joint were created in turn, they get 0, 2 and 1, the positions they will
					// have in m_jointsRead.
					m_indexOfJoint[joint] = index++;
				}
			}
		}
		out.end();
	}
	out.end();
}

// Writes only what differs from the defaults in valueToBody, apart from type, position, angle and
// velocities, which are always present. "awake" is written when true because the reader takes a
// missing key as asleep.
void Tavrel::writeBody(b2Body* body, DocumentSink& out) const
{
	out.beginObject(nullptr);
	std::string name = bodyName(body);
	if (!name.empty())
	{
		out.writeString("name", name);
	}
	int type = static_cast<int>(body->GetType());
	out.writeInt("type", type);
	// The sink attaches the comment to the value written last, so this must directly follow the
	// type.
	out.commentAfterLast(kBodyTypeComments[type]);

	writeVector("position", body->GetPosition(), out);
	writeFloat("angle", body->GetAngle(), out);
	writeVector("linearVelocity", body->GetLinearVelocity(), out);
	writeFloat("angularVelocity", body->GetAngularVelocity(), out);
	if (body->GetLinearDamping() != 0.0f)
	{
		writeFloat("linearDamping", body->GetLinearDamping(), out);
	}
	if (body->GetAngularDamping() != 0.0f)
	{
		writeFloat("angularDamping", body->GetAngularDamping(), out);
	}
	if (body->GetGravityScale() != 1.0f)
	{
		writeFloat("gravityScale", body->GetGravityScale(), out);
	}
	if (body->IsBullet())
	{
		out.writeBool("bullet", true);
	}
	if (!body->IsSleepingAllowed())
	{
		out.writeBool("allowSleep", false);
	}
	if (body->IsAwake())
	{
		out.writeBool("awake", true);
	}
	if (!body->IsEnabled())
	{
		out.writeBool("active", false);
	}
	if (body->IsFixedRotation())
	{
		out.writeBool("fixedRotation", true);
	}

	// GetMassData gives the rotational inertia about the body origin already.
	b2MassData massData;
	body->GetMassData(&massData);
	// A static body has no mass or inertia, so these two keys are missing for it and read back as
	// 0.
	if (massData.mass != 0.0f)
	{
		writeFloat("massData-mass", massData.mass, out);
	}
	if (massData.center.x != 0.0f || massData.center.y != 0.0f)
	{
		writeVector("massData-center", massData.center, out);
	}
	if (massData.I != 0.0f)
	{
		writeFloat("massData-I", massData.I, out);
	}

	std::vector<b2Fixture*> fixtures = InCreationOrder(body->GetFixtureList());
	if (!fixtures.empty())
	{
		out.beginArray("fixture");
		for (b2Fixture* fixture : fixtures)
		{
			writeFixture(fixture, out);
		}
		out.end();
	}
	out.end();
}

// Follows the defaults of valueToFixture in the same way, including category 1 and mask 0xFFFF,
// then adds one object named after the kind of shape, which is the key readShape looks for.
void Tavrel::writeFixture(b2Fixture* fixture, DocumentSink& out) const
{
	out.beginObject(nullptr);
	std::string name = fixtureName(fixture);
	if (!name.empty())
	{
		out.writeString("name", name);
	}
	if (fixture->GetRestitution() != 0.0f)
	{
		writeFloat("restitution", fixture->GetRestitution(), out);
	}
	if (fixture->GetFriction() != 0.0f)
	{
		writeFloat("friction", fixture->GetFriction(), out);
	}
	if (fixture->GetDensity() != 0.0f)
	{
		writeFloat("density", fixture->GetDensity(), out);
	}
	if (fixture->IsSensor())
	{
		out.writeBool("sensor", true);
	}
	const b2Filter& filter = fixture->GetFilterData();
	if (filter.categoryBits != 1)
	{
		out.writeInt("filter-categoryBits", static_cast<int>(filter.categoryBits));
	}
	if (filter.maskBits != 0xFFFF)
	{
		out.writeInt("filter-maskBits", static_cast<int>(filter.maskBits));
	}
	if (filter.groupIndex != 0)
	{
		out.writeInt("filter-groupIndex", static_cast<int>(filter.groupIndex));
	}

	b2Shape* shape = fixture->GetShape();
	switch (shape->GetType())
	{
	case b2Shape::e_circle:
	{
		b2CircleShape* circle = static_cast<b2CircleShape*>(shape);
		out.beginObject("circle");
		writeFloat("radius", circle->m_radius, out);
		writeVector("center", circle->m_p, out);
		out.end();
		break;
	}
	case b2Shape::e_edge:
	{
		b2EdgeShape* edge = static_cast<b2EdgeShape*>(shape);
		out.beginObject("edge");
		writeVector("vertex1", edge->m_vertex1, out);
		writeVector("vertex2", edge->m_vertex2, out);
		// A one-sided edge is the one with both ghost vertices.
		if (edge->m_oneSided)
		{
			out.writeBool("hasVertex0", true);
			out.writeBool("hasVertex3", true);
			writeVector("vertex0", edge->m_vertex0, out);
			writeVector("vertex3", edge->m_vertex3, out);
		}
		out.end();
		break;
	}
	case b2Shape::e_polygon:
	{
		b2PolygonShape* polygon = static_cast<b2PolygonShape*>(shape);
		b2Assert(polygon->m_count <= b2_maxPolygonVertices);
		out.beginObject("polygon");
		// Vertices are all that is stored; the reader has BuildPolygon make the shape from them
		// again.
		writeVertices("vertices", polygon->m_vertices, polygon->m_count, out);
		out.end();
		break;
	}
	case b2Shape::e_chain:
	{
		// Closed chains too: their stored list repeats the first vertex at the end.
		b2ChainShape* chain = static_cast<b2ChainShape*>(shape);
		// A loop a, b, c is stored by Box2D as a, b, c, a with ghost vertices c before and b
		// after. Written as an open chain with both ghosts, it collides as before and passes the
		// reader, which would refuse the repeated vertex under "loop".
		out.beginObject("chain");
		writeVertices("vertices", chain->m_vertices, chain->m_count, out);
		out.writeBool("hasPrevVertex", true);
		out.writeBool("hasNextVertex", true);
		writeVector("prevVertex", chain->m_prevVertex, out);
		writeVector("nextVertex", chain->m_nextVertex, out);
		out.end();
		break;
	}
	default:
		// The fixture is still written, without a shape key, and the reader passes over it without
		// a message.
		std::cout << "Unknown shape type : " << static_cast<int>(shape->GetType()) << std::endl;
		break;
	}
	out.end();
}

// Writes the shared keys, then those of the joint's own kind. The key names must match those in
// readJoint; a name that differs would quietly read as the default.
void Tavrel::writeJoint(b2Joint* joint, DocumentSink& out) const
{
	out.beginObject(nullptr);
	b2Body* bodyA = joint->GetBodyA();
	b2Body* bodyB = joint->GetBodyB();
	out.writeInt("bodyA", bodyIndex(bodyA));
	out.writeInt("bodyB", bodyIndex(bodyB));
	if (joint->GetCollideConnected())
	{
		out.writeBool("collideConnected", true);
	}
	std::string name = jointName(joint);
	if (!name.empty())
	{
		out.writeString("name", name);
	}

	// Local anchors straight from the joint where it gives them: exact, where mapping the
	// world anchors back through the body transforms would round.
	switch (joint->GetType())
	{
	case e_revoluteJoint:
	{
		b2RevoluteJoint* j = static_cast<b2RevoluteJoint*>(joint);
		out.writeString("type", "revolute");
		writeVector("anchorA", j->GetLocalAnchorA(), out);
		writeVector("anchorB", j->GetLocalAnchorB(), out);
		writeFloat("refAngle", j->GetReferenceAngle(), out);
		// The current speed is written for information only; readJoint does not read it back.
		writeFloat("jointSpeed", j->GetJointSpeed(), out);
		out.writeBool("enableLimit", j->IsLimitEnabled());
		writeFloat("lowerLimit", j->GetLowerLimit(), out);
		writeFloat("upperLimit", j->GetUpperLimit(), out);
		out.writeBool("enableMotor", j->IsMotorEnabled());
		writeFloat("motorSpeed", j->GetMotorSpeed(), out);
		writeFloat("maxMotorTorque", j->GetMaxMotorTorque(), out);
		break;
	}
	case e_prismaticJoint:
	{
		b2PrismaticJoint* j = static_cast<b2PrismaticJoint*>(joint);
		out.writeString("type", "prismatic");
		writeVector("anchorA", j->GetLocalAnchorA(), out);
		writeVector("anchorB", j->GetLocalAnchorB(), out);
		writeVector("localAxisA", j->GetLocalAxisA(), out);
		writeFloat("refAngle", j->GetReferenceAngle(), out);
		out.writeBool("enableLimit", j->IsLimitEnabled());
		writeFloat("lowerLimit", j->GetLowerLimit(), out);
		writeFloat("upperLimit", j->GetUpperLimit(), out);
		out.writeBool("enableMotor", j->IsMotorEnabled());
		writeFloat("maxMotorForce", j->GetMaxMotorForce(), out);
		writeFloat("motorSpeed", j->GetMotorSpeed(), out);
		break;
	}
	case e_distanceJoint:
	{
		b2DistanceJoint* j = static_cast<b2DistanceJoint*>(joint);
		writeVector("anchorA", j->GetLocalAnchorA(), out);
		writeVector("anchorB", j->GetLocalAnchorB(), out);
		// A rope has no type of its own in this Box2D interface, so it is recognized by its
		// settings. It leaves the case early because the reader needs nothing but its maximum
		// length.
		if (IsRope(j))
		{
			out.writeString("type", "rope");
			writeFloat("maxLength", j->GetMaxLength(), out);
			break;
		}
		float frequencyHz;
		float dampingRatio;
		// Turns stiffness and damping back into the frequency and damping ratio that the document
		// holds.
		GetDistanceSpring(j, frequencyHz, dampingRatio);
		out.writeString("type", "distance");
		writeFloat("length", j->GetLength(), out);
		writeFloat("frequency", frequencyHz, out);
		writeFloat("dampingRatio", dampingRatio, out);
		break;
	}
	case e_pulleyJoint:
	{
		b2PulleyJoint* j = static_cast<b2PulleyJoint*>(joint);
		out.writeString("type", "pulley");
		writeVector("groundAnchorA", j->GetGroundAnchorA(), out);
		writeVector("groundAnchorB", j->GetGroundAnchorB(), out);
		// The pulley gives its anchors only as world points, so they are mapped into each body's
		// own frame, where the reader expects them.
		writeVector("anchorA", bodyA->GetLocalPoint(j->GetAnchorA()), out);
		writeVector("anchorB", bodyB->GetLocalPoint(j->GetAnchorB()), out);
		// The lengths are measured between the anchors as the bodies stand now.
		writeFloat("lengthA", b2Distance(j->GetAnchorA(), j->GetGroundAnchorA()), out);
		writeFloat("lengthB", b2Distance(j->GetAnchorB(), j->GetGroundAnchorB()), out);
		writeFloat("ratio", j->GetRatio(), out);
		break;
	}
	case e_mouseJoint:
	{
		b2MouseJoint* j = static_cast<b2MouseJoint*>(joint);
		float frequencyHz;
		float dampingRatio;
		GetMouseSpring(j, frequencyHz, dampingRatio);
		out.writeString("type", "mouse");
		writeVector("target", j->GetTarget(), out);
		// A world point, unlike the local "anchorB" of most other kinds: the reader uses it as the
		// first target, from which the new joint derives its anchor on body B.
		writeVector("anchorB", j->GetAnchorB(), out);
		writeFloat("maxForce", j->GetMaxForce(), out);
		writeFloat("frequency", frequencyHz, out);
		writeFloat("dampingRatio", dampingRatio, out);
		break;
	}
	case e_gearJoint:
	{
		b2GearJoint* j = static_cast<b2GearJoint*>(joint);
		out.writeString("type", "gear");
		// Written like every joint's, though a gear takes its anchors from the joints it couples.
		writeVector("anchorA", joint->GetBodyA()->GetLocalPoint(j->GetAnchorA()), out);
		writeVector("anchorB", joint->GetBodyB()->GetLocalPoint(j->GetAnchorB()), out);
		out.writeInt("joint1", jointIndex(j->GetJoint1()));
		out.writeInt("joint2", jointIndex(j->GetJoint2()));
		// Always a real, whatever the float mode.
		WriteDecimal("ratio", j->GetRatio(), out);
		break;
	}
	case e_wheelJoint:
	{
		b2WheelJoint* j = static_cast<b2WheelJoint*>(joint);
		float frequencyHz;
		float dampingRatio;
		GetWheelSpring(j, frequencyHz, dampingRatio);
		out.writeString("type", "wheel");
		writeVector("anchorA", j->GetLocalAnchorA(), out);
		writeVector("anchorB", j->GetLocalAnchorB(), out);
		writeVector("localAxisA", j->GetLocalAxisA(), out);
		out.writeBool("enableMotor", j->IsMotorEnabled());
		writeFloat("motorSpeed", j->GetMotorSpeed(), out);
		writeFloat("maxMotorTorque", j->GetMaxMotorTorque(), out);
		writeFloat("springFrequency", frequencyHz, out);
		writeFloat("springDampingRatio", dampingRatio, out);
		break;
	}
	case e_weldJoint:
	{
		b2WeldJoint* j = static_cast<b2WeldJoint*>(joint);
		out.writeString("type", "weld");
		writeVector("anchorA", j->GetLocalAnchorA(), out);
		writeVector("anchorB", j->GetLocalAnchorB(), out);
		writeFloat("refAngle", j->GetReferenceAngle(), out);
		break;
	}
	case e_frictionJoint:
	{
		b2FrictionJoint* j = static_cast<b2FrictionJoint*>(joint);
		out.writeString("type", "friction");
		writeVector("anchorA", j->GetLocalAnchorA(), out);
		writeVector("anchorB", j->GetLocalAnchorB(), out);
		writeFloat("maxForce", j->GetMaxForce(), out);
		writeFloat("maxTorque", j->GetMaxTorque(), out);
		break;
	}
	default:
		// The entry stays in the array without a type. The reader turns it down and stores null in
		// its place, so the indices of later joints still agree.
		std::cout << "Unknown joint type not stored in snapshot : " << static_cast<int>(joint->GetType()) << std::endl;
		break;
	}
	out.end();
}

void Tavrel::writeFloat(const char* key, float f, DocumentSink& out) const
{
	if (f == 0.0f)
	{
		out.writeInt(key, 0);
	}
	else if (f == 1.0f)
	{
		out.writeInt(key, 1);
	}
	else if (m_decimalFloats)
	{
		WriteDecimal(key, f, out);
	}
	else
	{
		out.writeString(key, encodeHexFloat(f));
	}
}

// A zero vector shrinks to the number 0, which the readers take as the origin. One nonzero
// component is enough for the full object: (0, 5) is written with both x and y.
void Tavrel::writeVector(const char* key, b2Vec2 v, DocumentSink& out) const
{
	if (v.x != 0.0f || v.y != 0.0f)
	{
		out.beginObject(key);
		writeFloat("x", v.x, out);
		writeFloat("y", v.y, out);
		out.end();
	}
	else
	{
		out.writeInt(key, 0);
	}
}

// A vertex list as two arrays, {"x": [...], "y": [...]}. Its zeros stay reals in decimal mode.
void Tavrel::writeVertices(const char* key, const b2Vec2* points, int count, DocumentSink& out) const
{
	out.beginObject(key);
	const char* const axes[] = {"x", "y"};
	// Goes through the points once for each axis, so (1, 2), (3, 4) becomes x [1, 3] and y [2, 4].
	// Both arrays have the same length, which the reader needs because it counts x alone.
	for (int k = 0; k < 2; ++k)
	{
		out.beginArray(axes[k]);
		for (int i = 0; i < count; ++i)
		{
			float f = k == 0 ? points[i].x : points[i].y;
			if (m_decimalFloats)
			{
				WriteDecimal(nullptr, f, out);
			}
			else if (f == 0.0f)
			{
				out.writeInt(nullptr, 0);
			}
			else
			{
				// No short form for 1 here, unlike writeFloat: it is written as "3F800000".
				out.writeString(nullptr, encodeHexFloat(f));
			}
		}
		out.end();
	}
	out.end();
}

std::string Tavrel::encodeHexFloat(float f)
{
	char digits[8];
	HexDigits(f, digits);
	// The length is passed explicitly because the digits have no terminating zero.
	return std::string(digits, sizeof digits);
}

// Valid for the world written last. A body that is not in it gives 0, which cannot be told from
// the first body's index.
int Tavrel::bodyIndex(b2Body* body) const
{
	auto found = m_indexOfBody.find(body);
	return found != m_indexOfBody.end() ? found->second : 0;
}

int Tavrel::jointIndex(b2Joint* joint) const
{
	auto found = m_indexOfJoint.find(joint);
	return found != m_indexOfJoint.end() ? found->second : 0;
}

// Replaces a name given earlier. The key is the bare pointer, so the entry means something only
// while the body exists; the same holds for fixtures and joints.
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
// An object without a name gives an empty string, which the write methods take as a sign to leave
// out the "name" key.
template <typename T>
std::string NameIn(const std::map<T*, std::string>& names, T* object)
{
	auto found = names.find(object);
	return found != names.end() ? found->second : std::string();
}

// Looks through the whole map, which is sorted by address. When several objects share a name, the
// one returned is therefore not necessarily the first created.
template <typename T>
T* FirstNamed(const std::map<T*, std::string>& names, const std::string& name)
{
	for (const auto& entry : names)
	{
		if (entry.second == name)
		{
			return entry.first;
		}
	}
	return nullptr;
}

// Appends to found without clearing it and returns its total size: three matches added to a vector
// that already holds two give 5. Pass an empty vector to get the number of matches.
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

// Gives null when no body has the name. Names are compared exactly, including case.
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
