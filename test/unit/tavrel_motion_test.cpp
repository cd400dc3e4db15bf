// A round trip keeps motion and state: a world written and read back moves as the world
// written did, and every body, joint and world setting the document holds comes back as it
// was, in both float modes.
#include "document/Tavrel.h"

#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Box2D puts each new body or joint at the head of its list, so walking from the newest and
// inserting at the front gives the oldest first: a list of c, b, a becomes a, b, c. An empty list
// gives an empty vector.
template <typename T>
std::vector<T*> InCreationOrder(T* newest)
{
	std::vector<T*> objects;
	for (T* object = newest; object; object = object->GetNext())
	{
		objects.insert(objects.begin(), object);
	}
	return objects;
}

// A stream prints six significant digits by default, which would make 0.1f and the next float look
// alike. The hex form is used so that such a difference shows in the text.
std::string Bits(float f)
{
	return Tavrel::encodeHexFloat(f);
}

std::string Bits(const b2Vec2& v)
{
	return Bits(v.x) + "," + Bits(v.y);
}

// Everything about a world that a document holds, bit for bit, in document order.
std::string Describe(b2World* world)
{
	std::ostringstream out;
	out << "world " << Bits(world->GetGravity()) << " sleep " << world->GetAllowSleeping() << " clear "
		<< world->GetAutoClearForces() << " warm " << world->GetWarmStarting() << " continuous "
		<< world->GetContinuousPhysics() << " substep " << world->GetSubStepping() << "\n";
	for (b2Body* body : InCreationOrder(world->GetBodyList()))
	{
		// Fixtures have no lines of their own. Mass, inertia and local centre, which the library
		// works out from the fixtures of a dynamic body, show whether shapes and densities came
		// back.
		out << "body " << body->GetType() << " at " << Bits(body->GetPosition()) << " " << Bits(body->GetAngle())
			<< " moving " << Bits(body->GetLinearVelocity()) << " " << Bits(body->GetAngularVelocity()) << " damping "
			<< Bits(body->GetLinearDamping()) << " " << Bits(body->GetAngularDamping()) << " gravity "
			<< Bits(body->GetGravityScale()) << " awake " << body->IsAwake() << " may sleep "
			<< body->IsSleepingAllowed() << " bullet " << body->IsBullet() << " fixed " << body->IsFixedRotation()
			<< " enabled " << body->IsEnabled() << " mass " << Bits(body->GetMass()) << " " << Bits(body->GetInertia())
			<< " " << Bits(body->GetLocalCenter()) << "\n";
	}
	for (b2Joint* joint : InCreationOrder(world->GetJointList()))
	{
		out << "joint " << joint->GetType() << " collide " << joint->GetCollideConnected();
		// Only what is printed here is compared. A further joint setting kept by the document has
		// to be added to its case, or its loss would go unnoticed.
		switch (joint->GetType())
		{
		case e_revoluteJoint:
		{
			b2RevoluteJoint* j = static_cast<b2RevoluteJoint*>(joint);
			out << " reference " << Bits(j->GetReferenceAngle()) << " limit " << j->IsLimitEnabled() << " "
				<< Bits(j->GetLowerLimit()) << " " << Bits(j->GetUpperLimit()) << " motor " << j->IsMotorEnabled()
				<< " " << Bits(j->GetMotorSpeed()) << " " << Bits(j->GetMaxMotorTorque());
			break;
		}
		case e_prismaticJoint:
		{
			b2PrismaticJoint* j = static_cast<b2PrismaticJoint*>(joint);
			out << " reference " << Bits(j->GetReferenceAngle()) << " axis " << Bits(j->GetLocalAxisA()) << " limit "
				<< j->IsLimitEnabled() << " " << Bits(j->GetLowerLimit()) << " " << Bits(j->GetUpperLimit()) << " motor "
				<< j->IsMotorEnabled() << " " << Bits(j->GetMotorSpeed()) << " " << Bits(j->GetMaxMotorForce());
			break;
		}
		case e_wheelJoint:
		{
			b2WheelJoint* j = static_cast<b2WheelJoint*>(joint);
			out << " axis " << Bits(j->GetLocalAxisA()) << " motor " << j->IsMotorEnabled() << " "
				<< Bits(j->GetMotorSpeed()) << " " << Bits(j->GetMaxMotorTorque()) << " spring "
				<< Bits(j->GetStiffness()) << " " << Bits(j->GetDamping());
			break;
		}
		case e_weldJoint:
			out << " reference " << Bits(static_cast<b2WeldJoint*>(joint)->GetReferenceAngle());
			break;
		case e_mouseJoint:
		{
			b2MouseJoint* j = static_cast<b2MouseJoint*>(joint);
			// Target and anchor are both needed: the library fixes the anchor on the body from the
			// target at creation, and the target may move away afterwards.
			out << " target " << Bits(j->GetTarget()) << " anchor " << Bits(j->GetAnchorB()) << " force "
				<< Bits(j->GetMaxForce()) << " spring " << Bits(j->GetStiffness()) << " " << Bits(j->GetDamping());
			break;
		}
		case e_gearJoint:
			out << " ratio " << Bits(static_cast<b2GearJoint*>(joint)->GetRatio());
			break;
		// Other joint types are compared by type and collide flag alone.
		default:
			break;
		}
		out << "\n";
	}
	return out.str();
}

// The capture stays alive through saving and loading, so what they print to cout stays out of the
// test output. The caller owns the new world and must check it for null before use.
std::unique_ptr<b2World> RoundTrip(Tavrel& tavrel, b2World* world)
{
	CoutCapture capture;
	return std::unique_ptr<b2World>(tavrel.loadFromString(tavrel.saveToString(world)));
}

// Bodies spinning about centres of mass off their origins, far enough apart never to touch.
WorldPtr SpinningWorld()
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	for (int i = 0; i < 4; ++i)
	{
		b2Body* body = AddBody(world.get(), b2_dynamicBody, b2Vec2(10.0f * i, 5.0f));
		b2PolygonShape box;
		box.SetAsBox(0.5f, 0.25f, b2Vec2(1.0f + 0.5f * i, -0.7f), 0.3f * i);
		body->CreateFixture(&box, 1.0f);
		b2CircleShape knob;
		knob.m_radius = 0.2f;
		knob.m_p.Set(-0.4f, 0.9f);
		body->CreateFixture(&knob, 3.0f);
		// The velocities come after the fixtures on purpose. Adding mass moves the centre of mass,
		// and the library then shifts the linear velocity of a spinning body to match. For the
		// first body, with its centre about 0.4 to the right of the origin and a spin of 3, that
		// would add about 1.2 to the y velocity.
		body->SetAngularVelocity(3.0f - 2.0f * i);
		// The x velocities rise from -2 for the leftmost body to 2.5 for the rightmost, so the
		// bodies drift apart and no contact disturbs the comparison.
		body->SetLinearVelocity(b2Vec2(1.5f * i - 2.0f, 4.0f));
	}
	return world;
}

TEST(TavrelMotion, SpinningBodiesOffTheirCentresMoveOnAlike)
{
	WorldPtr world = SpinningWorld();
	Tavrel tavrel(false);
	std::string written = tavrel.saveToString(world.get());
	std::unique_ptr<b2World> again = RoundTrip(tavrel, world.get());
	ASSERT_TRUE(again);
	// Writing the loaded world again must give the first text, and Describe then compares the live
	// objects. Both checks come before the first step, while the states can still be compared
	// exactly.
	EXPECT_EQ(tavrel.saveToString(again.get()), written);
	EXPECT_EQ(Describe(again.get()), Describe(world.get()));

	// Two simulated seconds. Both worlds need the same time step and iteration counts, since the
	// solver's result depends on them.
	for (int step = 0; step < 120; ++step)
	{
		world->Step(1.0f / 60.0f, 8, 3);
		again->Step(1.0f / 60.0f, 8, 3);
	}
	std::vector<b2Body*> before = InCreationOrder(world->GetBodyList());
	std::vector<b2Body*> after = InCreationOrder(again->GetBodyList());
	// The loop below indexes both lists with one counter, so a difference in size has to stop the
	// test here.
	ASSERT_EQ(after.size(), before.size());
	for (size_t i = 0; i < before.size(); ++i)
	{
		// The tolerance allows for rounding that builds up over the steps but not for a lost
		// velocity: an error of 0.001 in speed would already move a body by 0.002, twenty times
		// the limit.
		EXPECT_NEAR(after[i]->GetPosition().x, before[i]->GetPosition().x, 1e-4f) << "body " << i;
		EXPECT_NEAR(after[i]->GetPosition().y, before[i]->GetPosition().y, 1e-4f) << "body " << i;
		EXPECT_NEAR(after[i]->GetAngle(), before[i]->GetAngle(), 1e-4f) << "body " << i;
	}
}

struct KeptState
{
	const char* what;
	// Puts one kind of state into a fresh world before it is written. It gets the static ground
	// and two more bodies, and uses only those it needs.
	std::function<void(b2World* world, b2Body* ground, b2Body* a, b2Body* b)> set;
};

TEST(TavrelMotion, ARoundTripKeepsEveryStateTheDocumentHolds)
{
	const KeptState cases[] = {
		{"asleep", [](b2World*, b2Body*, b2Body* a, b2Body*) { a->SetAwake(false); }},
		{"awake and moving", [](b2World*, b2Body*, b2Body* a, b2Body*)
		 {
			 a->SetLinearVelocity(b2Vec2(1.0f, -2.0f));
			 a->SetAngularVelocity(0.75f);
		 }},
		{"sleep not allowed", [](b2World*, b2Body*, b2Body* a, b2Body*) { a->SetSleepingAllowed(false); }},
		{"bullet", [](b2World*, b2Body*, b2Body* a, b2Body*) { a->SetBullet(true); }},
		{"fixed rotation", [](b2World*, b2Body*, b2Body* a, b2Body*) { a->SetFixedRotation(true); }},
		{"gravity scale and damping", [](b2World*, b2Body*, b2Body* a, b2Body*)
		 {
			 a->SetGravityScale(-0.25f);
			 a->SetLinearDamping(0.3f);
			 a->SetAngularDamping(0.6f);
		 }},
		{"not active", [](b2World*, b2Body*, b2Body* a, b2Body*) { a->SetEnabled(false); }},
		{"kinematic on its way", [](b2World*, b2Body*, b2Body* a, b2Body*)
		 {
			 a->SetType(b2_kinematicBody);
			 a->SetLinearVelocity(b2Vec2(0.5f, 0.0f));
			 a->SetAngularVelocity(-1.0f);
		 }},
		{"world flags", [](b2World* world, b2Body*, b2Body*, b2Body*)
		 {
			 // Each flag is set against the library's default, so a flag that the document or the
			 // reader dropped would come back different.
			 world->SetAllowSleeping(false);
			 world->SetAutoClearForces(false);
			 world->SetWarmStarting(false);
			 world->SetContinuousPhysics(false);
			 world->SetSubStepping(true);
			 world->SetGravity(b2Vec2(1.0f, -3.0f));
		 }},
		{"hinge with motor, limit and reference angle", [](b2World* world, b2Body* ground, b2Body* a, b2Body*)
		 {
			 b2RevoluteJointDef def;
			 def.Initialize(ground, a, a->GetWorldPoint(b2Vec2(0.3f, 0.2f)));
			 // Initialize sets the reference angle from the bodies' current angles, so this value
			 // has to be assigned after it or it would be overwritten.
			 def.referenceAngle = 0.4f;
			 def.enableLimit = true;
			 def.lowerAngle = -0.6f;
			 def.upperAngle = 0.9f;
			 def.enableMotor = true;
			 def.motorSpeed = -1.25f;
			 def.maxMotorTorque = 30.0f;
			 def.collideConnected = true;
			 world->CreateJoint(&def);
		 }},
		{"hinge with limit alone", [](b2World* world, b2Body* ground, b2Body* a, b2Body*)
		 {
			 b2RevoluteJointDef def;
			 def.Initialize(ground, a, a->GetPosition());
			 // The motor stays off here, so a reader that ties the limit to the motor would be
			 // caught.
			 def.enableLimit = true;
			 def.lowerAngle = -0.1f;
			 def.upperAngle = 0.1f;
			 world->CreateJoint(&def);
		 }},
		{"slider with motor, limit and reference angle", [](b2World* world, b2Body* ground, b2Body* a, b2Body*)
		 {
			 b2PrismaticJointDef def;
			 // The axis has unit length, 0.36 + 0.64 = 1, and two different components, so a
			 // swapped or dropped one would show.
			 def.Initialize(ground, a, a->GetPosition(), b2Vec2(0.6f, 0.8f));
			 def.referenceAngle = -0.2f;
			 def.enableLimit = true;
			 def.lowerTranslation = -1.5f;
			 def.upperTranslation = 2.5f;
			 def.enableMotor = true;
			 def.motorSpeed = 0.7f;
			 def.maxMotorForce = 12.0f;
			 world->CreateJoint(&def);
		 }},
		{"wheel with motor and spring", [](b2World* world, b2Body*, b2Body* a, b2Body* b)
		 {
			 b2WheelJointDef def;
			 def.Initialize(a, b, b->GetPosition(), b2Vec2(0.0f, 1.0f));
			 SetWheelSpring(def, 4.0f, 0.7f);
			 def.enableMotor = true;
			 def.motorSpeed = 5.0f;
			 def.maxMotorTorque = 8.0f;
			 world->CreateJoint(&def);
		 }},
		{"weld at an angle", [](b2World* world, b2Body*, b2Body* a, b2Body* b)
		 {
			 // Initialize takes the weld's reference angle from the angles the bodies have at that
			 // moment, so b must be turned before it.
			 b->SetTransform(b->GetPosition(), 0.5f);
			 b2WeldJointDef def;
			 def.Initialize(a, b, 0.5f * (a->GetPosition() + b->GetPosition()));
			 world->CreateJoint(&def);
		 }},
		{"grab", [](b2World* world, b2Body* ground, b2Body* a, b2Body*)
		 {
			 b2MouseJointDef def;
			 def.bodyA = ground;
			 def.bodyB = a;
			 def.target = a->GetPosition() + b2Vec2(0.25f, 0.25f);
			 def.maxForce = 500.0f;
			 SetMouseSpring(def, 5.0f, 0.7f);
			 // Moves the target away from the point where the body was grabbed. Target and anchor
			 // now differ, so a reader that restores one from the other would fail.
			 static_cast<b2MouseJoint*>(world->CreateJoint(&def))->SetTarget(b2Vec2(2.0f, 3.0f));
		 }},
		{"geared hinges", [](b2World* world, b2Body* ground, b2Body* a, b2Body* b)
		 {
			 b2RevoluteJointDef hinge;
			 hinge.Initialize(ground, a, a->GetPosition());
			 b2Joint* first = world->CreateJoint(&hinge);
			 // The definition can be used again because Initialize replaces its bodies, anchors
			 // and reference angle, and CreateJoint has already built the first hinge from the
			 // earlier values.
			 hinge.Initialize(ground, b, b->GetPosition());
			 b2Joint* second = world->CreateJoint(&hinge);
			 b2GearJointDef gear;
			 gear.bodyA = a;
			 gear.bodyB = b;
			 // A gear couples two joints that exist already, each a revolute or a prismatic one,
			 // so both hinges are created first and also come first in creation order.
			 gear.joint1 = first;
			 gear.joint2 = second;
			 gear.ratio = -1.5f;
			 world->CreateJoint(&gear);
		 }},
	};
	for (const KeptState& c : cases)
	{
		for (bool decimal : {false, true})
		{
			// Each case and mode starts from a world and a Tavrel of its own, so no state or name
			// carries over from the case before.
			WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
			b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
			b2Body* a = AddBox(world.get(), b2Vec2(-1.0f, 3.0f), 0.5f, 0.3f);
			b2Body* b = AddBall(world.get(), b2Vec2(1.5f, 3.5f), 0.4f);
			c.set(world.get(), ground, a, b);
			Tavrel tavrel(decimal);
			std::unique_ptr<b2World> again = RoundTrip(tavrel, world.get());
			ASSERT_TRUE(again) << c.what;
			// The bits are compared in decimal mode too, so decimal text must carry enough digits
			// to give back the same float. Nine significant digits are enough for any finite one.
			EXPECT_EQ(Describe(again.get()), Describe(world.get())) << c.what << (decimal ? ", decimal" : "");
		}
	}
}
}
