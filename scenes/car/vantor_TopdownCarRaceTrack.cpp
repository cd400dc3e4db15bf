/*
 * Runs the car race: it takes over a track world read from a document, gives the barrels ground
 * friction and the water its surface data, and puts a car on it. Each step copies the tuned values
 * to the tires, lets the car act on the held keys, steps the world and then moves the view and
 * writes the text. Key events change only the control bits, which the next step reads, while
 * contact events update the tires' surfaces. If no track can be read, the same steps run on the
 * base's world without barrels or water.
 */
#include "scenes/car/vantor_TopdownCarRaceTrack.h"

#include "base/Box2DAdaptation.h"
#include "document/DocumentSource.h"
#include "document/Tavrel.h"
#include "scene/KeyBinding.h"
#include "scenes/car/GroundAreaFUDR.h"
#include "scenes/common/FollowView.h"

#include <cmath>
#include <vector>

namespace
{
const char* const kTrackDocument = "racetrack.json";
const char* const kTrackNotFound = "No racetrack.json found: driving on an empty world";
const char* const kTrackUnreadable = "racetrack.json could not be read: driving on an empty world";

// Barrels slide on the ground and come to rest.
const float kBarrelFrictionForce = 400.0f;
const float kBarrelFrictionTorque = 400.0f;

// Water: the road's grip, thirty times its drag.
const float kWaterTraction = 1.0f;
const float kWaterDrag = 30.0f;

// The keys and the control bits they hold.
const KeyBinding kKeys[] = {
	{'a', STEER_LEFT, "steer left"},
	{'d', STEER_RIGHT, "steer right"},
	{'w', THROTTLE, "drive forwards"},
	{'s', REVERSE, "reverse"},
};
}

// The entries point at the scene's own copies, so a changed value reaches the tires only when
// ApplyTuning runs in the next step.
SceneTunables vantor_TopdownCarRaceTrack::Tunables()
{
	const TopdownCar::TireSpec& rear = TopdownCar::rearTires;
	const TopdownCar::TireSpec& front = TopdownCar::frontTires;
	return {
		SceneTunable::Float("Rear top speed", &m_rearTires.topForwardSpeed, rear.topForwardSpeed, 0.0f, 600.0f,
							"Forward speed up to which the rear tires drive"),
		SceneTunable::Float("Rear reverse", &m_rearTires.topReverseSpeed, rear.topReverseSpeed, -200.0f, 0.0f,
							"Backward speed up to which the rear tires reverse"),
		SceneTunable::Float("Rear drive", &m_rearTires.driveForce, rear.driveForce, 0.0f, 3000.0f,
							"Drive force of each rear tire"),
		SceneTunable::Float("Rear grip", &m_rearTires.gripImpulse, rear.gripImpulse, 0.0f, 40.0f,
							"Impulse a rear tire may spend per step on driving and holding the line"),
		SceneTunable::Float("Front top speed", &m_frontTires.topForwardSpeed, front.topForwardSpeed, 0.0f, 600.0f,
							"Forward speed up to which the front tires drive"),
		SceneTunable::Float("Front reverse", &m_frontTires.topReverseSpeed, front.topReverseSpeed, -200.0f, 0.0f,
							"Backward speed up to which the front tires reverse"),
		SceneTunable::Float("Front drive", &m_frontTires.driveForce, front.driveForce, 0.0f, 3000.0f,
							"Drive force of each front tire"),
		SceneTunable::Float("Front grip", &m_frontTires.gripImpulse, front.gripImpulse, 0.0f, 40.0f,
							"Impulse a front tire may spend per step on driving and holding the line"),
		SceneTunable::Float("Rolling drag", &m_rollingDrag, TopdownTire::defaultRollingDrag, 0.0f, 2.0f,
							"Drag on a rolling tire per m/s of its forward speed"),
		SceneTunable::Float("Water traction", &m_waterTraction, kWaterTraction, 0.0f, 2.0f,
							"Share of the road's grip a tire keeps in the water"),
		SceneTunable::Float("Water drag", &m_waterDrag, kWaterDrag, 1.0f, 100.0f,
							"How many times the road's rolling drag the water holds a tire back with"),
	};
}

SceneSignals vantor_TopdownCarRaceTrack::Signals()
{
	// A tire's sideways speed: positive to its right.
	auto sideways = [this](int tire) {
		const b2Body* body = m_car->GetTire(tire)->GetBody();
		return b2Dot(body->GetWorldVector(b2Vec2(1.0f, 0.0f)), body->GetLinearVelocity());
	};
	// Each sideways signal holds its own copy of the helper, which would otherwise die with this
	// call; the car is looked up anew at each reading.
	return {
		SceneSignal("Car speed", [this] { return Speed(); }),
		SceneSignal("Rear left sideways speed", [sideways] { return sideways(TopdownCar::REAR_LEFT); }),
		SceneSignal("Rear right sideways speed", [sideways] { return sideways(TopdownCar::REAR_RIGHT); }),
		SceneSignal("Front left sideways speed", [sideways] { return sideways(TopdownCar::FRONT_LEFT); }),
		SceneSignal("Front right sideways speed", [sideways] { return sideways(TopdownCar::FRONT_RIGHT); }),
	};
}

// Gives the reason why a value set by hand would not last, or null for a field that the steering
// leaves alone.
const char* vantor_TopdownCarRaceTrack::SetsEveryStep(const b2Body* body, const b2Fixture* fixture,
													  const b2Joint* joint, const std::string& field) const
{
	B2_NOT_USED(body);
	B2_NOT_USED(fixture);
	const bool steer = joint != nullptr && (joint == m_car->GetLeftSteer() || joint == m_car->GetRightSteer());
	return steer && (field == "lowerLimit" || field == "upperLimit")
			   ? "The steering holds the front wheel at its angle by setting both limits to it at every step "
				 "(a and d steer)"
			   : nullptr;
}

std::vector<KeyBinding> vantor_TopdownCarRaceTrack::Keys() const
{
	return KeyList(kKeys);
}

vantor_TopdownCarRaceTrack::vantor_TopdownCarRaceTrack()
{
	// The track replaces the base's world; the reader has said why when it could not.
	Tavrel reader(false);
	bool found = false;
	b2World* track = DocumentSource::LoadProgramDocument(reader, kTrackDocument, &found);
	// Said on screen too: standard output may be out of sight, or a file.
	m_trackMissing = track == nullptr ? (found ? kTrackUnreadable : kTrackNotFound) : nullptr;
	std::vector<b2Body*> barrels;
	std::vector<b2Fixture*> water;
	if (track != nullptr)
	{
		// Looked up before the names are moved away with the world below; both lists stay empty
		// when no track was read.
		reader.names().findBodies("barrel", barrels);
		reader.names().findFixtures("water", water);
		AdoptWorld(track, std::move(reader.names()));
	}

	b2FrictionJointDef friction;
	friction.bodyA = m_originBody;
	// A friction joint opposes relative velocity, not distance, so the anchors may lie far apart
	// without pulling the barrel.
	friction.localAnchorA.SetZero();
	friction.localAnchorB.SetZero();
	friction.collideConnected = true;
	// A barrel of radius 1.5 and density 1 has a mass of about 7.07, so a force of 400 slows it by
	// up to 57 m/s in a second.
	friction.maxForce = kBarrelFrictionForce;
	friction.maxTorque = kBarrelFrictionTorque;
	for (b2Body* barrel : barrels)
	{
		friction.bodyB = barrel;
		m_world->CreateJoint(&friction);
	}
	// What the barrels' friction joints hold on to, drawn as lines from the origin: the ground.
	if (!barrels.empty())
	{
		NameBody(m_originBody, "track ground");
	}

	for (b2Fixture* fixture : water)
	{
		SetFixtureObject(fixture, new GroundAreaFUDR(kWaterTraction, kWaterDrag));
	}

	m_world->SetGravity(b2Vec2(0.0f, 0.0f));

	// From here on fixture user data is freed with its fixture; fixtures and joints the world
	// removes with a body still reach the base, which forgets a grab joint that went.
	m_userDataListener.ForwardTo(&m_removalListener);
	// A b2World holds a single destruction listener, so this call displaces any set before;
	// without the forwarding the base would hear nothing.
	m_world->SetDestructionListener(&m_userDataListener);

	// Built in the final world, since a car made before the adoption would stand in the one
	// replaced.
	m_car = new TopdownCar(m_world);
	m_controls = 0;
	m_rearTires = TopdownCar::rearTires;
	m_frontTires = TopdownCar::frontTires;
	m_rollingDrag = TopdownTire::defaultRollingDrag;
	m_waterTraction = kWaterTraction;
	m_waterDrag = kWaterDrag;
	// What the water areas hold now; ApplyTuning compares against it to skip the walk over the
	// world when nothing changed.
	m_areaTraction = kWaterTraction;
	m_areaDrag = kWaterDrag;
}

vantor_TopdownCarRaceTrack::~vantor_TopdownCarRaceTrack()
{
	// The car goes first: each tire destroys its own body, and if the loop below had already taken
	// it the tire would hold a dangling pointer.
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

// Box2D also reports an end when a touching body is destroyed, so this can run while the car's
// tires are being deleted.
void vantor_TopdownCarRaceTrack::EndContact(b2Contact* contact)
{
	TopdownCar::HandleContact(contact, false);
}

void vantor_TopdownCarRaceTrack::ApplyTuning()
{
	m_car->ConfigurePair(false, m_rearTires);
	m_car->ConfigurePair(true, m_frontTires);
	if (m_waterTraction != m_areaTraction || m_waterDrag != m_areaDrag)
	{
		// Every ground area of the track is water.
		for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext())
		{
			for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
			{
				FixtureUserDataR* data = FixtureObject<FixtureUserDataR>(fixture);
				// Tires carry data objects as well, so the kind is checked before the cast.
				if (data != nullptr && data->GetKind() == KIND_GROUND_AREA)
				{
					GroundAreaFUDR* area = static_cast<GroundAreaFUDR*>(data);
					area->m_tractionFactor = m_waterTraction;
					area->m_dragFactor = m_waterDrag;
				}
			}
		}
		m_areaTraction = m_waterTraction;
		m_areaDrag = m_waterDrag;
	}
	for (int i = 0; i < 4; ++i)
	{
		m_car->GetTire(i)->SetRollingDrag(m_rollingDrag);
		// The tires cache the factors of the areas they touch, so this must follow the writes
		// above.
		m_car->GetTire(i)->UpdateSurface();
	}
}

void vantor_TopdownCarRaceTrack::Step(RunSettings* settings)
{
	ApplyTuning();
	// Forces have to be in place before the world steps; areas entered during that step count from
	// the next drive.
	m_car->drive(m_controls, Forces());
	Test::Step(settings);

	b2Body* chassis = m_car->GetChassis();
	FollowInView(settings, chassis->GetPosition(), chassis->GetLinearVelocity());

	if (m_trackMissing != nullptr)
	{
		WriteLine("%s", m_trackMissing);
	}
	WriteLine("Press w/a/s/d to control the car");
	WriteLine("Speed: %.2f", Speed());
}

// Only motion along the chassis's own +y counts: facing +y with velocity (3, -4) it reads 4,
// without the sideways 3 or the sign.
float vantor_TopdownCarRaceTrack::Speed() const
{
	const b2Body* chassis = m_car->GetChassis();
	b2Vec2 forward = chassis->GetWorldVector(b2Vec2(0.0f, 1.0f));
	// fabs, not b2Abs: at a standstill b2Abs gives -0, which prints as "-0.00".
	return std::fabs(b2Dot(forward, chassis->GetLinearVelocity()));
}

void vantor_TopdownCarRaceTrack::KeyPressed(unsigned char key)
{
	m_controls |= BoundKeyBit(key, kKeys);
}

void vantor_TopdownCarRaceTrack::KeyReleased(unsigned char key)
{
	// Clears only this key's bit: with w and a held the controls are 5, and releasing w leaves 1.
	m_controls &= ~BoundKeyBit(key, kKeys);
}
