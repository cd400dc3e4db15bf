#include "scenes/trajectories/vantor_Trajectories.h"

#include "document/Box2DLimits.h"
#include "scenes/common/ClosestHitCallback.h"
#include "scenes/common/LaunchSpeed.h"
#include "scenes/common/SceneBuilder.h"
#include "scenes/common/StepMotion.h"

#include <cmath>
#include <limits>

namespace
{
// Every prediction assumes this step rate, whatever the Hertz setting.
const float kStepsPerSecond = kAssumedStepsPerSecond;
const float kStepsPerSecondSquared = kAssumedStepsPerSecond * kAssumedStepsPerSecond;

// The launch point on the launcher, in its own frame: clear of its radius-2 rim.
const b2Vec2 kLaunchOffset(3.0f, 0.0f);
const b2Vec2 kComputerLaunchPoint(15.0f, 5.0f);
// The ball's centre passes this far above the target's origin (ball radius 0.25 plus the
// polygon skin) and this far short of it.
const float kAimClearance = 0.26f;
const float kAimShortfall = 0.25f;

const RoomRow kRoom = {20.0f, 40.0f, 0.0f};
// The room opens below the help lines, whole.
const b2Vec2 kStartCenter(0.0f, 24.4f);
const float kStartZoom = 1.05f;
const BoxRow kShelves[] = {
	{1.5f, 0.25f, b2Vec2(3.0f, 35.0f)},
	{1.5f, 0.25f, b2Vec2(13.0f, 30.0f)},
};
const float kShelfFriction = 0.95f;

const float kProjectileFriction = 0.95f;

const float kLaunchSpeed = 10.0f;
const float kSpeedUp = 1.02f;
const float kSlowDown = 0.98f;
// The keys and the panel row keep the speed in the same range.
const LaunchSpeedRange kLaunchSpeedRange = {0.5f, 200.0f};
// The base's world falls at 10 m/s^2.
const float kGravity = -10.0f;

// What the keys do.
enum KeyAction
{
	e_faster = 1,
	e_slower,
	e_launch,
	e_reset,
	e_computerLaunch,
	e_computerReset,
	e_moveTarget
};
const KeyBinding kKeys[] = {
	{'a', e_faster, "raise the launch speed"},
	{'s', e_slower, "lower the launch speed"},
	{'q', e_launch, "launch the projectile"},
	{'w', e_reset, "reset the projectile"},
	{'d', e_computerLaunch, "launch the computer's ball"},
	{'f', e_computerReset, "reset the computer's ball"},
	{'m', e_moveTarget, "(held) the target follows the mouse"},
};

// The target: two triangles making a downward chevron whose tip is 0.5 below the origin.
const b2Vec2 kTargetRight[] = {b2Vec2(0.0f, -0.5f), b2Vec2(0.25f, 0.0f), b2Vec2(0.0f, -0.25f)};
const b2Vec2 kTargetLeft[] = {b2Vec2(0.0f, -0.5f), b2Vec2(-0.25f, 0.0f), b2Vec2(0.0f, -0.25f)};
const FixtureRow kTargetHalves[] = {
	{e_polygon, 0.0f, 0.0f, kTargetRight, 3, 0.0f, 0.95f},
	{e_polygon, 0.0f, 0.0f, kTargetLeft, 3, 0.0f, 0.95f},
};
const BodyRow kTarget = {b2_kinematicBody, b2Vec2(11.0f, 22.0f), 0.0f, kTargetHalves, 2};

const b2Vec2 kLauncherPosition(-15.0f, 5.0f);
const float kLauncherFriction = 0.95f;

// Both projectiles wait out of sight until the next Step puts them on their launch points.
const FixtureRow kProjectileBox[] = {{e_box, 0.5f, 0.5f, nullptr, 0, 1.0f, kProjectileFriction}};
const FixtureRow kComputerBall[] = {{e_circle, 0.25f, 0.0f, nullptr, 0, 1.0f, kProjectileFriction}};
const BodyRow kProjectiles[] = {
	{b2_dynamicBody, b2Vec2(0.0f, -5.0f), 0.0f, kProjectileBox, 1},
	{b2_dynamicBody, b2Vec2(0.0f, -5.0f), 0.0f, kComputerBall, 1},
};

// What the mouse does in this scene, for the panel's key list.
const MouseAction kMouse[] = {
	{"drag the left circle", "turn the launcher"},
	{"m + left button", "move the computer's target"},
};
}

vantor_Trajectories::vantor_Trajectories()
	: m_projectileLaunched(false), m_computerProjectileLaunched(false), m_launchSpeed(kLaunchSpeed),
	  m_gravity(kGravity), m_predictedApex(0.0f), m_reachedApex(std::numeric_limits<float>::quiet_NaN())
{
	// The origin body: the closed room and two shelves.
	AddRoom(m_originBody, kRoom, 0.0f, 0.2f);
	AddBoxes(m_originBody, kShelves, 2, 0.0f, kShelfFriction);

	m_targetBody = CreateBody(m_world, kTarget);
	m_launcherBody = CreateLauncher(m_world, m_originBody, kLauncherPosition, kLauncherFriction);
	b2Body* projectiles[2];
	CreateBodies(m_world, kProjectiles, 2, projectiles);
	m_projectileBody = projectiles[0];
	m_computerProjectileBody = projectiles[1];

	m_projectileBody->SetGravityScale(0.0f);
	m_computerProjectileBody->SetGravityScale(0.0f);

	// So that m before any mouse action leaves the target where it is.
	m_pointerWorld = m_targetBody->GetPosition();
	SetStartView(kStartCenter, kStartZoom);
}

b2Vec2 vantor_Trajectories::PredictedPosition(const b2Vec2& start, const b2Vec2& velocity,
											  const b2Vec2& gravity, float n)
{
	// Each step adds gravity / 60 to the velocity before moving by velocity / 60, so the
	// n-th step moves by V / 60 + n g / 3600.
	const b2Vec2 stepVelocity(velocity.x / kStepsPerSecond, velocity.y / kStepsPerSecond);
	const b2Vec2 stepGravity(gravity.x / kStepsPerSecondSquared, gravity.y / kStepsPerSecondSquared);
	return start + n * stepVelocity + ((n * n + n) / 2.0f) * stepGravity;
}

float vantor_Trajectories::HighestPoint(const b2Vec2& start, const b2Vec2& velocity, const b2Vec2& gravity)
{
	if (velocity.y < 0.0f)
	{
		return start.y;
	}
	const float stepGravity = gravity.y / kStepsPerSecondSquared;
	const float stepVelocity = velocity.y / kStepsPerSecond;
	// The (fractional) step at which the vertical step movement comes to 0.
	const float n = -stepVelocity / stepGravity - 1.0f;
	return start.y + n * stepVelocity + ((n * n + n) / 2.0f) * stepGravity;
}

b2Vec2 vantor_Trajectories::ComputerAim(const b2Vec2& target, const b2Vec2& gravity)
{
	const float stepGravity = gravity.y / kStepsPerSecondSquared;
	const float height = target.y + kAimClearance - kComputerLaunchPoint.y;

	const float vy = kStepsPerSecond * StepVelocityForPeak(height, stepGravity);
	const float stepsToTop = (-vy / kStepsPerSecond) / stepGravity - 1.0f;
	const float aimX = target.x > kComputerLaunchPoint.x ? target.x - kAimShortfall : target.x + kAimShortfall;
	const float vx = kStepsPerSecond * (aimX - kComputerLaunchPoint.x) / stepsToTop;
	return b2Vec2(vx, vy);
}

void vantor_Trajectories::TracePath(b2World* world, b2Body* ignoreBody, const b2Vec2& start,
									const b2Vec2& velocity, Path* path)
{
	const b2Vec2 gravity = world->GetGravity();
	path->count = 0;
	path->hit = false;
	path->vertices[path->count++] = start;

	ClosestHitCallback callback(ignoreBody);
	b2Vec2 previous = start;
	for (int32 n = 1; n < Path::capacity; ++n)
	{
		const b2Vec2 next = PredictedPosition(start, velocity, gravity, static_cast<float>(n));
		if (!next.IsValid())
		{
			// A launch too fast for float arithmetic: nothing sound lies beyond.
			break;
		}
		// The broad-phase refuses a ray of length 0, and such a ray could hit nothing.
		if (RayHasLength(previous, next))
		{
			world->RayCast(&callback, previous, next);
			if (callback.m_hit)
			{
				path->vertices[path->count++] = callback.m_hitPoint;
				path->hit = true;
				return;
			}
		}
		path->vertices[path->count++] = next;
		previous = next;
	}
}

b2Vec2 vantor_Trajectories::GetLaunchStart() const
{
	return m_launcherBody->GetWorldPoint(kLaunchOffset);
}

b2Vec2 vantor_Trajectories::GetLaunchVelocity() const
{
	return m_launcherBody->GetWorldVector(b2Vec2(m_launchSpeed, 0.0f));
}

SceneTunables vantor_Trajectories::Tunables()
{
	return {
		SceneTunable::Float("Launch speed", &m_launchSpeed, kLaunchSpeed, kLaunchSpeedRange.low, kLaunchSpeedRange.high,
							"Speed the projectile leaves the launcher with (keys a/s)"),
		SceneTunable::Float("Gravity", &m_gravity, kGravity, -50.0f, -0.5f,
							"The world's downward acceleration; the prediction and the computer's aim follow it"),
	};
}

SceneSignals vantor_Trajectories::Signals()
{
	return {
		SceneSignal("Predicted apex", [this] { return m_predictedApex; }),
		SceneSignal("Reached apex", [this] { return m_reachedApex; }),
	};
}

std::vector<KeyBinding> vantor_Trajectories::Keys() const
{
	return KeyList(kKeys);
}

std::vector<MouseAction> vantor_Trajectories::MouseActions() const
{
	return MouseActionList(kMouse);
}

void vantor_Trajectories::Step(RunSettings* settings)
{
	m_world->SetGravity(b2Vec2(0.0f, m_gravity));
	if (m_movingTarget)
	{
		m_targetBody->SetTransform(m_pointerWorld, 0.0f);
	}
	const b2Vec2 start = GetLaunchStart();
	const b2Vec2 velocity = GetLaunchVelocity();
	const b2Vec2 gravity = m_world->GetGravity();
	if (!m_projectileLaunched)
	{
		m_projectileBody->SetTransform(start, m_launcherBody->GetAngle());
	}

	// Drawn before the world, so the overlays lie under the bodies. Consecutive vertices
	// pair up into dashes: P(0)-P(1), P(2)-P(3), and so on.
	TracePath(m_world, m_projectileBody, start, velocity, &m_path);
	const b2Color pathColor(1.0f, 1.0f, 0.0f);
	for (int32 i = 0; i + 1 < m_path.count; i += 2)
	{
		m_draw.DrawSegment(m_path.vertices[i], m_path.vertices[i + 1], pathColor);
	}
	if (m_path.hit)
	{
		m_draw.DrawRoundDot(m_path.vertices[m_path.count - 1], 5.0f, b2Color(0.0f, 1.0f, 1.0f));
	}
	m_draw.DrawRoundDot(m_projectileBody->GetPosition(), 5.0f, b2Color(0.0f, 1.0f, 0.0f));

	const float top = HighestPoint(start, velocity, gravity);
	m_predictedApex = top;
	const b2Color topColor(1.0f, 1.0f, 1.0f, 0.5f);
	m_draw.DrawLine(b2Vec2(-20.0f, top), topColor, b2Vec2(20.0f, top), topColor);

	const b2Vec2 aim = ComputerAim(m_targetBody->GetPosition(), gravity);
	m_draw.DrawLine(kComputerLaunchPoint, b2Color(1.0f, 0.0f, 0.0f), kComputerLaunchPoint + 0.1f * aim,
					b2Color(0.0f, 1.0f, 0.0f));

	if (!m_computerProjectileLaunched)
	{
		m_computerProjectileBody->SetTransform(kComputerLaunchPoint, 0.0f);
	}

	Test::Step(settings);
	if (m_projectileLaunched)
	{
		m_reachedApex = b2Max(m_reachedApex, m_projectileBody->GetPosition().y);
	}

	WriteLine("Rotate the circle on the left to change launch direction");
	WriteLine("Use a/s to change the launch speed");
	WriteLine("Use q/w to launch and reset the projectile");
	WriteBlankLine();
	WriteLine("Use d/f to launch and reset the computer controlled projectile");
	WriteLine("Hold down m and use the left mouse button to move the computer's target");
}

void vantor_Trajectories::KeyPressed(unsigned char key)
{
	switch (BoundKeyBit(key, kKeys))
	{
	case e_faster:
		m_launchSpeed = ScaledLaunchSpeed(m_launchSpeed, kSpeedUp, kLaunchSpeedRange);
		break;
	case e_slower:
		m_launchSpeed = ScaledLaunchSpeed(m_launchSpeed, kSlowDown, kLaunchSpeedRange);
		break;
	case e_launch:
		LaunchProjectile();
		break;
	case e_reset:
		Hold(m_projectileBody);
		m_projectileLaunched = false;
		m_reachedApex = std::numeric_limits<float>::quiet_NaN();
		break;
	case e_computerLaunch:
		LaunchComputerProjectile();
		break;
	case e_computerReset:
		Hold(m_computerProjectileBody);
		m_computerProjectileLaunched = false;
		break;
	case e_moveTarget:
		m_targetKeyHeld = true;
		m_targetBody->SetTransform(m_pointerWorld, 0.0f);
		break;
	default:
		break;
	}
}

void vantor_Trajectories::KeyReleased(unsigned char key)
{
	if (BoundKeyBit(key, kKeys) == e_moveTarget)
	{
		m_targetKeyHeld = false;
	}
}

void vantor_Trajectories::MousePressed(const b2Vec2& p)
{
	if (!m_targetKeyHeld)
	{
		Test::MousePressed(p);
		return;
	}
	m_pointerWorld = p;
	m_movingTarget = true;
	m_targetBody->SetTransform(p, 0.0f);
}

void vantor_Trajectories::MouseReleased(const b2Vec2& p)
{
	m_movingTarget = false;
	Test::MouseReleased(p);
}

void vantor_Trajectories::LaunchProjectile()
{
	Launch(m_projectileBody, m_launcherBody, kLaunchOffset, m_launchSpeed);
	m_projectileLaunched = true;
	m_reachedApex = m_projectileBody->GetPosition().y;
}

void vantor_Trajectories::LaunchComputerProjectile()
{
	const b2Vec2 aim = ComputerAim(m_targetBody->GetPosition(), m_world->GetGravity());
	Launch(m_computerProjectileBody, kComputerLaunchPoint, 0.0f, aim);
	m_computerProjectileLaunched = true;
}

void vantor_Trajectories::Hold(b2Body* body)
{
	// The linear velocity is left as it is.
	body->SetGravityScale(0.0f);
	body->SetAngularVelocity(0.0f);
}
