// Small worlds for the scene-document tests: bodies of each kind, and one world holding
// every shape type, bodies of every kind and state, and all ten joint types, some named.
#ifndef DOCUMENT_WORLDS_H
#define DOCUMENT_WORLDS_H

#include "base/Box2DAdaptation.h"
#include "document/Tavrel.h"

#include <box2d/box2d.h>

#include <memory>

using WorldPtr = std::unique_ptr<b2World>;

// The world owns the body it returns, so the pointer holds only while the world lives. The body
// starts without a fixture; callers add their own.
inline b2Body* AddBody(b2World* world, b2BodyType type, b2Vec2 position)
{
	b2BodyDef def;
	def.type = type;
	def.position = position;
	return world->CreateBody(&def);
}

// hx and hy are half sizes: 0.5 and 0.25 give a box 1 by 0.5, of mass 0.5 at density 1.
// CreateFixture clones the shape, so the local one may go out of scope.
inline b2Body* AddBox(b2World* world, b2Vec2 position, float hx, float hy)
{
	b2Body* body = AddBody(world, b2_dynamicBody, position);
	b2PolygonShape box;
	box.SetAsBox(hx, hy);
	body->CreateFixture(&box, 1.0f);
	return body;
}

inline b2Body* AddBall(b2World* world, b2Vec2 position, float radius)
{
	b2Body* body = AddBody(world, b2_dynamicBody, position);
	b2CircleShape circle;
	circle.m_radius = radius;
	body->CreateFixture(&circle, 1.0f);
	return body;
}

// Ground of every static shape type, bodies of every kind and state, all ten joint types.
inline WorldPtr EverythingWorld(Tavrel& tavrel)
{
	WorldPtr world(new b2World(b2Vec2(0.0f, -10.0f)));
	b2Body* ground = AddBody(world.get(), b2_staticBody, b2Vec2(0.0f, 0.0f));
	tavrel.names().nameBody(ground, "ground");
	b2EdgeShape floor;
	floor.SetTwoSided(b2Vec2(-20.0f, 0.0f), b2Vec2(20.0f, 0.0f));
	tavrel.names().nameFixture(ground->CreateFixture(&floor, 0.0f), "floor");
	b2EdgeShape ramp;
	// Only the middle two points are the edge, from (-20, 0) to (-20, 5); the outer two are ghost
	// vertices for smooth contact. It collides on its right going from the first to the second,
	// the side of the floor.
	ramp.SetOneSided(b2Vec2(-25.0f, 1.0f), b2Vec2(-20.0f, 0.0f), b2Vec2(-20.0f, 5.0f), b2Vec2(-19.0f, 6.0f));
	ground->CreateFixture(&ramp, 0.0f);
	const b2Vec2 chainPoints[] = {b2Vec2(20.0f, 5.0f), b2Vec2(20.0f, 0.0f), b2Vec2(25.0f, 0.0f)};
	b2ChainShape chain;
	chain.CreateChain(chainPoints, 3, b2Vec2(20.0f, 6.0f), b2Vec2(26.0f, 0.0f));
	ground->CreateFixture(&chain, 0.0f);
	const b2Vec2 loopPoints[] = {b2Vec2(-5.0f, 8.0f), b2Vec2(-3.0f, 8.0f), b2Vec2(-3.0f, 9.0f), b2Vec2(-5.0f, 9.0f)};
	b2ChainShape loop;
	loop.CreateLoop(loopPoints, 4);
	b2FixtureDef loopDef;
	loopDef.shape = &loop;
	loopDef.isSensor = true;
	// A negative group keeps fixtures of that same group apart, whatever their category and mask
	// bits say.
	loopDef.filter.categoryBits = 0x8000;
	loopDef.filter.maskBits = 0x00F0;
	loopDef.filter.groupIndex = -3;
	ground->CreateFixture(&loopDef);

	b2Body* a = AddBox(world.get(), b2Vec2(0.0f, 4.0f), 0.5f, 0.5f);
	b2Body* b = AddBox(world.get(), b2Vec2(2.0f, 4.0f), 0.5f, 0.25f);
	b2Body* c = AddBall(world.get(), b2Vec2(4.0f, 4.0f), 0.5f);
	b2Body* d = AddBall(world.get(), b2Vec2(6.0f, 4.0f), 0.4f);
	tavrel.names().nameBody(a, "crate");
	// Two bodies share this name, so a name alone does not pick out one body here.
	tavrel.names().nameBody(b, "crate");
	a->GetFixtureList()->SetRestitution(0.3f);
	b->SetLinearDamping(0.1f);
	b->SetAngularDamping(0.2f);
	c->SetGravityScale(0.5f);
	c->SetBullet(true);
	d->SetLinearVelocity(b2Vec2(1.0f, 2.0f));
	d->SetAngularVelocity(-0.7f);

	// Bodies in other states, without joints.
	b2Body* kinematic = AddBody(world.get(), b2_kinematicBody, b2Vec2(-8.0f, 3.0f));
	kinematic->SetAngularVelocity(0.5f);
	b2PolygonShape triangle;
	const b2Vec2 corners[] = {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f)};
	triangle.Set(corners, 3);
	kinematic->CreateFixture(&triangle, 0.0f);
	b2Body* fixed = AddBox(world.get(), b2Vec2(-10.0f, 2.0f), 0.3f, 0.3f);
	fixed->SetFixedRotation(true);
	fixed->SetSleepingAllowed(false);
	b2Body* sleeper = AddBall(world.get(), b2Vec2(-12.0f, 0.5f), 0.5f);
	sleeper->SetAwake(false);
	b2Body* disabled = AddBall(world.get(), b2Vec2(-14.0f, 0.5f), 0.5f);
	// A disabled body keeps its fixture but takes no part in collision or simulation.
	disabled->SetEnabled(false);

	b2RevoluteJointDef revolute;
	// The world anchor becomes (0, 1) in the crate's own frame, and the current pose becomes angle
	// 0, which lies within the limits below.
	revolute.Initialize(ground, a, b2Vec2(0.0f, 5.0f));
	revolute.enableLimit = true;
	revolute.lowerAngle = -0.5f;
	revolute.upperAngle = 0.7f;
	revolute.enableMotor = true;
	revolute.maxMotorTorque = 10.0f;
	revolute.motorSpeed = 1.5f;
	b2Joint* hinge = world->CreateJoint(&revolute);
	tavrel.names().nameJoint(hinge, "hinge");

	b2PrismaticJointDef prismatic;
	prismatic.Initialize(ground, b, b2Vec2(2.0f, 4.0f), b2Vec2(1.0f, 0.0f));
	prismatic.enableLimit = true;
	prismatic.lowerTranslation = -1.0f;
	prismatic.upperTranslation = 2.0f;
	prismatic.enableMotor = true;
	prismatic.maxMotorForce = 5.0f;
	prismatic.motorSpeed = 0.3f;
	b2Joint* slider = world->CreateJoint(&prismatic);

	// The gear needs both joints to exist already, each with the ground as its first body; its own
	// bodies are their second ones. It keeps angle + 2 * translation constant, so a slide of 1
	// turns the hinge by -2 radians.
	b2GearJointDef gear;
	gear.bodyA = a;
	gear.bodyB = b;
	gear.joint1 = hinge;
	gear.joint2 = slider;
	gear.ratio = 2.0f;
	tavrel.names().nameJoint(world->CreateJoint(&gear), "gear");

	b2DistanceJointDef distance;
	distance.Initialize(a, c, a->GetPosition(), c->GetPosition());
	SetDistanceSpring(distance, 2.0f, 0.5f);
	distance.collideConnected = true;
	world->CreateJoint(&distance);

	b2PulleyJointDef pulley;
	// Both ropes start 6 long, so the pulley keeps lengthA + 1.5 * lengthB at 15: when d's side
	// shortens to 5, c's grows to 7.5.
	pulley.Initialize(c, d, b2Vec2(4.0f, 10.0f), b2Vec2(6.0f, 10.0f), c->GetPosition(), d->GetPosition(), 1.5f);
	world->CreateJoint(&pulley);

	b2MouseJointDef mouse;
	mouse.bodyA = ground;
	mouse.bodyB = d;
	mouse.target = d->GetPosition();
	mouse.maxForce = 100.0f;
	SetMouseSpring(mouse, 5.0f, 0.7f);
	// The joint grips the body at the target it is created with, here d's centre. Moving the
	// target only afterwards pulls that centre towards (6.5, 5) instead of gripping d off its
	// centre.
	static_cast<b2MouseJoint*>(world->CreateJoint(&mouse))->SetTarget(b2Vec2(6.5f, 5.0f));

	b2WheelJointDef wheel;
	wheel.Initialize(b, c, c->GetPosition(), b2Vec2(0.0f, 1.0f));
	SetWheelSpring(wheel, 4.0f, 0.7f);
	// The motor speed stays at its default of 0, so the motor acts as a brake.
	wheel.enableMotor = true;
	wheel.maxMotorTorque = 3.0f;
	world->CreateJoint(&wheel);

	b2WeldJointDef weld;
	weld.Initialize(c, d, b2Vec2(5.0f, 4.0f));
	world->CreateJoint(&weld);

	b2FrictionJointDef friction;
	friction.Initialize(ground, a, a->GetPosition());
	friction.maxForce = 2.0f;
	friction.maxTorque = 1.0f;
	world->CreateJoint(&friction);

	b2DistanceJointDef rope;
	rope.bodyA = ground;
	rope.bodyB = d;
	// Without Initialize the anchors are local; the ground sits unrotated at the origin, so this
	// is also the world point. From there to d's centre is 4, less than the 4.5 given below.
	rope.localAnchorA = b2Vec2(6.0f, 8.0f);
	SetRope(rope, 4.5f);
	tavrel.names().nameJoint(world->CreateJoint(&rope), "rope");
	return world;
}

#endif
