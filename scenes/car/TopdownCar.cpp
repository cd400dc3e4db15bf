/*
 * Joins a chassis and four tires in the world and turns the driver's control bits into forces and
 * wheel angles. The constructor ties each tire to its mount; drive then asks the tires for
 * resistance and drive and moves the limits of the two front joints. HandleContact runs from
 * contact events instead and changes the grip and drag that the next drive uses. Tires are indexed
 * in the order of the mount table, which has to match the enum in the class.
 */
#include "scenes/car/TopdownCar.h"

#include "base/Box2DAdaptation.h"
#include "scenes/car/FixtureUserDataR.h"
#include "scenes/car/GroundAreaFUDR.h"

namespace
{
// The chassis outline, narrow at the back (y = 0) and the nose (y = 10), widest in between.
const b2Vec2 kChassisVertices[] = {
	b2Vec2(1.5f, 0.0f),   b2Vec2(3.0f, 2.5f),   b2Vec2(2.8f, 5.5f),  b2Vec2(1.0f, 10.0f),
	b2Vec2(-1.0f, 10.0f), b2Vec2(-2.8f, 5.5f), b2Vec2(-3.0f, 2.5f), b2Vec2(-1.5f, 0.0f),
};
const float kChassisDensity = 0.1f;
const float kChassisAngularDamping = 5.0f;

struct TireMount
{
	b2Vec2 mount;
	bool front;
};

// Rear left, rear right, front left, front right.
const TireMount kTireMounts[] = {
	{b2Vec2(-3.0f, 0.75f), false},
	{b2Vec2(3.0f, 0.75f), false},
	{b2Vec2(-3.0f, 8.5f), true},
	{b2Vec2(3.0f, 8.5f), true},
};

// 35 degrees, and 320 degrees per second at 60 steps per second.
const float kLockAngle = 0.61086524f;
// From straight ahead to full lock takes seven steps: six of 0.0931 reach 0.5585 and the last
// covers the remaining 0.0524.
const float kTurnPerStep = 0.09308422f;
}

// At 60 steps per second 950 makes an impulse of 15.8 a step, which the tire cuts to its grip of
// 9, while the front's 400 makes 6.7 and leaves some grip for cornering.
const TopdownCar::TireSpec TopdownCar::rearTires = {300.0f, -40.0f, 950.0f, 9.0f};
const TopdownCar::TireSpec TopdownCar::frontTires = {300.0f, -40.0f, 400.0f, 9.0f};

TopdownCar::TopdownCar(b2World* world)
{
	b2BodyDef bodyDef;
	bodyDef.type = b2_dynamicBody;
	m_chassis = world->CreateBody(&bodyDef);
	m_chassis->SetAngularDamping(kChassisAngularDamping);

	b2PolygonShape outline;
	outline.Set(kChassisVertices, 8);
	m_chassis->CreateFixture(&outline, kChassisDensity);

	// Locked joints: the steering moves the front pair's limits.
	b2RevoluteJointDef jointDef;
	jointDef.bodyA = m_chassis;
	jointDef.enableLimit = true;
	jointDef.lowerAngle = 0.0f;
	jointDef.upperAngle = 0.0f;
	// The tire's origin is the centre of its box, so it turns about its own middle.
	jointDef.localAnchorB.SetZero();

	m_leftSteer = nullptr;
	m_rightSteer = nullptr;
	for (int i = 0; i < 4; ++i)
	{
		const TireMount& row = kTireMounts[i];
		TopdownTire* tire = new TopdownTire(world);
		const TireSpec& tires = row.front ? frontTires : rearTires;
		tire->configure(tires.topForwardSpeed, tires.topReverseSpeed, tires.driveForce, tires.gripImpulse);
		// Start the tire on its mount: a joint pulling it there from the origin would yank
		// the light chassis askew in the first step.
		tire->GetBody()->SetTransform(m_chassis->GetWorldPoint(row.mount), m_chassis->GetAngle());
		jointDef.bodyB = tire->GetBody();
		jointDef.localAnchorA = row.mount;
		b2Joint* joint = world->CreateJoint(&jointDef);
		if (i == FRONT_LEFT)
		{
			m_leftSteer = static_cast<b2RevoluteJoint*>(joint);
		}
		else if (i == FRONT_RIGHT)
		{
			m_rightSteer = static_cast<b2RevoluteJoint*>(joint);
		}
		m_tires.push_back(tire);
	}
}

// The world must still exist here, since each tire destroys its own body in it; the joints go with
// the bodies, so the steering pointers are dead afterwards.
TopdownCar::~TopdownCar()
{
	for (TopdownTire* tire : m_tires)
	{
		delete tire;
	}
}

void TopdownCar::ConfigurePair(bool front, const TireSpec& tires)
{
	for (int i = 0; i < 4; ++i)
	{
		if (kTireMounts[i].front == front)
		{
			m_tires[i]->configure(tires.topForwardSpeed, tires.topReverseSpeed, tires.driveForce, tires.gripImpulse);
		}
	}
}

void TopdownCar::drive(int controls, ForceLog& forces)
{
	for (TopdownTire* tire : m_tires)
	{
		tire->applyResistance(forces);
	}
	for (TopdownTire* tire : m_tires)
	{
		tire->applyDrive(controls, forces);
	}

	float desiredAngle = 0.0f;
	// With both steering keys or neither held no branch below matches, and the wheels return to
	// straight.
	const int steering = controls & (STEER_LEFT | STEER_RIGHT);
	if (steering == STEER_LEFT)
	{
		desiredAngle = kLockAngle;
	}
	else if (steering == STEER_RIGHT)
	{
		desiredAngle = -kLockAngle;
	}

	// The left joint's measured angle serves both wheels, so they share one target even if the
	// solver has let one lag.
	float angleNow = m_leftSteer->GetJointAngle();
	float turn = b2Clamp(desiredAngle - angleNow, -kTurnPerStep, kTurnPerStep);
	float angleNew = angleNow + turn;
	m_leftSteer->SetLimits(angleNew, angleNew);
	m_rightSteer->SetLimits(angleNew, angleNew);
}

void TopdownCar::HandleContact(b2Contact* contact, bool began)
{
	b2Fixture* fixtureA = contact->GetFixtureA();
	b2Fixture* fixtureB = contact->GetFixtureB();
	FixtureUserDataR* dataA = FixtureObject<FixtureUserDataR>(fixtureA);
	FixtureUserDataR* dataB = FixtureObject<FixtureUserDataR>(fixtureB);
	// The chassis fixture carries no data object, so its contacts end here.
	if (dataA == nullptr || dataB == nullptr)
	{
		return;
	}

	// Box2D may report the two fixtures in either order, so both are tried.
	TopdownTire* tire = nullptr;
	GroundAreaFUDR* area = nullptr;
	if (dataA->GetKind() == KIND_CAR_TIRE && dataB->GetKind() == KIND_GROUND_AREA)
	{
		tire = BodyObject<TopdownTire>(fixtureA->GetBody());
		area = static_cast<GroundAreaFUDR*>(dataB);
	}
	else if (dataA->GetKind() == KIND_GROUND_AREA && dataB->GetKind() == KIND_CAR_TIRE)
	{
		tire = BodyObject<TopdownTire>(fixtureB->GetBody());
		area = static_cast<GroundAreaFUDR*>(dataA);
	}
	else
	{
		return;
	}

	if (began)
	{
		tire->addSurface(area);
	}
	else
	{
		tire->removeSurface(area);
	}
}
