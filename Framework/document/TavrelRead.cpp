// Tavrel's reading half: a scene document (text or parsed value) into a new world, with the
// value readers that turn what a document holds into what the library accepts, and one
// small reader per joint type. Whatever the reader leaves out or reads as its default, it
// says in one line, kept in the report of the read.
#include "document/Tavrel.h"

#include "base/Box2DAdaptation.h"
#include "document/Box2DLimits.h"
#include "document/InputFile.h"
#include "document/JsonText.h"
#include "document/OverlapBudget.h"
#include "document/PartTree.h"
#include "document/ReadProgress.h"
#include "document/SleepingBodies.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iostream>

namespace
{
// Friction, restitution, gravity and its scale beyond this make the solver's products
// overflow (two frictions of 3e38 mix to infinity), so such values read as their defaults.
const float kMaxFactor = 1.0e6f;

// A member that is present and not null, or null. Only objects have members.
template <typename JsonValue>
const JsonValue* Member(const JsonValue& object, const char* key)
{
	if (!object.isObject())
	{
		return nullptr;
	}
	const JsonValue* member = object.find(key, key + std::strlen(key));
	if (member == nullptr || member->isNull())
	{
		return nullptr;
	}
	return member;
}

// An element that is present and not null, or null. Only arrays have elements.
template <typename JsonValue>
const JsonValue* Element(const JsonValue* array, Json::ArrayIndex index)
{
	if (array == nullptr || !array->isArray() || index >= array->size())
	{
		return nullptr;
	}
	const JsonValue& element = (*array)[index];
	return element.isNull() ? nullptr : &element;
}

// How a JSON value reads as a float.
enum FloatReading
{
	e_float,
	e_notNumber,
	e_notPattern,
	// Not finite, or beyond the float range: refused like any number out of range.
	e_outOfRange
};

// The float a JSON value encodes (an integer, a real or a bit pattern), as it stands.
template <typename JsonValue>
FloatReading ToFloat(const JsonValue& value, float& f)
{
	switch (value.type())
	{
	case Json::intValue:
		f = static_cast<float>(value.asLargestInt());
		return e_float;
	case Json::uintValue:
		f = static_cast<float>(value.asLargestUInt());
		return e_float;
	case Json::realValue:
	{
		double d = value.asDouble();
		if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
		{
			return e_outOfRange;
		}
		f = static_cast<float>(d);
		return e_float;
	}
	case Json::stringValue:
		if (!Tavrel::decodeHexFloat(value.asString(), f))
		{
			return e_notPattern;
		}
		return std::isfinite(f) ? e_float : e_outOfRange;
	default:
		return e_notNumber;
	}
}

std::string Why(const std::string& subject, FloatReading reading)
{
	switch (reading)
	{
	case e_notNumber:
		return subject + " is not a number";
	case e_notPattern:
		return subject + " is a string but not 8 hexadecimal digits";
	default:
		return subject + " is out of range";
	}
}

// A value as a float the library's arithmetic can take, or false and why, said of the subject
// ("it", "its x"). One below the smallest normal float can mean nothing but 0.
template <typename JsonValue>
bool LibraryFloat(const JsonValue& value, const std::string& subject, float& f, std::string& why)
{
	FloatReading reading = ToFloat(value, f);
	if (reading == e_float && !WithinMagnitude(f))
	{
		if (std::fabs(f) < FLT_MIN)
		{
			f = 0.0f;
			return true;
		}
		reading = e_outOfRange;
	}
	if (reading != e_float)
	{
		why = Why(subject, reading);
		return false;
	}
	return true;
}

// A line's subject, given as it is or made only when a line needs it.
inline std::string Said(const std::string& subject)
{
	return subject;
}

inline std::string Said(const char* subject)
{
	return subject;
}

template <typename MakeSubject>
std::string Said(const MakeSubject& make)
{
	return make();
}

// One coordinate of a shape's point as it stands, 0 when missing; false and why when it cannot
// be read, a number that does not fit a float being out of range like one too large.
template <typename JsonValue, typename Subject>
bool PointComponent(const JsonValue* value, const Subject& subject, const char* outOfRange, float& f,
					std::string& why)
{
	f = 0.0f;
	if (value == nullptr)
	{
		return true;
	}
	FloatReading reading = ToFloat(*value, f);
	if (reading == e_float)
	{
		return true;
	}
	why = reading == e_outOfRange ? outOfRange : Why(Said(subject), reading);
	return false;
}

// The writer writes a zero vector as the number 0.
template <typename JsonValue>
bool IsZero(const JsonValue& value)
{
	return value.isNumeric() && value.asDouble() == 0.0;
}

// A point of a shape (or a centre of mass), read with its finite components as they stand: a
// point that cannot be read refuses the shape, with why, rather than moving to the origin.
template <typename JsonValue>
bool ShapePoint(const JsonValue& object, const char* key, const char* outOfRange, b2Vec2& p, std::string& why)
{
	p.SetZero();
	const JsonValue* member = Member(object, key);
	if (member == nullptr || IsZero(*member))
	{
		return true;
	}
	const std::string subject = std::string("its ") + key;
	if (!member->isObject())
	{
		why = subject + " is not a vector";
		return false;
	}
	return PointComponent(Member(*member, "x"), subject + "'s x", outOfRange, p.x, why) &&
		   PointComponent(Member(*member, "y"), subject + "'s y", outOfRange, p.y, why);
}

const char* const kSizeOutOfRange = "its size is out of range";

// The values of one object of the document, each read as its key's encoding. A value that is
// present but cannot be taken as written reads as the key's default, and a line says so,
// naming the key and the object ("of body 2"; nothing for the world).
template <typename JsonValue>
class ObjectReader
{
public:
	ObjectReader(const JsonValue& object, std::string place, TavrelReport& report)
		: m_object(object), m_place(std::move(place)), m_report(report)
	{
	}

	// A reader of an object inside this one, whose lines name the same place.
	ObjectReader Inner(const JsonValue& object) const
	{
		return ObjectReader(object, m_place, m_report);
	}

	const JsonValue& Value() const
	{
		return m_object;
	}

	bool Has(const char* key) const
	{
		return Member(m_object, key) != nullptr;
	}

	void Skip(const char* key, const std::string& why) const
	{
		m_report.Skipped(std::string("\"") + key + "\"" + m_place, why);
	}

	float Float(const char* key, float defaultValue = 0.0f) const
	{
		const JsonValue* member = Member(m_object, key);
		float f;
		std::string why;
		if (member == nullptr)
		{
			return defaultValue;
		}
		if (!LibraryFloat(*member, "it", f, why))
		{
			Skip(key, why);
			return defaultValue;
		}
		return f;
	}

	// Damping, friction, restitution and density mean nothing below zero; limit keeps
	// the solver's products finite.
	float NotNegative(const char* key, float limit = FLT_MAX) const
	{
		float f = Float(key);
		if (f < 0.0f)
		{
			Skip(key, "it is negative");
			return 0.0f;
		}
		if (f > limit)
		{
			Skip(key, "it is out of range");
			return 0.0f;
		}
		return f;
	}

	// A factor the solver multiplies with others, such as the gravity scale.
	float Factor(const char* key, float defaultValue) const
	{
		float f = Float(key, defaultValue);
		if (std::fabs(f) > kMaxFactor)
		{
			Skip(key, "it is out of range");
			return defaultValue;
		}
		return f;
	}

	// A plain vector: the number 0, or an object giving its "x" and "y" (each 0 when missing).
	// limit bounds the components for vectors the solver multiplies, such as gravity.
	b2Vec2 Vector(const char* key, float limit = kMaxMagnitude) const
	{
		b2Vec2 v(0.0f, 0.0f);
		const JsonValue* member = Member(m_object, key);
		if (member == nullptr || IsZero(*member))
		{
			return v;
		}
		if (!member->isObject())
		{
			Skip(key, "it is not a vector");
			return v;
		}
		std::string why;
		const char* const axes[] = {"x", "y"};
		float* const components[] = {&v.x, &v.y};
		for (int k = 0; k < 2; ++k)
		{
			const JsonValue* component = Member(*member, axes[k]);
			std::string subject = std::string("its ") + axes[k];
			std::string componentWhy;
			float& f = *components[k];
			if (component != nullptr && !LibraryFloat(*component, subject, f, componentWhy))
			{
				f = 0.0f;
			}
			else if (std::fabs(f) > limit)
			{
				f = 0.0f;
				componentWhy = subject + " is out of range";
			}
			if (why.empty())
			{
				why = componentWhy;
			}
		}
		if (!why.empty())
		{
			Skip(key, why);
		}
		return v;
	}

	// JSON true or false; a number reads as whether it is not 0.
	bool Bool(const char* key, bool defaultValue) const
	{
		const JsonValue* member = Member(m_object, key);
		if (member == nullptr)
		{
			return defaultValue;
		}
		if (!member->isBool() && !member->isNumeric())
		{
			Skip(key, "it is not true or false");
			return defaultValue;
		}
		return member->asBool();
	}

	// A JSON integer within [low, high].
	int Int(const char* key, int defaultValue, int low, int high) const
	{
		const JsonValue* member = Member(m_object, key);
		if (member == nullptr)
		{
			return defaultValue;
		}
		if (!member->isInt() || member->asInt() < low || member->asInt() > high)
		{
			Skip(key, "it is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
			return defaultValue;
		}
		return member->asInt();
	}

	std::string Name() const
	{
		const JsonValue* member = Member(m_object, "name");
		if (member == nullptr)
		{
			return std::string();
		}
		if (!member->isString())
		{
			Skip("name", "it is not a string");
			return std::string();
		}
		return member->asString();
	}

	// An array of objects: the elements read are those before the first null, and each
	// element after it is said to be skipped, as is an array that is none. label names an
	// element by its position ("Fixture 2 of body 0").
	template <typename Label>
	Json::ArrayIndex Elements(const char* key, Label label, const JsonValue*& array) const
	{
		array = Member(m_object, key);
		if (array == nullptr)
		{
			return 0;
		}
		if (!array->isArray())
		{
			Skip(key, "it is not an array");
			array = nullptr;
			return 0;
		}
		ArrayReading reading;
		Json::ArrayIndex count = 0;
		for (Json::ArrayIndex i = 0; i < array->size(); ++i)
		{
			count += reading.Reads(Element(array, i) != nullptr, static_cast<int>(i), label, m_report) ? 1 : 0;
		}
		return count;
	}

private:
	const JsonValue& m_object;
	std::string m_place;
	TavrelReport& m_report;
};

// A JSON integer of any size that fits an int, or the default.
template <typename JsonValue>
int IntOr(const JsonValue& object, const char* key, int defaultValue)
{
	const JsonValue* member = Member(object, key);
	return (member != nullptr && member->isInt()) ? member->asInt() : defaultValue;
}

// "fixture 0 of body 2" as the start of a line.
std::string Capitalised(std::string text)
{
	if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
	{
		text[0] = static_cast<char>(text[0] - 'a' + 'A');
	}
	return text;
}

template <typename JsonValue>
std::string TypeOf(const JsonValue& joint)
{
	const JsonValue* member = Member(joint, "type");
	return (member != nullptr && member->isString()) ? member->asString() : std::string();
}

// What every joint reader is given: the joint object and its two bodies, already known to be
// two different bodies of the world being read, and the joints read so far (for gears).
template <typename JsonValue>
struct JointInput
{
	const ObjectReader<JsonValue>& reader;
	const JsonValue& value;
	b2World* world;
	b2Body* bodyA;
	b2Body* bodyB;
	const std::vector<b2Joint*>& jointsRead;

	// The fields every joint definition shares.
	void Define(b2JointDef& def) const
	{
		def.bodyA = bodyA;
		def.bodyB = bodyB;
		def.collideConnected = reader.Bool("collideConnected", false);
	}
	float Float(const char* key) const
	{
		return reader.Float(key);
	}
	b2Vec2 Vector(const char* key) const
	{
		return reader.Vector(key);
	}
	bool Bool(const char* key) const
	{
		return reader.Bool(key, false);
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
// masses: neither may be negative, and the solver must be able to take the stiffness and
// damping they come to.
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
	const std::string fault = SpringFault(def.stiffness, def.damping);
	if (!fault.empty())
	{
		why = "its spring is " + fault;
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
// give an infinite damping ratio) and the matched spring one the solver can take.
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
	return WithinMagnitude(frequency(joint)) && WithinMagnitude(ratio(joint)) &&
		   SpringFault(joint->GetStiffness(), joint->GetDamping()).empty();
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

template <typename JsonValue>
b2Joint* ReadRevolute(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
b2Joint* ReadPrismatic(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
b2Joint* ReadDistance(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
b2Joint* ReadPulley(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
b2Joint* ReadMouse(const JointInput<JsonValue>& in, std::string& why)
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
template <typename JsonValue>
b2Joint* CoupledJoint(const JointInput<JsonValue>& in, const char* key, std::string& why)
{
	int index = IntOr(in.value, key, -1);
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

template <typename JsonValue>
b2Joint* ReadGear(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
b2Joint* ReadWheel(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
b2Joint* ReadWeld(const JointInput<JsonValue>& in, std::string&)
{
	// The reference angle keeps bodies welded at an angle where they were.
	b2WeldJointDef def;
	in.Define(def);
	def.localAnchorA = in.Vector("anchorA");
	def.localAnchorB = in.Vector("anchorB");
	def.referenceAngle = in.Float("refAngle");
	return in.world->CreateJoint(&def);
}

template <typename JsonValue>
b2Joint* ReadFriction(const JointInput<JsonValue>& in, std::string& why)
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
template <typename JsonValue>
b2Joint* ReadRope(const JointInput<JsonValue>& in, std::string& why)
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

template <typename JsonValue>
using JointReader = b2Joint* (*)(const JointInput<JsonValue>& in, std::string& why);

template <typename JsonValue>
struct JointReaderEntry
{
	const char* type;
	JointReader<JsonValue> read;
};

template <typename JsonValue>
const JointReaderEntry<JsonValue> kJointReaders[] = {
	{"revolute", ReadRevolute<JsonValue>}, {"prismatic", ReadPrismatic<JsonValue>}, {"distance", ReadDistance<JsonValue>},
	{"pulley", ReadPulley<JsonValue>},	   {"mouse", ReadMouse<JsonValue>},			{"gear", ReadGear<JsonValue>},
	{"wheel", ReadWheel<JsonValue>},	   {"weld", ReadWeld<JsonValue>},			{"friction", ReadFriction<JsonValue>},
	{"rope", ReadRope<JsonValue>},
};

template <typename JsonValue>
JointReader<JsonValue> ReaderOf(const std::string& type)
{
	for (const auto& entry : kJointReaders<JsonValue>)
	{
		if (type == entry.type)
		{
			return entry.read;
		}
	}
	return nullptr;
}
// One of a joint's bodies by its index in the document's "body" array, or false and why. A
// missing index reads as 0, the format's default.
template <typename JsonValue>
bool BodyIndex(const JsonValue& joint, const char* key, int bodyCount, int& index, std::string& why)
{
	const JsonValue* member = Member(joint, key);
	if (member != nullptr && !member->isInt())
	{
		why = std::string("its ") + key + " is not a body index";
		return false;
	}
	index = member != nullptr ? member->asInt() : 0;
	if (index >= 0 && index < bodyCount)
	{
		return true;
	}
	why = member != nullptr ? std::string("its ") + key + ", " + std::to_string(index) + ", is not the index of a body"
							: std::string("it has no ") + key + ", and there is no body 0";
	return false;
}

// The shapes a fixture can hold, one of which the reader fills.
struct Shapes
{
	b2CircleShape circle;
	b2EdgeShape edge;
	b2ChainShape chain;
	b2PolygonShape polygon;
};

// A vertex list's points: the length of its "x" array, a missing "y" element reading as 0.
template <typename JsonValue>
bool ReadVertices(const JsonValue& shape, std::vector<b2Vec2>& vertices, std::string& why)
{
	const JsonValue* list = Member(shape, "vertices");
	const JsonValue* xs = list != nullptr ? Member(*list, "x") : nullptr;
	const JsonValue* ys = list != nullptr ? Member(*list, "y") : nullptr;
	int count = (xs != nullptr && xs->isArray()) ? static_cast<int>(xs->size()) : 0;
	vertices.assign(static_cast<size_t>(count), b2Vec2(0.0f, 0.0f));
	for (int i = 0; i < count; ++i)
	{
		Json::ArrayIndex at = static_cast<Json::ArrayIndex>(i);
		auto subject = [i](const char* axis) { return "its vertex " + std::to_string(i) + "'s " + axis; };
		if (!PointComponent(Element(xs, at), [&] { return subject("x"); }, kSizeOutOfRange, vertices[i].x, why) ||
			!PointComponent(Element(ys, at), [&] { return subject("y"); }, kSizeOutOfRange, vertices[i].y, why))
		{
			return false;
		}
		if (!InShapeRange(vertices[i]))
		{
			why = kSizeOutOfRange;
			return false;
		}
	}
	return true;
}

template <typename JsonValue>
const b2Shape* ReadCircle(const JsonValue& m, b2CircleShape& circle, std::string& why)
{
	circle.m_radius = 0.0f;
	const JsonValue* radius = Member(m, "radius");
	if (radius != nullptr && !PointComponent(radius, "its radius", kSizeOutOfRange, circle.m_radius, why))
	{
		return nullptr;
	}
	if (!ShapePoint(m, "center", kSizeOutOfRange, circle.m_p, why))
	{
		return nullptr;
	}
	// A circle of radius 0 is a point, which the library collides like any circle.
	if (circle.m_radius < 0.0f)
	{
		why = "a circle's radius is negative";
		return nullptr;
	}
	if (circle.m_radius > kMaxMagnitude || !InShapeRange(circle.m_p))
	{
		why = kSizeOutOfRange;
		return nullptr;
	}
	return &circle;
}

template <typename JsonValue>
const b2Shape* ReadEdge(const ObjectReader<JsonValue>& m, b2EdgeShape& edge, std::string& why)
{
	b2Vec2 v0(0.0f, 0.0f), v1, v2, v3(0.0f, 0.0f);
	bool hasVertex0 = m.Bool("hasVertex0", false);
	bool hasVertex3 = m.Bool("hasVertex3", false);
	if (!ShapePoint(m.Value(), "vertex1", kSizeOutOfRange, v1, why) ||
		!ShapePoint(m.Value(), "vertex2", kSizeOutOfRange, v2, why) ||
		(hasVertex0 && !ShapePoint(m.Value(), "vertex0", kSizeOutOfRange, v0, why)) ||
		(hasVertex3 && !ShapePoint(m.Value(), "vertex3", kSizeOutOfRange, v3, why)))
	{
		return nullptr;
	}
	if (!InShapeRange(v0) || !InShapeRange(v1) || !InShapeRange(v2) || !InShapeRange(v3))
	{
		why = kSizeOutOfRange;
		return nullptr;
	}
	if (TooClose(v1, v2))
	{
		why = "the edge's two vertices are too close together";
		return nullptr;
	}
	if (hasVertex0 != hasVertex3)
	{
		m.Skip(hasVertex0 ? "vertex0" : "vertex3", "an edge takes both ghost vertices (one-sided) or neither");
	}
	SetEdge(edge, hasVertex0 ? &v0 : nullptr, v1, v2, hasVertex3 ? &v3 : nullptr);
	return &edge;
}

template <typename JsonValue>
const b2Shape* ReadChain(const ObjectReader<JsonValue>& m, bool loop, b2ChainShape& chain, std::string& why)
{
	std::vector<b2Vec2> vertices;
	if (!ReadVertices(m.Value(), vertices, why))
	{
		return nullptr;
	}
	int count = static_cast<int>(vertices.size());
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

	bool hasPrev = m.Bool("hasPrevVertex", false);
	bool hasNext = m.Bool("hasNextVertex", false);
	b2Vec2 prev(0.0f, 0.0f), next(0.0f, 0.0f);
	if ((hasPrev && !ShapePoint(m.Value(), "prevVertex", kSizeOutOfRange, prev, why)) ||
		(hasNext && !ShapePoint(m.Value(), "nextVertex", kSizeOutOfRange, next, why)))
	{
		return nullptr;
	}
	if (!InShapeRange(prev) || !InShapeRange(next))
	{
		why = kSizeOutOfRange;
		return nullptr;
	}
	CreateChainWithGhosts(chain, vertices.data(), count, hasPrev ? &prev : nullptr, hasNext ? &next : nullptr);
	return &chain;
}

template <typename JsonValue>
const b2Shape* ReadPolygon(const JsonValue& m, b2PolygonShape& polygon, std::string& why)
{
	std::vector<b2Vec2> vertices;
	if (!ReadVertices(m, vertices, why))
	{
		return nullptr;
	}
	int count = static_cast<int>(vertices.size());
	if (count < 3 || count > b2_maxPolygonVertices)
	{
		why = "a polygon needs 3 to 8 vertices, this one has " + std::to_string(count);
		return nullptr;
	}
	return BuildPolygon(vertices.data(), count, polygon, why) ? &polygon : nullptr;
}

// The fixture's shape from the first shape key present, in the order "circle", "edge",
// "loop", "chain", "polygon"; null and why when it cannot be built as written.
template <typename JsonValue>
const b2Shape* ReadShape(const ObjectReader<JsonValue>& fixture, Shapes& shapes, std::string& why)
{
	const JsonValue& value = fixture.Value();
	if (const JsonValue* m = Member(value, "circle"))
	{
		return ReadCircle(*m, shapes.circle, why);
	}
	if (const JsonValue* m = Member(value, "edge"))
	{
		return ReadEdge(fixture.Inner(*m), shapes.edge, why);
	}
	if (const JsonValue* m = Member(value, "loop"))
	{
		return ReadChain(fixture.Inner(*m), true, shapes.chain, why);
	}
	if (const JsonValue* m = Member(value, "chain"))
	{
		return ReadChain(fixture.Inner(*m), false, shapes.chain, why);
	}
	if (const JsonValue* m = Member(value, "polygon"))
	{
		return ReadPolygon(*m, shapes.polygon, why);
	}
	why = "it has no shape";
	return nullptr;
}

// The joint the object describes, between two bodies read before it, or null and why.
template <typename JsonValue>
b2Joint* ReadJoint(const ObjectReader<JsonValue>& in, b2World* world, const std::vector<b2Body*>& bodies,
				   const std::vector<b2Joint*>& joints, std::string& why)
{
	const JsonValue& value = in.Value();
	if (!value.isObject())
	{
		why = "it is not an object";
		return nullptr;
	}
	const JsonValue* type = Member(value, "type");
	if (type == nullptr || !type->isString())
	{
		why = type == nullptr ? "it has no type" : "its type is not a string";
		return nullptr;
	}
	JointReader<JsonValue> read = ReaderOf<JsonValue>(type->asString());
	if (read == nullptr)
	{
		why = "\"" + type->asString() + "\" is not a joint type";
		return nullptr;
	}
	int count = static_cast<int>(bodies.size());
	int a, b;
	if (!BodyIndex(value, "bodyA", count, a, why) || !BodyIndex(value, "bodyB", count, b, why))
	{
		return nullptr;
	}
	if (a == b)
	{
		why = "its two bodies are the same body";
		return nullptr;
	}
	JointInput<JsonValue> input{in, value, world, bodies[a], bodies[b], joints};
	return read(input, why);
}

}

void TavrelReport::Clear()
{
	failure.clear();
	refused.clear();
	settings.clear();
	skipped.clear();
	notes.clear();
}

void TavrelReport::Setting(const std::string& line)
{
	Say(e_setting, "Note: " + line);
}

void TavrelReport::Skipped(const std::string& what, const std::string& why)
{
	Say(e_skipped, what + " skipped: " + why + ".");
}

void TavrelReport::Note(const std::string& line)
{
	Say(e_note, "Note: " + line);
}

void TavrelReport::Aside(const std::string& line)
{
	Say(e_aside, line);
}

void TavrelReport::Say(Kind kind, const std::string& line)
{
	if (m_holding)
	{
		m_held.push_back(HeldLine{m_part, kind, line});
		return;
	}
	std::vector<std::string>* kept = kind == e_setting ? &settings : kind == e_skipped ? &skipped
														: kind == e_note	   ? &notes
																			   : nullptr;
	if (kept != nullptr)
	{
		kept->push_back(line);
	}
	std::cout << (source.empty() ? line : source + ": " + line) << "\n";
}

bool TavrelReport::HasSettings() const
{
	return !settings.empty() || std::any_of(m_held.begin(), m_held.end(),
											[](const HeldLine& held) { return held.kind == e_setting; });
}

void TavrelReport::Hold()
{
	m_held.clear();
	m_holding = true;
}

void TavrelReport::Release()
{
	m_holding = false;
	std::stable_sort(m_held.begin(), m_held.end(),
					 [](const HeldLine& a, const HeldLine& b) { return a.part < b.part; });
	for (const HeldLine& held : m_held)
	{
		Say(held.kind, held.line);
	}
	m_held.clear();
}

void TavrelReport::Drop()
{
	m_holding = false;
	m_held.clear();
}

b2World* Tavrel::loadFromFile(const char* path)
{
	m_report.Clear();
	m_inOnePass = false;
	if (path == nullptr)
	{
		return nullptr;
	}
	std::string text, why;
	if (!InputFile::Read(path, &text, &why))
	{
		m_report.failure = std::string("Could not open file ") + path + " for reading";
		std::cout << m_report.failure << "\n";
		return nullptr;
	}
	return loadFromText(text, path);
}

b2World* Tavrel::loadFromText(const std::string& text, const std::string& path)
{
	return parseAndRead(text, "Failed to parse " + path + "\n", path);
}

b2World* Tavrel::loadFromString(const std::string& text)
{
	return parseAndRead(text, "Failed to parse string\n", std::string());
}

b2World* Tavrel::parseAndRead(const std::string& text, const std::string& failureHeader, const std::string& source)
{
	m_report.Clear();
	m_report.source = source;
	b2World* world = nullptr;
	if (readInOnePass(text, world))
	{
		return world;
	}
	if (m_progress != nullptr)
	{
		m_progress->Start(text.size());
	}
	Json::Value root;
	JsonComplaint complaint;
	if (!JsonText::Parse(text, JsonText::e_withComments, &root, &complaint))
	{
		std::cout << failureHeader << complaint.all << std::flush;
		m_report.failure = complaint.Line();
	}
	else if (!root.isObject())
	{
		m_report.failure = "The root value is not a JSON object.";
		std::cout << failureHeader << "* " << m_report.failure << "\n" << std::flush;
	}
	else
	{
		world = valueToWorld(root);
	}
	if (m_progress != nullptr)
	{
		m_progress->Finish();
	}
	return world;
}

b2World* Tavrel::valueToWorld(const Json::Value& value)
{
	startRead();
	b2World* world = new b2World(b2Vec2(0.0f, 0.0f));
	// Names kept for a world at this address belong to one that has been deleted.
	m_names.forgetWorld(world);
	readRoot(value, world);
	return finishRead(world);
}

void Tavrel::startRead()
{
	m_report.Clear();
	m_inOnePass = false;
	m_bodiesRead.clear();
	m_jointsRead.clear();
	m_withoutAwake.clear();
	m_withoutAwakePositions.clear();
}

template <typename JsonValue>
void Tavrel::readRoot(const JsonValue& root, b2World* world)
{
	ObjectReader in(root, "", m_report);
	m_report.Part(e_worldPart);
	world->SetGravity(in.Vector("gravity", kMaxFactor));
	readSettings(root, world);

	m_report.Part(e_bodyArrayPart);
	const JsonValue* bodies;
	Json::ArrayIndex bodyCount = in.Elements("body", bodyLabel, bodies);
	m_report.Part(e_bodyPart);
	for (Json::ArrayIndex i = 0; i < bodyCount; ++i)
	{
		readBody(world, *Element(bodies, i), static_cast<int>(i));
	}

	m_report.Part(e_jointArrayPart);
	const JsonValue* joints;
	Json::ArrayIndex jointCount = in.Elements("joint", jointLabel, joints);
	m_report.Part(e_jointPart);
	for (int pass = 0; pass < 2; ++pass)
	{
		for (Json::ArrayIndex i = 0; i < jointCount; ++i)
		{
			const JsonValue& joint = *Element(joints, i);
			if (isGear(joint) == (pass == 1))
			{
				readJoint(world, joint, static_cast<int>(i));
			}
		}
	}
}

template <typename JsonValue>
void Tavrel::readBody(b2World* world, const JsonValue& value, int position)
{
	m_bodiesRead.push_back(valueToBody(world, value));
	// Bodies that may start asleep where nothing holds them, for the notes.
	if (m_bodiesRead.back()->GetType() == b2_dynamicBody && Member(value, "awake") == nullptr)
	{
		m_withoutAwake.push_back(m_bodiesRead.back());
		m_withoutAwakePositions.push_back(position);
	}
}

template <typename JsonValue>
void Tavrel::readJoint(b2World* world, const JsonValue& value, int position)
{
	m_jointPosition = position;
	m_jointsRead.push_back(valueToJoint(world, value));
}

template <typename JsonValue>
bool Tavrel::isGear(const JsonValue& joint)
{
	return TypeOf(joint) == "gear";
}

std::string Tavrel::bodyLabel(int position)
{
	return "Body " + std::to_string(position);
}

std::string Tavrel::jointLabel(int position)
{
	return "Joint " + std::to_string(position);
}

b2World* Tavrel::finishRead(b2World* world)
{
	// Counted before anything else looks at what touches what: the notes below do too.
	m_report.refused = OverlapBudget::Exceeded(*world);
	if (!m_report.refused.empty())
	{
		std::cout << "World not built: " << m_report.refused << ".\n" << std::flush;
		m_names.forgetWorld(world);
		delete world;
		m_bodiesRead.clear();
		m_jointsRead.clear();
		return nullptr;
	}
	noteAsleepInMidAir();
	return world;
}

void Tavrel::noteAsleepInMidAir()
{
	m_report.Part(e_notePart);
	std::vector<bool> hanging = AsleepInMidAir(m_withoutAwake);
	for (size_t i = 0; i < hanging.size(); ++i)
	{
		if (hanging[i])
		{
			m_report.Note("body " + std::to_string(m_withoutAwakePositions[i]) +
						  " starts asleep in mid-air: without \"awake\": true it hangs there until something wakes it.");
		}
	}
}

template <typename JsonValue>
void Tavrel::readSettings(const JsonValue& value, b2World* world)
{
	ObjectReader in(value, "", m_report);
	world->SetAllowSleeping(in.Bool("allowSleep", false));
	world->SetAutoClearForces(in.Bool("autoClearForces", false));
	world->SetWarmStarting(in.Bool("warmStarting", false));
	world->SetContinuousPhysics(in.Bool("continuousPhysics", false));
	world->SetSubStepping(in.Bool("subStepping", false));

	if (!world->GetAutoClearForces())
	{
		m_report.Setting("world is not set to auto clear forces.");
	}
	if (world->GetWarmStarting())
	{
		m_report.Setting("world is set to use warm starting.");
	}
	if (world->GetContinuousPhysics())
	{
		m_report.Setting("world is set to use continuous physics.");
	}
	if (world->GetSubStepping())
	{
		m_report.Setting("world is set to use sub stepping.");
	}
	if (m_report.HasSettings())
	{
		m_report.Aside("Recreated behaviour may differ from original.");
	}
}

template <typename JsonValue>
b2Body* Tavrel::valueToBody(b2World* world, const JsonValue& value)
{
	// Messages name the body by the position it is about to take.
	const int position = static_cast<int>(m_bodiesRead.size());
	const std::string where = " of body " + std::to_string(position);
	if (!value.isObject())
	{
		m_report.Skipped("Body " + std::to_string(position), "it is not an object, and an empty static body takes its place");
	}
	ObjectReader in(value, where, m_report);

	b2BodyDef def;
	def.type = static_cast<b2BodyType>(in.Int("type", 0, 0, 2));
	def.position = in.Vector("position");
	def.angle = in.Float("angle");
	def.linearVelocity = in.Vector("linearVelocity");
	// "linearVelocity" is the velocity of the centre of mass, as the writer takes it from the
	// library. A dynamic body's definition takes the origin's, which the library shifts by the
	// spin as fixtures and mass data move the centre away from the origin: without spin while
	// they are put in place, the body keeps the velocity as it was written.
	float angularVelocity = in.Float("angularVelocity");
	def.angularVelocity = def.type == b2_dynamicBody ? 0.0f : angularVelocity;
	def.linearDamping = in.NotNegative("linearDamping");
	def.angularDamping = in.NotNegative("angularDamping");
	def.gravityScale = in.Factor("gravityScale", 1.0f);
	def.allowSleep = in.Bool("allowSleep", true);
	def.awake = in.Bool("awake", false);
	def.fixedRotation = in.Bool("fixedRotation", false);
	def.bullet = in.Bool("bullet", false);
	def.enabled = in.Bool("active", true);
	b2Body* body = world->CreateBody(&def);

	std::string name = in.Name();
	if (!name.empty())
	{
		m_names.nameBody(body, name);
	}

	const JsonValue* fixtures;
	Json::ArrayIndex fixtureCount = in.Elements(
		"fixture", [&where](int i) { return "Fixture " + std::to_string(i) + where; }, fixtures);
	for (Json::ArrayIndex i = 0; i < fixtureCount; ++i)
	{
		m_fixturePosition = static_cast<int>(i);
		valueToFixture(body, *Element(fixtures, i));
	}

	b2MassData massData;
	massData.mass = in.Float("massData-mass");
	massData.I = in.Float("massData-I");
	std::string why;
	// Read like a point of a shape: a centre of mass that the library put a tiny way off the
	// origin reads back where it was.
	bool centerRead = ShapePoint(value, "massData-center", "its centre of mass is out of range", massData.center, why);
	if (centerRead && MassDataSound(body, massData, why))
	{
		body->SetMassData(&massData);
	}
	else
	{
		m_report.Skipped("Mass data" + where, why);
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
	if (body->GetType() == b2_dynamicBody && !in.Has("massData-mass") && !in.Has("massData-center") &&
		!in.Has("massData-I"))
	{
		m_report.Note("body " + std::to_string(position) +
					  " is dynamic but has no mass data (\"massData-mass\", \"massData-I\"): it gets mass 1 and does "
					  "not turn, whatever its fixtures' density.");
	}
	// The spin, now that the centre is in place. A spinning body is awake, as the library
	// makes it.
	if (def.type == b2_dynamicBody)
	{
		body->SetAngularVelocity(angularVelocity);
	}
	return body;
}

template <typename JsonValue>
b2Fixture* Tavrel::valueToFixture(b2Body* body, const JsonValue& value)
{
	const std::string fixture =
		"fixture " + std::to_string(m_fixturePosition) + " of body " + std::to_string(m_bodiesRead.size());
	if (!value.isObject())
	{
		m_report.Skipped(Capitalised(fixture), "it is not an object");
		return nullptr;
	}
	ObjectReader in(value, " of " + fixture, m_report);
	b2FixtureDef def;
	def.restitution = in.NotNegative("restitution", kMaxFactor);
	def.friction = in.NotNegative("friction", kMaxFactor);
	def.density = in.NotNegative("density");
	def.isSensor = in.Bool("sensor", false);
	def.filter.categoryBits = static_cast<uint16>(in.Int("filter-categoryBits", 1, 0, 0xFFFF));
	def.filter.maskBits = static_cast<uint16>(in.Int("filter-maskBits", 0xFFFF, 0, 0xFFFF));
	def.filter.groupIndex = static_cast<int16>(in.Int("filter-groupIndex", 0, -32768, 32767));

	Shapes shapes;
	std::string why;
	const b2Shape* shape = ReadShape(in, shapes, why);
	if (shape != nullptr)
	{
		b2MassData unitMass;
		shape->ComputeMass(&unitMass, 1.0f);
		if (!MassDataFinite(unitMass))
		{
			why = kSizeOutOfRange;
			shape = nullptr;
		}
		else if (!MassStaysSound(body, *shape, def.density, why))
		{
			shape = nullptr;
		}
	}
	if (shape == nullptr)
	{
		m_report.Skipped(Capitalised(fixture), why);
		return nullptr;
	}

	def.shape = shape;
	b2Fixture* made = body->CreateFixture(&def);
	std::string name = in.Name();
	if (!name.empty())
	{
		m_names.nameFixture(made, name);
	}
	if (!def.isSensor && !in.Has("friction"))
	{
		m_report.Note(fixture + " has no \"friction\": it reads as 0, and its contacts have no friction.");
	}
	return made;
}

template <typename JsonValue>
b2Joint* Tavrel::valueToJoint(b2World* world, const JsonValue& value)
{
	std::string type = TypeOf(value);
	const std::string joint = "joint " + std::to_string(m_jointPosition) + (type.empty() ? "" : " (" + type + ")");
	ObjectReader in(value, " of " + joint, m_report);
	std::string why;
	b2Joint* made = ReadJoint(in, world, m_bodiesRead, m_jointsRead, why);
	if (made == nullptr)
	{
		m_report.Skipped(Capitalised(joint), why);
		return nullptr;
	}
	std::string name = in.Name();
	if (!name.empty())
	{
		m_names.nameJoint(made, name);
	}
	if (type == "distance" && !in.Has("length"))
	{
		m_report.Note(joint + " has no \"length\": it reads as 0, and the joint pulls its anchors together.");
	}
	return made;
}

// What the one-pass reader reads through the same rules.
template void Tavrel::readRoot(const PartValue& root, b2World* world);
template void Tavrel::readBody(b2World* world, const PartValue& value, int position);
template void Tavrel::readJoint(b2World* world, const PartValue& value, int position);
template bool Tavrel::isGear(const PartValue& joint);
