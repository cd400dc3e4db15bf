#include "scenes/hovercar/vantor_HovercarSuspension.h"

#include "document/Box2DLimits.h"
#include "scene/KeyBinding.h"
#include "scenes/common/FollowView.h"
#include "scenes/common/SceneBuilder.h"

#include <limits>

namespace
{
// Held keys.
const int32 kKeyLeft = 1;
const int32 kKeyRight = 2;
const int32 kKeyUp = 4;
const KeyBinding kKeys[] = {
	{'a', kKeyLeft, "push left"}, {'d', kKeyRight, "push right"}, {'w', kKeyUp, "push up"}};

const int kLooseBoxes = 10;

// The ray starts at the middle of the underside and reaches half as far again as the ride
// height below it: 4.5 for the ride height of 3.
const b2Vec2 kRayStart(0.0f, -0.5f);
const float kRayReach = 1.5f;

const float kRideHeight = 3.0f;
const float kSpringStiffness = 50.0f;
// Seconds of vertical motion added to the measured distance, which damps the bobbing.
const float kDampingTime = 0.25f;

const float kDriveForce = 50.0f;
const float kDriveSpeed = 10.0f;
const float kLiftForce = 100.0f;
const float kLiftSpeed = 10.0f;

// The car never turns: it is 4 long and 1 high, mass 4.
const FixtureRow kCarBox[] = {{e_box, 2.0f, 0.5f, nullptr, 0, 1.0f, 0.8f}};
const BodyRow kCar = {b2_dynamicBody, b2Vec2(0.0f, 10.0f), 0.0f, kCarBox, 1};
// All at one spot: the solver pushes them apart in the first steps.
const FixtureRow kLooseBoxFixture[] = {{e_box, 0.5f, 0.5f, nullptr, 0, 1.0f, 0.8f}};
const BodyRow kLooseBox = {b2_dynamicBody, b2Vec2(0.0f, 15.0f), 0.0f, kLooseBoxFixture, 1};
}

SceneTunables vantor_HovercarSuspension::Tunables()
{
	return {
		SceneTunable::Float("Ride height", &m_rideHeight, kRideHeight, 0.5f, 8.0f,
							"How far above the ground the spring holds the car's underside"),
		SceneTunable::Float("Stiffness", &m_springStiffness, kSpringStiffness, 0.0f, 400.0f,
							"Spring force per metre the car sits below its ride height"),
		SceneTunable::Float("Damping time", &m_dampingTime, kDampingTime, 0.0f, 2.0f,
							"Seconds of vertical motion added to the measured distance; damps the bobbing. Below the "
							"ride height the \"Distance above ground\" line shows this damped distance (the height "
							"plus this times the vertical speed, below 0 while the car falls fast), the one the "
							"spring works on; above it, the height"),
		SceneTunable::Float("Drive force", &m_driveForce, kDriveForce, 0.0f, 400.0f,
							"Sideways force of a and d, up to the drive speed"),
	};
}

SceneSignals vantor_HovercarSuspension::Signals()
{
	return {
		SceneSignal("Height above ground", [this] { return m_height; }),
		SceneSignal("Damped distance", [this] { return m_dampedDistance; }),
		SceneSignal("Spring force", [this] { return m_springForce; }),
	};
}

std::vector<KeyBinding> vantor_HovercarSuspension::Keys() const
{
	return KeyList(kKeys);
}

vantor_HovercarSuspension::vantor_HovercarSuspension()
{
	// A strip of random heights in [0, 2] from x = -61 to 59. The counter starts one below
	// the first vertex, so the first edge runs back from x = -60 and the second over it again.
	{
		b2BodyDef bd;
		b2Body* ground = m_world->CreateBody(&bd);
		b2Vec2 previous(-60.0f, 2.0f * RandomUnitFloat());
		for (int k = -61; k < 60; ++k)
		{
			b2Vec2 next(static_cast<float>(k), 2.0f * RandomUnitFloat());
			b2EdgeShape edge;
			edge.SetTwoSided(previous, next);
			ground->CreateFixture(&edge, 0.0f);
			previous = next;
		}
	}

	m_carBody = CreateBody(m_world, kCar);
	m_carBody->SetFixedRotation(true);
	for (int i = 0; i < kLooseBoxes; ++i)
	{
		CreateBody(m_world, kLooseBox);
	}

	m_heldKeys = 0;
	m_rideHeight = kRideHeight;
	m_springStiffness = kSpringStiffness;
	m_dampingTime = kDampingTime;
	m_driveForce = kDriveForce;
	m_height = std::numeric_limits<float>::quiet_NaN();
	m_dampedDistance = m_height;
	m_springForce = 0.0f;
}

void vantor_HovercarSuspension::Step(RunSettings* settings)
{
	b2Vec2 p1 = m_carBody->GetWorldPoint(kRayStart);
	b2Vec2 p2 = m_carBody->GetWorldPoint(kRayStart - b2Vec2(0.0f, kRayReach * m_rideHeight));
	m_draw.DrawSegment(p1, p2, b2Color(1.0f, 1.0f, 1.0f));

	// The ray leaves the car's own box at once, so it never reports it. Where the car is too far
	// out for a float to hold the ray's length, it finds no ground.
	HovercarRayCastClosestCallback callback;
	if (RayHasLength(p1, p2))
	{
		m_world->RayCast(&callback, p1, p2);
	}

	float distance = b2_maxFloat;
	m_height = std::numeric_limits<float>::quiet_NaN();
	m_dampedDistance = m_height;
	m_springForce = 0.0f;
	if (callback.m_hit)
	{
		distance = (p1 - callback.m_hitPoint).Length();
		m_height = distance;
		m_dampedDistance = distance + m_dampingTime * m_carBody->GetLinearVelocity().y;
		if (distance < m_rideHeight)
		{
			distance = m_dampedDistance;
			b2Vec2 center = m_carBody->GetWorldCenter();
			m_springForce = m_springStiffness * (m_rideHeight - distance);
			Forces().ApplyForce(m_carBody, b2Vec2(0.0f, m_springForce), center, ForceLog::e_spring);
			Forces().ApplyForce(m_carBody, -m_carBody->GetMass() * m_world->GetGravity(), center, ForceLog::e_weight);
		}
	}

	// The keys push only up to a speed; a and d together cancel.
	b2Vec2 velocity = m_carBody->GetLinearVelocity();
	b2Vec2 drive(0.0f, 0.0f);
	int32 sideKeys = m_heldKeys & (kKeyLeft | kKeyRight);
	if (sideKeys == kKeyLeft && velocity.x > -kDriveSpeed)
	{
		drive.x = -m_driveForce;
	}
	else if (sideKeys == kKeyRight && velocity.x < kDriveSpeed)
	{
		drive.x = m_driveForce;
	}
	if ((m_heldKeys & kKeyUp) != 0 && velocity.y < kLiftSpeed)
	{
		drive.y = kLiftForce;
	}
	// Applied also when zero, which keeps the car awake.
	Forces().ApplyForce(m_carBody, drive, m_carBody->GetWorldCenter(), ForceLog::e_drive);

	Test::Step(settings);
	FollowInView(settings, m_carBody->GetPosition(), m_carBody->GetLinearVelocity());

	WriteLine("Press a/d to move left/right, w to fly upwards");
	if (callback.m_hit)
	{
		WriteLine("Distance above ground: %.3f", distance);
	}
	else
	{
		WriteLine("Distance above ground: (out of range)");
	}
}

void vantor_HovercarSuspension::KeyPressed(unsigned char key)
{
	m_heldKeys |= BoundKeyBit(key, kKeys);
}

void vantor_HovercarSuspension::KeyReleased(unsigned char key)
{
	m_heldKeys &= ~BoundKeyBit(key, kKeys);
}
