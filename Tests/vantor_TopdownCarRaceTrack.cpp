#include "vantor_TopdownCarRaceTrack.h"

#include "Box2DAdaptation.h"
#include "DocumentSource.h"
#include "GroundAreaFUDR.h"
#include "KeyBinding.h"
#include "Tavrel.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const char* const kTrackDocument = "racetrack.json";

// Barrels slide on the ground and come to rest.
const float kBarrelFrictionForce = 400.0f;
const float kBarrelFrictionTorque = 400.0f;

// Water: the road's grip, thirty times its drag.
const float kWaterTraction = 1.0f;
const float kWaterDrag = 30.0f;

// The keys and the control bits they hold.
const KeyBinding kKeys[] = {
	{'a', STEER_LEFT},
	{'d', STEER_RIGHT},
	{'w', THROTTLE},
	{'s', REVERSE},
};
}

vantor_TopdownCarRaceTrack::vantor_TopdownCarRaceTrack()
{
	// The track replaces the base's world; the reader has said why when it could not.
	auto reader = std::make_unique<Tavrel>(false);
	b2World* track = DocumentSource::LoadProgramDocument(*reader, kTrackDocument);
	std::vector<b2Body*> barrels;
	std::vector<b2Fixture*> water;
	if (track != nullptr)
	{
		reader->findBodies("barrel", barrels);
		reader->findFixtures("water", water);
		AdoptWorld(track, std::move(reader));
	}

	b2FrictionJointDef friction;
	friction.bodyA = m_originBody;
	friction.localAnchorA.SetZero();
	friction.localAnchorB.SetZero();
	friction.collideConnected = true;
	friction.maxForce = kBarrelFrictionForce;
	friction.maxTorque = kBarrelFrictionTorque;
	for (b2Body* barrel : barrels)
	{
		friction.bodyB = barrel;
		m_world->CreateJoint(&friction);
	}

	for (b2Fixture* fixture : water)
	{
		SetFixtureObject(fixture, new GroundAreaFUDR(kWaterTraction, kWaterDrag));
	}

	m_world->SetGravity(b2Vec2(0.0f, 0.0f));

	// From here on fixture user data is freed with its fixture; joints the world removes
	// with a body still reach the base, which forgets a grab joint that went.
	m_userDataListener.ForwardJointsTo(&m_removalListener);
	m_world->SetDestructionListener(&m_userDataListener);

	m_car = new TopdownCar(m_world);
	m_controls = 0;
}

vantor_TopdownCarRaceTrack::~vantor_TopdownCarRaceTrack()
{
	delete m_car;

	// Deleting a world does not tell the destruction listener: destroy the bodies first so
	// that every fixture's user data goes with it.
	b2Body* body = m_world->GetBodyList();
	while (body != nullptr)
	{
		b2Body* next = body->GetNext();
		m_world->DestroyBody(body);
		body = next;
	}
}

void vantor_TopdownCarRaceTrack::BeginContact(b2Contact* contact)
{
	TopdownCar::HandleContact(contact, true);
}

void vantor_TopdownCarRaceTrack::EndContact(b2Contact* contact)
{
	TopdownCar::HandleContact(contact, false);
}

void vantor_TopdownCarRaceTrack::Step(RunSettings* settings)
{
	m_car->drive(m_controls);
	Test::Step(settings);

	// The view eases a tenth of the way towards a point a quarter of a second ahead.
	b2Body* chassis = m_car->GetChassis();
	b2Vec2 ahead = chassis->GetPosition() + 0.25f * chassis->GetLinearVelocity();
	settings->cameraCenter = 0.9f * settings->cameraCenter + 0.1f * ahead;

	WriteLine("Press w/a/s/d to control the car");
	b2Vec2 forward = chassis->GetWorldVector(b2Vec2(0.0f, 1.0f));
	float speed = std::fabs(b2Dot(forward, chassis->GetLinearVelocity()));
	// fabs, not b2Abs: at a standstill b2Abs gives -0, which prints as "-0.00".
	WriteLine("Speed: %.2f", speed);
}

void vantor_TopdownCarRaceTrack::KeyPressed(unsigned char key)
{
	m_controls |= BoundKeyBit(key, kKeys);
}

void vantor_TopdownCarRaceTrack::KeyReleased(unsigned char key)
{
	m_controls &= ~BoundKeyBit(key, kKeys);
}
