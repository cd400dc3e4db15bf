#include "scenes/oneway/vantor_OneWayWalls.h"

#include "scenes/common/SceneBuilder.h"
#include "scenes/oneway/OneWayPlatforms.h"

namespace
{
// The floor and the two walls, open above.
const BoxRow kGround[] = {
	{20.0f, 1.0f, b2Vec2(0.0f, 0.0f)},
	{1.0f, 20.0f, b2Vec2(-20.0f, 20.0f)},
	{1.0f, 20.0f, b2Vec2(20.0f, 20.0f)},
};

// The box starts just above the fixed platform at (0, 7.55).
const FixtureRow kBoxFixture[] = {{e_box, 0.5f, 0.5f}};
const BodyRow kBox = {b2_dynamicBody, b2Vec2(0.0f, 8.6f), 0.0f, kBoxFixture, 1};

// Every platform is full size.
const int kPlatformTag = 1;
const float kPlatformFriction = 0.2f;

// In order of creation: fixed, fixed, kinematic 1, kinematic 2, hinged, upside down.
const PlatformRow kPlatforms[] = {
	{b2_staticBody, b2Vec2(0.0f, 7.55f), 0.0f, kPlatformTag, 0.0f},
	{b2_staticBody, b2Vec2(-10.0f, 7.5f), 0.0f, kPlatformTag, 0.0f},
	{b2_kinematicBody, b2Vec2(0.0f, 10.0f), 0.0f, kPlatformTag, 0.0f},
	{b2_kinematicBody, b2Vec2(0.0f, 15.0f), 0.0f, kPlatformTag, 0.0f},
	{b2_dynamicBody, b2Vec2(10.0f, 15.0f), 0.0f, kPlatformTag, 1.0f},
	{b2_dynamicBody, b2Vec2(-10.0f, 15.0f), 3.1415927f, kPlatformTag, 1.0f},
};

const int kKinematic1 = 2;
const int kKinematic2 = 3;
const int kHinged = 4;

// What the mouse does in this scene, for the panel's key list.
const MouseAction kMouse[] = {
	{"left drag", "throw the box at the platforms, from below and above"},
};
}

vantor_OneWayWalls::vantor_OneWayWalls()
{
	b2BodyDef groundDef;
	b2Body* ground = m_world->CreateBody(&groundDef);
	AddBoxes(ground, kGround, 3, 0.0f, 0.2f);

	b2Body* platforms[6];
	for (int i = 0; i < 6; ++i)
	{
		b2Body* body = CreatePlatform(m_world, kPlatforms[i], kPlatformFriction);
		platforms[i] = body;

		if (i == kHinged)
		{
			// Hung 0.25 inside its right end, so it swings down.
			b2RevoluteJointDef jd;
			jd.bodyA = ground;
			jd.bodyB = body;
			jd.localAnchorA.Set(12.25f, 15.0f);
			jd.localAnchorB.Set(2.25f, 0.0f);
			m_world->CreateJoint(&jd);
		}
	}
	m_movers.Drive(platforms[kKinematic1], platforms[kKinematic2]);

	CreateBody(m_world, kBox);
}

std::vector<MouseAction> vantor_OneWayWalls::MouseActions() const
{
	return MouseActionList(kMouse);
}

SceneTunables vantor_OneWayWalls::Tunables()
{
	return PlatformTunables(m_movers.GetClock(), m_contacts.ToleranceField());
}

SceneSignals vantor_OneWayWalls::Signals()
{
	return {m_contacts.PassingSignal()};
}

const char* vantor_OneWayWalls::SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
											  const std::string& field) const
{
	B2_NOT_USED(fixture);
	B2_NOT_USED(joint);
	return m_movers.SetsEveryStep(body, field);
}

void vantor_OneWayWalls::BeginContact(b2Contact* contact)
{
	m_contacts.Begin(contact);
}

void vantor_OneWayWalls::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
	m_contacts.PreSolve(contact, Forces());
	Test::PreSolve(contact, oldManifold);
}

void vantor_OneWayWalls::EndContact(b2Contact* contact)
{
	m_contacts.End(contact);
}

void vantor_OneWayWalls::Step(RunSettings* settings)
{
	// Platform 1 runs round an ellipse, platform 2 up and down a line.
	m_movers.Steer(m_stepsTaken);
	Test::Step(settings);
	WriteLine("Throw the box at the platforms with the mouse, from below and from above");
}
