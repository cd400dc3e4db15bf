// Tavrel's writing half: a live world into a document, described once to a DocumentSink
// (the styled text or a value tree), with the float and vertex encodings of the format.
#include "document/Tavrel.h"

#include "base/Box2DAdaptation.h"
#include "base/WorldIndex.h"
#include "document/AtomicFile.h"
#include "document/DocumentSink.h"
#include "document/StyledDocumentWriter.h"
#include "document/ValueTreeBuilder.h"

#include <cmath>
#include <iostream>

namespace
{
// Indexed by the numeric b2BodyType in writeBody, so the order must follow the library's enum:
// static 0, kinematic 1, dynamic 2.
const char* const kBodyTypeComments[] = {"//static", "//kinematic", "//dynamic"};

// A float as a JSON real. JSON has no infinity or NaN (the library would write text it
// cannot read back), so a value the world has lost to them is written as null, which reads
// back as the key's default.
void WriteDecimal(const char* key, float f, DocumentSink& out)
{
	if (std::isfinite(f))
	{
		out.WriteReal(key, static_cast<double>(f));
	}
	else
	{
		out.WriteNull(key);
	}
}

// A pulley joint keeps its anchors in body coordinates but gives them only in world ones;
// mapping those back through the body's transform rounds, and each round trip would move
// them. The members are reached through a pointer to member named in a derived class, the
// one way the language opens a base's protected members.
struct PulleyAnchors : b2PulleyJoint
{
	static b2Vec2 LocalA(const b2PulleyJoint* joint)
	{
		// The pointer to member has the type b2Vec2 b2PulleyJoint::*, so it applies to a plain
		// pulley joint with no cast, and no PulleyAnchors object is needed.
		return joint->*(&PulleyAnchors::m_localAnchorA);
	}
	static b2Vec2 LocalB(const b2PulleyJoint* joint)
	{
		return joint->*(&PulleyAnchors::m_localAnchorB);
	}
};

// The sink with the format's encodings of floats, vectors and vertex lists in the writer's
// float mode.
struct Encoder
{
	DocumentSink& out;
	// True writes floats as JSON reals, false as the strings encodeHexFloat makes. In both modes
	// Float still writes 0 and 1 as integers.
	bool decimalFloats;

	void Type(const char* type) const
	{
		out.WriteString("type", type);
	}
	void Bool(const char* key, bool b) const
	{
		out.WriteBool(key, b);
	}
	void Int(const char* key, int i) const
	{
		out.WriteInt(key, i);
	}
	// A real whatever the float mode.
	void Real(const char* key, float f) const
	{
		WriteDecimal(key, f, out);
	}

	// 0 and 1 as integers, any other value a real or a bit pattern.
	void Float(const char* key, float f) const
	{
		// Negative zero compares equal to 0 and loses its sign here. NaN equals neither 0 nor 1,
		// so it reaches the mode's own encoding: null in decimal mode, encodeHexFloat's string
		// otherwise.
		if (f == 0.0f)
		{
			out.WriteInt(key, 0);
		}
		else if (f == 1.0f)
		{
			out.WriteInt(key, 1);
		}
		else if (decimalFloats)
		{
			WriteDecimal(key, f, out);
		}
		else
		{
			out.WriteString(key, Tavrel::encodeHexFloat(f));
		}
	}

	// The zero vector as the integer 0.
	void Vector(const char* key, b2Vec2 v) const
	{
		// One nonzero component is enough for the object form: (0, 2.5) in decimal mode becomes
		// {"x": 0, "y": 2.5}, while (0, 0) becomes a plain 0.
		if (v.x != 0.0f || v.y != 0.0f)
		{
			out.BeginObject(key);
			Float("x", v.x);
			Float("y", v.y);
			out.End();
		}
		else
		{
			out.WriteInt(key, 0);
		}
	}

	// A vertex list as two arrays, {"x": [...], "y": [...]}. Its zeros stay reals in decimal mode.
	void Vertices(const char* key, const b2Vec2* points, int count) const
	{
		out.BeginObject(key);
		const char* const axes[] = {"x", "y"};
		// The list is walked once for each axis: the points (0, 1) and (2, 3) give an x array
		// holding 0 and 2 and a y array holding 1 and 3, so entry i of both belongs to point i.
		for (int k = 0; k < 2; ++k)
		{
			out.BeginArray(axes[k]);
			for (int i = 0; i < count; ++i)
			{
				float f = k == 0 ? points[i].x : points[i].y;
				if (decimalFloats)
				{
					WriteDecimal(nullptr, f, out);
				}
				else if (f == 0.0f)
				{
					// Only zero becomes an integer in a hex list; a 1 goes through encodeHexFloat,
					// unlike in Float.
					out.WriteInt(nullptr, 0);
				}
				else
				{
					out.WriteString(nullptr, Tavrel::encodeHexFloat(f));
				}
			}
			out.End();
		}
		out.End();
	}
};

// What every joint writer is given: the encoder, and the document's joint indices (for gears).
// Local anchors come straight from the joint where it gives them: exact, where mapping the
// world anchors back through the body transforms would round.
struct JointOutput
{
	const Encoder& out;
	const Tavrel& tavrel;
};

void WriteRevolute(b2Joint* joint, const JointOutput& to)
{
	// The cast is unchecked, here and in the other writers: it holds because kJointWriters pairs
	// each writer with its own joint type.
	b2RevoluteJoint* j = static_cast<b2RevoluteJoint*>(joint);
	const Encoder& out = to.out;
	out.Type("revolute");
	out.Vector("anchorA", j->GetLocalAnchorA());
	out.Vector("anchorB", j->GetLocalAnchorB());
	out.Float("refAngle", j->GetReferenceAngle());
	out.Float("jointSpeed", j->GetJointSpeed());
	out.Bool("enableLimit", j->IsLimitEnabled());
	out.Float("lowerLimit", j->GetLowerLimit());
	out.Float("upperLimit", j->GetUpperLimit());
	out.Bool("enableMotor", j->IsMotorEnabled());
	out.Float("motorSpeed", j->GetMotorSpeed());
	out.Float("maxMotorTorque", j->GetMaxMotorTorque());
}

void WritePrismatic(b2Joint* joint, const JointOutput& to)
{
	b2PrismaticJoint* j = static_cast<b2PrismaticJoint*>(joint);
	const Encoder& out = to.out;
	out.Type("prismatic");
	out.Vector("anchorA", j->GetLocalAnchorA());
	out.Vector("anchorB", j->GetLocalAnchorB());
	out.Vector("localAxisA", j->GetLocalAxisA());
	out.Float("refAngle", j->GetReferenceAngle());
	out.Bool("enableLimit", j->IsLimitEnabled());
	out.Float("lowerLimit", j->GetLowerLimit());
	out.Float("upperLimit", j->GetUpperLimit());
	out.Bool("enableMotor", j->IsMotorEnabled());
	out.Float("maxMotorForce", j->GetMaxMotorForce());
	out.Float("motorSpeed", j->GetMotorSpeed());
}

// A rope is a distance joint that only keeps its bodies from parting farther.
void WriteRope(b2DistanceJoint* j, const Encoder& out)
{
	out.Type("rope");
	out.Float("maxLength", j->GetMaxLength());
}

void WriteDistance(b2Joint* joint, const JointOutput& to)
{
	b2DistanceJoint* j = static_cast<b2DistanceJoint*>(joint);
	const Encoder& out = to.out;
	out.Vector("anchorA", j->GetLocalAnchorA());
	out.Vector("anchorB", j->GetLocalAnchorB());
	// Asked before the type is written, because a rope gets another type and none of the length
	// and spring members.
	if (IsRope(j))
	{
		WriteRope(j, out);
		return;
	}
	float frequencyHz;
	float dampingRatio;
	// The library keeps a spring as stiffness and damping, the format as a frequency and a damping
	// ratio; this call sets both locals.
	GetDistanceSpring(j, frequencyHz, dampingRatio);
	out.Type("distance");
	out.Float("length", j->GetLength());
	out.Float("frequency", frequencyHz);
	out.Float("dampingRatio", dampingRatio);
}

void WritePulley(b2Joint* joint, const JointOutput& to)
{
	b2PulleyJoint* j = static_cast<b2PulleyJoint*>(joint);
	const Encoder& out = to.out;
	out.Type("pulley");
	out.Vector("groundAnchorA", j->GetGroundAnchorA());
	out.Vector("groundAnchorB", j->GetGroundAnchorB());
	out.Vector("anchorA", PulleyAnchors::LocalA(j));
	out.Vector("anchorB", PulleyAnchors::LocalB(j));
	// Both lengths are measured now from the world anchors, not taken from the joint's definition:
	// a body anchor at (0, 4) below a ground anchor at (0, 10) gives 6.
	out.Float("lengthA", b2Distance(j->GetAnchorA(), j->GetGroundAnchorA()));
	out.Float("lengthB", b2Distance(j->GetAnchorB(), j->GetGroundAnchorB()));
	out.Float("ratio", j->GetRatio());
}

void WriteMouse(b2Joint* joint, const JointOutput& to)
{
	b2MouseJoint* j = static_cast<b2MouseJoint*>(joint);
	const Encoder& out = to.out;
	float frequencyHz;
	float dampingRatio;
	GetMouseSpring(j, frequencyHz, dampingRatio);
	out.Type("mouse");
	out.Vector("target", j->GetTarget());
	out.Vector("anchorB", j->GetAnchorB());
	out.Float("maxForce", j->GetMaxForce());
	out.Float("frequency", frequencyHz);
	out.Float("dampingRatio", dampingRatio);
}

void WriteGear(b2Joint* joint, const JointOutput& to)
{
	b2GearJoint* j = static_cast<b2GearJoint*>(joint);
	const Encoder& out = to.out;
	out.Type("gear");
	// Written like every joint's, though a gear takes its anchors from the joints it couples.
	out.Vector("anchorA", joint->GetBodyA()->GetLocalPoint(j->GetAnchorA()));
	out.Vector("anchorB", joint->GetBodyB()->GetLocalPoint(j->GetAnchorB()));
	// indexWorld numbers a gear only when both coupled joints have numbers, so in a whole-world
	// document these lookups find their joints. The numbers are positions in the "joint" array.
	out.Int("joint1", to.tavrel.jointIndex(j->GetJoint1()));
	out.Int("joint2", to.tavrel.jointIndex(j->GetJoint2()));
	// Real bypasses the float mode, so a ratio of 1 stays a real and hex mode writes no bit
	// pattern here.
	out.Real("ratio", j->GetRatio());
}

void WriteWheel(b2Joint* joint, const JointOutput& to)
{
	b2WheelJoint* j = static_cast<b2WheelJoint*>(joint);
	const Encoder& out = to.out;
	float frequencyHz;
	float dampingRatio;
	GetWheelSpring(j, frequencyHz, dampingRatio);
	out.Type("wheel");
	out.Vector("anchorA", j->GetLocalAnchorA());
	out.Vector("anchorB", j->GetLocalAnchorB());
	out.Vector("localAxisA", j->GetLocalAxisA());
	out.Bool("enableMotor", j->IsMotorEnabled());
	out.Float("motorSpeed", j->GetMotorSpeed());
	out.Float("maxMotorTorque", j->GetMaxMotorTorque());
	out.Float("springFrequency", frequencyHz);
	out.Float("springDampingRatio", dampingRatio);
}

void WriteWeld(b2Joint* joint, const JointOutput& to)
{
	b2WeldJoint* j = static_cast<b2WeldJoint*>(joint);
	const Encoder& out = to.out;
	out.Type("weld");
	out.Vector("anchorA", j->GetLocalAnchorA());
	out.Vector("anchorB", j->GetLocalAnchorB());
	out.Float("refAngle", j->GetReferenceAngle());
}

void WriteFriction(b2Joint* joint, const JointOutput& to)
{
	b2FrictionJoint* j = static_cast<b2FrictionJoint*>(joint);
	const Encoder& out = to.out;
	out.Type("friction");
	out.Vector("anchorA", j->GetLocalAnchorA());
	out.Vector("anchorB", j->GetLocalAnchorB());
	out.Float("maxForce", j->GetMaxForce());
	out.Float("maxTorque", j->GetMaxTorque());
}

using JointWriter = void (*)(b2Joint* joint, const JointOutput& to);

// The library's joint types the format holds; the rope is the distance joint's.
const struct
{
	b2JointType type;
	// Must cast to the class that belongs to type, since nothing checks the pair at run time.
	JointWriter write;
} kJointWriters[] = {
	{e_revoluteJoint, WriteRevolute}, {e_prismaticJoint, WritePrismatic}, {e_distanceJoint, WriteDistance},
	{e_pulleyJoint, WritePulley},	  {e_mouseJoint, WriteMouse},		  {e_gearJoint, WriteGear},
	{e_wheelJoint, WriteWheel},		  {e_weldJoint, WriteWeld},			  {e_frictionJoint, WriteFriction},
};

// A linear search through the table. A type without an entry, such as the library's motor joint,
// gives null, which writeJoint has to test before the call.
JointWriter WriterOf(b2JointType type)
{
	for (const auto& entry : kJointWriters)
	{
		if (type == entry.type)
		{
			return entry.write;
		}
	}
	return nullptr;
}
}

std::string Tavrel::saveToString(b2World* world)
{
	if (world == nullptr)
	{
		return std::string();
	}
	StyledDocumentWriter text;
	writeWorld(world, text);
	return text.StyledText();
}

bool Tavrel::saveToFile(b2World* world, const char* path, std::string* why)
{
	// Null arguments fail silently: nothing is printed and why is left as it was.
	if (world == nullptr || path == nullptr)
	{
		return false;
	}
	StyledDocumentWriter text;
	writeWorld(world, text);
	std::string error;
	// Only the two failure cases break out of the switch and reach the code that fills why; any
	// other result returns true.
	switch (AtomicFile::Replace(path, text.StreamText(), &error))
	{
	case AtomicFile::e_notOpened:
		std::cout << "Could not open file " << path << " for writing\n" << std::flush;
		break;
	case AtomicFile::e_notWritten:
		std::cout << "Could not write file " << path << ": " << error << "\n" << std::flush;
		break;
	default:
		return true;
	}
	if (why != nullptr)
	{
		*why = error;
	}
	return false;
}

Json::Value Tavrel::worldToValue(b2World* world)
{
	ValueTreeBuilder tree;
	writeWorld(world, tree);
	return tree.Release();
}

Json::Value Tavrel::bodyToValue(b2Body* body)
{
	// No indexWorld is needed, since a body and its fixtures hold no body or joint indices.
	ValueTreeBuilder tree;
	writeBody(body, tree);
	return tree.Release();
}

Json::Value Tavrel::fixtureToValue(b2Fixture* fixture)
{
	ValueTreeBuilder tree;
	writeFixture(fixture, tree);
	return tree.Release();
}

Json::Value Tavrel::jointToValue(b2Joint* joint)
{
	// writeJoint stores bodies, and for a gear the coupled joints, as indices, so the maps must be
	// current first. They cover the joint's whole world.
	indexWorld(joint->GetBodyA()->GetWorld());
	ValueTreeBuilder tree;
	writeJoint(joint, tree);
	return tree.Release();
}

// Bodies numbered in creation order, joints too but gears after all the others, so that a
// gear comes after the joints it couples.
void Tavrel::indexWorld(b2World* world)
{
	// Both maps are rebuilt from nothing on each call, so bodies and joints made, destroyed or
	// left out since the last one are taken into account.
	m_indexOfBody.clear();
	m_indexOfJoint.clear();
	int index = 0;
	for (b2Body* body : BodiesInOrder(world))
	{
		// The index moves on only for a body that is kept: with the second of three left out, the
		// first gets 0 and the third 1.
		if (m_bodiesLeftOut.count(body) == 0)
		{
			m_indexOfBody[body] = index++;
		}
	}
	std::vector<b2Joint*> joints = JointsInOrder(world);
	index = 0;
	// Pass 0 numbers the other joints, pass 1 the gears. Joints made in the order gear, revolute,
	// prismatic get 2, 0 and 1.
	for (int pass = 0; pass < 2; ++pass)
	{
		for (b2Joint* joint : joints)
		{
			bool gear = joint->GetType() == e_gearJoint;
			// A joint whose body has no index is dropped too, so leaving out a body also leaves
			// out the joints attached to it.
			if (gear != (pass == 1) || m_jointsLeftOut.count(joint) != 0 ||
				m_indexOfBody.count(joint->GetBodyA()) == 0 || m_indexOfBody.count(joint->GetBodyB()) == 0)
			{
				continue;
			}
			if (gear)
			{
				b2GearJoint* coupling = static_cast<b2GearJoint*>(joint);
				// Pass 0 is complete by now, so a missing entry means that a coupled joint is not
				// in the document; the gear could not name it and is skipped.
				if (m_indexOfJoint.count(coupling->GetJoint1()) == 0 ||
					m_indexOfJoint.count(coupling->GetJoint2()) == 0)
				{
					continue;
				}
			}
			m_indexOfJoint[joint] = index++;
		}
	}
}

void Tavrel::leaveOut(b2Body* body)
{
	// Takes effect at the next indexWorld; the body's joints need not be left out one by one.
	m_bodiesLeftOut.insert(body);
}

void Tavrel::leaveOut(b2Joint* joint)
{
	m_jointsLeftOut.insert(joint);
}

void Tavrel::writeWorld(b2World* world, DocumentSink& out)
{
	Encoder encode{out, m_decimalFloats};
	// Must come before the lists below, which are made from the maps it fills, and before
	// writeJoint looks up any index.
	indexWorld(world);

	out.BeginObject(nullptr);
	encode.Vector("gravity", world->GetGravity());
	out.WriteBool("allowSleep", world->GetAllowSleeping());
	out.WriteBool("autoClearForces", world->GetAutoClearForces());
	out.WriteBool("warmStarting", world->GetWarmStarting());
	out.WriteBool("continuousPhysics", world->GetContinuousPhysics());
	out.WriteBool("subStepping", world->GetSubStepping());

	// The indices run from 0 without gaps, so this turns the map around with every slot filled.
	// Each body then stands in the array at the very index that joints store for it.
	std::vector<b2Body*> bodies(m_indexOfBody.size());
	for (const auto& entry : m_indexOfBody)
	{
		bodies[entry.second] = entry.first;
	}
	// No bodies, no member: an empty array is not written, nor is one for joints or fixtures.
	if (!bodies.empty())
	{
		out.BeginArray("body");
		for (b2Body* body : bodies)
		{
			writeBody(body, out);
		}
		out.End();
	}

	std::vector<b2Joint*> joints(m_indexOfJoint.size());
	for (const auto& entry : m_indexOfJoint)
	{
		joints[entry.second] = entry.first;
	}
	if (!joints.empty())
	{
		out.BeginArray("joint");
		for (b2Joint* joint : joints)
		{
			writeJoint(joint, out);
		}
		out.End();
	}
	out.End();
}

void Tavrel::writeBody(b2Body* body, DocumentSink& out) const
{
	Encoder encode{out, m_decimalFloats};
	out.BeginObject(nullptr);
	std::string name = m_names.bodyName(body);
	if (!name.empty())
	{
		out.WriteString("name", name);
	}
	int type = static_cast<int>(body->GetType());
	out.WriteInt("type", type);
	// The comment attaches to the value written last, so this call has to stay directly behind the
	// type.
	out.CommentAfterLast(kBodyTypeComments[type]);

	// These four are written even when zero; the members further down are written only when they
	// differ from the value their test names.
	encode.Vector("position", body->GetPosition());
	encode.Float("angle", body->GetAngle());
	encode.Vector("linearVelocity", body->GetLinearVelocity());
	encode.Float("angularVelocity", body->GetAngularVelocity());
	if (body->GetLinearDamping() != 0.0f)
	{
		encode.Float("linearDamping", body->GetLinearDamping());
	}
	if (body->GetAngularDamping() != 0.0f)
	{
		encode.Float("angularDamping", body->GetAngularDamping());
	}
	if (body->GetGravityScale() != 1.0f)
	{
		encode.Float("gravityScale", body->GetGravityScale());
	}
	if (body->IsBullet())
	{
		out.WriteBool("bullet", true);
	}
	// The flags are tested in different directions: awake is written only when true, allowSleep
	// and active only when false.
	if (!body->IsSleepingAllowed())
	{
		out.WriteBool("allowSleep", false);
	}
	if (body->IsAwake())
	{
		out.WriteBool("awake", true);
	}
	if (!body->IsEnabled())
	{
		out.WriteBool("active", false);
	}
	if (body->IsFixedRotation())
	{
		out.WriteBool("fixedRotation", true);
	}

	// GetMassData gives the rotational inertia about the body origin already.
	b2MassData massData;
	body->GetMassData(&massData);
	if (massData.mass != 0.0f)
	{
		encode.Float("massData-mass", massData.mass);
	}
	if (massData.center.x != 0.0f || massData.center.y != 0.0f)
	{
		encode.Vector("massData-center", massData.center);
	}
	if (massData.I != 0.0f)
	{
		encode.Float("massData-I", massData.I);
	}

	std::vector<b2Fixture*> fixtures = FixturesInOrder(body);
	if (!fixtures.empty())
	{
		out.BeginArray("fixture");
		for (b2Fixture* fixture : fixtures)
		{
			writeFixture(fixture, out);
		}
		out.End();
	}
	out.End();
}

void Tavrel::writeFixture(b2Fixture* fixture, DocumentSink& out) const
{
	Encoder encode{out, m_decimalFloats};
	out.BeginObject(nullptr);
	std::string name = m_names.fixtureName(fixture);
	if (!name.empty())
	{
		out.WriteString("name", name);
	}
	if (fixture->GetRestitution() != 0.0f)
	{
		encode.Float("restitution", fixture->GetRestitution());
	}
	// Left out at 0, not at the 0.2 a b2FixtureDef starts with, so a missing friction stands for
	// 0.
	if (fixture->GetFriction() != 0.0f)
	{
		encode.Float("friction", fixture->GetFriction());
	}
	if (fixture->GetDensity() != 0.0f)
	{
		encode.Float("density", fixture->GetDensity());
	}
	if (fixture->IsSensor())
	{
		out.WriteBool("sensor", true);
	}
	// The three filter members are compared with b2Filter's own defaults; a mask of 0x0004 is
	// written as 4.
	const b2Filter& filter = fixture->GetFilterData();
	if (filter.categoryBits != 1)
	{
		out.WriteInt("filter-categoryBits", static_cast<int>(filter.categoryBits));
	}
	if (filter.maskBits != 0xFFFF)
	{
		out.WriteInt("filter-maskBits", static_cast<int>(filter.maskBits));
	}
	if (filter.groupIndex != 0)
	{
		out.WriteInt("filter-groupIndex", static_cast<int>(filter.groupIndex));
	}

	b2Shape* shape = fixture->GetShape();
	switch (shape->GetType())
	{
	case b2Shape::e_circle:
	{
		b2CircleShape* circle = static_cast<b2CircleShape*>(shape);
		out.BeginObject("circle");
		encode.Float("radius", circle->m_radius);
		encode.Vector("center", circle->m_p);
		out.End();
		break;
	}
	case b2Shape::e_edge:
	{
		b2EdgeShape* edge = static_cast<b2EdgeShape*>(shape);
		out.BeginObject("edge");
		encode.Vector("vertex1", edge->m_vertex1);
		encode.Vector("vertex2", edge->m_vertex2);
		// A one-sided edge is the one with both ghost vertices.
		if (edge->m_oneSided)
		{
			out.WriteBool("hasVertex0", true);
			out.WriteBool("hasVertex3", true);
			encode.Vector("vertex0", edge->m_vertex0);
			encode.Vector("vertex3", edge->m_vertex3);
		}
		out.End();
		break;
	}
	case b2Shape::e_polygon:
	{
		b2PolygonShape* polygon = static_cast<b2PolygonShape*>(shape);
		b2Assert(polygon->m_count <= b2_maxPolygonVertices);
		out.BeginObject("polygon");
		encode.Vertices("vertices", polygon->m_vertices, polygon->m_count);
		out.End();
		break;
	}
	case b2Shape::e_chain:
	{
		// Closed chains too: their stored list repeats the first vertex at the end.
		b2ChainShape* chain = static_cast<b2ChainShape*>(shape);
		out.BeginObject("chain");
		// A closed square is stored as 5 points, and all 5 are written.
		encode.Vertices("vertices", chain->m_vertices, chain->m_count);
		// Both flags are fixed, as b2ChainShape holds a previous and a next vertex for an open
		// chain and a loop alike.
		out.WriteBool("hasPrevVertex", true);
		out.WriteBool("hasNextVertex", true);
		encode.Vector("prevVertex", chain->m_prevVertex);
		encode.Vector("nextVertex", chain->m_nextVertex);
		out.End();
		break;
	}
	default:
		// The fixture's object is still closed below, so it stays in the array with its other
		// members and no shape.
		std::cout << "Unknown shape type : " << static_cast<int>(shape->GetType()) << std::endl;
		break;
	}
	out.End();
}

void Tavrel::writeJoint(b2Joint* joint, DocumentSink& out) const
{
	out.BeginObject(nullptr);
	out.WriteInt("bodyA", bodyIndex(joint->GetBodyA()));
	out.WriteInt("bodyB", bodyIndex(joint->GetBodyB()));
	if (joint->GetCollideConnected())
	{
		out.WriteBool("collideConnected", true);
	}
	std::string name = m_names.jointName(joint);
	if (!name.empty())
	{
		out.WriteString("name", name);
	}
	JointWriter write = WriterOf(joint->GetType());
	if (write != nullptr)
	{
		write(joint, JointOutput{Encoder{out, m_decimalFloats}, *this});
	}
	else
	{
		// The joint's object remains, with its bodies but no type, so the joints after it keep the
		// positions their indices promise.
		std::cout << "Unknown joint type not stored in snapshot : " << static_cast<int>(joint->GetType()) << std::endl;
	}
	out.End();
}

int Tavrel::bodyIndex(b2Body* body) const
{
	auto found = m_indexOfBody.find(body);
	// An unindexed body gives 0, which is also the first body's index. Joints in a whole-world
	// document do not meet this, since indexWorld requires both bodies.
	return found != m_indexOfBody.end() ? found->second : 0;
}

int Tavrel::jointIndex(b2Joint* joint) const
{
	auto found = m_indexOfJoint.find(joint);
	return found != m_indexOfJoint.end() ? found->second : 0;
}
