#include "scenes/sticky/vantor_StickyProjectiles.h"

#include "base/Box2DAdaptation.h"
#include "document/Box2DLimits.h"
#include "scenes/common/LaunchSpeed.h"
#include "scenes/common/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The arrow polygon: tail at x = -1.4, tip at x = 0.6, 0.2 wide at the body origin.
const b2Vec2 kArrowVertices[] = {b2Vec2(-1.4f, 0.0f), b2Vec2(0.0f, -0.1f), b2Vec2(0.6f, 0.0f), b2Vec2(0.0f, 0.1f)};
const int32 kArrowVertexCount = 4;
const b2Vec2 kArrowTip(0.6f, 0.0f);
const b2Vec2 kArrowTail(-1.4f, 0.0f);
const b2Vec2 kNewArrowPosition(0.0f, 5.0f);
const float kArrowAngularDamping = 3.0f;

// The loaded arrow waits further out along the launcher's x axis than a shot leaves from.
const b2Vec2 kLoadedOffset(3.5f, 0.0f);
const b2Vec2 kFiringOffset(3.0f, 0.0f);

const float kLaunchSpeed = 50.0f;
const float kDragConstant = 0.1f;
const float kSpeedUp = 1.02f;
const float kSlowDown = 0.98f;
// The keys and the panel row keep the speed in the same range.
const LaunchSpeedRange kLaunchSpeedRange = {1.0f, 1000.0f};

// Targets: an arrow sticks when it meets one faster than its hardness (m/s).
const float kHardnessLow = 1.0f;
const float kHardnessMedium = 5.0f;
const float kHardnessHigh = 100.0f;

// Arrows stick by a weld joint rather than as a new fixture of the target.
const bool kStickWithWeld = true;

// What the keys do.
enum KeyAction
{
	e_fire = 1,
	e_faster,
	e_slower,
	e_switchMode,
	e_switchPicture
};
const KeyBinding kKeys[] = {
	{'q', e_fire, "fire the loaded arrow"},
	{'a', e_faster, "raise the launch speed"},
	{'s', e_slower, "lower the launch speed"},
	{'m', e_switchMode, "stick by weld joint / new fixture"},
	{'w', e_switchPicture, "arrow picture on/off"},
};

// The kinematic plank chases (40, 50 + 25 sin t), t = 0.01 per step taken.
const b2Vec2 kTargetPathCenter(40.0f, 50.0f);
const float kTargetPathAmplitude = 25.0f;
const float kTargetPathRate = 0.01f;

const RoomRow kRoom = {50.0f, 100.0f, 0.0f};
const b2Vec2 kLauncherPosition(-35.0f, 5.0f);

// The launcher down on the left, and the targets up to the mover's highest point.
const b2Vec2 kStartCenter(2.5f, 38.0f);
const float kStartZoom = 1.7f;

// Planks, all 1 x 8: a slanted soft one, two hanging from rods and the kinematic mover.
const FixtureRow kPlank[] = {{e_box, 0.5f, 4.0f, nullptr, 0, 2.0f}};
const BodyRow kPlanks[] = {
	{b2_staticBody, b2Vec2(0.0f, 5.0f), -0.17453292f, kPlank, 1},
	{b2_dynamicBody, b2Vec2(15.0f, 20.0f), 0.0f, kPlank, 1},
	{b2_dynamicBody, b2Vec2(25.0f, 40.0f), 0.0f, kPlank, 1},
	{b2_kinematicBody, b2Vec2(40.0f, 50.0f), 0.0f, kPlank, 1},
};
const int kPlankCount = sizeof(kPlanks) / sizeof(kPlanks[0]);
const int kKinematicPlank = 3;

// The hanging planks hang from rigid rods of length 1, fixed 3.5 above their centres; body
// 0 is the origin body, the planks follow.
const JointRow kRods[] = {
	{e_distanceJoint, 0, 2, b2Vec2(15.0f, 25.0f), b2Vec2(0.0f, 3.5f), 1.0f},
	{e_distanceJoint, 0, 3, b2Vec2(25.0f, 45.0f), b2Vec2(0.0f, 3.5f), 1.0f},
};

// The ball rests on top of the kinematic plank.
const FixtureRow kBallFixture[] = {{e_circle, 0.75f, 0.0f, nullptr, 0, 10.0f}};
const BodyRow kBall = {b2_dynamicBody, b2Vec2(40.0f, 54.75f), 0.0f, kBallFixture, 1};

// What the mouse does in this scene, for the panel's key list.
const MouseAction kMouse[] = {
	{"drag the launcher", "aim it; its motor holds the angle"},
};

const float* Hardness(const b2Fixture* fixture)
{
	return FixtureObject<const float>(fixture);
}

bool IsWelded(const b2Body* arrow)
{
	for (const b2JointEdge* edge = arrow->GetJointList(); edge != nullptr; edge = edge->next)
	{
		if (edge->joint->GetType() == e_weldJoint)
		{
			return true;
		}
	}
	return false;
}

bool IsCircle(const b2Fixture* fixture)
{
	return fixture->GetType() == b2Shape::e_circle;
}

float Speed(const b2Fixture* fixture)
{
	return fixture->GetBody()->GetLinearVelocity().Length();
}

// The arrow's fixture, on its own body or, once stuck, on the target's.
void AddArrowFixture(b2Body* body, const b2Vec2* points)
{
	b2PolygonShape shape;
	shape.Set(points, kArrowVertexCount);
	b2FixtureDef fd;
	fd.shape = &shape;
	fd.density = 1.0f;
	fd.friction = 0.2f;
	fd.restitution = 0.0f;
	body->CreateFixture(&fd);
}
}

SceneTunables vantor_StickyProjectiles::Tunables()
{
	return {
		SceneTunable::Float("Launch speed", &m_launchVelocity, kLaunchSpeed, kLaunchSpeedRange.low, kLaunchSpeedRange.high,
							"Speed of the next arrow fired (keys a/s)"),
		SceneTunable::Float("Tail drag", &m_dragConstant, kDragConstant, 0.0f, 1.0f,
							"Drag at the tail that turns a flying arrow into its direction of travel"),
		SceneTunable::Float("Soft targets", &m_hardnessLow, kHardnessLow, 0.0f, 200.0f,
							"Speed above which an arrow sticks in the sloping plank and the ball"),
		SceneTunable::Float("Medium targets", &m_hardnessMedium, kHardnessMedium, 0.0f, 200.0f,
							"Speed above which an arrow sticks in the floor, the ceiling, the right wall and the planks"),
		SceneTunable::Float("Hard targets", &m_hardnessHigh, kHardnessHigh, 0.0f, 200.0f,
							"Speed above which an arrow sticks in the left wall"),
		SceneTunable::Switch("Weld joint", &m_stickWithWeld, kStickWithWeld,
							 "Stick by a weld joint at the tip, or else by a new fixture on the target (key m)"),
	};
}

SceneSignals vantor_StickyProjectiles::Signals()
{
	return {
		SceneSignal("Arrows fired", [this] { return static_cast<float>(m_firedArrows.size()); }),
		SceneSignal("Arrows stuck", [this] { return static_cast<float>(m_stuckCount); }),
	};
}

const char* vantor_StickyProjectiles::SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
													const std::string& field) const
{
	B2_NOT_USED(fixture);
	B2_NOT_USED(joint);
	if (body != nullptr && body == m_kinematicTarget && field.rfind("linearVelocity", 0) == 0)
	{
		return "The scene moves the target up and down its path by setting its velocity at every step";
	}
	if (body != nullptr && body == m_loadedArrow && (field.rfind("position", 0) == 0 || field == "angle"))
	{
		return "The loaded arrow sits on the launcher: the scene puts it there at every step";
	}
	return nullptr;
}

std::vector<KeyBinding> vantor_StickyProjectiles::Keys() const
{
	return KeyList(kKeys);
}

std::vector<MouseAction> vantor_StickyProjectiles::MouseActions() const
{
	return MouseActionList(kMouse);
}

vantor_StickyProjectiles::vantor_StickyProjectiles()
{
	m_launchVelocity = kLaunchSpeed;
	m_dragConstant = kDragConstant;
	m_hardnessLow = kHardnessLow;
	m_hardnessMedium = kHardnessMedium;
	m_hardnessHigh = kHardnessHigh;
	m_stickWithWeld = kStickWithWeld;

	SetRenderer(&m_arrowDraw);

	// Floor, ceiling and walls on the origin body; only the left wall is hard.
	b2Fixture* walls[4];
	AddRoom(m_originBody, kRoom, 0.0f, 0.2f, walls);
	float* wallHardness[] = {&m_hardnessMedium, &m_hardnessMedium, &m_hardnessHigh, &m_hardnessMedium};
	for (int i = 0; i < 4; ++i)
	{
		SetFixtureObject(walls[i], wallHardness[i]);
	}

	m_launcherBody = CreateLauncher(m_world, m_originBody, kLauncherPosition, 0.2f);
	SetStartView(kStartCenter, kStartZoom);

	// The rods' rows name the origin body 0 and the planks from 1.
	b2Body* bodies[1 + kPlankCount];
	bodies[0] = m_originBody;
	CreateBodies(m_world, kPlanks, kPlankCount, bodies + 1);
	float* plankHardness[] = {&m_hardnessLow, &m_hardnessMedium, &m_hardnessMedium, &m_hardnessMedium};
	for (int i = 0; i < kPlankCount; ++i)
	{
		SetFixtureObject(bodies[1 + i]->GetFixtureList(), plankHardness[i]);
	}
	m_kinematicTarget = bodies[1 + kKinematicPlank];
	CreateJoints(m_world, kRods, 2, bodies);

	b2Body* ball = CreateBody(m_world, kBall);
	SetFixtureObject(ball->GetFixtureList(), &m_hardnessLow);

	m_loadedArrow = CreateArrow();
}

b2Body* vantor_StickyProjectiles::CreateArrow()
{
	// Weightless until fired; the next Step moves it to the launcher.
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position = kNewArrowPosition;
	bd.angularDamping = kArrowAngularDamping;
	bd.gravityScale = 0.0f;
	b2Body* arrow = m_world->CreateBody(&bd);
	AddArrowFixture(arrow, kArrowVertices);
	return arrow;
}

void vantor_StickyProjectiles::Fire()
{
	Launch(m_loadedArrow, m_launcherBody, kFiringOffset, m_launchVelocity);
	m_firedArrows.push_back(m_loadedArrow);
	m_loadedArrow = CreateArrow();
}

void vantor_StickyProjectiles::ApplyDrag(b2Body* arrow)
{
	b2Vec2 flightDirection = arrow->GetLinearVelocity();
	float speed = flightDirection.Normalize();
	b2Vec2 pointingDirection = arrow->GetWorldVector(b2Vec2(1.0f, 0.0f));

	// Nothing when the arrow points along its flight, most when it flies tail first.
	float dot = b2Dot(flightDirection, pointingDirection);
	float dragMagnitude = (1.0f - dot) * speed * speed * m_dragConstant * arrow->GetMass();

	// Pulling back at the tail, behind the centre of mass, turns the tip into the flight.
	Forces().ApplyForce(arrow, -dragMagnitude * flightDirection, arrow->GetWorldPoint(kArrowTail), ForceLog::e_drag);
}

void vantor_StickyProjectiles::DriveKinematicTarget()
{
	float t = kTargetPathRate * m_stepsTaken;
	b2Vec2 goal(kTargetPathCenter.x, kTargetPathCenter.y + kTargetPathAmplitude * std::sin(t));
	m_kinematicTarget->SetLinearVelocity(goal - m_kinematicTarget->GetPosition());
}

void vantor_StickyProjectiles::Step(RunSettings* settings)
{
	m_loadedArrow->SetTransform(m_launcherBody->GetWorldPoint(kLoadedOffset), m_launcherBody->GetAngle());

	for (b2Body* arrow : m_firedArrows)
	{
		if (arrow != nullptr)
		{
			ApplyDrag(arrow);
		}
	}

	DriveKinematicTarget();

	Test::Step(settings);

	StickPendingImpacts();

	WriteLine("Use q to fire an arrow");
	WriteLine("Use a/s to change the launch velocity");
	WriteLine("Use m to toggle stick-in mode");
	WriteLine("Use w to toggle arrow draw");
	WriteLine("Current launch velocity: %.1f", m_launchVelocity);
	WriteLine("Number of arrows: %d", static_cast<int>(m_firedArrows.size()));
	WriteLine("Current stick-in mode: %s", m_stickWithWeld ? "weld joint" : "create new fixture");
}

void vantor_StickyProjectiles::KeyPressed(unsigned char key)
{
	switch (BoundKeyBit(key, kKeys))
	{
	case e_faster:
		m_launchVelocity = ScaledLaunchSpeed(m_launchVelocity, kSpeedUp, kLaunchSpeedRange);
		break;
	case e_slower:
		m_launchVelocity = ScaledLaunchSpeed(m_launchVelocity, kSlowDown, kLaunchSpeedRange);
		break;
	case e_fire:
		Fire();
		break;
	case e_switchMode:
		m_stickWithWeld = !m_stickWithWeld;
		break;
	case e_switchPicture:
		drawStickyArrows = !drawStickyArrows;
		break;
	default:
		break;
	}
}

bool vantor_StickyProjectiles::MayStick(const b2Body* body) const
{
	// The scene moves the loaded arrow and the kinematic plank itself every step, so they
	// are never stuck (nor destroyed): knocked into a target, they just collide with it.
	return body != m_loadedArrow && body != m_kinematicTarget;
}

void vantor_StickyProjectiles::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
	B2_NOT_USED(oldManifold);

	// Replaces the base's contact capture: this scene draws no contact points.
	b2Fixture* fixtureA = contact->GetFixtureA();
	b2Fixture* fixtureB = contact->GetFixtureB();
	const float* hardnessA = Hardness(fixtureA);
	const float* hardnessB = Hardness(fixtureB);

	// Circles never stick, and a target is never stuck into a circle.
	if (hardnessB != nullptr && IsCircle(fixtureA))
	{
		return;
	}

	PendingImpact impact = {nullptr, nullptr};
	if (hardnessA != nullptr)
	{
		if (IsCircle(fixtureB))
		{
			return;
		}
		if (Speed(fixtureB) > *hardnessA)
		{
			impact = {fixtureB->GetBody(), fixtureA->GetBody()};
		}
	}
	if (impact.arrowBody == nullptr && hardnessB != nullptr && Speed(fixtureA) > *hardnessB)
	{
		impact = {fixtureA->GetBody(), fixtureB->GetBody()};
	}
	if (impact.arrowBody == nullptr || !MayStick(impact.arrowBody))
	{
		return;
	}

	m_pendingImpacts.push_back(impact);
	// The projectile passes into the target instead of bouncing off it.
	Forces().DisableContact(contact);
}

void vantor_StickyProjectiles::StickPendingImpacts()
{
	// One impact per projectile, the first one found.
	std::stable_sort(m_pendingImpacts.begin(), m_pendingImpacts.end());
	m_pendingImpacts.erase(std::unique(m_pendingImpacts.begin(), m_pendingImpacts.end()), m_pendingImpacts.end());

	// New-fixture mode destroys projectiles. Each projectile has one record, so a record can
	// meet an already destroyed body only as its target; such a record is dropped.
	std::vector<b2Body*> destroyed;
	for (const PendingImpact& impact : m_pendingImpacts)
	{
		if (std::find(destroyed.begin(), destroyed.end(), impact.targetBody) != destroyed.end())
		{
			continue;
		}
		if (m_stickWithWeld)
		{
			// A welded arrow driven into a second target is welded again, but counts once.
			m_stuckCount += IsWelded(impact.arrowBody) ? 0 : 1;
			WeldToTarget(impact);
		}
		else if (AddArrowFixtureToTarget(impact))
		{
			++m_stuckCount;
			std::replace(m_firedArrows.begin(), m_firedArrows.end(), impact.arrowBody, static_cast<b2Body*>(nullptr));
			m_world->DestroyBody(impact.arrowBody);
			destroyed.push_back(impact.arrowBody);
		}
	}
	m_pendingImpacts.clear();
}

void vantor_StickyProjectiles::WeldToTarget(const PendingImpact& impact)
{
	b2Body* arrow = impact.arrowBody;
	b2Body* target = impact.targetBody;
	b2Vec2 tip = arrow->GetWorldPoint(kArrowTip);

	b2WeldJointDef jd;
	jd.bodyA = target;
	jd.bodyB = arrow;
	jd.localAnchorA = target->GetLocalPoint(tip);
	jd.localAnchorB = arrow->GetLocalPoint(tip);
	jd.referenceAngle = arrow->GetAngle() - target->GetAngle();
	jd.collideConnected = false;
	SetWeldSpring(jd, 0.0f, 0.0f);
	m_world->CreateJoint(&jd);
}

bool vantor_StickyProjectiles::AddArrowFixtureToTarget(const PendingImpact& impact)
{
	// The arrow as it lies now, in the target's own frame.
	const b2Transform& arrowTransform = impact.arrowBody->GetTransform();
	const b2Transform& targetTransform = impact.targetBody->GetTransform();
	b2Vec2 points[kArrowVertexCount];
	for (int32 i = 0; i < kArrowVertexCount; ++i)
	{
		points[i] = b2MulT(targetTransform, b2Mul(arrowTransform, kArrowVertices[i]));
	}
	// Far from the origin, float rounding can squash the arrow, even below a polygon the
	// library could build; an arrow that would lose a corner stays a body.
	b2PolygonShape hull;
	std::string why;
	if (!BuildPolygon(points, kArrowVertexCount, hull, why) || hull.m_count != kArrowVertexCount)
	{
		return false;
	}

	AddArrowFixture(impact.targetBody, points);
	return true;
}
