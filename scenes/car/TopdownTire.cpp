#include "scenes/car/TopdownTire.h"

#include "base/Box2DAdaptation.h"
#include "scenes/car/CarTireFUDR.h"
#include "scenes/car/GroundAreaFUDR.h"
#include "scenes/common/StepMotion.h"

namespace
{
// Shortens v to the given length when it is longer.
b2Vec2 Capped(const b2Vec2& v, float limit)
{
	float length = v.Length();
	if (length > limit)
	{
		return (limit / length) * v;
	}
	return v;
}
}

TopdownTire::TopdownTire(b2World* world)
	: m_topForwardSpeed(300.0f), m_topReverseSpeed(-40.0f), m_driveForce(950.0f), m_gripImpulse(9.0f),
	  m_rollingDrag(defaultRollingDrag), m_traction(1.0f), m_drag(1.0f)
{
	b2BodyDef bodyDef;
	bodyDef.type = b2_dynamicBody;
	m_body = world->CreateBody(&bodyDef);

	// 1 wide, 2.5 long along the rolling direction.
	b2PolygonShape box;
	box.SetAsBox(0.5f, 1.25f);
	b2Fixture* fixture = m_body->CreateFixture(&box, 1.0f);

	SetFixtureObject(fixture, new CarTireFUDR);
	SetBodyObject(m_body, this);
}

TopdownTire::~TopdownTire()
{
	m_body->GetWorld()->DestroyBody(m_body);
}

void TopdownTire::configure(float topForwardSpeed, float topReverseSpeed, float driveForce, float gripImpulse)
{
	m_topForwardSpeed = topForwardSpeed;
	m_topReverseSpeed = topReverseSpeed;
	m_driveForce = driveForce;
	m_gripImpulse = gripImpulse;
}

void TopdownTire::addSurface(GroundAreaFUDR* area)
{
	m_surfaces.insert(area);
	UpdateSurface();
}

void TopdownTire::removeSurface(GroundAreaFUDR* area)
{
	m_surfaces.erase(area);
	UpdateSurface();
}

void TopdownTire::UpdateSurface()
{
	if (m_surfaces.empty())
	{
		m_traction = 1.0f;
		m_drag = 1.0f;
		return;
	}

	// The best grip of the areas touched, and the worst drag but never less than bare ground.
	m_traction = 0.0f;
	m_drag = 1.0f;
	for (const GroundAreaFUDR* area : m_surfaces)
	{
		m_traction = b2Max(m_traction, area->m_tractionFactor);
		m_drag = b2Max(m_drag, area->m_dragFactor);
	}
}

b2Vec2 TopdownTire::forwardVelocity() const
{
	b2Vec2 forward = m_body->GetWorldVector(b2Vec2(0.0f, 1.0f));
	return b2Dot(forward, m_body->GetLinearVelocity()) * forward;
}

b2Vec2 TopdownTire::sidewaysVelocity() const
{
	b2Vec2 right = m_body->GetWorldVector(b2Vec2(1.0f, 0.0f));
	return b2Dot(right, m_body->GetLinearVelocity()) * right;
}

void TopdownTire::applyResistance(ForceLog& forces)
{
	m_body->ApplyAngularImpulse(0.1f * m_traction * m_body->GetInertia() * -m_body->GetAngularVelocity(), true);

	// Rolling drag grows with the forward speed.
	b2Vec2 direction = forwardVelocity();
	float speed = direction.Normalize();
	float dragMagnitude = speed * -m_rollingDrag * m_drag * m_traction;
	forces.ApplyForce(m_body, dragMagnitude * direction, m_body->GetWorldCenter(), ForceLog::e_drag);
}

void TopdownTire::applyDrive(int controls, ForceLog& forces)
{
	const int pedals = controls & (THROTTLE | REVERSE);

	// Both pedals at once brake towards standstill.
	float desiredSpeed = 0.0f;
	if (pedals == THROTTLE)
	{
		desiredSpeed = m_topForwardSpeed;
	}
	else if (pedals == REVERSE)
	{
		desiredSpeed = m_topReverseSpeed;
	}

	b2Vec2 forward = m_body->GetWorldVector(b2Vec2(0.0f, 1.0f));
	float currentSpeed = b2Dot(forward, forwardVelocity());

	float force = 0.0f;
	if (pedals != 0)
	{
		if (desiredSpeed > currentSpeed)
		{
			force = m_driveForce;
		}
		else if (desiredSpeed < currentSpeed)
		{
			force = -0.5f * m_driveForce;
		}
	}

	// The force as the impulse of one step at the assumed rate, whatever the step rate.
	b2Vec2 drive = Capped((force / kAssumedStepsPerSecond) * forward, m_gripImpulse);

	// Sideways grip: half the budget up to a forward speed of 30, more beyond it.
	b2Vec2 lateral = m_body->GetMass() * -sidewaysVelocity();
	float lateralLimit = b2Max(0.5f * m_gripImpulse, m_gripImpulse * (currentSpeed / 120.0f) * 2.0f);
	lateral = Capped(lateral, lateralLimit);

	// A tire spends at most its grip impulse per step.
	b2Vec2 total = Capped(drive + lateral, m_gripImpulse);
	forces.ApplyImpulse(m_body, m_traction * total, m_body->GetWorldCenter(), forward, ForceLog::e_drive,
						ForceLog::e_lateral);
}
