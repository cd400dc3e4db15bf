// Tavrel's reading half: a scene document (text or parsed value) into a new world, with the
// value readers that turn what a document holds into what the library accepts, and one
// small reader per joint type.
#include "Tavrel.h"

#include "Box2DAdaptation.h"
#include "Box2DLimits.h"

#include <cfloat>
#include <climits>
#include <cmath>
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

// A member that is present and not null, or null. Only objects have members.
const Json::Value* Member(const Json::Value& object, const char* key)
{
	if (!object.isObject())
	{
		return nullptr;
	}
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
	if (array == nullptr || !array->isArray() || index >= array->size())
	{
		return nullptr;
	}
	const Json::Value& element = (*array)[index];
	return element.isNull() ? nullptr : &element;
}

// The finite float a JSON value encodes (an integer, a real or a bit pattern), or false.
bool ToFloat(const Json::Value& value, float& f)
{
	switch (value.type())
	{
	case Json::intValue:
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
		return Tavrel::decodeHexFloat(value.asString(), f) && std::isfinite(f);
	default:
		return false;
	}
}

// The float of a value that is present, or the fallback.
float FloatOr(const Json::Value* value, float fallback)
{
	float f;
	return (value != nullptr && ToFloat(*value, f)) ? f : fallback;
}

// A point of a shape, read like any vector but with its finite components as they stand:
// a point out of range refuses the shape rather than moving to the origin.
b2Vec2 ShapePoint(const Json::Value& object, const char* key)
{
	const Json::Value* member = Member(object, key);
	if (member == nullptr || member->isIntegral())
	{
		return b2Vec2(0.0f, 0.0f);
	}
	return b2Vec2(FloatOr(Member(*member, "x"), 0.0f), FloatOr(Member(*member, "y"), 0.0f));
}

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
	if (member == nullptr || !member->isInt())
	{
		return defaultValue;
	}
	int i = member->asInt();
	return (i < low || i > high) ? defaultValue : i;
}

std::string ReadName(const Json::Value& object)
{
	const Json::Value* member = Member(object, "name");
	return (member != nullptr && member->isString()) ? member->asString() : std::string();
}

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

float WithinFactor(float f, float fallback)
{
	return std::fabs(f) <= kMaxFactor ? f : fallback;
}


// A float of the object, or the default when it is missing, bad or out of the library's range.
float ReadFloat(const char* key, const Json::Value& object, float defaultValue = 0.0f)
{
	float f = FloatOr(Member(object, key), defaultValue);
	return WithinMagnitude(f) ? f : defaultValue;
}

// A plain vector of the object: an integer reads as (0, 0), an object gives its "x" and "y".
b2Vec2 ReadVector(const char* key, const Json::Value& object, b2Vec2 defaultValue = b2Vec2(0.0f, 0.0f))
{
	const Json::Value* member = Member(object, key);
	if (member == nullptr)
	{
		return defaultValue;
	}
	if (member->isIntegral())
	{
		return b2Vec2(0.0f, 0.0f);
	}
	return b2Vec2(ReadFloat("x", *member), ReadFloat("y", *member));
}

// What every joint reader is given: the joint object and its two bodies, already known to be
// two different bodies of the world being read, and the joints read so far (for gears).
struct JointInput
{
	const Json::Value& value;
	b2World* world;
	b2Body* bodyA;
	b2Body* bodyB;
	const std::vector<b2Joint*>& jointsRead;

	// The fields every joint definition shares.
	void Define(b2JointDef& def) const
	{
		def.bodyA = bodyA;
		def.bodyB = bodyB;
		def.collideConnected = ReadBool(value, "collideConnected", false);
	}
	float Float(const char* key) const
	{
		return ReadFloat(key, value);
	}
	b2Vec2 Vector(const char* key) const
	{
		return ReadVector(key, value);
	}
	bool Bool(const char* key) const
	{
		return ReadBool(value, key, false);
	}
};

// The checks the joint readers share. Each says why it refuses.

// Maximum forces, torques and lengths: the library takes none below zero.
bool CheckNotNegative(float f, const char* what, std::string& why)
{
	if (f < 0.0f)
	{
		why = std::string("its ") + what + " is negative";
		return false;
	}
	return true;
}

// An axis with a direction, made the unit vector the joint will keep.
bool HasDirection(b2Vec2& axis, std::string& why)
{
	if (!AxisHasDirection(axis))
	{
		why = "its axis has no direction";
		return false;
	}
	if (!StableUnitAxis(axis))
	{
		why = "its axis has no unit length the library keeps";
		return false;
	}
	return true;
}

const char* const kStiffSpring = "its spring is out of range for the bodies' masses";

// A spring from its frequency and damping ratio, converted by setSpring with the bodies'
// masses: neither may be negative, nor may the stiffness and damping come out of range.
template <typename Def>
bool SpringFits(Def& def, float frequencyHz, float dampingRatio, void (*setSpring)(Def&, float, float),
				std::string& why)
{
	if (frequencyHz < 0.0f || dampingRatio < 0.0f)
	{
		why = "its spring frequency or damping ratio is negative";
		return false;
	}
	setSpring(def, frequencyHz, dampingRatio);
	if (!SpringSound(def.stiffness, def.damping))
	{
		why = kStiffSpring;
		return false;
	}
	return true;
}

// The library turns a spring's frequency and damping ratio into a stiffness and a damping,
// and the writer turns those back; rounding can leave the last bit of the figures written
// unlike the ones read, and every round trip would then change them again. Of the values a
// few steps of rounding away from the converted ones, the joint takes those that the writer
// turns back into the document's figures, where there are such.
const int kSpringSearchSteps = 64;

// The value next to f, one rounding step up (up true) or down.
float NextFloat(float f, bool up)
{
	return std::nextafter(f, up ? FLT_MAX : 0.0f);
}

// Steps the value set by set from the joint's own towards the one whose figure (which rises
// with the value) is wanted, and keeps it if found; otherwise the joint keeps its value.
template <typename J, typename Figure>
void MatchFigure(J* joint, void (J::*set)(float), float value, float wanted, Figure figure)
{
	float now = figure(joint);
	if (now == wanted || !(value > 0.0f))
	{
		return;
	}
	bool up = now < wanted;
	float tried = value;
	for (int step = 0; step < kSpringSearchSteps; ++step)
	{
		tried = NextFloat(tried, up);
		if (!(tried > 0.0f) || !std::isfinite(tried))
		{
			break;
		}
		(joint->*set)(tried);
		now = figure(joint);
		if (now == wanted)
		{
			return;
		}
		if ((now < wanted) != up)
		{
			break;
		}
	}
	(joint->*set)(value);
}

// Matches the joint's spring to the document's figures, and says whether the figures the
// writer will give are ones a document can hold (a stiffness too small beside the mass can
// give an infinite damping ratio).
template <typename J>
bool MatchSpring(J* joint, float frequencyHz, float dampingRatio, void (*getSpring)(J*, float&, float&))
{
	auto frequency = [getSpring](J* j)
	{
		float f, ratio;
		getSpring(j, f, ratio);
		return f;
	};
	auto ratio = [getSpring](J* j)
	{
		float f, r;
		getSpring(j, f, r);
		return r;
	};
	MatchFigure(joint, &J::SetStiffness, joint->GetStiffness(), frequencyHz, frequency);
	MatchFigure(joint, &J::SetDamping, joint->GetDamping(), dampingRatio, ratio);
	return WithinMagnitude(frequency(joint)) && WithinMagnitude(ratio(joint));
}

// The joint with its spring matched, or null (the joint destroyed again) and why.
template <typename J>
b2Joint* WithSpring(J* joint, float frequencyHz, float dampingRatio, void (*getSpring)(J*, float&, float&),
					std::string& why)
{
	if (MatchSpring(joint, frequencyHz, dampingRatio, getSpring))
	{
		return joint;
	}
	joint->GetBodyA()->GetWorld()->DestroyJoint(joint);
	why = kStiffSpring;
	return nullptr;
}

b2Joint* ReadRevolute(const JointInput& in, std::string& why)
{
	b2RevoluteJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.referenceAngle = in.Float("refAngle");
	def.enableLimit = in.Bool("enableLimit");
	def.lowerAngle = in.Float("lowerLimit");
	def.upperAngle = in.Float("upperLimit");
	def.enableMotor = in.Bool("enableMotor");
	def.motorSpeed = in.Float("motorSpeed");
	def.maxMotorTorque = in.Float("maxMotorTorque");
	if (!CheckNotNegative(def.maxMotorTorque, "maximum motor torque", why))
	{
		return nullptr;
	}
	return in.world->CreateJoint(&def);
}

b2Joint* ReadPrismatic(const JointInput& in, std::string& why)
{
	b2PrismaticJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.localAxisA = in.Vector(Member(in.value, "localAxisA") != nullptr ? "localAxisA" : "localAxis1");
	def.referenceAngle = in.Float("refAngle");
	def.enableLimit = in.Bool("enableLimit");
	def.lowerTranslation = in.Float("lowerLimit");
	def.upperTranslation = in.Float("upperLimit");
	def.enableMotor = in.Bool("enableMotor");
	def.motorSpeed = in.Float("motorSpeed");
	def.maxMotorForce = in.Float("maxMotorForce");
	if (!HasDirection(def.localAxisA, why))
	{
		return nullptr;
	}
	if (def.lowerTranslation > def.upperTranslation)
	{
		why = "its lower limit is above its upper limit";
		return nullptr;
	}
	if (!CheckNotNegative(def.maxMotorForce, "maximum motor force", why))
	{
		return nullptr;
	}
	return in.world->CreateJoint(&def);
}

b2Joint* ReadDistance(const JointInput& in, std::string& why)
{
	b2DistanceJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.length = in.Float("length");
	float frequencyHz = in.Float("frequency");
	float dampingRatio = in.Float("dampingRatio");
	if (!CheckNotNegative(def.length, "length", why) ||
		!SpringFits(def, frequencyHz, dampingRatio, SetDistanceSpring, why))
	{
		return nullptr;
	}
	// A spring between bodies without mass has no stiffness: it holds its length instead, as
	// the writer will say, rather than holding nothing at all.
	if (def.stiffness == 0.0f)
	{
		SetDistanceSpring(def, 0.0f, 0.0f);
	}
	b2DistanceJoint* joint = static_cast<b2DistanceJoint*>(in.world->CreateJoint(&def));
	return WithSpring(joint, frequencyHz, dampingRatio, GetDistanceSpring, why);
}

b2Joint* ReadPulley(const JointInput& in, std::string& why)
{
	b2PulleyJointDef def;
	in.Define(def);
	def.groundAnchorA = in.Vector("groundAnchorA");
	def.groundAnchorB = in.Vector("groundAnchorB");
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.lengthA = in.Float("lengthA");
	def.lengthB = in.Float("lengthB");
	def.ratio = in.Float("ratio");
	if (!(def.ratio > b2_epsilon))
	{
		why = "its ratio is not positive";
		return nullptr;
	}
	return in.world->CreateJoint(&def);
}

b2Joint* ReadMouse(const JointInput& in, std::string& why)
{
	b2MouseJointDef def;
	in.Define(def);
	// Made on the saved anchor, which fixes the anchor on body B, then moved to the target.
	def.target = in.Vector("anchorB");
	def.maxForce = in.Float("maxForce");
	float frequencyHz = in.Float("frequency");
	float dampingRatio = in.Float("dampingRatio");
	if (!CheckNotNegative(def.maxForce, "maximum force", why) ||
		!SpringFits(def, frequencyHz, dampingRatio, SetMouseSpring, why))
	{
		return nullptr;
	}
	// Where the library allows it, the anchor is one that a written document gives back exactly;
	// elsewhere a round trip may move it by a rounding step.
	StableWorldAnchor(in.bodyB->GetTransform(), def.target);
	b2MouseJoint* joint = static_cast<b2MouseJoint*>(in.world->CreateJoint(&def));
	joint->SetTarget(in.Vector("target"));
	return WithSpring(joint, frequencyHz, dampingRatio, GetMouseSpring, why);
}

// One joint a gear couples, by its index among the joints read so far, or null and why.
b2Joint* CoupledJoint(const JointInput& in, const char* key, std::string& why)
{
	int index = ReadInt(in.value, key, -1, INT_MIN, INT_MAX);
	int entries = static_cast<int>(in.jointsRead.size());
	b2Joint* joint = (index >= 0 && index < entries) ? in.jointsRead[index] : nullptr;
	if (joint == nullptr)
	{
		why = std::string("its ") + key + " is missing or was skipped";
		return nullptr;
	}
	if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint)
	{
		why = std::string("its ") + key + " is neither revolute nor prismatic";
		return nullptr;
	}
	// The gear solves with all four bodies of the joints it couples: a disabled one has no
	// place in the solver's arrays.
	if (!joint->GetBodyA()->IsEnabled() || !joint->GetBodyB()->IsEnabled())
	{
		why = std::string("a body of its ") + key + " is not active";
		return nullptr;
	}
	// The gear moves body B of each joint it couples; the library needs it dynamic.
	if (joint->GetBodyB()->GetType() != b2_dynamicBody)
	{
		why = std::string("body B of its ") + key + " is not dynamic";
		return nullptr;
	}
	return joint;
}

b2Joint* ReadGear(const JointInput& in, std::string& why)
{
	b2GearJointDef def;
	in.Define(def);
	def.joint1 = CoupledJoint(in, "joint1", why);
	def.joint2 = def.joint1 != nullptr ? CoupledJoint(in, "joint2", why) : nullptr;
	if (def.joint2 == nullptr)
	{
		return nullptr;
	}
	if (def.joint1->GetBodyB() == def.joint2->GetBodyB())
	{
		why = "its two joints move the same body";
		return nullptr;
	}
	def.ratio = in.Float("ratio");
	return in.world->CreateJoint(&def);
}

b2Joint* ReadWheel(const JointInput& in, std::string& why)
{
	b2WheelJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.localAxisA = in.Vector("localAxisA");
	def.enableMotor = in.Bool("enableMotor");
	def.motorSpeed = in.Float("motorSpeed");
	def.maxMotorTorque = in.Float("maxMotorTorque");
	float frequencyHz = in.Float("springFrequency");
	float dampingRatio = in.Float("springDampingRatio");
	if (!HasDirection(def.localAxisA, why) || !CheckNotNegative(def.maxMotorTorque, "maximum motor torque", why) ||
		!SpringFits(def, frequencyHz, dampingRatio, SetWheelSpring, why))
	{
		return nullptr;
	}
	b2WheelJoint* joint = static_cast<b2WheelJoint*>(in.world->CreateJoint(&def));
	return WithSpring(joint, frequencyHz, dampingRatio, GetWheelSpring, why);
}

b2Joint* ReadWeld(const JointInput& in, std::string&)
{
	// The reference angle keeps bodies welded at an angle where they were.
	b2WeldJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.referenceAngle = in.Float("refAngle");
	return in.world->CreateJoint(&def);
}

b2Joint* ReadFriction(const JointInput& in, std::string& why)
{
	b2FrictionJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.maxForce = in.Float("maxForce");
	def.maxTorque = in.Float("maxTorque");
	if (!CheckNotNegative(b2Min(def.maxForce, def.maxTorque), "maximum force or torque", why))
	{
		return nullptr;
	}
	return in.world->CreateJoint(&def);
}

// A rope is a distance joint that only keeps its bodies from parting farther.
b2Joint* ReadRope(const JointInput& in, std::string& why)
{
	b2DistanceJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	float maxLength = in.Float("maxLength");
	if (!CheckNotNegative(maxLength, "maximum length", why))
	{
		return nullptr;
	}
	SetRope(def, maxLength);
	return in.world->CreateJoint(&def);
}

using JointReader = b2Joint* (*)(const JointInput& in, std::string& why);

const struct
{
	const char* type;
	JointReader read;
} kJointReaders[] = {
	{"revolute", ReadRevolute}, {"prismatic", ReadPrismatic}, {"distance", ReadDistance},
	{"pulley", ReadPulley},		{"mouse", ReadMouse},		  {"gear", ReadGear},
	{"wheel", ReadWheel},		{"weld", ReadWeld},			  {"friction", ReadFriction},
	{"rope", ReadRope},
};

JointReader ReaderOf(const std::string& type)
{
	for (const auto& entry : kJointReaders)
	{
		if (type == entry.type)
		{
			return entry.read;
		}
	}
	return nullptr;
}
}

b2World* Tavrel::loadFromFile(const char* path)
{
	if (path == nullptr)
	{
		return nullptr;
	}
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

b2World* Tavrel::loadFromText(const std::string& text, const std::string& path)
{
	return parseAndRead(text, "Failed to parse " + path + "\n");
}

b2World* Tavrel::loadFromString(const std::string& text)
{
	return parseAndRead(text, "Failed to parse string\n");
}

b2World* Tavrel::parseAndRead(const std::string& text, const std::string& failureHeader)
{
	Json::CharReaderBuilder builder;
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
		std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
		parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
	}
	catch (const std::exception& e)
	{
		errors = std::string("* ") + e.what() + "\n";
	}
	if (!parsed)
	{
		std::cout << failureHeader << errors << std::flush;
		return nullptr;
	}
	if (!root.isObject())
	{
		std::cout << failureHeader << "* The root value is not a JSON object.\n" << std::flush;
		return nullptr;
	}
	return valueToWorld(root);
}

b2World* Tavrel::valueToWorld(const Json::Value& value)
{
	m_bodiesRead.clear();
	m_jointsRead.clear();

	b2Vec2 gravity = readVector("gravity", value);
	gravity.Set(WithinFactor(gravity.x, 0.0f), WithinFactor(gravity.y, 0.0f));
	b2World* world = new b2World(gravity);
	// Names kept for a world at this address belong to one that has been deleted.
	forgetWorld(world);
	bool autoClearForces = ReadBool(value, "autoClearForces", false);
	bool warmStarting = ReadBool(value, "warmStarting", false);
	bool continuousPhysics = ReadBool(value, "continuousPhysics", false);
	bool subStepping = ReadBool(value, "subStepping", false);
	world->SetAllowSleeping(ReadBool(value, "allowSleep", false));
	world->SetAutoClearForces(autoClearForces);
	world->SetWarmStarting(warmStarting);
	world->SetContinuousPhysics(continuousPhysics);
	world->SetSubStepping(subStepping);

	bool noted = false;
	if (!autoClearForces)
	{
		std::cout << "Note: world is not set to auto clear forces.\n";
		noted = true;
	}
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
	for (Json::ArrayIndex i = 0; const Json::Value* body = Element(bodies, i); ++i)
	{
		m_bodiesRead.push_back(valueToBody(world, *body));
	}

	// Gear joints couple joints made before them, so they come after all the others.
	const Json::Value* joints = Member(value, "joint");
	for (int pass = 0; pass < 2; ++pass)
	{
		for (Json::ArrayIndex i = 0; const Json::Value* joint = Element(joints, i); ++i)
		{
			bool gear = ReadType(*joint) == "gear";
			if (gear == (pass == 1))
			{
				m_jointPosition = static_cast<int>(i);
				m_jointsRead.push_back(valueToJoint(world, *joint));
			}
		}
	}
	return world;
}

b2Body* Tavrel::valueToBody(b2World* world, const Json::Value& value)
{
	// Messages name the body by the position it is about to take.
	const std::string where = "of body " + std::to_string(m_bodiesRead.size());

	b2BodyDef def;
	def.type = static_cast<b2BodyType>(ReadInt(value, "type", 0, 0, 2));
	def.position = readVector("position", value);
	def.angle = readFloat("angle", value);
	def.linearVelocity = readVector("linearVelocity", value);
	// "linearVelocity" is the velocity of the centre of mass, as the writer takes it from the
	// library. A dynamic body's definition takes the origin's, which the library shifts by the
	// spin as fixtures and mass data move the centre away from the origin: without spin while
	// they are put in place, the body keeps the velocity as it was written.
	float angularVelocity = readFloat("angularVelocity", value);
	def.angularVelocity = def.type == b2_dynamicBody ? 0.0f : angularVelocity;
	def.linearDamping = NotNegative(readFloat("linearDamping", value));
	def.angularDamping = NotNegative(readFloat("angularDamping", value));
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
		m_fixturePosition = static_cast<int>(i);
		valueToFixture(body, *fixture);
	}

	b2MassData massData;
	massData.mass = readFloat("massData-mass", value);
	// Read like a point of a shape: a centre of mass that the library put a tiny way off the
	// origin reads back where it was.
	massData.center = ShapePoint(value, "massData-center");
	massData.I = readFloat("massData-I", value);
	std::string why;
	if (MassDataSound(body, massData, why))
	{
		body->SetMassData(&massData);
	}
	else
	{
		skipped("Mass data " + where, why);
		// The body keeps the mass its fixtures give it, unless they give none, or more than a
		// document can hold: then it has the library's unit mass, as a document without mass
		// data gives it, and as it reads back.
		b2MassData fromFixtures;
		body->GetMassData(&fromFixtures);
		if (body->GetType() == b2_dynamicBody && (fromFixtures.mass == 0.0f || !MassDataReadable(fromFixtures)))
		{
			b2MassData none = {0.0f, b2Vec2(0.0f, 0.0f), 0.0f};
			body->SetMassData(&none);
		}
	}
	// The spin, now that the centre is in place. A spinning body is awake, as the library
	// makes it.
	if (def.type == b2_dynamicBody)
	{
		body->SetAngularVelocity(angularVelocity);
	}
	return body;
}

b2Fixture* Tavrel::valueToFixture(b2Body* body, const Json::Value& value)
{
	if (body == nullptr || !value.isObject())
	{
		return nullptr;
	}
	b2FixtureDef def;
	def.restitution = WithinFactor(NotNegative(readFloat("restitution", value)), 0.0f);
	def.friction = WithinFactor(NotNegative(readFloat("friction", value)), 0.0f);
	def.density = NotNegative(readFloat("density", value));
	def.isSensor = ReadBool(value, "sensor", false);
	def.filter.categoryBits = static_cast<uint16>(ReadInt(value, "filter-categoryBits", 1, 0, 0xFFFF));
	def.filter.maskBits = static_cast<uint16>(ReadInt(value, "filter-maskBits", 0xFFFF, 0, 0xFFFF));
	def.filter.groupIndex = static_cast<int16>(ReadInt(value, "filter-groupIndex", 0, -32768, 32767));

	b2CircleShape circle;
	b2EdgeShape edge;
	b2ChainShape chain;
	b2PolygonShape polygon;
	std::string why;
	const b2Shape* shape = readShape(value, circle, edge, chain, polygon, why);
	if (shape != nullptr)
	{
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
		if (!why.empty())
		{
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

const b2Shape* Tavrel::readShape(const Json::Value& value, b2CircleShape& circle, b2EdgeShape& edge,
								 b2ChainShape& chain, b2PolygonShape& polygon, std::string& why) const
{
	if (const Json::Value* m = Member(value, "circle"))
	{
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
		b2Vec2 v0 = hasVertex0 ? ShapePoint(*m, "vertex0") : b2Vec2(0.0f, 0.0f);
		b2Vec2 v3 = hasVertex3 ? ShapePoint(*m, "vertex3") : b2Vec2(0.0f, 0.0f);
		if (!InShapeRange(v0) || !InShapeRange(v1) || !InShapeRange(v2) || !InShapeRange(v3))
		{
			why = "its size is out of range";
			return nullptr;
		}
		if (TooClose(v1, v2))
		{
			why = "the edge's two vertices are too close together";
			return nullptr;
		}
		SetEdge(edge, hasVertex0 ? &v0 : nullptr, v1, v2, hasVertex3 ? &v3 : nullptr);
		return &edge;
	}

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
	int count = (xs != nullptr && xs->isArray()) ? static_cast<int>(xs->size()) : 0;
	std::vector<b2Vec2> vertices(static_cast<size_t>(count));
	for (int i = 0; i < count; ++i)
	{
		vertices[i] = readVector("vertices", *m, i);
		if (!InShapeRange(vertices[i]))
		{
			why = "its size is out of range";
			return nullptr;
		}
	}

	if (isPolygon)
	{
		if (count < 3 || count > b2_maxPolygonVertices)
		{
			why = "a polygon needs 3 to 8 vertices, this one has " + std::to_string(count);
			return nullptr;
		}
		return BuildPolygon(vertices.data(), count, polygon, why) ? &polygon : nullptr;
	}

	int least = loop ? 3 : 2;
	if (count < least)
	{
		why = std::string(loop ? "a loop" : "a chain") + " needs at least " + std::to_string(least) +
			  " vertices, this one has " + std::to_string(count);
		return nullptr;
	}
	for (int i = 1; i < count; ++i)
	{
		if (TooClose(vertices[i - 1], vertices[i]))
		{
			why = "its vertices " + std::to_string(i - 1) + " and " + std::to_string(i) + " are too close together";
			return nullptr;
		}
	}
	if (loop)
	{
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

b2Joint* Tavrel::readJoint(b2World* world, const Json::Value& value, std::string& why)
{
	// A joint of bodies that are not there, or of a type the format does not have, is left out
	// without a word.
	int count = static_cast<int>(m_bodiesRead.size());
	int a = ReadInt(value, "bodyA", 0, INT_MIN, INT_MAX);
	int b = ReadInt(value, "bodyB", 0, INT_MIN, INT_MAX);
	if (a < 0 || a >= count || b < 0 || b >= count)
	{
		return nullptr;
	}
	JointReader read = ReaderOf(ReadType(value));
	if (read == nullptr)
	{
		return nullptr;
	}
	JointInput in{value, world, m_bodiesRead[a], m_bodiesRead[b], m_jointsRead};
	if (in.bodyA == in.bodyB)
	{
		why = "its two bodies are the same body";
		return nullptr;
	}
	return read(in, why);
}

void Tavrel::skipped(const std::string& what, const std::string& why) const
{
	std::cout << what << " skipped: " << why << ".\n";
}

float Tavrel::readFloat(const char* key, const Json::Value& value, float defaultValue) const
{
	return ReadFloat(key, value, defaultValue);
}

b2Vec2 Tavrel::readVector(const char* key, const Json::Value& value, int index, b2Vec2 defaultValue) const
{
	if (index < 0)
	{
		return ReadVector(key, value, defaultValue);
	}
	const Json::Value* member = Member(value, key);
	if (member == nullptr)
	{
		return defaultValue;
	}
	// One vertex of a vertex list: a bad or missing component reads as 0.
	Json::ArrayIndex i = static_cast<Json::ArrayIndex>(index);
	return b2Vec2(FloatOr(Element(Member(*member, "x"), i), 0.0f), FloatOr(Element(Member(*member, "y"), i), 0.0f));
}
