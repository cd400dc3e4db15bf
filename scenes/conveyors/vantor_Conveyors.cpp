#include "scenes/conveyors/vantor_Conveyors.h"

#include "base/Box2DAdaptation.h"
#include "scenes/common/SceneBuilder.h"

#include <cmath>

namespace
{
const float kUndersideMin = -2.3561945f; // -3pi/4
const float kUndersideMax = -0.7853982f; // -pi/4
const float kJumpImpulse = 150.0f;
const float kDriveSpeed = 5.0f;
const float kUpperBeltSpeed = 6.0f;
const float kLowerBeltSpeed = -4.0f;

// What the keys do; the drive keys hold while pressed.
enum KeyAction
{
	e_circleLeft = 1,
	e_circleRight,
	e_circleJump,
	e_trapezoidLeft,
	e_trapezoidRight
};
const KeyBinding kKeys[] = {
	{'q', e_circleLeft, "drive the circle left"},
	{'e', e_circleRight, "drive the circle right"},
	{'w', e_circleJump, "make the circle jump"},
	{'a', e_trapezoidLeft, "drive the trapezoid left"},
	{'d', e_trapezoidRight, "drive the trapezoid right"},
};

// The ground: a closed room.
const RoomRow kRoom = {20.0f, 40.0f, 0.0f};
const float kGroundFriction = 0.8f;

const b2Vec2 kTrapezoid[] = {
	b2Vec2(-2.4f, -2.0f), b2Vec2(2.4f, -2.0f), b2Vec2(2.0f, 2.0f), b2Vec2(-2.0f, 2.0f),
};

// A belt is a wave through x = -19 .. 10: (x, 0.5 sin x) moved by the offset.
const int32 kBeltPointCount = 30;
const float kBeltFirstX = -19.0f;
const b2Vec2 kUpperBeltOffset(0.0f, 30.0f);
const b2Vec2 kLowerBeltOffset(10.0f, 20.0f);
const float kBeltFriction = 0.9f;

const int32 kCrateCount = 25;
const FixtureRow kCrate = {e_box, 0.4f, 0.5f, nullptr, 0, 3.0f, 0.9f};

// The drivers' fixtures; the scene gives them their moving surfaces.
const FixtureRow kCircle[] = {{e_circle, 2.0f, 0.0f, nullptr, 0, 1.0f, 0.8f}};
const FixtureRow kTrapezoidFixture[] = {{e_polygon, 0.0f, 0.0f, kTrapezoid, 4, 1.0f, 0.8f}};
const BodyRow kCircleBody = {b2_dynamicBody, b2Vec2(-5.0f, 10.0f), 0.0f, kCircle, 1};
const BodyRow kTrapezoidBody = {b2_dynamicBody, b2Vec2(5.0f, 10.0f), 0.0f, kTrapezoidFixture, 1};

// Chains in this Box2D collide only on the right of their vertex order, so the points run
// from right to left to make the upper side the solid one that carries the crates. The
// tangent speed does not depend on the order: it follows the contact normal.
b2Fixture* AddBelt(b2Body* ground, const b2Vec2& offset, SurfaceSpeed* surface)
{
	b2Vec2 points[kBeltPointCount];
	for (int32 i = 0; i < kBeltPointCount; ++i)
	{
		const float x = kBeltFirstX + static_cast<float>(kBeltPointCount - 1 - i);
		points[i] = offset + b2Vec2(x, 0.5f * sinf(x));
	}
	// Without ghost vertices of its own, the belt runs straight on past each end.
	b2ChainShape chain;
	CreateChainWithGhosts(chain, points, kBeltPointCount, nullptr, nullptr);

	b2Fixture* belt = ground->CreateFixture(&chain, 0.0f);
	belt->SetFriction(kBeltFriction);
	SetFixtureObject(belt, surface);
	return belt;
}
}

SceneTunables vantor_Conveyors::Tunables()
{
	return {
		SceneTunable::Float("Upper belt", &m_upperBeltSurface.speed, kUpperBeltSpeed, -20.0f, 20.0f,
							"Surface speed of the upper belt (positive carries to the right)"),
		SceneTunable::Float("Lower belt", &m_lowerBeltSurface.speed, kLowerBeltSpeed, -20.0f, 20.0f,
							"Surface speed of the lower belt (positive carries to the right)"),
		SceneTunable::Float("Circle drive", &m_circleDriveSpeed, kDriveSpeed, 0.0f, 30.0f,
							"Speed of the circle's underside while q or e is held"),
		SceneTunable::Float("Trapezoid drive", &m_trapezoidDriveSpeed, kDriveSpeed, 0.0f, 30.0f,
							"Speed of the trapezoid's underside while a or d is held"),
	};
}

SceneSignals vantor_Conveyors::Signals()
{
	return {
		SceneSignal("Upper belt speed", [this] { return m_upperBeltSurface.speed; }),
		SceneSignal("Lower belt speed", [this] { return m_lowerBeltSurface.speed; }),
		SceneSignal("Circle speed", [this] { return m_circleBody->GetLinearVelocity().x; }),
		SceneSignal("Trapezoid speed", [this] { return m_trapezoidBody->GetLinearVelocity().x; }),
	};
}

std::vector<KeyBinding> vantor_Conveyors::Keys() const
{
	return KeyList(kKeys);
}

vantor_Conveyors::vantor_Conveyors()
	: m_circleSurface{kUndersideMin, kUndersideMax, 0.0f},
	  m_trapezoidSurface{kUndersideMin, kUndersideMax, 0.0f},
	  m_upperBeltSurface{-b2_pi, b2_pi, kUpperBeltSpeed},
	  m_lowerBeltSurface{-b2_pi, b2_pi, kLowerBeltSpeed},
	  m_circleDrive(0.0f),
	  m_trapezoidDrive(0.0f),
	  m_circleDriveSpeed(kDriveSpeed),
	  m_trapezoidDriveSpeed(kDriveSpeed)
{
	m_circleBody = CreateBody(m_world, kCircleBody);
	SetFixtureObject(m_circleBody->GetFixtureList(), &m_circleSurface);
	m_trapezoidBody = CreateBody(m_world, kTrapezoidBody);
	SetFixtureObject(m_trapezoidBody->GetFixtureList(), &m_trapezoidSurface);

	b2BodyDef groundDef;
	b2Body* ground = m_world->CreateBody(&groundDef);
	AddRoom(ground, kRoom, 1.0f, kGroundFriction);

	// The drivers must keep reacting to the keys, so they never sleep; the circle never
	// turns and moves only by its surface speed, gravity, collisions and jumps.
	m_circleBody->SetSleepingAllowed(false);
	m_trapezoidBody->SetSleepingAllowed(false);
	m_circleBody->SetAwake(true);
	m_trapezoidBody->SetAwake(true);
	m_circleBody->SetFixedRotation(true);

	m_upperBelt = AddBelt(ground, kUpperBeltOffset, &m_upperBeltSurface);
	m_lowerBelt = AddBelt(ground, kLowerBeltOffset, &m_lowerBeltSurface);

	// Crates i and i + 5 start overlapping (5/6 m apart for a box 1 m tall) and push apart.
	for (int32 i = 0; i < kCrateCount; ++i)
	{
		const float fi = static_cast<float>(i);
		const BodyRow crate = {b2_dynamicBody, b2Vec2(fmodf(fi, 5.0f) - 18.5f, fi / 6.0f + 32.5f), 0.0f, &kCrate, 1};
		CreateBody(m_world, crate);
	}
}

float vantor_Conveyors::SpeedAlong(const b2Fixture* fixture, const b2Vec2& outwardNormal)
{
	const SurfaceSpeed* surface = FixtureObject<SurfaceSpeed>(fixture);
	if (surface == nullptr)
	{
		return 0.0f;
	}
	// The face is told by its normal in the body's own frame.
	const b2Vec2 local = b2MulT(fixture->GetBody()->GetTransform().q, outwardNormal);
	const float angle = atan2f(local.y, local.x);
	if (surface->minNormalAngle < angle && angle < surface->maxNormalAngle)
	{
		return surface->speed;
	}
	return 0.0f;
}

void vantor_Conveyors::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
	B2_NOT_USED(oldManifold);
	b2Fixture* fixtureA = contact->GetFixtureA();
	b2Fixture* fixtureB = contact->GetFixtureB();
	b2WorldManifold worldManifold;
	worldManifold.Initialize(contact->GetManifold(), fixtureA->GetBody()->GetTransform(),
							 fixtureA->GetShape()->m_radius, fixtureB->GetBody()->GetTransform(),
							 fixtureB->GetShape()->m_radius);

	// The normal points from A to B. The solver drives B's velocity relative to A along the
	// normal turned clockwise towards the tangent speed, so a surface on either side with a
	// positive speed carries the other fixture along its own outward normal turned clockwise,
	// and two moving surfaces add up.
	const b2Vec2 normal = worldManifold.normal;
	const float total = SpeedAlong(fixtureA, normal) + SpeedAlong(fixtureB, -normal);
	Forces().SetTangentSpeed(contact, total);
}

void vantor_Conveyors::Step(RunSettings* settings)
{
	WriteLine("Use q/w/e to control circle, a/d to control polygon");
	// The drive speeds may have been tuned since the key went down.
	m_circleSurface.speed = m_circleDrive * m_circleDriveSpeed;
	m_trapezoidSurface.speed = m_trapezoidDrive * m_trapezoidDriveSpeed;
	Test::Step(settings);
}

void vantor_Conveyors::Drive(float* direction, SurfaceSpeed* surface, float speed, float newDirection)
{
	*direction = newDirection;
	surface->speed = newDirection * speed;
}

void vantor_Conveyors::KeyPressed(unsigned char key)
{
	switch (BoundKeyBit(key, kKeys))
	{
	case e_circleLeft:
		Drive(&m_circleDrive, &m_circleSurface, m_circleDriveSpeed, -1.0f);
		break;
	case e_circleRight:
		Drive(&m_circleDrive, &m_circleSurface, m_circleDriveSpeed, 1.0f);
		break;
	case e_trapezoidLeft:
		Drive(&m_trapezoidDrive, &m_trapezoidSurface, m_trapezoidDriveSpeed, -1.0f);
		break;
	case e_trapezoidRight:
		Drive(&m_trapezoidDrive, &m_trapezoidSurface, m_trapezoidDriveSpeed, 1.0f);
		break;
	case e_circleJump:
		Forces().ApplyImpulse(m_circleBody, b2Vec2(0.0f, kJumpImpulse), m_circleBody->GetWorldCenter(), ForceLog::e_drive);
		break;
	default:
		break;
	}
}

void vantor_Conveyors::KeyReleased(unsigned char key)
{
	switch (BoundKeyBit(key, kKeys))
	{
	case e_circleLeft:
	case e_circleRight:
		Drive(&m_circleDrive, &m_circleSurface, m_circleDriveSpeed, 0.0f);
		break;
	case e_trapezoidLeft:
	case e_trapezoidRight:
		Drive(&m_trapezoidDrive, &m_trapezoidSurface, m_trapezoidDriveSpeed, 0.0f);
		break;
	default:
		break;
	}
}
