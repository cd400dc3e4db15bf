// Conveyor belts: the belts carry crates at their speeds, the circle and the trapezoid drive
// themselves on their undersides only, the jump, and no contact points are captured.
#include "scenes/conveyors/vantor_Conveyors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
b2Body* AnyCrate(vantor_Conveyors& scene)
{
	for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body->GetType() == b2_dynamicBody && body != scene.GetCircle() && body != scene.GetTrapezoid())
		{
			return body;
		}
	}
	return nullptr;
}

// The velocity of the body relative to the surface of the fixture it touches, along the
// contact's tangent (the normal turned clockwise, pointing +x on a belt's upper side).
bool SpeedAlongSurface(b2Body* body, const b2Fixture* surface, float* speed)
{
	for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next)
	{
		b2Contact* contact = edge->contact;
		if (!contact->IsTouching())
		{
			continue;
		}
		const b2Fixture* other = edge->other == contact->GetFixtureA()->GetBody() ? contact->GetFixtureA()
																				   : contact->GetFixtureB();
		if (other != surface)
		{
			continue;
		}
		b2WorldManifold manifold;
		contact->GetWorldManifold(&manifold);
		b2Vec2 normal = manifold.normal;
		if (contact->GetFixtureA() != surface)
		{
			normal = -normal;
		}
		const b2Vec2 tangent(normal.y, -normal.x);
		const b2Body* support = surface->GetBody();
		*speed = b2Dot(body->GetLinearVelocity() - support->GetLinearVelocity(), tangent);
		return true;
	}
	return false;
}

// A point on a belt's wave: (x, 0.5 sin x) moved by the belt's offset.
b2Vec2 OnBelt(const b2Vec2& offset, float x)
{
	return offset + b2Vec2(x, 0.5f * sinf(x));
}

void StepScene(vantor_Conveyors& scene, RunSettings& settings, int steps)
{
	for (int i = 0; i < steps; ++i)
	{
		scene.Step(&settings);
	}
}

const float kCircleMass = b2_pi * 2.0f * 2.0f;
}

namespace
{
// The median speed along the belt of the crates that touch it.
bool MedianCrateSpeed(vantor_Conveyors& scene, const b2Fixture* belt, int* count, float* median)
{
	std::vector<float> speeds;
	for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		float speed = 0.0f;
		if (body != scene.GetCircle() && body != scene.GetTrapezoid() && SpeedAlongSurface(body, belt, &speed))
		{
			speeds.push_back(speed);
		}
	}
	*count = static_cast<int>(speeds.size());
	if (speeds.empty())
	{
		return false;
	}
	std::nth_element(speeds.begin(), speeds.begin() + speeds.size() / 2, speeds.end());
	*median = speeds[speeds.size() / 2];
	return true;
}

int CratesBelow(vantor_Conveyors& scene, float height)
{
	int count = 0;
	for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		bool crate = body->GetType() == b2_dynamicBody && body != scene.GetCircle() && body != scene.GetTrapezoid();
		count += crate && body->GetPosition().y < height ? 1 : 0;
	}
	return count;
}
}

TEST(ConveyorBelts, CarryTheCratesRightThenLeftAndDownToTheFloor)
{
	vantor_Conveyors scene;
	RunSettings settings;
	int count = 0;
	float median = 0.0f;

	// The crates land on the upper belt, which carries them right at 6 m/s.
	StepScene(scene, settings, 180);
	ASSERT_TRUE(MedianCrateSpeed(scene, scene.GetUpperBelt(), &count, &median));
	EXPECT_GE(count, 5);
	EXPECT_NEAR(median, 6.0f, 0.6f);

	// At its end they drop onto the lower belt, which carries them left at 4 m/s.
	StepScene(scene, settings, 360);
	ASSERT_TRUE(MedianCrateSpeed(scene, scene.GetLowerBelt(), &count, &median));
	EXPECT_GE(count, 5);
	EXPECT_NEAR(median, -4.0f, 0.6f);

	// And off its end onto the floor.
	StepScene(scene, settings, 900);
	EXPECT_GE(CratesBelow(scene, 5.0f), 20);
}

TEST(ConveyorBeltsScene, CratesLandOnTheUpperBeltsSolidSide)
{
	vantor_Conveyors scene;
	RunSettings settings;
	StepScene(scene, settings, 180);
	// The belts are one-sided: every crate starts above the upper belt and is held on it.
	int crates = 0;
	int held = 0;
	int onBelt = 0;
	for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		if (body->GetType() != b2_dynamicBody || body == scene.GetCircle() || body == scene.GetTrapezoid())
		{
			continue;
		}
		++crates;
		held += body->GetPosition().y > 20.0f ? 1 : 0;
		float speed;
		onBelt += SpeedAlongSurface(body, scene.GetUpperBelt(), &speed) ? 1 : 0;
	}
	EXPECT_EQ(crates, 25);
	EXPECT_EQ(held, 25);
	EXPECT_GE(onBelt, 5);
}

struct DriveCase
{
	unsigned char key;
	float speed;
};

std::ostream& operator<<(std::ostream& out, const DriveCase& c)
{
	return out << "key " << c.key;
}

class ConveyorCircle : public ::testing::TestWithParam<DriveCase>
{
};

TEST_P(ConveyorCircle, DrivesItselfOverTheFloorWithoutTurning)
{
	vantor_Conveyors scene;
	RunSettings settings;
	b2Body* circle = scene.GetCircle();
	StepScene(scene, settings, 120);
	ASSERT_NEAR(circle->GetPosition().y, 3.0f, 0.05f);
	ASSERT_NEAR(circle->GetLinearVelocity().x, 0.0f, 1e-3f);

	scene.KeyPressed(GetParam().key);
	float fastest = 0.0f;
	for (int i = 0; i < 60; ++i)
	{
		scene.Step(&settings);
		fastest = b2Max(fastest, std::fabs(circle->GetLinearVelocity().x));
		ASSERT_EQ(circle->GetAngle(), 0.0f);
		ASSERT_EQ(circle->GetAngularVelocity(), 0.0f);
	}
	EXPECT_NEAR(circle->GetLinearVelocity().x, GetParam().speed, 0.05f);
	EXPECT_LE(fastest, 5.0f + 0.05f);

	// Released, the drive stops and friction brakes the circle.
	scene.KeyReleased(GetParam().key);
	StepScene(scene, settings, 15);
	EXPECT_LT(std::fabs(circle->GetLinearVelocity().x), 5.0f - 1.0f);
	StepScene(scene, settings, 45);
	EXPECT_NEAR(circle->GetLinearVelocity().x, 0.0f, 0.05f);
	EXPECT_EQ(circle->GetAngle(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ConveyorCircleKeys, ConveyorCircle,
						 ::testing::Values(DriveCase{'e', 5.0f}, DriveCase{'q', -5.0f}),
						 [](const ::testing::TestParamInfo<DriveCase>& info) {
							 return std::string(1, static_cast<char>(info.param.key));
						 });

struct CircleOnBeltCase
{
	unsigned char key; // 0: no key
	float atMost;
	float atLeast;
};

std::ostream& operator<<(std::ostream& out, const CircleOnBeltCase& c)
{
	return out << "key " << int(c.key);
}

class ConveyorCircleOnBelt : public ::testing::TestWithParam<CircleOnBeltCase>
{
};

// The drive adds to the belt's own 6 m/s: 11 with e, 1 with q. The wave keeps throwing the
// circle up, so with e it gets close to 11 rather than settling on it.
TEST_P(ConveyorCircleOnBelt, DriveAddsToTheBeltSpeed)
{
	const CircleOnBeltCase& c = GetParam();
	vantor_Conveyors scene;
	RunSettings settings;
	b2Body* circle = scene.GetCircle();
	circle->SetTransform(OnBelt(b2Vec2(0.0f, 30.0f), -3.0f) + b2Vec2(0.0f, 2.3f), 0.0f);
	if (c.key != 0)
	{
		scene.KeyPressed(c.key);
	}
	float fastest = -100.0f;
	int touching = 0;
	for (int i = 0; i < 150; ++i)
	{
		scene.Step(&settings);
		float speed;
		if (SpeedAlongSurface(circle, scene.GetUpperBelt(), &speed))
		{
			++touching;
			fastest = b2Max(fastest, speed);
		}
		ASSERT_EQ(circle->GetAngle(), 0.0f);
	}
	EXPECT_GT(touching, 30);
	EXPECT_LE(fastest, c.atMost + 0.05f);
	EXPECT_GE(fastest, c.atLeast);
	EXPECT_GT(circle->GetPosition().x, -3.0f);
}

INSTANTIATE_TEST_SUITE_P(ConveyorCircleOnBeltKeys, ConveyorCircleOnBelt,
						 ::testing::Values(CircleOnBeltCase{0, 6.0f, 5.95f}, CircleOnBeltCase{'e', 11.0f, 9.5f},
										   CircleOnBeltCase{'q', 1.0f, 0.95f}),
						 [](const ::testing::TestParamInfo<CircleOnBeltCase>& info) {
							 return info.param.key == 0 ? std::string("none") : std::string(1, char(info.param.key));
						 });

TEST(ConveyorCircleJump, EachPressOfWIsAnUpwardImpulseOf150)
{
	vantor_Conveyors scene;
	RunSettings settings;
	b2Body* circle = scene.GetCircle();
	StepScene(scene, settings, 120);
	ASSERT_NEAR(circle->GetMass(), kCircleMass, 1e-3f);
	const b2Vec2 before = circle->GetLinearVelocity();
	scene.KeyPressed('w');
	EXPECT_NEAR(circle->GetLinearVelocity().y - before.y, 150.0f / kCircleMass, 1e-4f);
	scene.KeyPressed('w');
	EXPECT_NEAR(circle->GetLinearVelocity().y - before.y, 300.0f / kCircleMass, 1e-4f);
	EXPECT_EQ(circle->GetLinearVelocity().x, before.x);
	// Releasing w does nothing; other keys do nothing.
	scene.KeyReleased('w');
	scene.KeyPressed('E');
	scene.KeyPressed('x');
	StepScene(scene, settings, 30);
	EXPECT_GT(circle->GetPosition().y, 3.0f + 5.0f);
	EXPECT_EQ(circle->GetLinearVelocity().x, before.x);
}

struct TrapezoidCase
{
	const char* name;
	const char* label;
	float angle;
	unsigned char key;
	float speed;
};

std::ostream& operator<<(std::ostream& out, const TrapezoidCase& c)
{
	return out << c.name;
}

class ConveyorTrapezoid : public ::testing::TestWithParam<TrapezoidCase>
{
};

// Only the underside drives: tipped on its side or upside down the trapezoid stays put.
TEST_P(ConveyorTrapezoid, DrivesOnItsUndersideOnly)
{
	const TrapezoidCase& c = GetParam();
	vantor_Conveyors scene;
	RunSettings settings;
	b2Body* trapezoid = scene.GetTrapezoid();
	trapezoid->SetTransform(b2Vec2(5.0f, 4.5f), c.angle);
	StepScene(scene, settings, 120);
	ASSERT_LT(trapezoid->GetLinearVelocity().Length(), 0.01f) << c.name;
	const float startX = trapezoid->GetPosition().x;

	scene.KeyPressed(c.key);
	StepScene(scene, settings, 48);
	EXPECT_NEAR(trapezoid->GetLinearVelocity().x, c.speed, 0.05f) << c.name;
	if (c.speed == 0.0f)
	{
		EXPECT_NEAR(trapezoid->GetPosition().x, startX, 0.01f) << c.name;
	}
	else
	{
		EXPECT_GT((trapezoid->GetPosition().x - startX) * c.speed, 1.5f) << c.name;
	}
	scene.KeyReleased(c.key);
	StepScene(scene, settings, 60);
	EXPECT_NEAR(trapezoid->GetLinearVelocity().x, 0.0f, 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(ConveyorTrapezoidCases, ConveyorTrapezoid,
						 ::testing::Values(TrapezoidCase{"upright, d", "UprightD", 0.0f, 'd', 5.0f},
										   TrapezoidCase{"upright, a", "UprightA", 0.0f, 'a', -5.0f},
										   TrapezoidCase{"on its left side, d", "SideD", 0.5f * b2_pi, 'd', 0.0f},
										   TrapezoidCase{"on its right side, d", "RightSideD", -0.5f * b2_pi, 'd', 0.0f},
										   TrapezoidCase{"on its right side, a", "RightSideA", -0.5f * b2_pi, 'a', 0.0f},
										   TrapezoidCase{"upside down, d", "UpsideDownD", b2_pi, 'd', 0.0f}),
						 [](const ::testing::TestParamInfo<TrapezoidCase>& info) {
							 return std::string(info.param.label);
						 });

struct TouchCase
{
	const char* name;
	b2Vec2 offset; // crate position from the trapezoid, once it is pressed against the wall
};

std::ostream& operator<<(std::ostream& out, const TouchCase& c)
{
	return out << c.name;
}

class ConveyorTrapezoidFaces : public ::testing::TestWithParam<TouchCase>
{
};

// Held against the right wall by its drive, the trapezoid does not move, and a crate on its
// top or against its side is not carried.
TEST_P(ConveyorTrapezoidFaces, OtherFacesMoveNothing)
{
	vantor_Conveyors scene;
	RunSettings settings;
	b2Body* trapezoid = scene.GetTrapezoid();
	scene.KeyPressed('d');
	StepScene(scene, settings, 300);
	ASSERT_NEAR(trapezoid->GetPosition().x, 19.0f - 2.4f, 0.05f);
	ASSERT_NEAR(trapezoid->GetAngle(), 0.0f, 0.01f);

	b2Body* crate = AnyCrate(scene);
	crate->SetTransform(trapezoid->GetPosition() + GetParam().offset, 0.0f);
	crate->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	crate->SetAngularVelocity(0.0f);
	crate->SetAwake(true);
	StepScene(scene, settings, 30);
	float speed;
	ASSERT_TRUE(SpeedAlongSurface(crate, trapezoid->GetFixtureList(), &speed)) << GetParam().name;
	StepScene(scene, settings, 60);
	ASSERT_TRUE(SpeedAlongSurface(crate, trapezoid->GetFixtureList(), &speed)) << GetParam().name;
	EXPECT_LT(crate->GetLinearVelocity().Length(), 0.05f) << GetParam().name;
	EXPECT_LT(std::fabs(speed), 0.05f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(ConveyorTrapezoidFaceCases, ConveyorTrapezoidFaces,
						 ::testing::Values(TouchCase{"on top", b2Vec2(0.0f, 2.52f)},
										   TouchCase{"against the side", b2Vec2(-2.8f, -1.48f)}),
						 [](const ::testing::TestParamInfo<TouchCase>& info) {
							 return info.index == 0 ? std::string("Top") : std::string("Side");
						 });

TEST(ConveyorScene, CapturesNoContactPointsAndShowsItsHelpLine)
{
	vantor_Conveyors scene;
	RunSettings settings;
	settings.showContactPoints = 1;
	settings.showContactNormals = 1;
	std::vector<std::string> lines;
	for (int i = 0; i < 120; ++i)
	{
		lines.clear();
		scene.GetDraw().SetTextLog(&lines);
		scene.SetTextLine(30);
		scene.Step(&settings);
		scene.GetDraw().SetTextLog(nullptr);
		ASSERT_EQ(scene.GetCapturedCount(), 0) << "step " << i;
	}
	int touching = 0;
	for (b2Contact* contact = scene.GetWorld()->GetContactList(); contact != nullptr; contact = contact->GetNext())
	{
		touching += contact->IsTouching() ? 1 : 0;
	}
	EXPECT_GT(touching, 10);
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines[0], "Use q/w/e to control circle, a/d to control polygon");
}
