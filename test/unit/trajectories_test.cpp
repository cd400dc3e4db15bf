// Trajectory prediction: the launched projectile follows the predicted path, the path stops
// at the first fixture other than the projectile, the highest-point line, the computer's
// aim and shot, the keys and the text lines.
#include "scenes/trajectories/vantor_Trajectories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

// Readable case values in failure messages.
std::ostream& operator<<(std::ostream& out, const b2Vec2& v)
{
	return out << "(" << v.x << ", " << v.y << ")";
}

namespace
{
const b2Vec2 kGravity(0.0f, -10.0f);
const b2Vec2 kComputerLaunch(15.0f, 5.0f);
// Step gravity |G| = |g| / 3600. The highest-point formula takes the top at n* = -v / G - 1,
// half a step before the vertex of the parabola through the step positions, so the highest
// step position lies between it and |G| / 8 above it.
const float kStepGravity = 10.0f / 3600.0f;

// Positions agree to float precision: a few units in the last place of the coordinates.
void ExpectSamePoint(const b2Vec2& actual, const b2Vec2& expected, const char* what, int n)
{
	const float tolerance = 4e-6f * (1.0f + b2Max(std::fabs(expected.x), std::fabs(expected.y)));
	EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " step " << n;
	EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " step " << n;
}

void Aim(vantor_Trajectories& scene, float angle)
{
	b2Body* launcher = scene.GetLauncher();
	launcher->SetTransform(launcher->GetPosition(), angle);
	launcher->SetAngularVelocity(0.0f);
}

// The target moved the way a user does it: a mouse press on empty space, then m.
void MoveTarget(vantor_Trajectories& scene, const b2Vec2& p)
{
	scene.MousePressed(p);
	scene.MouseReleased(p);
	scene.KeyPressed('m');
}

bool Touching(b2Body* body)
{
	for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next)
	{
		if (edge->contact->IsTouching())
		{
			return true;
		}
	}
	return false;
}

class TextScene : public vantor_Trajectories
{
public:
	int32 TextY() const { return m_textY; }
};
}

struct LaunchCase
{
	float angle;
	int speedUps; // presses of a (negative: presses of s)
};

std::ostream& operator<<(std::ostream& out, const LaunchCase& c)
{
	return out << "angle " << c.angle << ", speed presses " << c.speedUps;
}

class TrajectoriesFlight : public ::testing::TestWithParam<LaunchCase>
{
};

TEST_P(TrajectoriesFlight, LaunchedProjectileFollowsTheDrawnPath)
{
	vantor_Trajectories scene;
	RunSettings settings;
	Aim(scene, GetParam().angle);
	for (int i = 0; i < GetParam().speedUps; ++i)
	{
		scene.KeyPressed('a');
	}
	for (int i = 0; i < -GetParam().speedUps; ++i)
	{
		scene.KeyPressed('s');
	}
	scene.Step(&settings);

	const vantor_Trajectories::Path path = scene.GetPath();
	const b2Vec2 start = scene.GetLaunchStart();
	const b2Vec2 velocity = scene.GetLaunchVelocity();
	ASSERT_GE(path.count, 22);
	ExpectSamePoint(scene.GetProjectile()->GetPosition(), start, "held", 0);

	scene.KeyPressed('q');
	b2Body* projectile = scene.GetProjectile();
	EXPECT_EQ(projectile->GetGravityScale(), 1.0f);
	EXPECT_EQ(projectile->GetLinearVelocity(), velocity);
	EXPECT_FLOAT_EQ(projectile->GetAngle(), scene.GetLauncher()->GetAngle());

	// The box reaches the floor a little before its centre's path does.
	int n = 1;
	for (; n <= 40 && n < path.count - 1; ++n)
	{
		scene.Step(&settings);
		if (Touching(projectile))
		{
			break;
		}
		const b2Vec2 p = projectile->GetPosition();
		ExpectSamePoint(p, vantor_Trajectories::PredictedPosition(start, velocity, kGravity, float(n)), "P(n)", n);
		ExpectSamePoint(p, path.vertices[n], "drawn path", n);
	}
	EXPECT_GT(n, 20);
}

INSTANTIATE_TEST_SUITE_P(TrajectoriesLaunches, TrajectoriesFlight,
						 ::testing::Values(LaunchCase{0.0f, 0}, LaunchCase{0.6f, 5}, LaunchCase{1.2f, 20},
										   LaunchCase{-0.3f, -10}, LaunchCase{1.5707964f, 0}));

TEST(TrajectoriesFlight, AtAnotherRateTheFlightLeavesThePath)
{
	vantor_Trajectories scene;
	RunSettings settings;
	settings.hertz = 30.0f;
	Aim(scene, 0.6f);
	scene.Step(&settings);
	const vantor_Trajectories::Path path = scene.GetPath();
	scene.KeyPressed('q');
	for (int n = 1; n <= 10; ++n)
	{
		scene.Step(&settings);
	}
	// Ten steps of 1/30 s cover twenty of the path's steps, not ten.
	EXPECT_GT(b2Distance(scene.GetProjectile()->GetPosition(), path.vertices[10]), 0.5f);
	EXPECT_LT(b2Distance(scene.GetProjectile()->GetPosition(), path.vertices[20]), 0.05f);
}

TEST(TrajectoriesPath, IgnoresTheFlyingProjectileAndEndsOnTheFloor)
{
	vantor_Trajectories scene;
	RunSettings settings;
	scene.Step(&settings);
	const vantor_Trajectories::Path before = scene.GetPath();
	ASSERT_TRUE(before.hit);
	// Launched level at 10 m/s from 5 m up: down on the floor's top face.
	EXPECT_NEAR(before.vertices[before.count - 1].y, 1.0f, 1e-4f);

	scene.KeyPressed('q');
	for (int n = 0; n < 10; ++n)
	{
		scene.Step(&settings);
	}
	// The projectile now lies on the path ahead, and the path goes through it.
	const vantor_Trajectories::Path& after = scene.GetPath();
	EXPECT_TRUE(after.hit);
	ASSERT_EQ(after.count, before.count);
	EXPECT_EQ(after.vertices[after.count - 1], before.vertices[before.count - 1]);
}

TEST(TrajectoriesPath, StopsAtTheTargetInTheWay)
{
	vantor_Trajectories scene;
	RunSettings settings;
	scene.Step(&settings);
	const vantor_Trajectories::Path open = scene.GetPath();
	const b2Vec2 onPath = open.vertices[20];

	MoveTarget(scene, onPath + b2Vec2(0.0f, 0.3f));
	scene.Step(&settings);
	const vantor_Trajectories::Path& blocked = scene.GetPath();
	ASSERT_TRUE(blocked.hit);
	ASSERT_LE(blocked.count, 22);
	for (int32 i = 0; i + 1 < blocked.count; ++i)
	{
		EXPECT_EQ(blocked.vertices[i], open.vertices[i]);
	}
	// The hit lies on the target's chevron, between the last two predicted points.
	const b2Vec2 hit = blocked.vertices[blocked.count - 1];
	const b2Vec2 local = scene.GetTarget()->GetLocalPoint(hit);
	EXPECT_LE(std::fabs(local.x), 0.25f + 1e-3f);
	EXPECT_GE(local.y, -0.5f - 1e-3f);
	EXPECT_LE(local.y, 1e-3f);
	EXPECT_LT(hit.x, open.vertices[blocked.count - 1].x);
	EXPECT_GT(hit.x, open.vertices[blocked.count - 2].x);
}

struct BlockerCase
{
	const char* label;
	bool ignoreBall;
	b2Vec2 start;
	b2Vec2 velocity;
	float expectedEndX;
};

std::ostream& operator<<(std::ostream& out, const BlockerCase& c)
{
	return out << c.label;
}

class TrajectoriesBlockers : public ::testing::TestWithParam<BlockerCase>
{
};

// Level shots at the computer's held ball at (15, 5): it stops the path unless it is the
// body ignored, and when one step crosses several fixtures the nearest one counts.
TEST_P(TrajectoriesBlockers, PathStopsAtFirstFixtureNotOnTheIgnoredBody)
{
	const BlockerCase& c = GetParam();
	vantor_Trajectories scene;
	RunSettings settings;
	scene.Step(&settings);
	vantor_Trajectories::Path path;
	b2Body* ignored = c.ignoreBall ? scene.GetComputerProjectile() : scene.GetProjectile();
	vantor_Trajectories::TracePath(scene.GetWorld(), ignored, c.start, c.velocity, &path);
	ASSERT_TRUE(path.hit) << c.label;
	EXPECT_NEAR(path.vertices[path.count - 1].x, c.expectedEndX, 2e-3f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
	TrajectoriesBodies, TrajectoriesBlockers,
	::testing::Values(BlockerCase{"BallInTheWay", false, b2Vec2(12.0f, 5.0f), b2Vec2(60.0f, 0.0f), 14.75f},
					  BlockerCase{"BallIgnoredRightWall", true, b2Vec2(12.0f, 5.0f), b2Vec2(60.0f, 0.0f), 19.0f},
					  // One step from 12 to 22 crosses the ball and the right wall.
					  BlockerCase{"NearestOfBallAndWall", false, b2Vec2(12.0f, 5.0f), b2Vec2(600.0f, 0.0f), 14.75f},
					  // One step from 18 to -12 crosses the ball and the launcher.
					  BlockerCase{"NearestOfBallAndLauncher", false, b2Vec2(18.0f, 5.0f), b2Vec2(-1800.0f, 0.0f),
								  15.25f},
					  // Ignoring the ball instead, the held projectile's box (at -12) is the first.
					  BlockerCase{"ProjectileBehindIgnoredBall", true, b2Vec2(18.0f, 5.0f), b2Vec2(-1800.0f, 0.0f),
								  -11.5f}),
	[](const ::testing::TestParamInfo<BlockerCase>& info) { return std::string(info.param.label); });

TEST(TrajectoriesPath, OpenSpaceGivesFiveSecondsOfPath)
{
	b2World world(kGravity);
	vantor_Trajectories::Path path;
	const b2Vec2 start(1.0f, 2.0f);
	const b2Vec2 velocity(3.0f, 4.0f);
	vantor_Trajectories::TracePath(&world, nullptr, start, velocity, &path);
	EXPECT_FALSE(path.hit);
	ASSERT_EQ(path.count, 300);
	for (int32 n = 0; n < path.count; ++n)
	{
		ExpectSamePoint(path.vertices[n], vantor_Trajectories::PredictedPosition(start, velocity, kGravity, float(n)),
						"P(n)", n);
	}
	// Five seconds of free fall from rest: 125 m, and the step sum gives n(n+1)/2 steps.
	EXPECT_NEAR(path.vertices[299].y - start.y - 299.0f * 4.0f / 60.0f, -10.0f * 299.0f * 300.0f / 2.0f / 3600.0f,
				1e-3f);
}

TEST(TrajectoriesPath, DegenerateLaunchesNeitherCrashNorRunOn)
{
	// Standing still in weightlessness: every ray would be of length 0.
	b2World still(b2Vec2(0.0f, 0.0f));
	b2BodyDef bd;
	b2Body* post = still.CreateBody(&bd);
	b2CircleShape circle;
	circle.m_radius = 1.0f;
	post->CreateFixture(&circle, 0.0f);
	vantor_Trajectories::Path path;
	vantor_Trajectories::TracePath(&still, nullptr, b2Vec2(5.0f, 0.0f), b2Vec2(0.0f, 0.0f), &path);
	EXPECT_EQ(path.count, 300);
	EXPECT_FALSE(path.hit);

	// A launch speed near the float limit: the path ends where the arithmetic overflows.
	b2World world(kGravity);
	const float huge = std::numeric_limits<float>::max() / 2.0f;
	vantor_Trajectories::TracePath(&world, nullptr, b2Vec2(0.0f, 0.0f), b2Vec2(huge, 0.0f), &path);
	EXPECT_GE(path.count, 1);
	EXPECT_LT(path.count, 300);
	for (int32 i = 0; i < path.count; ++i)
	{
		EXPECT_TRUE(path.vertices[i].IsValid());
	}
}

TEST(TrajectoriesHighestPoint, TopOfTheStepPathOrTheStartWhenLaunchedDownwards)
{
	const b2Vec2 start(-12.0f, 5.0f);
	for (float speed : {4.0f, 10.0f, 25.0f})
	{
		for (float angle : {0.0f, 0.3f, 0.8f, 1.5707964f, 2.5f})
		{
			const b2Vec2 velocity(speed * cosf(angle), speed * sinf(angle));
			float highest = start.y;
			for (int n = 1; n < 2000; ++n)
			{
				highest = b2Max(highest, vantor_Trajectories::PredictedPosition(start, velocity, kGravity, float(n)).y);
			}
			const float top = vantor_Trajectories::HighestPoint(start, velocity, kGravity);
			EXPECT_GE(highest, top - 1e-4f) << speed << " " << angle;
			EXPECT_LE(highest, top + kStepGravity / 8.0f + 1e-4f) << speed << " " << angle;
		}
		for (float angle : {-0.2f, -1.5707964f, -2.8f})
		{
			const b2Vec2 velocity(speed * cosf(angle), speed * sinf(angle));
			EXPECT_EQ(vantor_Trajectories::HighestPoint(start, velocity, kGravity), start.y);
		}
	}
	// Level: the start is the top.
	EXPECT_FLOAT_EQ(vantor_Trajectories::HighestPoint(start, b2Vec2(8.0f, 0.0f), kGravity), start.y);
}

TEST(TrajectoriesHighestPoint, LaunchedProjectileTopsOutAtTheLine)
{
	vantor_Trajectories scene;
	RunSettings settings;
	Aim(scene, 1.0f);
	scene.Step(&settings);
	const float line = vantor_Trajectories::HighestPoint(scene.GetLaunchStart(), scene.GetLaunchVelocity(), kGravity);
	scene.KeyPressed('q');
	float highest = scene.GetProjectile()->GetPosition().y;
	for (int n = 0; n < 120; ++n)
	{
		scene.Step(&settings);
		highest = b2Max(highest, scene.GetProjectile()->GetPosition().y);
	}
	EXPECT_NEAR(highest, line, kStepGravity / 8.0f + 1e-4f);
	EXPECT_GT(highest, scene.GetLaunchStart().y + 3.0f);
}

class TrajectoriesComputer : public ::testing::TestWithParam<b2Vec2>
{
};

TEST_P(TrajectoriesComputer, ShotPeaksJustAboveAndShortOfTheTarget)
{
	const b2Vec2 target = GetParam();
	const b2Vec2 aim = vantor_Trajectories::ComputerAim(target, kGravity);
	const float aimX = target.x > kComputerLaunch.x ? target.x - 0.25f : target.x + 0.25f;

	// The top of the predicted path.
	const float stepsToTop = -(aim.y / 60.0f) / (kGravity.y / 3600.0f) - 1.0f;
	const b2Vec2 top = vantor_Trajectories::PredictedPosition(kComputerLaunch, aim, kGravity, stepsToTop);
	EXPECT_NEAR(top.x, aimX, 1e-3f);
	EXPECT_NEAR(top.y, target.y + 0.26f, 1e-3f);
	EXPECT_NEAR(vantor_Trajectories::HighestPoint(kComputerLaunch, aim, kGravity), target.y + 0.26f, 1e-3f);

	// The shot itself, launched by the user's key from the scene.
	vantor_Trajectories scene;
	RunSettings settings;
	MoveTarget(scene, target);
	ASSERT_EQ(scene.GetTarget()->GetPosition(), target);
	scene.Step(&settings);
	scene.KeyPressed('d');
	b2Body* ball = scene.GetComputerProjectile();
	EXPECT_EQ(ball->GetLinearVelocity(), aim);
	EXPECT_EQ(ball->GetGravityScale(), 1.0f);

	// The ball grazes the chevron's near corner at the top of its flight (0.26 is its radius
	// plus the polygon skin), so it follows the prediction up to that first touch.
	b2Vec2 highest = ball->GetPosition();
	int n = 0;
	while (ball->GetLinearVelocity().y > 0.0f && n < 600)
	{
		scene.Step(&settings);
		if (Touching(ball))
		{
			break;
		}
		++n;
		const b2Vec2 p = ball->GetPosition();
		ExpectSamePoint(p, vantor_Trajectories::PredictedPosition(kComputerLaunch, aim, kGravity, float(n)), "ball", n);
		if (p.y > highest.y)
		{
			highest = p;
		}
	}
	EXPECT_GE(float(n), stepsToTop - 2.0f);
	EXPECT_LE(float(n), stepsToTop + 2.0f);
	// At most two steps from the top: within 2.5^2 / 2 step gravities of its height.
	EXPECT_NEAR(highest.y, target.y + 0.26f, 3.2f * kStepGravity + 1e-3f);
	EXPECT_NEAR(highest.x, aimX, 2.5f * std::fabs(aim.x) / 60.0f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TrajectoriesTargets, TrajectoriesComputer,
						 ::testing::Values(b2Vec2(11.0f, 22.0f), b2Vec2(-10.0f, 30.0f), b2Vec2(18.0f, 12.0f),
										   b2Vec2(17.5f, 7.0f), b2Vec2(5.0f, 10.0f), b2Vec2(0.0f, 5.5f)));

TEST(TrajectoriesComputerLow, TargetAtOrBelowTheLaunchHeightGivesAHorizontalShotAwayFromIt)
{
	struct Case
	{
		b2Vec2 target;
		float vx;
	};
	// With no height to gain the steps to the top come out as -1, so the shot goes the
	// other way: Vx = -60 (x' - 15).
	const Case cases[] = {
		{b2Vec2(5.0f, 4.74f), -60.0f * (5.25f - 15.0f)},
		{b2Vec2(-10.0f, 2.0f), -60.0f * (-9.75f - 15.0f)},
		{b2Vec2(18.0f, 3.0f), -60.0f * (17.75f - 15.0f)},
	};
	for (const Case& c : cases)
	{
		const b2Vec2 aim = vantor_Trajectories::ComputerAim(c.target, kGravity);
		EXPECT_EQ(aim.y, 0.0f) << c.target.x << " " << c.target.y;
		EXPECT_NEAR(aim.x, c.vx, 1e-3f) << c.target.x << " " << c.target.y;
		EXPECT_GT(aim.x * (15.0f - c.target.x), 0.0f) << "away from the target";

		vantor_Trajectories scene;
		RunSettings settings;
		MoveTarget(scene, c.target);
		scene.Step(&settings);
		scene.KeyPressed('d');
		EXPECT_EQ(scene.GetComputerProjectile()->GetLinearVelocity(), aim);
	}
	// Just above the limit the shot climbs again.
	EXPECT_GT(vantor_Trajectories::ComputerAim(b2Vec2(5.0f, 4.75f), kGravity).y, 0.0f);
}

TEST(TrajectoriesKeys, SpeedKeysScaleTheLaunchVelocity)
{
	vantor_Trajectories scene;
	EXPECT_FLOAT_EQ(scene.GetLaunchVelocity().Length(), 10.0f);
	scene.KeyPressed('a');
	EXPECT_FLOAT_EQ(scene.GetLaunchVelocity().Length(), 10.2f);
	scene.KeyPressed('s');
	scene.KeyPressed('s');
	EXPECT_FLOAT_EQ(scene.GetLaunchVelocity().Length(), 10.0f * 1.02f * 0.98f * 0.98f);
	// Upper case and other keys do nothing here.
	for (unsigned char key : {'A', 'S', 'Q', 'x', ' '})
	{
		scene.KeyPressed(key);
	}
	scene.KeyReleased('a');
	EXPECT_FLOAT_EQ(scene.GetLaunchVelocity().Length(), 10.0f * 1.02f * 0.98f * 0.98f);
	EXPECT_EQ(scene.GetProjectile()->GetGravityScale(), 0.0f);
	EXPECT_EQ(scene.GetComputerProjectile()->GetGravityScale(), 0.0f);
}

TEST(TrajectoriesKeys, HeldDownSpeedKeyStaysFiniteAndTheSceneRuns)
{
	vantor_Trajectories scene;
	RunSettings settings;
	for (int i = 0; i < 6000; ++i)
	{
		scene.KeyPressed('a');
	}
	EXPECT_TRUE(scene.GetLaunchVelocity().IsValid());
	scene.Step(&settings);
	scene.KeyPressed('q');
	for (int i = 0; i < 5; ++i)
	{
		scene.Step(&settings);
	}
	EXPECT_TRUE(scene.GetProjectile()->GetPosition().IsValid());
}

TEST(TrajectoriesKeys, ResetHoldsTheProjectileAtItsLaunchPointAgain)
{
	vantor_Trajectories scene;
	RunSettings settings;
	Aim(scene, 0.5f);
	scene.Step(&settings);
	scene.KeyPressed('q');
	scene.KeyPressed('d');
	for (int i = 0; i < 20; ++i)
	{
		scene.Step(&settings);
	}
	b2Body* projectile = scene.GetProjectile();
	b2Body* ball = scene.GetComputerProjectile();
	const b2Vec2 projectileVelocity = projectile->GetLinearVelocity();
	const b2Vec2 ballVelocity = ball->GetLinearVelocity();

	scene.KeyPressed('w');
	scene.KeyPressed('f');
	for (b2Body* body : {projectile, ball})
	{
		EXPECT_EQ(body->GetGravityScale(), 0.0f);
		EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
	}
	EXPECT_EQ(projectile->GetLinearVelocity(), projectileVelocity);
	EXPECT_EQ(ball->GetLinearVelocity(), ballVelocity);

	// Put back on its launch point before the world step, which then carries it one
	// step's travel on.
	scene.Step(&settings);
	const float h = 1.0f / 60.0f;
	ExpectSamePoint(projectile->GetPosition(), scene.GetLaunchStart() + h * projectileVelocity, "projectile", 1);
	ExpectSamePoint(ball->GetPosition(), kComputerLaunch + h * ballVelocity, "ball", 1);
	EXPECT_FLOAT_EQ(projectile->GetAngle(), scene.GetLauncher()->GetAngle());
}

TEST(TrajectoriesKeys, DWhileTheBallFliesLaunchesItAgainFromItsLaunchPoint)
{
	vantor_Trajectories scene;
	RunSettings settings;
	scene.Step(&settings);
	scene.KeyPressed('d');
	b2Body* ball = scene.GetComputerProjectile();
	for (int i = 0; i < 30; ++i)
	{
		scene.Step(&settings);
	}
	ASSERT_GT(b2Distance(ball->GetPosition(), kComputerLaunch), 1.0f);
	ball->SetTransform(ball->GetPosition(), 1.0f);

	// The second shot starts over: from (15, 5), unturned, on the aim; the flight follows
	// the prediction from there.
	scene.KeyPressed('d');
	EXPECT_EQ(ball->GetPosition(), kComputerLaunch);
	EXPECT_EQ(ball->GetAngle(), 0.0f);
	const b2Vec2 aim = vantor_Trajectories::ComputerAim(scene.GetTarget()->GetPosition(), kGravity);
	EXPECT_EQ(ball->GetLinearVelocity(), aim);
	for (int n = 1; n <= 10; ++n)
	{
		scene.Step(&settings);
		ExpectSamePoint(ball->GetPosition(), vantor_Trajectories::PredictedPosition(kComputerLaunch, aim, kGravity, float(n)),
						"ball", n);
	}
}

TEST(TrajectoriesKeys, MMovesTheTargetToTheLastMousePoint)
{
	vantor_Trajectories scene;
	RunSettings settings;
	scene.KeyPressed('m');
	EXPECT_EQ(scene.GetTarget()->GetPosition(), b2Vec2(11.0f, 22.0f));

	scene.MousePressed(b2Vec2(-3.0f, 15.0f));
	scene.MouseMoved(b2Vec2(-4.0f, 17.0f));
	scene.GetTarget()->SetTransform(scene.GetTarget()->GetPosition(), 0.7f);
	scene.KeyPressed('m');
	EXPECT_EQ(scene.GetTarget()->GetPosition(), b2Vec2(-4.0f, 17.0f));
	EXPECT_EQ(scene.GetTarget()->GetAngle(), 0.0f);
	EXPECT_EQ(scene.GetTarget()->GetType(), b2_kinematicBody);
	scene.Step(&settings);
	EXPECT_EQ(scene.GetTarget()->GetPosition(), b2Vec2(-4.0f, 17.0f));
}

// With m held, a click puts the target where it is made, at once, and the target follows
// the drag; the click grabs no body, and once m is let go the left button grabs again.
TEST(TrajectoriesKeys, AClickWithMHeldMovesTheTargetThereAndDragsIt)
{
	vantor_Trajectories scene;
	RunSettings settings;
	const b2Vec2 projectile = scene.GetProjectile()->GetPosition();
	scene.KeyPressed('m');
	scene.MousePressed(projectile);
	EXPECT_EQ(scene.GetTarget()->GetPosition(), projectile);
	EXPECT_EQ(scene.GetGrabJoint(), nullptr);
	scene.MouseMoved(b2Vec2(-4.0f, 17.0f));
	scene.Step(&settings);
	EXPECT_EQ(scene.GetTarget()->GetPosition(), b2Vec2(-4.0f, 17.0f));
	scene.MouseReleased(b2Vec2(-4.0f, 17.0f));
	scene.KeyReleased('m');

	scene.Step(&settings);
	scene.MousePressed(scene.GetProjectile()->GetPosition());
	EXPECT_NE(scene.GetGrabJoint(), nullptr);
	EXPECT_EQ(scene.GetTarget()->GetPosition(), b2Vec2(-4.0f, 17.0f));
}

TEST(TrajectoriesText, FiveLinesWithABlankRowAfterTheThird)
{
	TextScene scene;
	RunSettings settings;
	std::vector<std::string> lines;
	scene.GetDraw().SetTextLog(&lines);
	scene.SetTextLine(30);
	scene.Step(&settings);
	scene.GetDraw().SetTextLog(nullptr);
	const std::vector<std::string> expected = {
		"Rotate the circle on the left to change launch direction",
		"Use a/s to change the launch speed",
		"Use q/w to launch and reset the projectile",
		"Use d/f to launch and reset the computer controlled projectile",
		"Hold down m and use the left mouse button to move the computer's target",
	};
	EXPECT_EQ(lines, expected);
	EXPECT_EQ(scene.TextY(), 30 + 4 * 15 + 30);
}
