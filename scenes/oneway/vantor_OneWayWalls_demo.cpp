#include "scenes/oneway/vantor_OneWayWalls_demo.h"

#include "base/Box2DAdaptation.h"
#include "scene/KeyBinding.h"
#include "scenes/common/SceneBuilder.h"
#include "scenes/common/StepMotion.h"
#include "scenes/oneway/OneWayPlatforms.h"

namespace
{
const int kFootTag = 100;
static_assert(!PlatformContacts::IsPlatformTag(kFootTag), "the foot is no platform");

const float kHalfPi = 1.5707964f;
const float kPi = 3.1415927f;
const float kThreeHalfPi = 4.712389f;

// Held keys.
const int32 kKeyLeft = 1;
const int32 kKeyRight = 2;
const int32 kKeyJump = 4;
const KeyBinding kKeys[] = {
	{'a', kKeyLeft, "walk left"}, {'d', kKeyRight, "walk right"}, {'w', kKeyJump, "jump"}};

// The floor's top is at y = 0.
const RoomRow kRoom = {20.0f, 40.0f, -1.0f};

// Every platform has density 1 and friction 0.8.
const float kDensity = 1.0f;
const float kFriction = 0.8f;

// Platforms 1 to 20 are fixed; 21 is the tray's floor, 22 and 23 its walls.
const PlatformRow kPlatforms[] = {
	{b2_staticBody, b2Vec2(15.0f, 12.55f), 0.0f, 1, kDensity},
	{b2_staticBody, b2Vec2(-15.0f, 2.5f), kThreeHalfPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-15.0f, 7.5f), kHalfPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-5.0f, 7.5f), kHalfPi, 1, kDensity},
	{b2_staticBody, b2Vec2(10.0f, 7.5f), kHalfPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-10.0f, 2.5f), kHalfPi, 1, kDensity},
	{b2_staticBody, b2Vec2(15.0f, 2.5f), -0.43633232f, 1, kDensity},
	{b2_staticBody, b2Vec2(15.0f, 7.5f), 0.43633232f, 1, kDensity},
	{b2_staticBody, b2Vec2(1.0f, 2.5f), kHalfPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-12.5f, 5.0f), 0.0f, 1, kDensity},
	{b2_staticBody, b2Vec2(-7.5f, 5.0f), kPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-2.5f, 5.0f), 0.0f, 1, kDensity},
	{b2_staticBody, b2Vec2(2.5f, 5.0f), 0.0f, 1, kDensity},
	{b2_staticBody, b2Vec2(-12.5f, 10.0f), kPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-7.5f, 10.0f), kPi, 1, kDensity},
	{b2_staticBody, b2Vec2(-2.5f, 10.0f), kPi, 1, kDensity},
	{b2_staticBody, b2Vec2(2.5f, 10.0f), kPi, 1, kDensity},
	{b2_staticBody, b2Vec2(7.5f, 10.0f), kPi, 1, kDensity},
	{b2_staticBody, b2Vec2(6.5f, 27.0f), 0.0f, 1, kDensity},
	{b2_staticBody, b2Vec2(-16.5f, 27.0f), 0.0f, 1, kDensity},
	{b2_dynamicBody, b2Vec2(1.49f, 27.0f), 0.0f, 1, kDensity},
	{b2_dynamicBody, b2Vec2(3.865f, 28.125f), kHalfPi, 4, kDensity},
	{b2_dynamicBody, b2Vec2(-0.885f, 28.125f), kThreeHalfPi, 4, kDensity},
};
const int kPlatformCount = sizeof(kPlatforms) / sizeof(kPlatforms[0]);
// The tray, by index into the table.
const int kTrayFloor = 20;
const int kTrayWalls[] = {21, 22};

const int kBridgePlanks = 10;

// The flipper turns during the last 70 steps of each 181-step cycle.
const int32 kFlipCycleSteps = 181;
const int32 kFlipTurnSteps = 70;
const float kDegree = 0.017453292f;
const float kFlipSnap = 0.034906585f;

const float kWalkSpeed = 5.0f;
const float kWalkStep = 0.5f;
const float kAirControl = 0.1f;
const float kJumpHeight = 6.0f;
const int32 kJumpCooldown = 15;

int32 FootCount(const b2Contact* contact)
{
	int32 count = 0;
	count += FixtureTag(contact->GetFixtureA()) == kFootTag ? 1 : 0;
	count += FixtureTag(contact->GetFixtureB()) == kFootTag ? 1 : 0;
	return count;
}

// The take-off speed whose jump tops out the given height above take-off, at the assumed step rate
// as the computer's shot of the trajectories scene does.
float JumpSpeed(const b2Vec2& gravity, float height)
{
	const float stepGravity = gravity.y / (kAssumedStepsPerSecond * kAssumedStepsPerSecond);
	return kAssumedStepsPerSecond * StepVelocityForPeak(height, stepGravity);
}
}

SceneTunables vantor_OneWayWalls_demo::Tunables()
{
	SceneTunables tunables = {
		SceneTunable::Float("Walk speed", &m_walkSpeed, kWalkSpeed, 0.0f, 20.0f,
							"The player's top speed on foot, reached 0.5 m/s per step"),
		SceneTunable::Float("Jump height", &m_jumpHeight, kJumpHeight, 0.0f, 15.0f,
							"How high above take-off a jump tops out"),
	};
	const SceneTunables platforms = PlatformTunables(m_movers.GetClock(), m_contacts.ToleranceField());
	tunables.insert(tunables.end(), platforms.begin(), platforms.end());
	return tunables;
}

SceneSignals vantor_OneWayWalls_demo::Signals()
{
	return {
		m_contacts.PassingSignal(),
		SceneSignal("Foot contacts", [this] { return static_cast<float>(m_footContacts); }),
	};
}

const char* vantor_OneWayWalls_demo::SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
												   const std::string& field) const
{
	B2_NOT_USED(fixture);
	B2_NOT_USED(joint);
	return m_movers.SetsEveryStep(body, field);
}

std::vector<KeyBinding> vantor_OneWayWalls_demo::Keys() const
{
	return KeyList(kKeys);
}

vantor_OneWayWalls_demo::vantor_OneWayWalls_demo()
{
	b2BodyDef groundDef;
	b2Body* ground = m_world->CreateBody(&groundDef);
	AddRoom(ground, kRoom, 0.0f, 0.8f);

	b2Body* platforms[kPlatformCount];
	for (int i = 0; i < kPlatformCount; ++i)
	{
		platforms[i] = CreatePlatform(m_world, kPlatforms[i], kFriction);
	}

	// The tray: two one-way walls welded to its floor, sliding left by up to 12.98 from
	// 0.01 beside platform 19 to 0.01 beside platform 20.
	b2Body* trayFloor = platforms[kTrayFloor];
	for (int wall : kTrayWalls)
	{
		b2WeldJointDef jd;
		jd.Initialize(platforms[wall], trayFloor, platforms[wall]->GetPosition());
		SetWeldSpring(jd, 0.0f, 0.0f);
		m_world->CreateJoint(&jd);
	}
	{
		b2PrismaticJointDef jd;
		jd.bodyA = ground;
		jd.bodyB = trayFloor;
		jd.localAnchorA.Set(1.49f, 27.0f);
		jd.localAnchorB.Set(0.0f, 0.0f);
		jd.localAxisA.Set(-1.0f, 0.0f);
		jd.enableLimit = true;
		jd.lowerTranslation = 0.0f;
		jd.upperTranslation = 12.98f;
		jd.collideConnected = true;
		m_world->CreateJoint(&jd);
	}

	// The movers follow the paths of the one-way walls scene, moved to (15, 15) and (15, 20).
	b2Body* roundEllipse = CreatePlatform(m_world, {b2_kinematicBody, b2Vec2(15.0f, 15.0f), 0.0f, 1, kDensity}, kFriction);
	b2Body* upAndDown = CreatePlatform(m_world, {b2_kinematicBody, b2Vec2(15.0f, 20.0f), 0.0f, 1, kDensity}, kFriction);
	m_movers.Drive(roundEllipse, upAndDown);
	m_flipperBody = CreatePlatform(m_world, {b2_kinematicBody, b2Vec2(7.5f, 5.0f), 0.0f, 1, kDensity}, kFriction);
	m_flipCountdown = 0;
	m_flipCount = 0;

	// The door hangs from its upper end at (-5, 5).
	{
		b2Body* door = CreatePlatform(m_world, {b2_dynamicBody, b2Vec2(-5.0f, 2.5f), kHalfPi, 1, kDensity}, kFriction);
		b2RevoluteJointDef jd;
		jd.bodyA = ground;
		jd.bodyB = door;
		jd.localAnchorA.Set(-5.0f, 5.0f);
		jd.localAnchorB.Set(2.5f, 0.0f);
		m_world->CreateJoint(&jd);
	}

	// The rope bridge: planks a fifth of a platform, each hinged to the one before; the
	// ends are hinged to the ground.
	{
		b2Body* previous = ground;
		b2Vec2 previousAnchor(9.0f, 27.375f);
		for (int i = 0; i < kBridgePlanks; ++i)
		{
			b2Body* plank = CreatePlatform(m_world, {b2_dynamicBody, b2Vec2(9.5f + i, 27.5f), 0.0f, 5, kDensity}, kFriction);
			b2RevoluteJointDef jd;
			jd.bodyA = previous;
			jd.bodyB = plank;
			jd.localAnchorA = previousAnchor;
			jd.localAnchorB.Set(-0.5f, 0.0f);
			m_world->CreateJoint(&jd);
			previous = plank;
			previousAnchor.Set(0.5f, 0.0f);
		}
		b2RevoluteJointDef jd;
		jd.bodyA = ground;
		jd.bodyB = previous;
		jd.localAnchorA.Set(19.0f, 27.5f);
		jd.localAnchorB.Set(0.5f, 0.0f);
		m_world->CreateJoint(&jd);
	}

	// The player: a box standing on a round foot hinged under it.
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.fixedRotation = true;
		bd.position.Set(-17.5f, 1.25f);
		m_playerBody = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(0.5f, 0.75f);
		m_playerBody->CreateFixture(&box, 1.0f);

		bd.position.Set(-17.5f, 0.5f);
		m_footBody = m_world->CreateBody(&bd);
		b2CircleShape circle;
		circle.m_radius = 0.5f;
		b2FixtureDef fd;
		fd.shape = &circle;
		fd.density = 1.0f;
		fd.friction = 0.2f;
		SetFixtureTag(fd, kFootTag);
		m_footBody->CreateFixture(&fd);

		b2RevoluteJointDef jd;
		jd.bodyA = m_playerBody;
		jd.bodyB = m_footBody;
		jd.localAnchorA.Set(0.0f, -0.75f);
		jd.localAnchorB.Set(0.0f, 0.0f);
		m_world->CreateJoint(&jd);
	}

	m_footContacts = 0;
	m_heldKeys = 0;
	m_jumpCooldown = 0;
	m_walkSpeed = kWalkSpeed;
	m_jumpHeight = kJumpHeight;
}

void vantor_OneWayWalls_demo::BeginContact(b2Contact* contact)
{
	// A touch that passes through a platform does not hold the foot up.
	if (!m_contacts.Begin(contact))
	{
		m_footContacts += FootCount(contact);
	}
}

void vantor_OneWayWalls_demo::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
	m_contacts.PreSolve(contact, Forces());
	Test::PreSolve(contact, oldManifold);
}

void vantor_OneWayWalls_demo::EndContact(b2Contact* contact)
{
	// A passable touch was never counted.
	if (!m_contacts.End(contact))
	{
		m_footContacts -= FootCount(contact);
	}
}

void vantor_OneWayWalls_demo::Step(RunSettings* settings)
{
	m_movers.Steer(m_stepsTaken);

	// The flipper: each cycle starts at rest and ends with half a turn anticlockwise that
	// snaps onto the exact angle. Its timer stands still while paused.
	if (settings->paused == 0)
	{
		// The countdown counts the steps left in the cycle after this one.
		--m_flipCountdown;
		if (m_flipCountdown < 0)
		{
			m_flipperBody->SetAngularVelocity(0.0f);
			m_flipCountdown = kFlipCycleSteps - 1;
			++m_flipCount;
		}
		else if (m_flipCountdown < kFlipTurnSteps)
		{
			float target = kDegree * (180 * m_flipCount);
			if (target - m_flipperBody->GetAngle() < kFlipSnap)
			{
				m_flipperBody->SetTransform(m_flipperBody->GetPosition(), target);
				m_flipperBody->SetAngularVelocity(0.0f);
			}
			else
			{
				m_flipperBody->SetAwake(true);
				m_flipperBody->SetAngularVelocity(kPi);
			}
		}
	}

	// Walking: the wanted speed moves 0.5 towards the key's direction, up to 5 (the walking
	// speed); both keys
	// or none brake to a stop. In the air the push is a tenth.
	float vx = m_playerBody->GetLinearVelocity().x;
	float wanted = 0.0f;
	int32 walkKeys = m_heldKeys & (kKeyLeft | kKeyRight);
	if (walkKeys == kKeyLeft)
	{
		wanted = b2Max(vx - kWalkStep, -m_walkSpeed);
	}
	else if (walkKeys == kKeyRight)
	{
		wanted = b2Min(vx + kWalkStep, m_walkSpeed);
	}
	float impulse = (wanted - vx) * m_playerBody->GetMass();
	if (m_footContacts <= 0)
	{
		impulse *= kAirControl;
	}
	Forces().ApplyImpulse(m_playerBody, b2Vec2(impulse, 0.0f), m_playerBody->GetWorldCenter(), ForceLog::e_drive);

	// Jumping, only while standing and not sooner than 16 steps after the last jump. The
	// cooldown rests at -1 so it never wraps.
	m_jumpCooldown = b2Max(m_jumpCooldown - 1, -1);
	if (m_jumpCooldown < 0 && m_footContacts > 0 && (m_heldKeys & kKeyJump) != 0)
	{
		m_jumpCooldown = kJumpCooldown;
		b2Vec2 velocity(vx, JumpSpeed(m_world->GetGravity(), m_jumpHeight));
		m_playerBody->SetLinearVelocity(velocity);
		m_footBody->SetLinearVelocity(velocity);
	}

	Test::Step(settings);

	WriteLine("Press a/w/d to control player body");
}

void vantor_OneWayWalls_demo::KeyPressed(unsigned char key)
{
	m_heldKeys |= BoundKeyBit(key, kKeys);
}

void vantor_OneWayWalls_demo::KeyReleased(unsigned char key)
{
	m_heldKeys &= ~BoundKeyBit(key, kKeys);
}
