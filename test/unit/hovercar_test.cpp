// The hovercar: its random ground, the ray-cast spring that holds it about 3 above what lies
// under it, the distance line and the drive keys.
#include "scenes/SceneEntry.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "shell/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const float kStep = 1.0f / 60.0f;

// The cases keep the car off whole-number x, where the ground's edges meet: there a ray
// can slip between two edges through rounding and report nothing.

// The scene with its car, stepped one frame at a time, keeping the last frame's text.
class Hover
{
public:
	Hover() : m_car(m_scene.GetCarBody()) {}

	// The loose boxes tumble down the bumps and wander under the car; some cases want
	// only the ground, some a single box.
	void KeepLooseBoxes(int count)
	{
		std::vector<b2Body*> boxes;
		for (b2Body* b = m_scene.GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
		{
			if (b->GetType() == b2_dynamicBody && b != m_car)
			{
				boxes.push_back(b);
			}
		}
		for (size_t i = count; i < boxes.size(); ++i)
		{
			m_scene.GetWorld()->DestroyBody(boxes[i]);
		}
		boxes.resize(std::min(boxes.size(), static_cast<size_t>(count)));
		m_boxes = boxes;
	}

	void Step()
	{
		m_lines.clear();
		m_scene.GetDraw().SetTextLog(&m_lines);
		m_scene.SetTextLine(30);
		m_scene.Step(&m_settings);
		m_scene.GetDraw().SetTextLog(nullptr);
	}

	void Steps(int count)
	{
		for (int i = 0; i < count; ++i)
		{
			Step();
		}
	}

	// How far the closest thing straight under the car's underside lies (-1 for nothing).
	float Clearance() const
	{
		HovercarRayCastClosestCallback hit;
		b2Vec2 p1 = m_car->GetWorldPoint(b2Vec2(0.0f, -0.5f));
		m_scene.GetWorld()->RayCast(&hit, p1, p1 - b2Vec2(0.0f, 100.0f));
		return hit.m_hit ? p1.y - hit.m_hitPoint.y : -1.0f;
	}

	// Puts the car at rest with its underside the given height above the ground at x.
	void PlaceAbove(float x, float clearance)
	{
		m_car->SetTransform(b2Vec2(x, 50.0f), 0.0f);
		float ground = m_car->GetPosition().y - 0.5f - Clearance();
		m_car->SetTransform(b2Vec2(x, ground + 0.5f + clearance), 0.0f);
		m_car->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	}

	// The number shown on the distance line (-1 when out of range).
	float ShownDistance() const
	{
		if (m_lines.size() < 2 || m_lines[1] == "Distance above ground: (out of range)")
		{
			return -1.0f;
		}
		return std::strtof(m_lines[1].c_str() + std::string("Distance above ground: ").size(), nullptr);
	}

	// The scene's signal of that name as the plots read it; not a number where it has none.
	float Signal(const char* name)
	{
		for (const SceneSignal& signal : m_scene.Signals())
		{
			if (std::strcmp(signal.GetName(), name) == 0)
			{
				return signal.Read();
			}
		}
		ADD_FAILURE() << "no signal " << name;
		return std::nanf("");
	}

	vantor_HovercarSuspension m_scene;
	RunSettings m_settings;
	b2Body* m_car;
	std::vector<std::string> m_lines;
	std::vector<b2Body*> m_boxes;
};
}

// 121 edges from 122 draws of the shared sequence, in order: the first vertex at x = -60,
// then x = -61, -60, ..., 59.
TEST(HovercarGround, IsAStripOfRandomHeightsFromTheSharedSequence)
{
	std::srand(17);
	std::vector<float> draws;
	for (int i = 0; i < 123; ++i)
	{
		draws.push_back(2.0f * RandomUnitFloat());
	}
	std::srand(17);
	vantor_HovercarSuspension scene;
	// The next scene continues the sequence.
	EXPECT_EQ(draws[122], 2.0f * RandomUnitFloat());

	const b2Body* ground = nullptr;
	for (const b2Body* b = scene.GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetFixtureList() != nullptr && b->GetFixtureList()->GetType() == b2Shape::e_edge)
		{
			ground = b;
		}
	}
	ASSERT_NE(nullptr, ground);
	EXPECT_EQ(b2_staticBody, ground->GetType());

	// A body keeps its fixtures newest first.
	std::vector<const b2EdgeShape*> edges;
	for (const b2Fixture* f = ground->GetFixtureList(); f != nullptr; f = f->GetNext())
	{
		ASSERT_EQ(b2Shape::e_edge, f->GetType());
		edges.push_back(static_cast<const b2EdgeShape*>(f->GetShape()));
	}
	std::reverse(edges.begin(), edges.end());
	ASSERT_EQ(121u, edges.size());

	b2Vec2 previous(-60.0f, draws[0]);
	for (int i = 0; i < 121; ++i)
	{
		b2Vec2 next(static_cast<float>(i - 61), draws[i + 1]);
		EXPECT_EQ(previous, edges[i]->m_vertex1) << "edge " << i;
		EXPECT_EQ(next, edges[i]->m_vertex2) << "edge " << i;
		previous = next;
	}
}

// The weight is cancelled only inside 3, so the car bobs just under the ride height: a
// crossing above 3 lets gravity pull it back in.
void ExpectHoversAboutThree(Hover& hover)
{
	float lowest = 100.0f;
	float highest = -100.0f;
	float fastest = 0.0f;
	for (int i = 0; i < 120; ++i)
	{
		hover.Step();
		lowest = b2Min(lowest, hover.Clearance());
		highest = b2Max(highest, hover.Clearance());
		fastest = b2Max(fastest, hover.m_car->GetLinearVelocity().Length());
		// The line shows the damped distance, close to the measured one at these speeds.
		ASSERT_NEAR(hover.Clearance(), hover.ShownDistance(), 0.15f);
	}
	EXPECT_GT(lowest, 2.75f);
	EXPECT_LT(highest, 3.1f);
	EXPECT_LT(fastest, 0.5f);
	EXPECT_EQ(0.0f, hover.m_car->GetAngle());
}

TEST(HovercarSuspension, SettlesAboutThreeAboveTheGround)
{
	const float xs[] = {-40.3f, 25.6f, 45.2f};
	for (float x : xs)
	{
		SCOPED_TRACE(x);
		Hover hover;
		hover.KeepLooseBoxes(0);
		hover.PlaceAbove(x, 5.0f);
		hover.Steps(300);
		ExpectHoversAboutThree(hover);
	}
}

TEST(HovercarSuspension, RidesAboutThreeAboveALooseBox)
{
	Hover hover;
	hover.KeepLooseBoxes(1);
	ASSERT_EQ(1u, hover.m_boxes.size());
	b2Body* box = hover.m_boxes[0];
	hover.m_car->SetTransform(b2Vec2(30.4f, 8.0f), 0.0f);
	box->SetTransform(b2Vec2(-30.4f, 5.0f), 0.0f);
	hover.Steps(240);

	// Over the box, which lies where the bumps let it.
	float boxTop = box->GetPosition().y + 0.5f;
	hover.m_car->SetTransform(b2Vec2(box->GetPosition().x, boxTop + 4.0f), 0.0f);
	hover.m_car->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	hover.Steps(300);
	ExpectHoversAboutThree(hover);

	// What the ray meets 3 below the underside is the box.
	b2Vec2 underside = hover.m_car->GetWorldPoint(b2Vec2(0.0f, -0.5f));
	EXPECT_TRUE(box->GetFixtureList()->TestPoint(underside - b2Vec2(0.0f, hover.Clearance() + 0.02f)));
}

TEST(HovercarSuspension, HighInTheAirOnlyGravityActs)
{
	Hover hover;
	hover.m_car->SetTransform(b2Vec2(20.0f, 60.0f), 0.0f);
	hover.Step();
	ASSERT_EQ(2u, hover.m_lines.size());
	EXPECT_EQ("Press a/d to move left/right, w to fly upwards", hover.m_lines[0]);
	EXPECT_EQ("Distance above ground: (out of range)", hover.m_lines[1]);
	EXPECT_NEAR(-10.0f * kStep, hover.m_car->GetLinearVelocity().y, 1e-5f);
}

// What one step does from rest (or a given fall) at a given height: beyond 3 the plain
// distance and gravity alone; within 3 the damped distance, and the spring on a weightless car.
TEST(HovercarSuspension, SpringActsWithinThreeOnTheDampedDistance)
{
	struct Case
	{
		float clearance;
		float vy;
		const char* shown;
		float vyAfter;
	};
	const Case cases[] = {
		{4.0f, 0.0f, "Distance above ground: 4.000", -10.0f * kStep},
		{3.2f, 0.0f, "Distance above ground: 3.200", -10.0f * kStep},
		{2.5f, 0.0f, "Distance above ground: 2.500", 50.0f * 0.5f / 4.0f * kStep},
		{2.5f, -2.0f, "Distance above ground: 2.000", -2.0f + 50.0f * 1.0f / 4.0f * kStep},
		{2.5f, 4.0f, "Distance above ground: 3.500", 4.0f - 50.0f * 0.5f / 4.0f * kStep},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.shown);
		Hover hover;
		hover.KeepLooseBoxes(0);
		hover.PlaceAbove(20.5f, c.clearance);
		hover.m_car->SetLinearVelocity(b2Vec2(0.0f, c.vy));
		hover.Step();
		ASSERT_EQ(2u, hover.m_lines.size());
		EXPECT_EQ(c.shown, hover.m_lines[1]);
		EXPECT_NEAR(c.vyAfter, hover.m_car->GetLinearVelocity().y, 1e-3f);
		// The plots tell the height from the distance the spring works on.
		EXPECT_NEAR(hover.Signal("Height above ground"), c.clearance, 1e-3f);
		EXPECT_NEAR(hover.Signal("Damped distance"), c.clearance + 0.25f * c.vy, 1e-3f);
	}
}

TEST(HovercarDrive, SideKeysPushUpToTenAndCancelTogether)
{
	Hover hover;
	hover.KeepLooseBoxes(0);
	hover.PlaceAbove(-40.3f, 3.0f);
	hover.Steps(60);

	// Upper-case letters are not the drive keys.
	hover.m_scene.KeyPressed('D');
	hover.Steps(30);
	EXPECT_NEAR(0.0f, hover.m_car->GetLinearVelocity().x, 1e-3f);

	hover.m_scene.KeyPressed('a');
	hover.m_scene.KeyPressed('d');
	hover.Steps(60);
	EXPECT_NEAR(0.0f, hover.m_car->GetLinearVelocity().x, 1e-3f);

	// Releasing a gives d its push back: 50 on a mass of 4 until it passes 10.
	hover.m_scene.KeyReleased('a');
	hover.Step();
	EXPECT_NEAR(50.0f / 4.0f * kStep, hover.m_car->GetLinearVelocity().x, 1e-3f);
	float fastest = 0.0f;
	for (int i = 0; i < 120; ++i)
	{
		hover.Step();
		fastest = b2Max(fastest, hover.m_car->GetLinearVelocity().x);
	}
	EXPECT_GE(fastest, 10.0f);
	EXPECT_LT(fastest, 10.0f + 50.0f / 4.0f * kStep + 1e-3f);

	// Then a alone turns it round.
	hover.m_scene.KeyReleased('d');
	hover.m_scene.KeyPressed('a');
	float vx = hover.m_car->GetLinearVelocity().x;
	hover.Step();
	EXPECT_NEAR(vx - 50.0f / 4.0f * kStep, hover.m_car->GetLinearVelocity().x, 1e-3f);
}

TEST(HovercarDrive, WLiftsUntilRisingAtTen)
{
	Hover hover;
	hover.KeepLooseBoxes(0);
	hover.PlaceAbove(-40.3f, 3.0f);
	hover.Steps(60);
	hover.m_scene.KeyPressed('w');
	hover.Steps(120);
	float slowest = 100.0f;
	float fastest = 0.0f;
	for (int i = 0; i < 60; ++i)
	{
		hover.Step();
		float vy = hover.m_car->GetLinearVelocity().y;
		slowest = b2Min(slowest, vy);
		fastest = b2Max(fastest, vy);
	}
	EXPECT_GT(slowest, 9.7f);
	EXPECT_LT(fastest, 10.3f);
	EXPECT_EQ(-1.0f, hover.ShownDistance());

	// Released, it slows under gravity alone.
	hover.m_scene.KeyReleased('w');
	float vy = hover.m_car->GetLinearVelocity().y;
	hover.Step();
	EXPECT_NEAR(vy - 10.0f * kStep, hover.m_car->GetLinearVelocity().y, 1e-3f);
}

// Driven through the shell as a user drives it: d held for 8 s takes the car past the end of
// its ground, w held lifts it high above the start view; the view follows and keeps the car
// in sight all the way.
TEST(HovercarView, FollowsTheCarWhereverItIsDriven)
{
	struct Case
	{
		unsigned char key;
		int frames;
		// How far the car goes from its start at least, along x or along y.
		b2Vec2 reach;
	};
	const Case cases[] = {{'d', 480, b2Vec2(65.0f, 0.0f)}, {'w', 300, b2Vec2(0.0f, 40.0f)}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.key);
		Shell shell;
		while (std::strcmp(sceneTable[shell.GetChosenIndex()].name, "Hovercar suspension") != 0)
		{
			shell.ChooseScene(shell.GetChosenIndex() + 1);
		}
		shell.SwitchToChosenScene();
		auto* scene = dynamic_cast<vantor_HovercarSuspension*>(shell.GetScene());
		ASSERT_NE(nullptr, scene);
		const b2Body* car = scene->GetCarBody();
		const b2Vec2 start = car->GetPosition();
		// The loose boxes fall onto the car at the start and would weigh it down.
		b2World* world = scene->GetWorld();
		for (b2Body* b = world->GetBodyList(); b != nullptr;)
		{
			b2Body* next = b->GetNext();
			if (b->GetType() == b2_dynamicBody && b != car)
			{
				world->DestroyBody(b);
			}
			b = next;
		}

		shell.KeyPressed(c.key);
		for (int i = 0; i < c.frames; ++i)
		{
			shell.StepScene();
			b2Vec2 lower, upper;
			shell.GetCamera().Bounds(shell.GetSettings().cameraCenter, &lower, &upper);
			const b2Vec2 p = car->GetPosition();
			ASSERT_TRUE(lower.x + 2.0f < p.x && p.x < upper.x - 2.0f && lower.y + 0.5f < p.y && p.y < upper.y - 0.5f)
				<< "the car at (" << p.x << ", " << p.y << ") left the view after " << i << " frames";
		}
		shell.KeyReleased(c.key);
		const b2Vec2 moved = car->GetPosition() - start;
		EXPECT_GE(b2Dot(moved, c.reach), b2Dot(c.reach, c.reach)) << "moved by (" << moved.x << ", " << moved.y << ")";
	}
}
