/*
 * Edits single properties of a world's bodies, fixtures and joints through one table, whose rows
 * hold a property's bounds, the types it suits and the functions that read, write and check it.
 * Resolve turns an edit's object and index into pointers, Find picks the row, Check decides
 * whether the value may be set and says why not, and Apply sets it. Apply tests nothing itself, so
 * Check has to come first. Numeric values travel as floats whatever they mean: a switch as 0 or 1,
 * a body type or a set of bits as a whole number.
 */
#include "shell/WorldEdit.h"

#include "base/Box2DAdaptation.h"
#include "base/WorldIndex.h"
#include "document/Box2DLimits.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
const double kMax = kMaxMagnitude;
// Friction, restitution and gravity scale are read from documents within this.
const double kMaxFactor = 1e6;

// Makes a mask with one bit for each joint type, at the place of its enum value. Revolute is 1,
// prismatic 2 and wheel 7, so kMotorJoints becomes 2 + 4 + 128 = 134.
unsigned Types(std::initializer_list<b2JointType> types)
{
	unsigned bits = 0;
	for (b2JointType type : types)
	{
		bits |= 1u << type;
	}
	return bits;
}

// What the library keeps still: a static body has no velocity and never wakes.
const unsigned kMovingBodies = (1u << b2_kinematicBody) | (1u << b2_dynamicBody);
// These masks also guard the casts below: Applies tests them before a row's functions treat the
// joint as one of its types. A type added to a mask needs its own case in WithMotor or
// WithMaxForce as well.
const unsigned kMotorJoints = Types({e_revoluteJoint, e_prismaticJoint, e_wheelJoint});
const unsigned kSpringJoints = Types({e_distanceJoint, e_wheelJoint, e_weldJoint});
const unsigned kForceJoints = Types({e_motorJoint, e_frictionJoint});

// Returns false in every case, so that a check can be written as "it fits || Refuse(why, reason)".
// The reason is dropped when the caller passes null, and why keeps its old text when the check
// passes.
bool Refuse(std::string* why, const std::string& reason)
{
	if (why != nullptr)
	{
		*why = reason;
	}
	return false;
}

// The setters of the switches turn this back with v != 0.0f.
float Flag(bool on)
{
	return on ? 1.0f : 0.0f;
}

// The joint as its own type, for the three types with a motor and limits, all of which name
// them alike.
template <typename F>
auto WithMotor(b2Joint* joint, F f)
{
	// The three classes share no base that declares the motor calls, so f is a generic lambda,
	// compiled once for each class. Its result must have the same type for all three, since the
	// function has a single deduced return type.
	switch (joint->GetType())
	{
	case e_prismaticJoint:
		return f(static_cast<b2PrismaticJoint*>(joint));
	case e_wheelJoint:
		return f(static_cast<b2WheelJoint*>(joint));
	// Whatever is neither prismatic nor wheel is cast to revolute without a test, so the joint
	// must already have passed kMotorJoints.
	default:
		return f(static_cast<b2RevoluteJoint*>(joint));
	}
}

// The same for the two types with a maximum force and torque.
template <typename F>
auto WithMaxForce(b2Joint* joint, F f)
{
	if (joint->GetType() == e_motorJoint)
	{
		return f(static_cast<b2MotorJoint*>(joint));
	}
	// As above, any joint that is not a motor joint is taken for a friction joint; kForceJoints
	// lets only these two through.
	return f(static_cast<b2FrictionJoint*>(joint));
}

b2DistanceJoint* Distance(const EditTarget& t)
{
	return static_cast<b2DistanceJoint*>(t.joint);
}

b2Filter Filter(const EditTarget& t)
{
	// Returned as a copy, so that a setter can change one member and hand the whole filter back.
	return t.fixture->GetFilterData();
}

bool MassFits(b2Body* body, b2BodyType type, bool fixedRotation, const b2Fixture* fixture, float density,
			  std::string* why)
{
	std::string reason;
	// An edit that leaves the densities alone passes a null fixture and a density of 0. The reason
	// is gathered in a local string because why may be null.
	return MassStaysSound(body, type, fixedRotation, fixture, density, reason) || Refuse(why, reason);
}

// The mass b2Body::ResetMassData gives the body, with the fixture (unless null) of the density.
float MassWith(b2Body* body, const b2Fixture* fixture, float density)
{
	float mass = 0.0f;
	for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
	{
		// The loop's f is never null, so a null fixture matches nothing and each fixture counts
		// with its own density. With areas of 2 and 3 m2 and densities of 1 and 4 the mass is 2 +
		// 12 = 14 kg; asking for the second fixture at density 0 gives 2 kg.
		const float d = f == fixture ? density : f->GetDensity();
		if (d > 0.0f)
		{
			b2MassData massData;
			f->GetShape()->ComputeMass(&massData, d);
			mass += massData.mass;
		}
	}
	return mass;
}

// An edit of the type or a density that would take a dynamic body's mass away; one that has
// none already (a dynamic body of edges alone) stays as it is.
bool TakesMassAway(const EditField& field, const EditTarget& target, float value)
{
	const bool isDensity = std::string(field.name) == "density";
	if (!isDensity && std::string(field.name) != "type")
	{
		return false;
	}
	// The type the body would have after the edit: a density edit keeps it, and for a type edit
	// the value is the type's number. That cast relies on InRange having held the value to a whole
	// number from 0 to 2.
	const b2BodyType type = isDensity ? target.body->GetType() : static_cast<b2BodyType>(static_cast<int>(value));
	const float massNow = MassWith(target.body, nullptr, 0.0f);
	const float massAfter = isDensity ? MassWith(target.body, target.fixture, value) : massNow;
	// Only a body that ends up dynamic and without mass is of interest; static and kinematic
	// bodies need none.
	if (type != b2_dynamicBody || massAfter > 0.0f)
	{
		return false;
	}
	// Turning a static body of edges dynamic is caught, since it was not dynamic before. So is
	// setting the only density of a dynamic body to 0, since it had mass before. A dynamic body
	// that had none already gives false here, so its other edits are not blocked.
	return target.body->GetType() != b2_dynamicBody || massNow > 0.0f;
}

bool SpringFits(b2Joint* joint, float frequency, float ratio, std::string* why)
{
	float stiffness, damping;
	// The user edits frequency and ratio, but the joint holds stiffness and damping. The converted
	// pair is what gets tested, as values that are each within range may still give a spring that
	// is not.
	JointSpringFor(joint, frequency, ratio, stiffness, damping);
	const std::string fault = SpringFault(stiffness, damping);
	return fault.empty() || Refuse(why, "the spring would be " + fault);
}

// A spring is set as a pair, so an edit of the damping ratio reads the frequency here and sets
// both, and an edit of the frequency does the same with DampingRatio.
float Frequency(b2Joint* joint)
{
	float frequency, ratio;
	GetJointSpring(joint, frequency, ratio);
	return frequency;
}

float DampingRatio(b2Joint* joint)
{
	float frequency, ratio;
	GetJointSpring(joint, frequency, ratio);
	return ratio;
}

// After the two bounds each row has its mask of types, then the functions that read, write and
// check the value; a null check means the range is enough. A mask of 0 stands for every type of
// body, but a joint's row with 0 would apply to no joint at all. Find returns the address of a row
// in this table, and Apply depends on that.
const EditField kFields[] = {
	// Bodies.
	{SessionEvent::e_bodyObject, "name", "Name", "the body's name, saved with the world", EditField::e_text, 0, 0, 0,
	 nullptr, nullptr, nullptr},
	{SessionEvent::e_bodyObject, "type", "Type",
	 "static never moves; kinematic moves at its velocity and nothing pushes it; dynamic is moved by forces and "
	 "contacts",
	 EditField::e_choice, 0, 2, 0, [](const EditTarget& t) { return static_cast<float>(t.body->GetType()); },
	 [](const EditTarget& t, float v) { t.body->SetType(static_cast<b2BodyType>(static_cast<int>(v))); },
	 [](const EditTarget& t, float v, std::string* why) {
		 // Tests the mass under the new type, with rotation and densities as they are.
		 return MassFits(t.body, static_cast<b2BodyType>(static_cast<int>(v)), t.body->IsFixedRotation(), nullptr,
						 0.0f, why);
	 }},
	{SessionEvent::e_bodyObject, "position-x", "Position x", "m: the body's origin, in world coordinates",
	 EditField::e_number, -kMax, kMax, 0, [](const EditTarget& t) { return t.body->GetPosition().x; },
	 [](const EditTarget& t, float v) {
		 // SetTransform takes the position and the angle together, so the other coordinate and the
		 // angle are read back and passed on unchanged.
		 t.body->SetTransform(b2Vec2(v, t.body->GetPosition().y), t.body->GetAngle());
	 },
	 nullptr},
	{SessionEvent::e_bodyObject, "position-y", "Position y", "m: the body's origin, in world coordinates",
	 EditField::e_number, -kMax, kMax, 0, [](const EditTarget& t) { return t.body->GetPosition().y; },
	 [](const EditTarget& t, float v) {
		 t.body->SetTransform(b2Vec2(t.body->GetPosition().x, v), t.body->GetAngle());
	 },
	 nullptr},
	{SessionEvent::e_bodyObject, "angle", "Angle", "rad, counter-clockwise", EditField::e_number, -kMax, kMax, 0,
	 [](const EditTarget& t) { return t.body->GetAngle(); },
	 [](const EditTarget& t, float v) { t.body->SetTransform(t.body->GetPosition(), v); }, nullptr},
	{SessionEvent::e_bodyObject, "linearVelocity-x", "Velocity x", "m/s, of the centre of mass", EditField::e_number,
	 -kMax, kMax, kMovingBodies, [](const EditTarget& t) { return t.body->GetLinearVelocity().x; },
	 [](const EditTarget& t, float v) { t.body->SetLinearVelocity(b2Vec2(v, t.body->GetLinearVelocity().y)); },
	 nullptr},
	{SessionEvent::e_bodyObject, "linearVelocity-y", "Velocity y", "m/s, of the centre of mass", EditField::e_number,
	 -kMax, kMax, kMovingBodies, [](const EditTarget& t) { return t.body->GetLinearVelocity().y; },
	 [](const EditTarget& t, float v) { t.body->SetLinearVelocity(b2Vec2(t.body->GetLinearVelocity().x, v)); },
	 nullptr},
	{SessionEvent::e_bodyObject, "angularVelocity", "Spin", "rad/s, counter-clockwise", EditField::e_number, -kMax,
	 kMax, kMovingBodies, [](const EditTarget& t) { return t.body->GetAngularVelocity(); },
	 [](const EditTarget& t, float v) { t.body->SetAngularVelocity(v); }, nullptr},
	{SessionEvent::e_bodyObject, "linearDamping", "Lin. damping", "1/s: how fast its velocity dies away",
	 EditField::e_number, 0, kMax, 0, [](const EditTarget& t) { return t.body->GetLinearDamping(); },
	 [](const EditTarget& t, float v) { t.body->SetLinearDamping(v); }, nullptr},
	{SessionEvent::e_bodyObject, "angularDamping", "Ang. damping", "1/s: how fast its spin dies away",
	 EditField::e_number, 0, kMax, 0, [](const EditTarget& t) { return t.body->GetAngularDamping(); },
	 [](const EditTarget& t, float v) { t.body->SetAngularDamping(v); }, nullptr},
	{SessionEvent::e_bodyObject, "gravityScale", "Gravity scale", "times the world's gravity", EditField::e_number,
	 -kMaxFactor, kMaxFactor, 0, [](const EditTarget& t) { return t.body->GetGravityScale(); },
	 [](const EditTarget& t, float v) { t.body->SetGravityScale(v); }, nullptr},
	{SessionEvent::e_bodyObject, "awake", "Awake", "simulated now; an asleep body waits until something wakes it",
	 EditField::e_switch, 0, 1, kMovingBodies, [](const EditTarget& t) { return Flag(t.body->IsAwake()); },
	 [](const EditTarget& t, float v) { t.body->SetAwake(v != 0.0f); }, nullptr},
	{SessionEvent::e_bodyObject, "allowSleep", "Sleep allowed", "may fall asleep once it comes to rest",
	 EditField::e_switch, 0, 1, 0, [](const EditTarget& t) { return Flag(t.body->IsSleepingAllowed()); },
	 [](const EditTarget& t, float v) { t.body->SetSleepingAllowed(v != 0.0f); }, nullptr},
	{SessionEvent::e_bodyObject, "bullet", "Bullet", "continuous collision against moving bodies too",
	 EditField::e_switch, 0, 1, 0, [](const EditTarget& t) { return Flag(t.body->IsBullet()); },
	 [](const EditTarget& t, float v) { t.body->SetBullet(v != 0.0f); }, nullptr},
	{SessionEvent::e_bodyObject, "fixedRotation", "Fixed rotation", "never turns", EditField::e_switch, 0, 1, 0,
	 [](const EditTarget& t) { return Flag(t.body->IsFixedRotation()); },
	 [](const EditTarget& t, float v) { t.body->SetFixedRotation(v != 0.0f); },
	 [](const EditTarget& t, float v, std::string* why) {
		 // Here the type stays and the new flag is tried, since a body that may turn needs a
		 // rotational inertia as well as a mass.
		 return MassFits(t.body, t.body->GetType(), v != 0.0f, nullptr, 0.0f, why);
	 }},
	{SessionEvent::e_bodyObject, "active", "Enabled", "takes part in the world; a disabled body is left out",
	 EditField::e_switch, 0, 1, 0, [](const EditTarget& t) { return Flag(t.body->IsEnabled()); },
	 [](const EditTarget& t, float v) { t.body->SetEnabled(v != 0.0f); }, nullptr},

	// Fixtures.
	{SessionEvent::e_fixtureObject, "density", "Density",
	 "kg/m2; the body's mass is made again from its fixtures' densities", EditField::e_number, 0, kMax, 0,
	 [](const EditTarget& t) { return t.fixture->GetDensity(); },
	 [](const EditTarget& t, float v) {
		 t.fixture->SetDensity(v);
		 // SetDensity leaves the body's mass as it was; without this call the new density would
		 // have no effect on how the body moves.
		 t.body->ResetMassData();
	 },
	 [](const EditTarget& t, float v, std::string* why) {
		 // Tries the body with this one fixture at the new density and the others at their own.
		 return MassFits(t.body, t.body->GetType(), t.body->IsFixedRotation(), t.fixture, v, why);
	 }},
	{SessionEvent::e_fixtureObject, "friction", "Friction",
	 "mixed with the other fixture's as the square root of their product", EditField::e_number, 0, kMaxFactor, 0,
	 [](const EditTarget& t) { return t.fixture->GetFriction(); },
	 [](const EditTarget& t, float v) { t.fixture->SetFriction(v); }, nullptr},
	{SessionEvent::e_fixtureObject, "restitution", "Restitution", "bounce: 0 none, 1 all of the speed back",
	 EditField::e_number, 0, kMaxFactor, 0, [](const EditTarget& t) { return t.fixture->GetRestitution(); },
	 [](const EditTarget& t, float v) { t.fixture->SetRestitution(v); }, nullptr},
	{SessionEvent::e_fixtureObject, "sensor", "Sensor", "detects overlaps and does not collide", EditField::e_switch,
	 0, 1, 0, [](const EditTarget& t) { return Flag(t.fixture->IsSensor()); },
	 [](const EditTarget& t, float v) { t.fixture->SetSensor(v != 0.0f); }, nullptr},
	{SessionEvent::e_fixtureObject, "filter-categoryBits", "Category", "the categories it is in, one bit each",
	 EditField::e_bits, 0, 65535, 0, [](const EditTarget& t) { return static_cast<float>(Filter(t).categoryBits); },
	 [](const EditTarget& t, float v) {
		 // SetFilterData replaces all three members, so the mask and the group must go back as
		 // they were.
		 b2Filter filter = Filter(t);
		 // The cast loses nothing: Check has held the value to a whole number from 0 to 65535, and
		 // a float holds each of those exactly.
		 filter.categoryBits = static_cast<uint16>(v);
		 t.fixture->SetFilterData(filter);
	 },
	 nullptr},
	{SessionEvent::e_fixtureObject, "filter-maskBits", "Mask", "the categories it collides with", EditField::e_bits,
	 0, 65535, 0, [](const EditTarget& t) { return static_cast<float>(Filter(t).maskBits); },
	 [](const EditTarget& t, float v) {
		 b2Filter filter = Filter(t);
		 // A mask of 65533 has every bit but the second, so the fixture passes over those whose
		 // only category is 2.
		 filter.maskBits = static_cast<uint16>(v);
		 t.fixture->SetFilterData(filter);
	 },
	 nullptr},
	{SessionEvent::e_fixtureObject, "filter-groupIndex", "Group",
	 "fixtures of one positive group always collide, of one negative group never", EditField::e_whole, -32768, 32767,
	 0, [](const EditTarget& t) { return static_cast<float>(Filter(t).groupIndex); },
	 [](const EditTarget& t, float v) {
		 b2Filter filter = Filter(t);
		 // The group is signed, as its sign chooses between always and never colliding, hence the
		 // bounds of -32768 and 32767.
		 filter.groupIndex = static_cast<int16>(v);
		 t.fixture->SetFilterData(filter);
	 },
	 nullptr},

	// Joints.
	{SessionEvent::e_jointObject, "enableMotor", "Motor", "drives the joint at the motor speed", EditField::e_switch, 0,
	 1, kMotorJoints,
	 [](const EditTarget& t) { return WithMotor(t.joint, [](auto* j) { return Flag(j->IsMotorEnabled()); }); },
	 [](const EditTarget& t, float v) { WithMotor(t.joint, [v](auto* j) { j->EnableMotor(v != 0.0f); }); }, nullptr},
	{SessionEvent::e_jointObject, "motorSpeed", "Motor speed", "rad/s (m/s for a prismatic joint)",
	 EditField::e_number, -kMax, kMax, kMotorJoints,
	 [](const EditTarget& t) { return WithMotor(t.joint, [](auto* j) { return j->GetMotorSpeed(); }); },
	 [](const EditTarget& t, float v) { WithMotor(t.joint, [v](auto* j) { j->SetMotorSpeed(v); }); }, nullptr},
	{SessionEvent::e_jointObject, "maxMotorTorque", "Max torque", "N m: the most the motor turns with",
	 EditField::e_number, 0, kMax, Types({e_revoluteJoint, e_wheelJoint}),
	 [](const EditTarget& t) {
		 // A prismatic joint limits its motor by a force and has a row of its own, so only two
		 // types can reach this choice.
		 return t.joint->GetType() == e_wheelJoint ? static_cast<b2WheelJoint*>(t.joint)->GetMaxMotorTorque()
												   : static_cast<b2RevoluteJoint*>(t.joint)->GetMaxMotorTorque();
	 },
	 [](const EditTarget& t, float v) {
		 if (t.joint->GetType() == e_wheelJoint)
		 {
			 static_cast<b2WheelJoint*>(t.joint)->SetMaxMotorTorque(v);
		 }
		 else
		 {
			 static_cast<b2RevoluteJoint*>(t.joint)->SetMaxMotorTorque(v);
		 }
	 },
	 nullptr},
	{SessionEvent::e_jointObject, "maxMotorForce", "Max force", "N: the most the motor pushes with",
	 EditField::e_number, 0, kMax, Types({e_prismaticJoint}),
	 [](const EditTarget& t) { return static_cast<b2PrismaticJoint*>(t.joint)->GetMaxMotorForce(); },
	 [](const EditTarget& t, float v) { static_cast<b2PrismaticJoint*>(t.joint)->SetMaxMotorForce(v); }, nullptr},
	{SessionEvent::e_jointObject, "enableLimit", "Limit", "keeps the joint between its lower and upper limit",
	 EditField::e_switch, 0, 1, kMotorJoints,
	 [](const EditTarget& t) { return WithMotor(t.joint, [](auto* j) { return Flag(j->IsLimitEnabled()); }); },
	 [](const EditTarget& t, float v) { WithMotor(t.joint, [v](auto* j) { j->EnableLimit(v != 0.0f); }); }, nullptr},
	{SessionEvent::e_jointObject, "lowerLimit", "Lower", "rad for a revolute joint, m for a prismatic or wheel joint",
	 EditField::e_number, -kMax, kMax, kMotorJoints,
	 [](const EditTarget& t) { return WithMotor(t.joint, [](auto* j) { return j->GetLowerLimit(); }); },
	 [](const EditTarget& t, float v) { WithMotor(t.joint, [v](auto* j) { j->SetLimits(v, j->GetUpperLimit()); }); },
	 [](const EditTarget& t, float v, std::string* why) {
		 // SetLimits wants the lower limit no higher than the upper, and each edit changes one of
		 // them, so the order of edits matters. To go from 0..0.5 to 1..2 the upper limit must be
		 // raised first: a lower limit of 1 is refused while the upper is 0.5. Equal limits pass.
		 return v <= WithMotor(t.joint, [](auto* j) { return j->GetUpperLimit(); }) ||
				Refuse(why, "the lower limit would be above the upper");
	 }},
	{SessionEvent::e_jointObject, "upperLimit", "Upper", "rad for a revolute joint, m for a prismatic or wheel joint",
	 EditField::e_number, -kMax, kMax, kMotorJoints,
	 [](const EditTarget& t) { return WithMotor(t.joint, [](auto* j) { return j->GetUpperLimit(); }); },
	 [](const EditTarget& t, float v) { WithMotor(t.joint, [v](auto* j) { j->SetLimits(j->GetLowerLimit(), v); }); },
	 [](const EditTarget& t, float v, std::string* why) {
		 // The mirror case: to go from 1..2 down to 0..0.5 the lower limit has to move first.
		 return v >= WithMotor(t.joint, [](auto* j) { return j->GetLowerLimit(); }) ||
				Refuse(why, "the upper limit would be below the lower");
	 }},
	{SessionEvent::e_jointObject, "length", "Length", "m: the length the spring rests at", EditField::e_number, 0,
	 kMax, Types({e_distanceJoint}), [](const EditTarget& t) { return Distance(t)->GetLength(); },
	 [](const EditTarget& t, float v) { Distance(t)->SetLength(v); }, nullptr},
	{SessionEvent::e_jointObject, "minLength", "Min length",
	 "m: the anchors come no closer (a saved world keeps it only as a rod or a rope)", EditField::e_number, 0, kMax,
	 Types({e_distanceJoint}), [](const EditTarget& t) { return Distance(t)->GetMinLength(); },
	 [](const EditTarget& t, float v) { Distance(t)->SetMinLength(v); },
	 [](const EditTarget& t, float v, std::string* why) {
		 // Equal lengths pass, which is how the joint becomes a rod.
		 return v <= Distance(t)->GetMaxLength() || Refuse(why, "the least length would be above the most");
	 }},
	{SessionEvent::e_jointObject, "maxLength", "Max length",
	 "m: the anchors come no farther apart (a saved world keeps it only as a rod or a rope)", EditField::e_number, 0,
	 kMax, Types({e_distanceJoint}), [](const EditTarget& t) { return Distance(t)->GetMaxLength(); },
	 [](const EditTarget& t, float v) { Distance(t)->SetMaxLength(v); },
	 [](const EditTarget& t, float v, std::string* why) {
		 return v >= Distance(t)->GetMinLength() || Refuse(why, "the most length would be below the least");
	 }},
	{SessionEvent::e_jointObject, "frequency", "Spring",
	 "Hz, with the bodies' masses as they are now: 0 holds a distance joint at its length, a wheel free along its "
	 "axis, a weld rigid (a saved world keeps no weld spring)",
	 EditField::e_number, 0, kMaxSpringFrequency, kSpringJoints, [](const EditTarget& t) { return Frequency(t.joint); },
	 [](const EditTarget& t, float v) { SetJointSpring(t.joint, v, DampingRatio(t.joint)); },
	 [](const EditTarget& t, float v, std::string* why) { return SpringFits(t.joint, v, DampingRatio(t.joint), why); }},
	{SessionEvent::e_jointObject, "dampingRatio", "Damping ratio", "1 is critical damping; no effect without a spring",
	 EditField::e_number, 0, kMax, kSpringJoints, [](const EditTarget& t) { return DampingRatio(t.joint); },
	 [](const EditTarget& t, float v) { SetJointSpring(t.joint, Frequency(t.joint), v); },
	 [](const EditTarget& t, float v, std::string* why) { return SpringFits(t.joint, Frequency(t.joint), v, why); }},
	{SessionEvent::e_jointObject, "maxForce", "Max force", "N", EditField::e_number, 0, kMax, kForceJoints,
	 [](const EditTarget& t) { return WithMaxForce(t.joint, [](auto* j) { return j->GetMaxForce(); }); },
	 [](const EditTarget& t, float v) { WithMaxForce(t.joint, [v](auto* j) { j->SetMaxForce(v); }); }, nullptr},
	{SessionEvent::e_jointObject, "maxTorque", "Max torque", "N m", EditField::e_number, 0, kMax, kForceJoints,
	 [](const EditTarget& t) { return WithMaxForce(t.joint, [](auto* j) { return j->GetMaxTorque(); }); },
	 [](const EditTarget& t, float v) { WithMaxForce(t.joint, [v](auto* j) { j->SetMaxTorque(v); }); }, nullptr},
};

// Taken from the table itself, so a new row needs no other change to be counted.
const int kFieldCount = static_cast<int>(sizeof(kFields) / sizeof(kFields[0]));

// In the fewest digits that read back as the float the value stands for (or as the value, where
// no float holds it), so that a value refused beside a limit never reads as the limit itself.
std::string Number(double value)
{
	const bool inFloats = std::fabs(value) <= FLT_MAX;
	// The longest text is 24 characters, such as -1.7976931348623157e+308, so the end mark fits as
	// well.
	char text[32];
	// Seventeen digits are enough for any double to read back exactly, so the last round always
	// has a right answer. 65536 gives 7e+04, 6.6e+04, 6.55e+04 and 6.554e+04 before five digits
	// give 65536, which stays distinct from a limit of 65535.
	for (int digits = 1; digits <= 17; ++digits)
	{
		snprintf(text, sizeof(text), "%.*g", digits, value);
		const double back = std::strtod(text, nullptr);
		// Rounding can carry the text past the largest float: FLT_MAX in four digits is 3.403e+38.
		// The size is tested before the cast, because converting a double beyond a float's range
		// is undefined.
		if (inFloats ? std::fabs(back) <= FLT_MAX && static_cast<float>(back) == static_cast<float>(value)
					 : back == value)
		{
			break;
		}
	}
	return text;
}
}

const EditField* WorldEdit::Fields(int* count)
{
	*count = kFieldCount;
	return kFields;
}

// Matches the kind of object as well as the name, and returns null for an unknown pair, which the
// caller must test before using the row.
const EditField* WorldEdit::Find(SessionEvent::Object object, const std::string& name)
{
	for (const EditField& field : kFields)
	{
		if (field.object == object && name == field.name)
		{
			return &field;
		}
	}
	return nullptr;
}

EditTarget WorldEdit::Resolve(b2World* world, const SessionEvent& event)
{
	EditTarget target;
	switch (event.object)
	{
	case SessionEvent::e_bodyObject:
		target.body = BodyAt(world, event.index);
		break;
	case SessionEvent::e_fixtureObject:
		target.body = BodyAt(world, event.index);
		// The part counts within the body, so without a body there is nothing to look in. The body
		// is kept beside its fixture because a density edit remakes its mass and Apply wakes it.
		target.fixture = target.body != nullptr ? FixtureAt(target.body, event.part) : nullptr;
		break;
	case SessionEvent::e_jointObject:
		// Only the joint is filled in; Apply reaches the two bodies through it.
		target.joint = JointAt(world, event.index);
		break;
	case SessionEvent::e_noObject:
	case SessionEvent::e_objectCount:
		break;
	}
	return target;
}

bool WorldEdit::Applies(const EditField& field, const EditTarget& target)
{
	switch (field.object)
	{
	case SessionEvent::e_bodyObject:
		// A static body is type 0 and has bit 1, while kMovingBodies is 2 + 4 = 6, so the two
		// share no bit and a static body has no velocity or awake field.
		return target.body != nullptr && (field.types == 0 || (field.types & (1u << target.body->GetType())) != 0);
	case SessionEvent::e_fixtureObject:
		return target.fixture != nullptr;
	case SessionEvent::e_jointObject:
		return target.joint != nullptr && (field.types & (1u << target.joint->GetType())) != 0;
	default:
		return false;
	}
}

bool WorldEdit::InRange(const EditField& field, double value, std::string* why)
{
	// A text row has 0 for both bounds and null functions, so it must be turned away before any
	// number is compared or set.
	if (field.kind == EditField::e_text)
	{
		return Refuse(why, std::string(field.name) + " is a text");
	}
	// Must come before the range test, where a NaN would be replaced by 0 and could pass.
	if (!std::isfinite(value))
	{
		return Refuse(why, std::string(field.name) + " is not a finite number");
	}
	// Taken as the float the world will hold, as the reader takes a document's floats: the bounds
	// are floats, and 1e18 is the float nearest it.
	const float number = std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
	// A value too large for a float was replaced by 0 above, so its own size is tested here too;
	// otherwise 1e300 would pass as 0.
	if (std::fabs(value) > FLT_MAX || number < field.low || number > field.high)
	{
		return Refuse(why, std::string(field.name) + " is " + Number(value) + ", outside " + Number(field.low) +
							   " to " + Number(field.high));
	}
	// Choices, switches, bits and whole numbers take no fraction: a type of 1.5 is refused. It is
	// the rounded float that is tested, so a double that differs from 1 by less than a float can
	// show passes as 1.
	if (field.kind != EditField::e_number && number != std::floor(number))
	{
		return Refuse(why, std::string(field.name) + " is " + Number(value) + ", not a whole number");
	}
	return true;
}

bool WorldEdit::Check(const EditField& field, const EditTarget& target, double value, std::string* why,
					  const ShellRules& rules)
{
	// Comes first because the checks further down follow the target's pointers and cast its joint
	// by type.
	if (!Applies(field, target))
	{
		return Refuse(why, std::string("there is no ") + field.name + " here");
	}
	if (!InRange(field, value, why))
	{
		return false;
	}
	// A value within the range may still round to a float the checks below must see.
	const float number = static_cast<float>(value);
	// Asked only under the newer rules, so that a recording of version 1 that made such an edit
	// still makes it on replay.
	if (rules.RefusesMassless() && TakesMassAway(field, target, number))
	{
		return Refuse(why, "the body would have no mass, and a dynamic body without mass is not moved by gravity or "
						   "forces: it needs a fixture with an area and a density above 0");
	}
	return field.fits == nullptr || field.fits(target, number, why);
}

// Expects a row from the table and a value that Check accepted for the same target; a text row has
// no setter to call.
void WorldEdit::Apply(const EditField& field, const EditTarget& target, float value)
{
	field.set(target, value);
	// Compares addresses, so the field must be the table's own row and not a copy. Were the awake
	// row not recognised, an edit putting a body to sleep would be undone by the wake below.
	if (&field == Find(SessionEvent::e_bodyObject, "awake"))
	{
		return;
	}
	if (target.body != nullptr)
	{
		// A sleeping body is not simulated, so without this a new velocity or density would show
		// nothing until something else woke it. A fixture's edit comes here too, since its target
		// holds the body.
		target.body->SetAwake(true);
	}
	if (target.joint != nullptr)
	{
		// Either body may be the one the joint has to move, so both are woken.
		target.joint->GetBodyA()->SetAwake(true);
		target.joint->GetBodyB()->SetAwake(true);
	}
}
