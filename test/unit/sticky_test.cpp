// Sticky projectiles: firing, drag, impact detection with strict hardness, sticking by weld
// joint or by a new fixture on the target, the rules that keep every body the scene uses
// alive, the text lines, and the arrow picture with its program-wide switch.
#include "base/Box2DAdaptation.h"
#include "scenes/sticky/StickyProjectilesDebugDraw.h"
#include "scenes/sticky/vantor_StickyProjectiles.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const float kTimeStep = 1.0f / 60.0f;
const b2Vec2 kArrowVertices[] = {b2Vec2(-1.4f, 0.0f), b2Vec2(0.0f, -0.1f), b2Vec2(0.6f, 0.0f), b2Vec2(0.0f, 0.1f)};

// The scene starts in weld mode; m switches it to new-fixture mode.
enum StickMode
{
	e_weld,
	e_newFixture
};
const StickMode kModes[] = {e_weld, e_newFixture};

const char* ModeName(StickMode mode)
{
	return mode == e_weld ? "weld joint" : "new fixture";
}

// A static 1 m block at the position whose fixture has the given hardness.
b2Body* AddBlock(b2World* world, const b2Vec2& position, float* hardness)
{
	b2BodyDef bd;
	bd.position = position;
	b2Body* block = world->CreateBody(&bd);
	b2PolygonShape box;
	box.SetAsBox(0.5f, 0.5f);
	SetFixtureObject(block->CreateFixture(&box, 0.0f), hardness);
	return block;
}

bool InWorld(b2World* world, const b2Body* body)
{
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b == body)
		{
			return true;
		}
	}
	return false;
}

// A body of the scene by its type and where the scene builds it.
b2Body* FindBody(b2World* world, b2BodyType type, const b2Vec2& position)
{
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetType() == type && b2Distance(b->GetPosition(), position) < 0.01f)
		{
			return b;
		}
	}
	return nullptr;
}

// The scene as the cases start it: in the stick-in mode they name, stepped with settings of
// its own, its bodies found where it builds them.
class Sticky : public vantor_StickyProjectiles
{
public:
	explicit Sticky(StickMode mode = e_weld)
	{
		if (mode == e_newFixture)
		{
			KeyPressed('m');
		}
	}

	using vantor_StickyProjectiles::Step;
	void Step() { Step(&m_settings); }
	void Steps(int count)
	{
		for (int i = 0; i < count; ++i)
		{
			Step();
		}
	}

	// Fires the loaded arrow and puts it with its tip at the point, flying with the velocity
	// and pointing along it.
	b2Body* Shoot(const b2Vec2& tip, const b2Vec2& velocity)
	{
		KeyPressed('q');
		b2Body* arrow = GetFiredArrows().back();
		float angle = std::atan2(velocity.y, velocity.x);
		b2Rot q(angle);
		arrow->SetTransform(tip - b2Mul(q, b2Vec2(0.6f, 0.0f)), angle);
		arrow->SetLinearVelocity(velocity);
		return arrow;
	}

	// The static body holding the floor, ceiling and walls (the one at the origin).
	b2Body* Walls() const { return FindBody(m_world, b2_staticBody, b2Vec2(0.0f, 0.0f)); }
	// The slanted plank (hardness 1).
	b2Body* Plank() const { return FindBody(m_world, b2_staticBody, b2Vec2(0.0f, 5.0f)); }
	// The first hanging plank (hardness 5).
	b2Body* Hanging() const { return FindBody(m_world, b2_dynamicBody, b2Vec2(15.0f, 20.0f)); }
	// The kinematic plank and the ball (hardness 1) riding on it.
	b2Body* Mover() const { return FindBody(m_world, b2_kinematicBody, b2Vec2(40.0f, 50.0f)); }
	b2Body* Ball() const { return FindBody(m_world, b2_dynamicBody, b2Vec2(40.0f, 54.75f)); }

	RunSettings m_settings;
};

int FixtureCount(const b2Body* body)
{
	int count = 0;
	for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		++count;
	}
	return count;
}

std::vector<b2WeldJoint*> WeldsOn(b2Body* body)
{
	std::vector<b2WeldJoint*> welds;
	for (b2JointEdge* e = body->GetJointList(); e != nullptr; e = e->next)
	{
		if (e->joint->GetType() == e_weldJoint)
		{
			welds.push_back(static_cast<b2WeldJoint*>(e->joint));
		}
	}
	return welds;
}

// Where a free arrow is after one step: velocity first, then position.
b2Transform FreeFlight(const b2Body* arrow, const b2Vec2& gravity)
{
	b2Vec2 velocity = arrow->GetLinearVelocity() + kTimeStep * arrow->GetGravityScale() * gravity;
	b2Transform xf;
	xf.Set(arrow->GetPosition() + kTimeStep * velocity, arrow->GetAngle());
	return xf;
}

// Whether the polygon, in world coordinates, has exactly the given corners.
void ExpectCorners(const b2PolygonShape* polygon, const b2Transform& xf, const std::vector<b2Vec2>& corners)
{
	ASSERT_EQ(polygon->m_count, static_cast<int32>(corners.size()));
	for (const b2Vec2& corner : corners)
	{
		float nearest = b2_maxFloat;
		for (int32 i = 0; i < polygon->m_count; ++i)
		{
			nearest = std::min(nearest, b2Distance(b2Mul(xf, polygon->m_vertices[i]), corner));
		}
		EXPECT_LT(nearest, 1e-3f) << corner.x << ", " << corner.y;
	}
}

std::vector<b2Vec2> ArrowCorners(const b2Transform& xf)
{
	std::vector<b2Vec2> corners;
	for (const b2Vec2& v : kArrowVertices)
	{
		corners.push_back(b2Mul(xf, v));
	}
	return corners;
}

// Leaves the program-wide picture switch as each case found it.
class StickyPictureSwitch : public ::testing::Test
{
protected:
	void SetUp() override { m_saved = drawStickyArrows; }
	void TearDown() override { drawStickyArrows = m_saved; }
	bool m_saved = true;
};
}

TEST(StickyScene, WritesSevenLinesThatFollowTheKeys)
{
	Sticky scene;
	std::vector<std::string> lines = StepWithLog(scene, scene.m_settings);
	const std::vector<std::string> expected = {
		"Use q to fire an arrow",
		"Use a/s to change the launch velocity",
		"Use m to toggle stick-in mode",
		"Use w to toggle arrow draw",
		"Current launch velocity: 50.0",
		"Number of arrows: 0",
		"Current stick-in mode: weld joint",
	};
	EXPECT_EQ(lines, expected);

	// Upper-case letters and other keys do nothing.
	for (unsigned char key : {'Q', 'A', 'S', 'M', 'x', ' '})
	{
		scene.KeyPressed(key);
	}
	EXPECT_EQ(StepWithLog(scene, scene.m_settings), expected);

	scene.KeyPressed('a');
	lines = StepWithLog(scene, scene.m_settings);
	EXPECT_EQ(lines[4], "Current launch velocity: 51.0");
	for (int i = 0; i < 10; ++i)
	{
		scene.KeyPressed('s');
	}
	lines = StepWithLog(scene, scene.m_settings);
	// 50 x 1.02 x 0.98^10
	EXPECT_EQ(lines[4], "Current launch velocity: 41.7");

	scene.KeyPressed('q');
	scene.KeyPressed('q');
	scene.KeyPressed('m');
	lines = StepWithLog(scene, scene.m_settings);
	EXPECT_EQ(lines[5], "Number of arrows: 2");
	EXPECT_EQ(lines[6], "Current stick-in mode: create new fixture");
	scene.KeyPressed('m');
	lines = StepWithLog(scene, scene.m_settings);
	EXPECT_EQ(lines[6], "Current stick-in mode: weld joint");
}

TEST(StickyScene, TextFollowsThePauseLine)
{
	Sticky scene;
	scene.m_settings.paused = 1;
	std::vector<std::string> lines = StepWithLog(scene, scene.m_settings);
	ASSERT_EQ(lines.size(), 8u);
	EXPECT_EQ(lines[0], "****PAUSED****");
	EXPECT_EQ(lines[1], "Use q to fire an arrow");
}

TEST(StickyScene, ShotLeavesAlongTheLauncherAndANewArrowIsLoaded)
{
	for (float angle : {0.0f, 0.7f, -1.2f, 2.5f})
	{
		SCOPED_TRACE(angle);
		Sticky scene;
		b2Body* launcher = scene.GetLauncher();
		launcher->SetTransform(launcher->GetPosition(), angle);
		scene.Step();

		// The motor holds the angle the launcher was left at.
		EXPECT_NEAR(launcher->GetAngle(), angle, 1e-3f);

		b2Body* loaded = scene.GetLoadedArrow();
		EXPECT_EQ(loaded->GetGravityScale(), 0.0f);
		// A shot overlapping the waiting arrow can leave it spinning; it leaves without spin.
		loaded->SetAngularVelocity(4.0f);
		scene.KeyPressed('q');
		ASSERT_EQ(scene.GetFiredArrows().size(), 1u);
		EXPECT_EQ(scene.GetFiredArrows()[0], loaded);
		EXPECT_TRUE(loaded->IsAwake());
		EXPECT_EQ(loaded->GetGravityScale(), 1.0f);
		EXPECT_EQ(loaded->GetAngularVelocity(), 0.0f);
		b2Vec2 start = launcher->GetWorldPoint(b2Vec2(3.0f, 0.0f));
		EXPECT_NEAR(loaded->GetPosition().x, start.x, 1e-5f);
		EXPECT_NEAR(loaded->GetPosition().y, start.y, 1e-5f);
		EXPECT_NEAR(loaded->GetAngle(), launcher->GetAngle(), 1e-6f);
		b2Vec2 velocity = launcher->GetWorldVector(b2Vec2(50.0f, 0.0f));
		EXPECT_NEAR(loaded->GetLinearVelocity().x, velocity.x, 1e-4f);
		EXPECT_NEAR(loaded->GetLinearVelocity().y, velocity.y, 1e-4f);

		b2Body* next = scene.GetLoadedArrow();
		ASSERT_NE(next, loaded);
		EXPECT_EQ(next->GetGravityScale(), 0.0f);
		// Each step puts the loaded arrow back at the launcher, pointing its way (seen while
		// paused, as the shot still overlapping it knocks it about in a running step).
		scene.m_settings.paused = 1;
		scene.Step();
		b2Vec2 waiting = launcher->GetWorldPoint(b2Vec2(3.5f, 0.0f));
		EXPECT_NEAR(next->GetPosition().x, waiting.x, 1e-5f);
		EXPECT_NEAR(next->GetPosition().y, waiting.y, 1e-5f);
		EXPECT_NEAR(next->GetAngle(), launcher->GetAngle(), 1e-6f);
	}
}

TEST(StickyScene, TheSlowestShotStillFiresAndTheArrowDrops)
{
	// Held down, s stops at the bottom of the launch speed's range, 1 m/s.
	Sticky scene;
	for (int i = 0; i < 400; ++i)
	{
		scene.KeyPressed('s');
	}
	std::vector<std::string> lines = StepWithLog(scene, scene.m_settings);
	EXPECT_EQ(lines[4], "Current launch velocity: 1.0");
	scene.KeyPressed('q');
	b2Body* arrow = scene.GetFiredArrows()[0];
	EXPECT_NEAR(arrow->GetLinearVelocity().Length(), 1.0f, 1e-4f);
	b2Vec2 start = arrow->GetPosition();
	scene.Steps(60);
	EXPECT_LT(arrow->GetPosition().y, start.y - 2.0f);
	EXPECT_NEAR(arrow->GetPosition().x, start.x, 1.5f);
}

TEST(StickyScene, HeldDownSpeedKeyNeverTurnsTheWorldToNaN)
{
	// Past about 1.8e19 m/s the drag's speed squared overflows; such a shot made every body,
	// the static ground too, NaN through its contacts.
	Sticky scene;
	for (int i = 0; i < 3000; ++i)
	{
		scene.KeyPressed('a');
	}
	scene.Step();
	scene.KeyPressed('q');
	scene.Steps(300);
	for (b2Body* body = scene.GetWorld()->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		EXPECT_TRUE(body->GetPosition().IsValid());
		EXPECT_TRUE(body->GetLinearVelocity().IsValid());
	}
}

TEST(StickyScene, ShotFromTheLauncherSticksInTheSlantedPlank)
{
	// The launcher at rest points right, at the slanted plank (hardness 1) 35 m away.
	for (StickMode mode : kModes)
	{
		SCOPED_TRACE(ModeName(mode));
		Sticky scene(mode);
		b2Body* plank = scene.Plank();
		ASSERT_NE(plank, nullptr);
		scene.Step();
		scene.KeyPressed('q');
		b2Body* arrow = scene.GetFiredArrows()[0];
		scene.Steps(90);

		if (mode == e_weld)
		{
			std::vector<b2WeldJoint*> welds = WeldsOn(arrow);
			ASSERT_EQ(welds.size(), 1u);
			EXPECT_EQ(welds[0]->GetBodyA(), plank);
			EXPECT_TRUE(plank->GetFixtureList()->TestPoint(arrow->GetWorldPoint(b2Vec2(0.6f, 0.0f))));
			EXPECT_LT(arrow->GetLinearVelocity().Length(), 1e-3f);
		}
		else
		{
			EXPECT_EQ(scene.GetFiredArrows()[0], nullptr);
			ASSERT_EQ(FixtureCount(plank), 2);
			// The newest fixture heads the list.
			const b2Fixture* stuck = plank->GetFixtureList();
			EXPECT_EQ(FixtureObject<float>(stuck), nullptr);
			const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(stuck->GetShape());
			EXPECT_EQ(polygon->m_count, 4);
		}
	}
}

// A fired arrow put touching a target, flying straight into it at a given speed.
struct ImpactCase
{
	const char* target;
	b2Vec2 tip;
	b2Vec2 velocity;
	bool sticks;
};

TEST(StickyImpact, ArrowSticksOnlyWhenFasterThanTheTargetsHardness)
{
	const float justAbove5 = std::nextafter(5.0f, 10.0f);
	const ImpactCase cases[] = {
		{"floor", b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -5.0f), false},
		{"floor", b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -justAbove5), true},
		{"floor", b2Vec2(-20.0f, 0.996f), b2Vec2(0.0f, -40.0f), true},
		{"ceiling", b2Vec2(10.0f, 99.004f), b2Vec2(0.0f, 5.0f), false},
		{"ceiling", b2Vec2(10.0f, 99.004f), b2Vec2(0.0f, 6.0f), true},
		{"right wall", b2Vec2(49.004f, 70.0f), b2Vec2(5.0f, 0.0f), false},
		{"right wall", b2Vec2(49.004f, 70.0f), b2Vec2(justAbove5, 0.0f), true},
		// The left wall is hard: it repels anything up to 100 m/s.
		{"left wall", b2Vec2(-49.004f, 70.0f), b2Vec2(-20.0f, 0.0f), false},
		{"left wall", b2Vec2(-49.004f, 70.0f), b2Vec2(-99.9f, 0.0f), false},
		{"left wall", b2Vec2(-49.004f, 70.0f), b2Vec2(-100.0f, 0.0f), false},
		{"left wall", b2Vec2(-49.004f, 70.0f), b2Vec2(-101.0f, 0.0f), true},
	};
	for (const ImpactCase& c : cases)
	{
		SCOPED_TRACE(std::string(c.target) + " at " + std::to_string(c.velocity.Length()));
		Sticky scene;
		b2Body* walls = scene.Walls();
		ASSERT_NE(walls, nullptr);
		b2Body* arrow = scene.Shoot(c.tip, c.velocity);
		b2Vec2 direction = c.velocity;
		direction.Normalize();
		scene.Step();

		std::vector<b2WeldJoint*> welds = WeldsOn(arrow);
		if (!c.sticks)
		{
			EXPECT_TRUE(welds.empty());
			// Stopped at the surface rather than let through it.
			EXPECT_LT(b2Dot(arrow->GetLinearVelocity(), direction), 0.5f);
			scene.Steps(5);
			EXPECT_TRUE(WeldsOn(arrow).empty());
			continue;
		}

		ASSERT_EQ(welds.size(), 1u);
		b2WeldJoint* weld = welds[0];
		EXPECT_EQ(weld->GetBodyA(), walls);
		EXPECT_EQ(weld->GetBodyB(), arrow);
		EXPECT_FALSE(weld->GetCollideConnected());
		EXPECT_EQ(weld->GetStiffness(), 0.0f);
		// Welded at the tip, which the disabled contact let pass into the target.
		b2Vec2 tip = arrow->GetWorldPoint(b2Vec2(0.6f, 0.0f));
		EXPECT_LT(b2Distance(weld->GetAnchorA(), tip), 1e-4f);
		EXPECT_LT(b2Distance(weld->GetAnchorB(), tip), 1e-4f);
		EXPECT_GT(b2Dot(tip - c.tip, direction), 0.0f);
		EXPECT_NEAR(weld->GetReferenceAngle(), arrow->GetAngle() - walls->GetAngle(), 1e-6f);

		// It stays where it stuck, drag and gravity notwithstanding.
		b2Vec2 stuckAt = arrow->GetPosition();
		scene.Steps(60);
		EXPECT_LT(b2Distance(arrow->GetPosition(), stuckAt), 0.01f);
		EXPECT_EQ(WeldsOn(arrow).size(), 1u);
	}
}

TEST(StickyImpact, SoftPlankAndBallCatchSlowArrows)
{
	// The slanted plank and the ball have hardness 1.
	struct Case
	{
		const char* target;
		float speed;
		bool sticks;
	};
	const Case cases[] = {
		{"plank", 0.5f, false}, {"plank", 3.0f, true}, {"ball", 0.5f, false}, {"ball", 3.0f, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.target) + " at " + std::to_string(c.speed));
		Sticky scene;
		b2Body* target = nullptr;
		b2Vec2 tip;
		b2Vec2 direction;
		if (std::string(c.target) == "plank")
		{
			// Into the plank's left face, square to it.
			target = scene.Plank();
			ASSERT_NE(target, nullptr);
			tip = target->GetWorldPoint(b2Vec2(-0.496f, 1.0f));
			direction = target->GetWorldVector(b2Vec2(1.0f, 0.0f));
		}
		else
		{
			// Into the ball's left side, level with its centre.
			target = scene.Ball();
			ASSERT_NE(target, nullptr);
			tip = target->GetPosition() + b2Vec2(-0.746f, 0.0f);
			direction.Set(1.0f, 0.0f);
		}
		b2Body* arrow = scene.Shoot(tip, c.speed * direction);
		scene.Step();

		std::vector<b2WeldJoint*> welds = WeldsOn(arrow);
		if (c.sticks)
		{
			ASSERT_EQ(welds.size(), 1u);
			EXPECT_EQ(welds[0]->GetBodyA(), target);
		}
		else
		{
			EXPECT_TRUE(welds.empty());
		}
	}
}

// An arrow welded into one target and driven on into a second is welded there too, and is
// still one arrow stuck.
TEST(StickyImpact, AnArrowWeldedTwiceCountsAsOneStuck)
{
	Sticky scene;
	auto stuck = [&scene] {
		for (const SceneSignal& signal : scene.Signals())
		{
			if (std::string(signal.GetName()) == "Arrows stuck")
			{
				return signal.Read();
			}
		}
		return -1.0f;
	};
	b2Body* ball = scene.Ball();
	ASSERT_NE(ball, nullptr);
	b2Body* arrow = scene.Shoot(b2Vec2(10.0f, 0.996f), b2Vec2(0.0f, -40.0f));
	scene.Step();
	ASSERT_EQ(WeldsOn(arrow).size(), 1u);
	EXPECT_EQ(stuck(), 1.0f);

	// Taken along, weld and all, to the ball's left side and driven into it.
	arrow->SetTransform(ball->GetPosition() + b2Vec2(-0.746f - 0.6f, 0.0f), 0.0f);
	arrow->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
	scene.Step();
	ASSERT_EQ(WeldsOn(arrow).size(), 2u) << "welded into the ball too";
	EXPECT_EQ(stuck(), 1.0f);
}

TEST(StickyImpact, NewFixtureModeKeepsTheArrowInTheTargetsFrame)
{
	Sticky scene(e_newFixture);
	b2World* world = scene.GetWorld();

	// First shot: into the slanted plank, a static target turned by -10 degrees.
	b2Body* plank = scene.Plank();
	b2Body* hanging = scene.Hanging();
	ASSERT_NE(plank, nullptr);
	ASSERT_NE(hanging, nullptr);
	b2Body* arrow = scene.Shoot(plank->GetWorldPoint(b2Vec2(-0.496f, -1.0f)), b2Vec2(10.0f, 0.0f));
	// Nothing holds it back this step: the contact is switched off and it points along its flight.
	b2Transform expected = FreeFlight(arrow, world->GetGravity());
	int32 bodies = world->GetBodyCount();
	scene.Step();

	EXPECT_EQ(world->GetBodyCount(), bodies - 1);
	EXPECT_FALSE(InWorld(world, arrow));
	ASSERT_EQ(scene.GetFiredArrows().size(), 1u);
	EXPECT_EQ(scene.GetFiredArrows()[0], nullptr);
	ASSERT_EQ(FixtureCount(plank), 2);
	const b2Fixture* stuck = plank->GetFixtureList();
	ASSERT_EQ(stuck->GetType(), b2Shape::e_polygon);
	ExpectCorners(static_cast<const b2PolygonShape*>(stuck->GetShape()), plank->GetTransform(), ArrowCorners(expected));
	EXPECT_EQ(stuck->GetDensity(), 1.0f);
	EXPECT_EQ(stuck->GetFriction(), 0.2f);
	EXPECT_EQ(stuck->GetRestitution(), 0.0f);
	EXPECT_FALSE(stuck->IsSensor());
	EXPECT_EQ(stuck->GetFilterData().categoryBits, 1);
	EXPECT_EQ(stuck->GetFilterData().maskBits, 0xFFFF);
	EXPECT_EQ(stuck->GetFilterData().groupIndex, 0);
	EXPECT_EQ(FixtureObject<float>(stuck), nullptr);

	// Second shot: into the first hanging plank, which gains the arrow's mass.
	scene.Steps(5);
	float mass = hanging->GetMass();
	EXPECT_NEAR(mass, 16.0f, 1e-3f);
	arrow = scene.Shoot(hanging->GetWorldPoint(b2Vec2(-0.496f, 0.0f)),
						8.0f * hanging->GetWorldVector(b2Vec2(1.0f, 0.0f)));
	scene.Step();
	EXPECT_FALSE(InWorld(world, arrow));
	EXPECT_EQ(FixtureCount(hanging), 2);
	EXPECT_NEAR(hanging->GetMass(), mass + 0.2f, 1e-3f);

	// Both arrows are still counted, though no fired arrow body is left.
	std::vector<std::string> lines = StepWithLog(scene, scene.m_settings);
	EXPECT_EQ(lines[5], "Number of arrows: 2");
	for (const b2Body* fired : scene.GetFiredArrows())
	{
		EXPECT_EQ(fired, nullptr);
	}
	// The drag pass skips the entries from now on.
	scene.Steps(30);
}

TEST(StickyImpact, ArrowTooFarOutToBeAPolygonStaysABody)
{
	// Ten million metres out, float rounding flattens the 0.2 wide arrow to a line, which
	// the library cannot make a polygon of: the arrow is left flying instead.
	float hardness = 1.0f;
	const float far = 1e7f;
	Sticky scene(e_newFixture);
	b2Body* block = AddBlock(scene.GetWorld(), b2Vec2(far, far), &hardness);
	b2Body* arrow = scene.Shoot(b2Vec2(far - 0.25f, far), b2Vec2(10.0f, 0.0f));
	scene.Step();
	EXPECT_EQ(scene.GetFiredArrows()[0], arrow);
	EXPECT_TRUE(InWorld(scene.GetWorld(), arrow));
	EXPECT_EQ(FixtureCount(block), 1);
}

TEST(StickyImpact, CirclesNeverStickAndTargetsNeverStickIntoTheBall)
{
	for (StickMode mode : kModes)
	{
		SCOPED_TRACE(ModeName(mode));

		// The ball (hardness 1 itself) thrown hard at the floor.
		{
			Sticky scene(mode);
			b2World* world = scene.GetWorld();
			b2Body* ball = scene.Ball();
			ASSERT_NE(ball, nullptr);
			ball->SetTransform(b2Vec2(10.0f, 1.746f), 0.0f);
			ball->SetLinearVelocity(b2Vec2(0.0f, -30.0f));
			int32 bodies = world->GetBodyCount();
			int32 joints = world->GetJointCount();
			scene.Step();
			EXPECT_EQ(world->GetBodyCount(), bodies);
			EXPECT_EQ(world->GetJointCount(), joints);
			EXPECT_EQ(FixtureCount(scene.Walls()), 4);
			EXPECT_GT(ball->GetPosition().y, 1.7f);
		}

		// The bomb at 150 m/s into the left wall, which stops anything slower than 100.
		{
			Sticky scene(mode);
			b2World* world = scene.GetWorld();
			scene.FireBomb(b2Vec2(-48.71f, 70.0f), b2Vec2(-150.0f, 0.0f));
			b2Body* bomb = scene.GetBomb();
			int32 joints = world->GetJointCount();
			scene.Step();
			ASSERT_EQ(scene.GetBomb(), bomb);
			EXPECT_TRUE(InWorld(world, bomb));
			EXPECT_EQ(world->GetJointCount(), joints);
			EXPECT_EQ(FixtureCount(scene.Walls()), 4);
			EXPECT_GT(bomb->GetPosition().x, -49.5f);
		}

		// The first hanging plank (a target) driven at 20 m/s into the ball (hardness 1).
		{
			Sticky scene(mode);
			b2World* world = scene.GetWorld();
			b2Body* ball = scene.Ball();
			b2Body* hanging = scene.Hanging();
			ASSERT_NE(ball, nullptr);
			ASSERT_NE(hanging, nullptr);
			ball->SetTransform(hanging->GetWorldPoint(b2Vec2(1.246f, 0.0f)), 0.0f);
			ball->SetLinearVelocity(b2Vec2_zero);
			hanging->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
			int32 bodies = world->GetBodyCount();
			int32 joints = world->GetJointCount();
			scene.Step();
			EXPECT_EQ(world->GetBodyCount(), bodies);
			EXPECT_EQ(world->GetJointCount(), joints);
			EXPECT_EQ(FixtureCount(ball), 1);
			EXPECT_EQ(FixtureCount(hanging), 1);
			// It struck the ball rather than passing into it.
			EXPECT_GT(ball->GetLinearVelocity().x, 1.0f);
		}
	}
}

TEST(StickyImpact, FastPlankSticksIntoASofterTarget)
{
	// The first hanging plank (hardness 5) swung at 20 m/s into a block of hardness 1: the
	// plank is the projectile, though it is a target too.
	float hardness = 1.0f;
	for (StickMode mode : kModes)
	{
		SCOPED_TRACE(ModeName(mode));
		Sticky scene(mode);
		b2World* world = scene.GetWorld();
		b2Body* hanging = scene.Hanging();
		ASSERT_NE(hanging, nullptr);
		b2Body* block = AddBlock(world, b2Vec2(15.996f, 20.0f), &hardness);
		hanging->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
		int32 bodies = world->GetBodyCount();
		int32 joints = world->GetJointCount();
		scene.Step();

		if (mode == e_weld)
		{
			std::vector<b2WeldJoint*> welds = WeldsOn(hanging);
			ASSERT_EQ(welds.size(), 1u);
			EXPECT_EQ(welds[0]->GetBodyA(), block);
			// Welded at its own point (0.6, 0), where an arrow has its tip.
			EXPECT_NEAR(welds[0]->GetLocalAnchorB().x, 0.6f, 1e-4f);
			EXPECT_NEAR(welds[0]->GetLocalAnchorB().y, 0.0f, 1e-4f);
		}
		else
		{
			// Replaced by an arrow-shaped fixture; its rod went with it.
			EXPECT_EQ(world->GetBodyCount(), bodies - 1);
			EXPECT_EQ(world->GetJointCount(), joints - 1);
			EXPECT_EQ(FixtureCount(block), 2);
		}
	}
}

TEST(StickyImpact, BombNeverSticksIntoTheBall)
{
	// A fast bomb meets the ball (a circle target of hardness 1). Destroying a body made
	// before the ball first frees a broad-phase slot, so the bomb can come first in the
	// contact, as the launcher or any older circle would.
	for (bool freeSlot : {false, true})
	{
		for (StickMode mode : kModes)
		{
			SCOPED_TRACE(std::string(freeSlot ? "older bomb, " : "newer bomb, ") + ModeName(mode));
			Sticky scene(mode);
			b2World* world = scene.GetWorld();
			if (freeSlot)
			{
				world->DestroyBody(FindBody(world, b2_dynamicBody, b2Vec2(25.0f, 40.0f)));
			}
			b2Body* ball = scene.Ball();
			ASSERT_NE(ball, nullptr);
			scene.FireBomb(ball->GetPosition() + b2Vec2(-1.04f, 0.0f), b2Vec2(30.0f, 0.0f));
			b2Body* bomb = scene.GetBomb();
			int32 joints = world->GetJointCount();
			scene.Step();
			ASSERT_EQ(scene.GetBomb(), bomb);
			EXPECT_TRUE(InWorld(world, bomb));
			EXPECT_EQ(world->GetJointCount(), joints);
			EXPECT_EQ(FixtureCount(ball), 1);
			EXPECT_GT(ball->GetLinearVelocity().x, 1.0f);
		}
	}
}

TEST(StickyImpact, ArrowTouchingTwoTargetsAtOnceIsStuckOnce)
{
	// Into the corner of the floor and the left wall, faster than both hardnesses.
	for (StickMode mode : kModes)
	{
		SCOPED_TRACE(ModeName(mode));
		Sticky scene(mode);
		b2World* world = scene.GetWorld();
		b2Body* walls = scene.Walls();
		int32 bodies = world->GetBodyCount();
		b2Body* arrow = scene.Shoot(b2Vec2(-49.004f, 0.996f), b2Vec2(-80.0f, -80.0f));
		scene.Step();
		if (mode == e_weld)
		{
			EXPECT_EQ(WeldsOn(arrow).size(), 1u);
		}
		else
		{
			EXPECT_EQ(FixtureCount(walls), 5);
			EXPECT_EQ(world->GetBodyCount(), bodies);
			EXPECT_EQ(scene.GetFiredArrows()[0], nullptr);
		}
		scene.Steps(10);
	}
}

TEST(StickyImpact, TwoArrowsEachTouchingTwoTargetsAreEachStuckOnce)
{
	// Two soft blocks side by side; one arrow strikes their seam from above, one from below,
	// so the step finds four impacts, two for each arrow. Making the blocks after the arrows
	// has the broad phase pair them block by block, which interleaves the two arrows' records.
	float hardness = 1.0f;
	for (bool blocksFirst : {true, false})
	{
		SCOPED_TRACE(blocksFirst ? "blocks made first" : "arrows made first");
		Sticky scene;
		b2World* world = scene.GetWorld();
		auto makeBlock = [&](const b2Vec2& position) { return AddBlock(world, position, &hardness); };
		std::vector<b2Body*> blocks;
		if (blocksFirst)
		{
			blocks = {makeBlock(b2Vec2(-10.5f, 60.0f)), makeBlock(b2Vec2(-9.5f, 60.0f))};
		}
		b2Body* fromAbove = scene.Shoot(b2Vec2(-10.0f, 60.504f), b2Vec2(0.0f, -10.0f));
		b2Body* fromBelow = scene.Shoot(b2Vec2(-10.0f, 59.496f), b2Vec2(0.0f, 10.0f));
		if (!blocksFirst)
		{
			blocks = {makeBlock(b2Vec2(-10.5f, 60.0f)), makeBlock(b2Vec2(-9.5f, 60.0f))};
		}
		int32 joints = world->GetJointCount();
		scene.Step();

		for (b2Body* arrow : {fromAbove, fromBelow})
		{
			std::vector<b2WeldJoint*> welds = WeldsOn(arrow);
			ASSERT_EQ(welds.size(), 1u);
			EXPECT_TRUE(welds[0]->GetBodyA() == blocks[0] || welds[0]->GetBodyA() == blocks[1]);
		}
		EXPECT_EQ(world->GetJointCount(), joints + 2);
		scene.Steps(10);
	}
}

TEST(StickyImpact, LoadedArrowKnockedIntoATargetOnlyCollides)
{
	for (StickMode mode : kModes)
	{
		SCOPED_TRACE(ModeName(mode));
		Sticky scene(mode);
		b2World* world = scene.GetWorld();
		// Pointing down, the launcher holds its arrow with the tip in the floor.
		b2Body* launcher = scene.GetLauncher();
		launcher->SetTransform(launcher->GetPosition(), -0.5f * b2_pi);
		b2Body* loaded = scene.GetLoadedArrow();
		int32 bodies = world->GetBodyCount();
		int32 joints = world->GetJointCount();
		for (int i = 0; i < 10; ++i)
		{
			loaded->SetLinearVelocity(b2Vec2(0.0f, -20.0f));
			scene.Step();
		}
		EXPECT_EQ(scene.GetLoadedArrow(), loaded);
		EXPECT_TRUE(InWorld(world, loaded));
		EXPECT_EQ(world->GetBodyCount(), bodies);
		EXPECT_EQ(world->GetJointCount(), joints);
		EXPECT_EQ(FixtureCount(scene.Walls()), 4);

		// It still fires.
		scene.KeyPressed('q');
		EXPECT_EQ(scene.GetFiredArrows().back(), loaded);
		scene.Steps(10);
	}
}

TEST(StickyImpact, KinematicPlankIsNeverStuckIntoTheBall)
{
	// A stuck arrow fixture on the moving plank (no user data, not a circle) carries the
	// ball (hardness 1) faster than 1 m/s; the plank must stay and keep moving.
	Sticky scene(e_newFixture);
	b2World* world = scene.GetWorld();
	b2Body* mover = scene.Mover();
	b2Body* ball = scene.Ball();
	ASSERT_NE(mover, nullptr);
	ASSERT_NE(ball, nullptr);
	b2PolygonShape cap;
	cap.SetAsBox(0.5f, 0.1f, b2Vec2(0.0f, 4.05f), 0.0f);
	mover->CreateFixture(&cap, 1.0f);

	int32 bodies = world->GetBodyCount();
	float fastest = 0.0f;
	for (int i = 0; i < 300; ++i)
	{
		scene.Step();
		fastest = std::max(fastest, mover->GetLinearVelocity().Length());
	}
	EXPECT_GT(fastest, 2.0f);
	EXPECT_EQ(world->GetBodyCount(), bodies);
	EXPECT_TRUE(InWorld(world, mover));
	EXPECT_TRUE(InWorld(world, ball));
	EXPECT_EQ(FixtureCount(mover), 2);
	EXPECT_EQ(FixtureCount(ball), 1);
	EXPECT_TRUE(WeldsOn(ball).empty());
	// The ball still rides on the plank.
	EXPECT_NEAR(ball->GetPosition().x, 40.0f, 0.1f);
	EXPECT_NEAR(ball->GetPosition().y - mover->GetPosition().y, 4.9f, 0.1f);
}

TEST(StickyImpact, BodyThatIsProjectileAndTargetInOneStepIsNeverTouchedOnceGone)
{
	// In one step an arrow strikes a fast soft box that itself strikes a soft static block.
	// Whichever record comes first, the box ends up a fixture of the block and nothing
	// refers to a destroyed body. Creating the box before or after the arrow varies the order.
	float hardness = 1.0f;
	for (bool boxFirst : {true, false})
	{
		SCOPED_TRACE(boxFirst ? "box made first" : "arrow made first");
		Sticky scene(e_newFixture);
		b2World* world = scene.GetWorld();

		auto makeBody = [&](b2BodyType type, const b2Vec2& position) {
			b2BodyDef bd;
			bd.type = type;
			bd.position = position;
			bd.gravityScale = 0.0f;
			b2Body* body = world->CreateBody(&bd);
			b2PolygonShape box;
			box.SetAsBox(0.5f, 0.5f);
			b2Fixture* fixture = body->CreateFixture(&box, 1.0f);
			SetFixtureObject(fixture, &hardness);
			return body;
		};

		b2Body* block = makeBody(b2_staticBody, b2Vec2(-10.0f, 60.0f));
		b2Body* box = nullptr;
		if (boxFirst)
		{
			box = makeBody(b2_dynamicBody, b2Vec2(-10.996f, 60.0f));
			scene.KeyPressed('q');
		}
		b2Body* arrow = scene.Shoot(b2Vec2(-11.492f, 60.0f), b2Vec2(10.0f, 0.0f));
		if (!boxFirst)
		{
			box = makeBody(b2_dynamicBody, b2Vec2(-10.996f, 60.0f));
		}
		box->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
		int32 blockFixtures = FixtureCount(block);

		scene.Step();

		EXPECT_FALSE(InWorld(world, box));
		EXPECT_EQ(FixtureCount(block), blockFixtures + 1);
		// The arrow is either a fixture of the box (and went with it) or still flying.
		for (const b2Body* fired : scene.GetFiredArrows())
		{
			EXPECT_TRUE(fired == nullptr || InWorld(world, fired));
		}
		const bool arrowLeft = scene.GetFiredArrows().back() != nullptr;
		EXPECT_EQ(arrowLeft, InWorld(world, arrow));
		scene.Steps(60);
	}
}

// A fired arrow far from anything, flying right at 10 m/s and turned by the offset.
struct DragCase
{
	float offset;
	float speedAfterOneStep;
};

TEST(StickyDrag, PullsAtTheTailInProportionToMisalignment)
{
	// D = (1 - d.p) x speed^2 x 0.1 x mass against the flight: 0 along it, twice the
	// square-on value tail first.
	const DragCase cases[] = {
		{0.0f, 10.0f},
		{0.5f * b2_pi, 10.0f - kTimeStep * 10.0f},
		{b2_pi, 10.0f - kTimeStep * 20.0f},
	};
	for (const DragCase& c : cases)
	{
		SCOPED_TRACE(c.offset);
		Sticky scene;
		b2Body* arrow = scene.Shoot(b2Vec2(-20.0f, 70.0f), b2Vec2(10.0f, 0.0f));
		arrow->SetGravityScale(0.0f);
		arrow->SetTransform(arrow->GetPosition(), c.offset);
		scene.Step();
		EXPECT_NEAR(arrow->GetLinearVelocity().x, c.speedAfterOneStep, 1e-4f);
		EXPECT_NEAR(arrow->GetLinearVelocity().y, 0.0f, 1e-4f);
	}
}

TEST(StickyDrag, TurnsATailFirstArrowIntoItsFlight)
{
	for (float offset : {b2_pi, 0.75f * b2_pi, -0.6f * b2_pi})
	{
		SCOPED_TRACE(offset);
		Sticky scene;
		b2Body* arrow = scene.Shoot(b2Vec2(-30.0f, 70.0f), b2Vec2(30.0f, 5.0f));
		float angle = std::atan2(5.0f, 30.0f) + offset;
		arrow->SetTransform(arrow->GetPosition(), angle);
		// It swings about its flight path, less and less, and settles along it.
		scene.Steps(140);
		float leastAlignment = 1.0f;
		for (int i = 0; i < 40; ++i)
		{
			scene.Step();
			b2Vec2 flight = arrow->GetLinearVelocity();
			flight.Normalize();
			leastAlignment = std::min(leastAlignment, b2Dot(flight, arrow->GetWorldVector(b2Vec2(1.0f, 0.0f))));
		}
		EXPECT_GT(leastAlignment, 0.95f);
		EXPECT_TRUE(WeldsOn(arrow).empty());
	}
}

TEST(StickyScene, KinematicPlankChasesItsPathAndCarriesTheBall)
{
	Sticky scene;
	b2Body* mover = scene.Mover();
	b2Body* ball = scene.Ball();
	ASSERT_NE(mover, nullptr);
	ASSERT_NE(ball, nullptr);
	// Chasing with a gain of 1 per second, each 1/60 s step closes 1/60 of the gap to the
	// goal of that step.
	float chased = 50.0f;
	for (int n = 0; n < 157; ++n)
	{
		scene.Step();
		chased += kTimeStep * (50.0f + 25.0f * std::sin(0.01f * static_cast<float>(n)) - chased);
	}
	// Half way up its path (t = pi/2: the goal is at 75) it lags well behind the goal.
	EXPECT_NEAR(mover->GetPosition().x, 40.0f, 1e-4f);
	EXPECT_NEAR(mover->GetPosition().y, chased, 0.01f);
	EXPECT_LT(mover->GetPosition().y, 71.0f);
	EXPECT_NEAR(ball->GetPosition().y - mover->GetPosition().y, 4.75f, 0.05f);

	// Paused, the path stands still with the step count.
	scene.m_settings.paused = 1;
	scene.Step();
	b2Vec2 position = mover->GetPosition();
	b2Vec2 velocity = mover->GetLinearVelocity();
	scene.Steps(10);
	EXPECT_EQ(scene.GetStepsTaken(), 157);
	EXPECT_EQ(mover->GetPosition(), position);
	EXPECT_EQ(mover->GetLinearVelocity(), velocity);
}

TEST(StickyScene, CapturesNoContactPoints)
{
	Sticky scene;
	scene.m_settings.showContactPoints = 1;
	scene.Steps(30);
	// The ball rests on the kinematic plank, so there are touching contacts to capture.
	EXPECT_GT(scene.GetWorld()->GetContactCount(), 0);
	EXPECT_EQ(scene.GetCapturedCount(), 0);
}

TEST_F(StickyPictureSwitch, SurvivesARestartAndFlipsWithW)
{
	drawStickyArrows = true;
	{
		vantor_StickyProjectiles scene;
		scene.KeyPressed('w');
		EXPECT_FALSE(drawStickyArrows);
	}
	{
		vantor_StickyProjectiles restarted;
		EXPECT_FALSE(drawStickyArrows);
		restarted.KeyPressed('w');
		EXPECT_TRUE(drawStickyArrows);
		restarted.KeyPressed('w');
	}
	vantor_StickyProjectiles again;
	EXPECT_FALSE(drawStickyArrows);
}

TEST(StickyPicture, DrawerGetsTheBaseFlags)
{
	Sticky scene;
	RunSettings& settings = scene.m_settings;
	settings.showBoxes = 1;
	settings.showCentersOfMass = 1;
	scene.Step();
	// The world draws through the scene's own drawer, which the base hands the flags.
	ASSERT_NE(dynamic_cast<StickyProjectilesDebugDraw*>(scene.GetRenderer()), nullptr);
	EXPECT_EQ(scene.GetRenderer()->GetFlags(), 1u + 2u + 4u + 16u);
	settings.showShapes = 0;
	settings.showJoints = 0;
	settings.showBoxes = 0;
	settings.showCentersOfMass = 0;
	scene.Step();
	EXPECT_EQ(scene.GetRenderer()->GetFlags(), 0u);
}

TEST(StickyPicture, ArrowBodiesAtAnyAngleAreArrowsAndPlanksAreNot)
{
	typedef StickyProjectilesDebugDraw::Stroke Stroke;
	vantor_StickyProjectiles scene;
	b2Body* arrow = scene.GetLoadedArrow();
	const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(arrow->GetFixtureList()->GetShape());
	ASSERT_EQ(polygon->m_count, 4);
	for (float angle : {0.0f, 0.8f, 2.9f, -1.7f})
	{
		SCOPED_TRACE(angle);
		arrow->SetTransform(b2Vec2(3.0f, -2.0f), angle);
		b2Vec2 world[4];
		for (int32 i = 0; i < 4; ++i)
		{
			world[i] = b2Mul(arrow->GetTransform(), polygon->m_vertices[i]);
		}
		Stroke strokes[StickyProjectilesDebugDraw::kStrokeCount];
		ASSERT_TRUE(StickyProjectilesDebugDraw::ArrowPicture(world, 4, strokes));
		// The picture lies on the arrow, whichever way it points, with the fletching (most
		// of its lines) at the tail.
		float alongSum = 0.0f;
		for (const Stroke& s : strokes)
		{
			EXPECT_LT(b2Distance(s.p1, arrow->GetPosition()), 1.51f);
			EXPECT_LT(b2Distance(s.p2, arrow->GetPosition()), 1.51f);
			alongSum += arrow->GetLocalPoint(s.p1).x + arrow->GetLocalPoint(s.p2).x;
		}
		EXPECT_LT(alongSum / (2.0f * StickyProjectilesDebugDraw::kStrokeCount), -0.5f);
	}

	// Planks and triangles are drawn as polygons.
	Stroke strokes[StickyProjectilesDebugDraw::kStrokeCount];
	b2PolygonShape plank;
	plank.SetAsBox(0.5f, 4.0f);
	EXPECT_FALSE(StickyProjectilesDebugDraw::ArrowPicture(plank.m_vertices, plank.m_count, strokes));
	const b2Vec2 triangle[] = {b2Vec2(0.0f, 0.0f), b2Vec2(0.1f, 0.0f), b2Vec2(0.0f, 0.1f)};
	EXPECT_FALSE(StickyProjectilesDebugDraw::ArrowPicture(triangle, 3, strokes));
	// Without a window nothing reaches OpenGL either way.
	StickyProjectilesDebugDraw drawer;
	drawer.DrawSolidPolygon(plank.m_vertices, plank.m_count, b2Color(1, 1, 1));
}
