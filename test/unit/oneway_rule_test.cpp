// The one-way judgement: which touches of a platform are passable, and how long a
// judgement lasts.
#include "base/Box2DAdaptation.h"
#include "scene/Test.h"
#include "scenes/oneway/OneWayPlatformRule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
const float kPi = 3.1415927f;
const float kTilt = 0.43633232f;

// One touch: a platform and another body with their motion in world terms, and the contact
// points in the platform's frame.
struct JudgementCase
{
	const char* name;
	float platformAngle;
	b2Vec2 platformVelocity;
	b2Vec2 otherVelocity;
	float otherSpin;
	// The other body's centre in the platform's frame (its spin turns about it).
	b2Vec2 otherCentre;
	std::vector<b2Vec2> points;
	int scale;
	bool passable;
};

const JudgementCase kJudgementCases[] = {
	// Relative speed along the platform's up axis, at a point on the lower face.
	{"FallingFast", 0.0f, b2Vec2(0, 0), b2Vec2(0, -1.5f), 0, b2Vec2(0, 1), {b2Vec2(0, -0.5f)}, 1, false},
	{"FallingAtOneGoesOnToHeight", 0.0f, b2Vec2(0, 0), b2Vec2(0, -1.0f), 0, b2Vec2(0, 1), {b2Vec2(0, -0.5f)}, 1,
	 true},
	{"FallingAtOneHeldHigh", 0.0f, b2Vec2(0, 0), b2Vec2(0, -1.0f), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1, false},
	{"RisingJustUnderOneHeldHigh", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0.99f), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1,
	 false},
	{"RisingAtOnePasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 1.0f), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1, true},
	{"RisingFastPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 11.0f), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1, true},
	// Slow touches by height.
	{"RestingOnTopHeld", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(1, 0.5f)}, 1, false},
	{"SlowJustAboveThresholdHeld", 0.0f, b2Vec2(0, 0), b2Vec2(0.5f, 0), 0, b2Vec2(0, 1), {b2Vec2(2.5f, 0.46f)}, 1,
	 false},
	{"SlowAtThresholdPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0.5f, 0), 0, b2Vec2(0, 1), {b2Vec2(2.5f, 0.45f)}, 1, true},
	{"SlowAtLowerFacePasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0.5f), 0, b2Vec2(0, -1), {b2Vec2(0, -0.75f)}, 1, true},
	// Scaled platforms: a plank (1/5) and a tray wall (1/4).
	{"PlankAboveThresholdHeld", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.06f)}, 5, false},
	{"PlankAtThresholdPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.05f)}, 5, true},
	{"TrayWallAboveThresholdHeld", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.08f)}, 4, false},
	{"TrayWallUnderThresholdPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.07f)}, 4,
	 true},
	{"FullSizeAtPlankHeightPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.06f)}, 1, true},
	// The velocity is relative, and taken at the point.
	{"PlatformRisingIntoRestingBodyHeld", 0.0f, b2Vec2(0, 3), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1,
	 false},
	{"PlatformSinkingAwayPasses", 0.0f, b2Vec2(0, -3), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1, true},
	{"SpinLiftsThePointPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 2.0f, b2Vec2(-1, 0.5f), {b2Vec2(0, 0.5f)}, 1,
	 true},
	{"SpinPushesThePointDownHeld", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), -2.0f, b2Vec2(-1, 0.5f), {b2Vec2(0, 0.5f)}, 1,
	 false},
	// An upside-down platform judges in its own frame: its up is the world's down.
	{"UpsideDownBodyMovingDownPasses", kPi, b2Vec2(0, 0), b2Vec2(0, -3), 0, b2Vec2(0, 1), {b2Vec2(0, -0.5f)}, 1,
	 true},
	{"UpsideDownBodyMovingUpHeld", kPi, b2Vec2(0, 0), b2Vec2(0, 3), 0, b2Vec2(0, 1), {b2Vec2(0, -0.5f)}, 1, false},
	{"UpsideDownRestingUnderItHeld", kPi, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1, false},
	// A wall whose up points left: a body moving right falls onto it.
	{"WallBodyMovingRightHeld", kPi / 2, b2Vec2(0, 0), b2Vec2(3, 0), 0, b2Vec2(0, 1), {b2Vec2(0, -0.5f)}, 1, false},
	{"WallBodyMovingLeftPasses", kPi / 2, b2Vec2(0, 0), b2Vec2(-3, 0), 0, b2Vec2(0, 1), {b2Vec2(0, 0.5f)}, 1, true},
	{"WallRestingOnItsFaceHeld", kPi / 2, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(1, 0.5f)}, 1, false},
	// Tilted by 25 degrees, the height is measured across the slab, not up the world.
	{"TiltedLowEndOfTopFaceHeld", kTilt, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(-2, 0.5f)}, 1, false},
	{"TiltedHighEndInsidePasses", kTilt, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(2, 0.2f)}, 1, true},
	// Every point is examined; any one of them can hold the touch.
	{"SecondPointHolds", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(-1, 0.0f), b2Vec2(1, 0.5f)}, 1,
	 false},
	{"NoPointHolds", 0.0f, b2Vec2(0, 0), b2Vec2(0, 0), 0, b2Vec2(0, 1), {b2Vec2(-1, 0.0f), b2Vec2(1, 0.2f)}, 1,
	 true},
	{"NoPointsPasses", 0.0f, b2Vec2(0, 0), b2Vec2(0, -5), 0, b2Vec2(0, 1), {}, 1, true},
};

void PrintTo(const JudgementCase& c, std::ostream* os)
{
	*os << c.name;
}

class OneWayJudgement : public ::testing::TestWithParam<JudgementCase>
{
};

b2Body* MakeBody(b2World& world, const b2Vec2& position, float angle)
{
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position = position;
	bd.angle = angle;
	b2Body* body = world.CreateBody(&bd);
	b2CircleShape circle;
	circle.m_radius = 0.25f;
	body->CreateFixture(&circle, 1.0f);
	return body;
}
}

TEST_P(OneWayJudgement, JudgesThePointsInThePlatformFrame)
{
	const JudgementCase& c = GetParam();
	b2World world(b2Vec2(0.0f, -10.0f));

	// The upright platform sits at the origin so that heights are exact; the turned ones
	// are placed away from it to show the frame is the platform's own.
	b2Vec2 origin = c.platformAngle == 0.0f ? b2Vec2(0.0f, 0.0f) : b2Vec2(-10.0f, 7.5f);
	b2Body* platform = MakeBody(world, origin, c.platformAngle);
	platform->SetLinearVelocity(c.platformVelocity);
	b2Body* other = MakeBody(world, platform->GetWorldPoint(c.otherCentre), 0.0f);
	other->SetLinearVelocity(c.otherVelocity);
	other->SetAngularVelocity(c.otherSpin);

	std::vector<b2Vec2> worldPoints;
	for (const b2Vec2& p : c.points)
	{
		worldPoints.push_back(platform->GetWorldPoint(p));
	}

	float threshold = OneWayPlatformRule::HeightThreshold(c.scale);
	EXPECT_EQ(c.passable, OneWayPlatformRule::IsPassable(platform, other, worldPoints.data(),
														  static_cast<int32>(worldPoints.size()), threshold));
}

INSTANTIATE_TEST_SUITE_P(OneWayCases, OneWayJudgement, ::testing::ValuesIn(kJudgementCases),
						 [](const ::testing::TestParamInfo<JudgementCase>& info) { return info.param.name; });

TEST(OneWayJudgementThreshold, SitsJustUnderTheScaledUpperFace)
{
	EXPECT_FLOAT_EQ(0.45f, OneWayPlatformRule::HeightThreshold(1));
	EXPECT_FLOAT_EQ(0.075f, OneWayPlatformRule::HeightThreshold(4));
	EXPECT_FLOAT_EQ(0.05f, OneWayPlatformRule::HeightThreshold(5));

	for (int scale : {1, 4, 5})
	{
		SCOPED_TRACE(scale);
		b2PolygonShape shape = OneWayPlatformRule::PlatformShape(scale);
		ASSERT_EQ(5, shape.m_count);
		b2AABB box;
		shape.ComputeAABB(&box, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), 0);
		EXPECT_NEAR(0.5f / scale, box.upperBound.y - shape.m_radius, 1e-6f);
		EXPECT_NEAR(-0.75f / scale, box.lowerBound.y + shape.m_radius, 1e-6f);
		EXPECT_NEAR(2.5f / scale, box.upperBound.x - shape.m_radius, 1e-6f);
	}
}

namespace
{
// A full-size platform over a floor, judged by the rule, and a box to move about.
class PlatformBench : public Test
{
public:
	PlatformBench()
	{
		b2BodyDef bd;
		bd.position.Set(0.0f, 5.0f);
		m_platform = m_world->CreateBody(&bd);
		b2PolygonShape shape = OneWayPlatformRule::PlatformShape(1);
		SetFixtureTag(m_platform->CreateFixture(&shape, 0.0f), 1);
	}

	b2Body* AddBox(const b2Vec2& position, const b2Vec2& velocity)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position = position;
		b2Body* body = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(0.5f, 0.5f);
		body->CreateFixture(&box, 1.0f);
		body->SetLinearVelocity(velocity);
		return body;
	}

	void BeginContact(b2Contact* contact) override
	{
		m_rule.Judge(contact, contact->GetFixtureA(), contact->GetFixtureB(),
					 OneWayPlatformRule::HeightThreshold(1));
	}
	void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override
	{
		m_rule.KeepPassing(contact, Forces());
		Test::PreSolve(contact, oldManifold);
	}
	void EndContact(b2Contact* contact) override { ++m_ended; m_rule.Forget(contact); }

	b2Body* m_platform;
	OneWayPlatformRule m_rule;
	int m_ended = 0;
};

enum class Removal
{
	DestroyBody,
	DestroyFixture,
	DisableBody,
};

class OneWayRemoval : public ::testing::TestWithParam<Removal>
{
};
}

TEST(OneWayRule, JudgementHoldsForTheWholeTouchAndEndsWithIt)
{
	PlatformBench bench;
	RunSettings settings;
	// Slow enough to spend many steps inside the platform.
	b2Body* box = bench.AddBox(b2Vec2(0.0f, 3.6f), b2Vec2(0.0f, 7.5f));
	int passingSteps = 0;
	float highest = box->GetPosition().y;
	for (int i = 0; i < 120; ++i)
	{
		bench.Step(&settings);
		highest = b2Max(highest, box->GetPosition().y);
		if (bench.m_rule.GetPassingCount() == 1)
		{
			++passingSteps;
			// The solver sees the touch disabled in every step of it.
			for (b2Contact* c = bench.GetWorld()->GetContactList(); c != nullptr; c = c->GetNext())
			{
				EXPECT_TRUE(c->IsTouching() == false || c->IsEnabled() == false);
			}
		}
	}
	EXPECT_GT(passingSteps, 5);
	// Its bottom cleared the upper face at 5.5, then it landed there from above.
	EXPECT_GT(highest - 0.5f, 5.5f);
	EXPECT_NEAR(6.0f, box->GetPosition().y, 0.03f);
	EXPECT_NEAR(0.0f, box->GetLinearVelocity().Length(), 0.01f);
	EXPECT_EQ(0, bench.m_rule.GetPassingCount());
}

// A box set down flat on the platform while spinning: one of its two contact points rises
// fast, the other falls fast onto the platform and holds the touch, whichever comes first.
TEST(OneWayRule, EveryContactPointIsJudged)
{
	for (float spin : {6.0f, -6.0f})
	{
		SCOPED_TRACE(spin);
		PlatformBench bench;
		RunSettings settings;
		b2Body* box = bench.AddBox(b2Vec2(0.0f, 6.0f), b2Vec2(0.0f, 0.0f));
		box->SetAngularVelocity(spin);
		bench.Step(&settings);
		EXPECT_EQ(0, bench.m_rule.GetPassingCount());
		for (int i = 0; i < 30; ++i)
		{
			bench.Step(&settings);
		}
		// It tumbles on the upper face at 5.5 instead of falling through.
		EXPECT_GT(box->GetPosition().y, 5.9f);
	}
}

TEST_P(OneWayRemoval, ForgetsAPassingTouchWhoseBodyGoes)
{
	PlatformBench bench;
	RunSettings settings;
	b2Body* box = bench.AddBox(b2Vec2(0.0f, 3.6f), b2Vec2(0.0f, 7.5f));
	for (int i = 0; i < 60 && bench.m_rule.GetPassingCount() == 0; ++i)
	{
		bench.Step(&settings);
	}
	ASSERT_EQ(1, bench.m_rule.GetPassingCount());

	// Box2D ends the touch before it frees the contact, so no stale contact is left to match
	// a new contact made in the same memory.
	switch (GetParam())
	{
	case Removal::DestroyBody:
		bench.GetWorld()->DestroyBody(box);
		break;
	case Removal::DestroyFixture:
		box->DestroyFixture(box->GetFixtureList());
		break;
	case Removal::DisableBody:
		box->SetEnabled(false);
		break;
	}
	EXPECT_EQ(1, bench.m_ended);
	EXPECT_EQ(0, bench.m_rule.GetPassingCount());

	// A box dropped onto the platform from above lands and stays.
	b2Body* dropped = bench.AddBox(b2Vec2(0.5f, 6.2f), b2Vec2(0.0f, -2.0f));
	for (int i = 0; i < 90; ++i)
	{
		bench.Step(&settings);
	}
	EXPECT_NEAR(6.0f, dropped->GetPosition().y, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(OneWayCases, OneWayRemoval,
						 ::testing::Values(Removal::DestroyBody, Removal::DestroyFixture, Removal::DisableBody));
