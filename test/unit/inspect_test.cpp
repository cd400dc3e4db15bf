// Selecting and editing the running world through the shell: what a click selects, how long a
// selection lasts, how it is drawn, what each edit does to the world, what is refused, and an
// edited world saved and opened again.
#include "base/Box2DAdaptation.h"
#include "base/WorldIndex.h"
#include "document/Tavrel.h"
#include "scene/DebugDraw.h"
#include "scene/DrawList.h"
#include "scene/HighlightDrawing.h"
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "session/WorldDigest.h"
#include "shell/Shell.h"
#include "shell/WorldEdit.h"

#include "support/CoutCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A static edge along the ground, a static pillar, a box in the air and a wheel on a hinge at
// its centre, so that gravity does not turn it.
class Workbench : public ::Test
{
public:
	// One body definition is reused, so the order matters: ground and pillar are made while its
	// type is still the default, static, and the box and wheel after it is set to dynamic. The
	// world copies the shapes, so the locals may go.
	Workbench()
	{
		b2BodyDef bd;
		m_ground = m_world->CreateBody(&bd);
		b2EdgeShape edge;
		edge.SetTwoSided(b2Vec2(-20.0f, 0.0f), b2Vec2(20.0f, 0.0f));
		m_ground->CreateFixture(&edge, 0.0f);

		bd.position.Set(10.0f, 2.0f);
		m_pillar = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(1.0f, 1.0f);
		// Density 0 gives the pillar no mass even if it were dynamic; the type change test depends
		// on that.
		m_pillar->CreateFixture(&box, 0.0f);

		bd.type = b2_dynamicBody;
		bd.position.Set(0.0f, 10.0f);
		m_box = m_world->CreateBody(&bd);
		// These are half sizes: the box is 1 by 1 and at density 1 has mass 1, while the pillar is
		// 2 by 2 with an area of 4. The mass checks below use both numbers.
		box.SetAsBox(0.5f, 0.5f);
		m_box->CreateFixture(&box, 1.0f);

		bd.position.Set(-10.0f, 10.0f);
		m_wheel = m_world->CreateBody(&bd);
		b2CircleShape circle;
		circle.m_radius = 1.0f;
		m_wheel->CreateFixture(&circle, 1.0f);
		b2RevoluteJointDef hinge;
		// The hinge takes the wheel's present angle as its reference, so the joint angle starts at
		// 0.
		hinge.Initialize(m_ground, m_wheel, m_wheel->GetPosition());
		m_hinge = static_cast<b2RevoluteJoint*>(m_world->CreateJoint(&hinge));
	}

	// The world owns these bodies and the joint; the pointers hold as long as this scene does.
	b2Body* m_ground;
	b2Body* m_pillar;
	b2Body* m_box;
	b2Body* m_wheel;
	b2RevoluteJoint* m_hinge;
};

// Counts what the shell tells.
class EventCount : public ShellObserver
{
public:
	// Keeps a copy of each event in the order told, so a test can check both what was announced
	// and that a refused edit was not.
	void Received(const SessionEvent& event) override { events.push_back(event); }
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

	std::vector<SessionEvent> events;
};

class Selecting : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The scene is handed to RunScene and not deleted here.
		m_bench = new Workbench;
		m_shell.RunScene(m_bench);
		// Still, so that what is clicked stays where it was.
		m_shell.PressButton(Shell::e_pauseButton);
		m_shell.StepScene();
	}

	// The window pixel over a world point: the view is an affine map.
	void PixelOf(const b2Vec2& p, int* x, int* y) const
	{
		// Mouse events take whole pixels, so the result is rounded to the nearest. With 50 units
		// over 640 pixels, 100 pixels are 7.8125 units, and a point 2 units from the origin is at
		// 25.6, which becomes 26.
		const b2Vec2 origin = m_shell.PixelToWorld(0, 0);
		const b2Vec2 across = m_shell.PixelToWorld(100, 0) - origin;
		const b2Vec2 down = m_shell.PixelToWorld(0, 100) - origin;
		*x = static_cast<int>(std::lround(100.0f * (p.x - origin.x) / across.x));
		*y = static_cast<int>(std::lround(100.0f * (p.y - origin.y) / down.y));
	}

	// Both events carry the same pixel and no Shift, which the shell takes as a click and not as a
	// drag or a bomb.
	void Click(const b2Vec2& p)
	{
		int x, y;
		PixelOf(p, &x, &y);
		m_shell.MouseButton(kMouseLeft, kMouseDown, x, y, false);
		m_shell.MouseButton(kMouseLeft, kMouseUp, x, y, false);
	}

	b2Body* Selected() { return m_shell.GetScene()->GetSelectedBody(); }

	Shell m_shell;
	Workbench* m_bench = nullptr;
};

// Counts vertices and not lines, so each line of the colour adds two. Alpha is left out of the
// comparison.
int LinesOfColor(const DrawList& list, const b2Color& color)
{
	int count = 0;
	for (const DrawList::SizedVertex& v : list.Lines())
	{
		count += v.c.r == color.r && v.c.g == color.g && v.c.b == color.b ? 1 : 0;
	}
	return count;
}
}

TEST_F(Selecting, AClickSelectsWhatIsUnderItOrWithinAFewPixelsAndEmptySpaceClears)
{
	// Four pixels of reach: 50 world units span the 640 pixels of the view's height.
	const float pixel = 50.0f / Shell::kStartHeight;
	struct Case
	{
		const char* what;
		b2Vec2 point;
		b2Body* expected;
	};
	// A pixel is 50 / 640 = 0.078 units. 2.5 pixels, 0.195 units, are within the reach of four,
	// and 7 pixels, 0.547 units, are not. The order matters: open air follows the wheel, so there
	// is a selection to clear, and the last case selects again from nothing.
	const Case cases[] = {
		{"the dynamic box", b2Vec2(0.2f, 10.1f), m_bench->m_box},
		{"the static pillar", b2Vec2(10.5f, 2.5f), m_bench->m_pillar},
		{"just above the ground's edge", b2Vec2(5.0f, 2.5f * pixel), m_bench->m_ground},
		{"just outside the wheel", b2Vec2(-10.0f, 11.0f + 2.5f * pixel), m_bench->m_wheel},
		{"open air", b2Vec2(5.0f, 10.0f), nullptr},
		{"too far above the edge", b2Vec2(-5.0f, 7.0f * pixel), nullptr},
		{"the box again", b2Vec2(-0.4f, 9.6f), m_bench->m_box},
	};
	for (const Case& c : cases)
	{
		Click(c.point);
		EXPECT_EQ(Selected(), c.expected) << c.what;
		EXPECT_EQ(m_shell.GetScene()->GetGrabJoint(), nullptr) << c.what << ": the click's grab is let go";
	}
}

TEST_F(Selecting, ADragGrabsAsBeforeAndLeavesTheSelectionBe)
{
	// A static body is selected first, so there is a selection the drag of another body could
	// disturb.
	Click(b2Vec2(10.0f, 2.0f));
	ASSERT_EQ(Selected(), m_bench->m_pillar);
	int x, y;
	PixelOf(m_bench->m_box->GetPosition(), &x, &y);
	m_shell.MouseButton(kMouseLeft, kMouseDown, x, y, false);
	ASSERT_NE(m_shell.GetScene()->GetGrabJoint(), nullptr) << "a press on a dynamic body grabs it";
	// The pointer moves 3 pixels, then 30, then back to where it began. What makes it a drag is
	// how far it went, not where it ended.
	m_shell.MouseDragged(x + 3, y);
	m_shell.MouseDragged(x + 30, y - 10);
	m_shell.MouseDragged(x, y);
	m_shell.MouseButton(kMouseLeft, kMouseUp, x, y, false);
	EXPECT_EQ(Selected(), m_bench->m_pillar) << "a press that went far is a drag, back where it began or not";

	// A Shift click fires a bomb and selects nothing.
	m_shell.MouseButton(kMouseLeft, kMouseDown, x, y, true);
	m_shell.MouseButton(kMouseLeft, kMouseUp, x, y, true);
	EXPECT_NE(m_shell.GetScene()->GetBomb(), nullptr);
	// The pixel is still the one over the box, so a plain click there would have changed the
	// selection.
	EXPECT_EQ(Selected(), m_bench->m_pillar);
}

TEST_F(Selecting, EscClearsTheSelectionBeforeItQuitsAndPauseAndStepsKeepIt)
{
	Click(m_bench->m_box->GetPosition());
	ASSERT_EQ(Selected(), m_bench->m_box);
	// The world is paused by SetUp: this advances one step, and the pause button after it lets the
	// world run on.
	m_shell.PressButton(Shell::e_singleStepButton);
	m_shell.StepScene();
	m_shell.PressButton(Shell::e_pauseButton);
	for (int i = 0; i < 10; ++i)
	{
		m_shell.StepScene();
	}
	EXPECT_LT(m_bench->m_box->GetPosition().y, 10.0f) << "the world ran";
	EXPECT_EQ(Selected(), m_bench->m_box);

	// The first Esc is used up by the selection; the second finds none and asks to quit.
	m_shell.KeyPressed(kKeyEscape);
	EXPECT_EQ(Selected(), nullptr);
	EXPECT_FALSE(m_shell.QuitRequested());
	m_shell.KeyPressed(kKeyEscape);
	EXPECT_TRUE(m_shell.QuitRequested());
}

TEST_F(Selecting, TheBodyItsFixturesAndItsJointsAreDrawnHighlighted)
{
	DrawList list;
	m_shell.SetDrawTarget(&list);
	auto frame = [&]() {
		// The list gathers what is drawn, so it is emptied first to make the counts those of a
		// single frame.
		list.Clear();
		m_shell.StepScene();
	};
	frame();
	EXPECT_EQ(LinesOfColor(list, HighlightDrawing::kBodyColor), 0) << "nothing selected";
	Click(m_bench->m_box->GetPosition());
	frame();
	// The box's four sides, as two vertices each.
	EXPECT_EQ(LinesOfColor(list, HighlightDrawing::kBodyColor), 8);
	EXPECT_EQ(LinesOfColor(list, HighlightDrawing::kJointColor), 0);
	Click(m_bench->m_wheel->GetPosition());
	frame();
	// A circle is drawn as many short lines, so its count is checked as more than the box's 8 and
	// not as an exact number.
	EXPECT_GT(LinesOfColor(list, HighlightDrawing::kBodyColor), 8) << "the wheel's rim";
	// Three lines of two vertices: from one body to its anchor, between the anchors, and on to the
	// other body. The anchors coincide here, but their line is still counted.
	EXPECT_EQ(LinesOfColor(list, HighlightDrawing::kJointColor), 6) << "the hinge: body, anchors, body";
	// The list is a local while the shell belongs to the fixture and outlives it, so the shell
	// must let go of it first.
	m_shell.SetDrawTarget(nullptr);
}

// A bomb replaced by the next is destroyed: its selection goes, and does not pass to the new
// bomb, which the library likely makes at the same address. Restarting drops it too.
TEST(SelectionGoes, WithItsBodyWhenTheBombIsReplacedAndOnRestartInEveryScene)
{
	for (int scene = 0; scene < CountScenes(); ++scene)
	{
		SCOPED_TRACE(sceneTable[scene].name);
		CoutCapture out;
		// Each scene gets a new shell, so no selection or bomb carries over from the one before.
		Shell shell;
		shell.ChooseScene(scene);
		shell.SwitchToChosenScene();
		::Test* test = shell.GetScene();
		b2World* world = test->GetWorld();
		test->FireBomb(b2Vec2(0.0f, 30.0f), b2Vec2_zero);
		shell.Select(SessionEvent::e_bodyObject, BodyIndex(world, test->GetBomb()), 0, false);
		ASSERT_EQ(test->GetSelectedBody(), test->GetBomb());
		// The second bomb destroys the first. The selection is checked at once and again after a
		// step, so a stale pointer coming back during the step would show too.
		test->FireBomb(b2Vec2(0.0f, 30.0f), b2Vec2_zero);
		EXPECT_EQ(test->GetSelectedBody(), nullptr);
		shell.StepScene();
		EXPECT_EQ(test->GetSelectedBody(), nullptr);

		// The index is worked out again, as a body has been removed and another added since.
		shell.Select(SessionEvent::e_bodyObject, BodyIndex(world, test->GetBomb()), 0, false);
		ASSERT_NE(shell.GetScene()->GetSelectedBody(), nullptr);
		// From here the scene is reached through the shell: after a restart the pointers test and
		// world may no longer be valid.
		shell.PressButton(Shell::e_restartButton);
		EXPECT_EQ(shell.GetScene()->GetSelectedBody(), nullptr);
	}
}

namespace
{
class Editing : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_bench = new Workbench;
		m_shell.RunScene(m_bench);
		m_world = m_bench->GetWorld();
		// The observer is set after the scene is running, so the list holds what the test itself
		// causes.
		m_shell.SetObserver(&m_told);
	}
	// m_told is declared after m_shell and so destroyed before it; the shell must not be left
	// pointing at it.
	void TearDown() override { m_shell.SetObserver(nullptr); }

	int Index(b2Body* body) { return BodyIndex(m_world, body); }
	bool EditBody(b2Body* body, const char* field, double value)
	{
		return m_shell.Edit(SessionEvent::e_bodyObject, Index(body), 0, field, value);
	}
	// Edits fixture 0, which is the sole fixture of each body on the bench.
	bool EditFixture(b2Body* body, const char* field, double value)
	{
		return m_shell.Edit(SessionEvent::e_fixtureObject, Index(body), 0, field, value);
	}
	bool EditJoint(b2Joint* joint, const char* field, double value)
	{
		return m_shell.Edit(SessionEvent::e_jointObject, JointIndex(m_world, joint), 0, field, value);
	}
	// Sixty frames are one second of simulated time, which the motor test counts on.
	void Frames(int count)
	{
		for (int i = 0; i < count; ++i)
		{
			m_shell.StepScene();
		}
	}

	Shell m_shell;
	Workbench* m_bench = nullptr;
	b2World* m_world = nullptr;
	EventCount m_told;
};
}

TEST_F(Editing, ADensityChangeRemakesTheMassFromTheDensities)
{
	b2Body* box = m_bench->m_box;
	ASSERT_FLOAT_EQ(box->GetMass(), 1.0f);
	const float inertia = box->GetInertia();
	EXPECT_TRUE(EditFixture(box, "density", 4.0));
	EXPECT_FLOAT_EQ(box->GetFixtureList()->GetDensity(), 4.0f);
	// In Box2D, setting a fixture's density leaves the body's mass alone until it is reset, so
	// this shows that the edit did both. The area is 1, so density 4 gives mass 4, and the inertia
	// grows by the same factor.
	EXPECT_FLOAT_EQ(box->GetMass(), 4.0f);
	EXPECT_FLOAT_EQ(box->GetInertia(), 4.0f * inertia);
	ASSERT_EQ(m_told.events.size(), 1u);
	EXPECT_EQ(m_told.events[0].type, SessionEvent::e_edit);
	EXPECT_EQ(m_told.events[0].object, SessionEvent::e_fixtureObject);
	EXPECT_EQ(m_told.events[0].name, "density");
}

TEST_F(Editing, AMotorSwitchedOnTurnsTheJointAtItsSpeed)
{
	b2RevoluteJoint* hinge = m_bench->m_hinge;
	// A run without the motor comes first, so that any turning afterwards is the motor's doing.
	Frames(30);
	EXPECT_NEAR(hinge->GetJointSpeed(), 0.0f, 1e-3f) << "gravity alone does not turn the wheel";
	EXPECT_TRUE(EditJoint(hinge, "enableMotor", 1));
	// The torque limit is 0 by default, so the motor does nothing until this is set. The wheel's
	// inertia is about 1.57, and reaching 2 rad/s within one step of 1/60 s takes about 188, well
	// below 1000, so the full speed is there almost from the start.
	EXPECT_TRUE(EditJoint(hinge, "maxMotorTorque", 1000));
	EXPECT_TRUE(EditJoint(hinge, "motorSpeed", 2));
	const float angle = hinge->GetJointAngle();
	Frames(60);
	EXPECT_NEAR(hinge->GetJointSpeed(), 2.0f, 1e-3f);
	EXPECT_NEAR(hinge->GetJointAngle() - angle, 2.0f, 0.05f) << "a second at 2 rad/s";
}

TEST_F(Editing, ATypeChangeStopsAFallingBodyAndDropsAStaticOne)
{
	b2Body* box = m_bench->m_box;
	b2Body* pillar = m_bench->m_pillar;
	// The box has to be falling already, so that the edit has a motion to stop.
	Frames(10);
	ASSERT_LT(box->GetLinearVelocity().y, 0.0f);
	EXPECT_TRUE(EditBody(box, "type", b2_staticBody));
	EXPECT_FALSE(EditBody(pillar, "type", b2_dynamicBody)) << "the pillar's density is 0: a dynamic body of no mass";
	EXPECT_EQ(pillar->GetType(), b2_staticBody);
	const b2Vec2 held = box->GetPosition();
	Frames(30);
	// Compared exactly, since a static body is not moved by the step at all.
	EXPECT_EQ(box->GetPosition(), held);
	EXPECT_EQ(box->GetMass(), 0.0f);
	// The density is taken while the pillar is still static and of mass 0. Only then can it turn
	// dynamic, with 2 * 2 * 1 = 4 as its mass.
	EXPECT_TRUE(EditFixture(pillar, "density", 1.0));
	EXPECT_TRUE(EditBody(pillar, "type", b2_dynamicBody));
	EXPECT_FLOAT_EQ(pillar->GetMass(), 4.0f);
	Frames(30);
	EXPECT_LT(pillar->GetPosition().y, 2.0f) << "it falls";
}

// A recording is outside input: nothing in an edit may reach an assertion of the library.
TEST_F(Editing, WhatTheLibraryWouldAssertOnIsRefusedAndChangesNothing)
{
	Frames(5);
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	struct Case
	{
		SessionEvent::Object object;
		b2Body* body;
		const char* field;
		double value;
	};
	b2Body* box = m_bench->m_box;
	// Each case breaks one rule: a number that is not finite, out of range or not whole, a field
	// the object does not have, or a body that does not exist. Body types end at 2 and a switch is
	// 0 or 1; 65536 is the first number that does not fit in 16 mask bits. A density of 1e-30 is
	// refused although it is positive.
	const Case cases[] = {
		{SessionEvent::e_fixtureObject, box, "density", nan},
		{SessionEvent::e_fixtureObject, box, "density", -1.0},
		{SessionEvent::e_fixtureObject, box, "density", 1e-30},
		{SessionEvent::e_fixtureObject, box, "friction", inf},
		{SessionEvent::e_bodyObject, box, "angle", -inf},
		{SessionEvent::e_bodyObject, box, "position-x", 1e30},
		{SessionEvent::e_bodyObject, box, "linearDamping", -0.5},
		{SessionEvent::e_bodyObject, box, "type", 3},
		{SessionEvent::e_bodyObject, box, "type", 1.5},
		{SessionEvent::e_bodyObject, box, "awake", 2},
		{SessionEvent::e_bodyObject, box, "colour", 1},
		{SessionEvent::e_bodyObject, nullptr, "angle", 1},
		{SessionEvent::e_fixtureObject, box, "filter-maskBits", 65536},
		{SessionEvent::e_fixtureObject, box, "name", 1},
	};
	// Taken once: no frame runs inside the loop, so any later difference would come from an edit
	// that was meant to be refused.
	const uint64_t digest = WorldDigest::Of(*m_world);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.field);
		// Indexes count from 0, so the body count is the first one that names no body.
		const int index = c.body != nullptr ? Index(c.body) : m_world->GetBodyCount();
		EXPECT_FALSE(m_shell.Edit(c.object, index, 0, c.field, c.value));
		EXPECT_EQ(WorldDigest::Of(*m_world), digest);
	}
	EXPECT_FLOAT_EQ(box->GetFixtureList()->GetDensity(), 1.0f);
	EXPECT_FLOAT_EQ(box->GetFixtureList()->GetFriction(), 0.2f);

	// Limits in the wrong order, and a field of another joint type.
	b2RevoluteJoint* hinge = m_bench->m_hinge;
	// The lower limit is still 0, so an upper one of 0.5 is taken. A lower of 0.75 would then lie
	// above it, and an upper of -0.25 below the lower, so both are refused. The next two fields
	// belong to other joint types than a hinge.
	EXPECT_TRUE(EditJoint(hinge, "upperLimit", 0.5));
	EXPECT_FALSE(EditJoint(hinge, "lowerLimit", 0.75));
	EXPECT_FALSE(EditJoint(hinge, "upperLimit", -0.25));
	EXPECT_FALSE(EditJoint(hinge, "maxMotorForce", 1));
	EXPECT_FALSE(EditJoint(hinge, "frequency", 1));
	EXPECT_EQ(hinge->GetLowerLimit(), 0.0f);
	EXPECT_EQ(hinge->GetUpperLimit(), 0.5f);
	EXPECT_EQ(m_told.events.size(), 1u) << "only the upper limit that was taken is told";
}

namespace
{
// A joint of every type that has editable fields.
class JointBench : public Workbench
{
public:
	// The base constructor has run by now, so the ground, the box and the hinge already exist; the
	// hinge is the seventh joint. The bodies joined by the wheel, distance and weld joints are
	// dynamic, because a spring is worked out from masses.
	JointBench()
	{
		b2Body* a = AddBody(b2Vec2(-5.0f, 20.0f));
		b2Body* b = AddBody(b2Vec2(-3.0f, 20.0f));
		b2PrismaticJointDef prismatic;
		prismatic.Initialize(m_ground, a, a->GetPosition(), b2Vec2(1.0f, 0.0f));
		m_world->CreateJoint(&prismatic);
		b2WheelJointDef wheel;
		wheel.Initialize(a, b, b->GetPosition(), b2Vec2(0.0f, 1.0f));
		m_world->CreateJoint(&wheel);
		b2DistanceJointDef distance;
		distance.Initialize(m_box, a, m_box->GetPosition(), a->GetPosition());
		m_world->CreateJoint(&distance);
		b2WeldJointDef weld;
		weld.Initialize(b, m_box, b->GetPosition());
		m_world->CreateJoint(&weld);
		b2MotorJointDef motor;
		motor.Initialize(m_ground, b);
		m_world->CreateJoint(&motor);
		b2FrictionJointDef friction;
		friction.Initialize(m_ground, a, a->GetPosition());
		m_world->CreateJoint(&friction);
	}

	b2Body* AddBody(const b2Vec2& position)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position = position;
		b2Body* body = m_world->CreateBody(&bd);
		b2CircleShape circle;
		// A radius of 0.5 at density 1 gives a mass of about 0.785.
		circle.m_radius = 0.5f;
		body->CreateFixture(&circle, 1.0f);
		return body;
	}
};

// A value the field takes, other than the one it has.
double SomeValue(const EditField& field, float now)
{
	switch (field.kind)
	{
	case EditField::e_switch:
		return now != 0.0f ? 0.0 : 1.0;
	case EditField::e_choice:
		// Stays within 0 to 2. For a body's type this turns a static body, 0, into 1 and not 2,
		// which would be refused for the pillar as it has no mass.
		return now == 1.0f ? 2.0 : 1.0;
	case EditField::e_bits:
		return 0x00F0;
	case EditField::e_whole:
		// Negative, so the sign has to come back as well.
		return -3.0;
	// Limits that are both 0 become -0.25 or 0.75, so the pair stays in order whichever one is
	// edited. Both steps are exact in binary.
	default:
		// Lower bounds go down, so as to stay below their upper ones.
		return std::string(field.name) == "lowerLimit" || std::string(field.name) == "minLength" ? now - 0.25
																									: now + 0.75;
	}
}
}

// Each field of the table gives back what it was set to, on an object of every kind it is for.
TEST(EditFields, EachReadsBackWhatItWasSetToOnEveryObjectItIsFor)
{
	Shell shell;
	int count = 0;
	const EditField* fields = WorldEdit::Fields(&count);
	int edits = 0;
	for (int i = 0; i < count; ++i)
	{
		const EditField& field = fields[i];
		// Text fields are skipped, as this test sets and reads numbers.
		if (field.kind == EditField::e_text)
		{
			continue;
		}
		// Each field on a world of its own: a body turned kinematic would have no mass for a
		// spring, say.
		JointBench* bench = new JointBench;
		shell.RunScene(bench);
		b2World* world = bench->GetWorld();
		// The bench has 6 bodies and 7 joints, so the index runs from 0 to 6. An index past the
		// end, or an object of another type, is left out by Applies, and part stays at its
		// default, the first fixture.
		for (int index = 0; index < std::max(world->GetBodyCount(), world->GetJointCount()); ++index)
		{
			SessionEvent event;
			event.object = field.object;
			event.index = index;
			const EditTarget target = WorldEdit::Resolve(world, event);
			if (!WorldEdit::Applies(field, target))
			{
				continue;
			}
			SCOPED_TRACE(std::string(field.name) + " of object " + std::to_string(index));
			// A damping ratio needs a spring to damp.
			if (std::string(field.name) == "dampingRatio")
			{
				ASSERT_TRUE(shell.Edit(field.object, index, 0, "frequency", 1.0));
			}
			// Read after the frequency is set, so a damping ratio is compared with the value it
			// has on a working spring.
			const double value = SomeValue(field, field.get(target));
			ASSERT_TRUE(shell.Edit(field.object, index, 0, field.name, value));
			// Springs go through the bodies' masses and back.
			EXPECT_NEAR(field.get(target), value, 1e-5 * std::fabs(value));
			// Counts objects tried, not fields. A body field is tried on several bodies, so the
			// total exceeds the number of fields.
			++edits;
		}
	}
	// Every field had an object to be tried on.
	EXPECT_GT(edits, count);
}

TEST(EditFields, ASpringIsSetAsAFrequencyAndADampingRatio)
{
	Shell shell;
	JointBench* bench = new JointBench;
	shell.RunScene(bench);
	b2World* world = bench->GetWorld();
	for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext())
	{
		// These are the joint types whose spring is edited here; the others on the bench are
		// passed over.
		if (joint->GetType() != e_wheelJoint && joint->GetType() != e_distanceJoint && joint->GetType() != e_weldJoint)
		{
			continue;
		}
		const int index = JointIndex(world, joint);
		// The frequency comes first, since a damping ratio needs a spring to act on.
		ASSERT_TRUE(shell.Edit(SessionEvent::e_jointObject, index, 0, "frequency", 2.0));
		ASSERT_TRUE(shell.Edit(SessionEvent::e_jointObject, index, 0, "dampingRatio", 0.5));
		float frequency, ratio;
		// The joint stores stiffness and damping, so this converts back through the masses, which
		// is why the comparison allows a small error.
		GetJointSpring(joint, frequency, ratio);
		EXPECT_NEAR(frequency, 2.0f, 1e-4f) << joint->GetType();
		EXPECT_NEAR(ratio, 0.5f, 1e-4f) << joint->GetType();
		EXPECT_FALSE(shell.Edit(SessionEvent::e_jointObject, index, 0, "frequency", 1e18))
			<< "too stiff for the bodies' masses";
	}
}

TEST(EditedWorlds, SaveWithTheirNamesAndOpenAgainAsTheyWereEdited)
{
	TempFolder folder;
	CoutCapture out;
	Shell shell;
	Workbench* bench = new Workbench;
	shell.RunScene(bench);
	b2World* world = bench->GetWorld();
	// None of the edits adds or removes a body, so this index holds until the document is opened.
	const int box = BodyIndex(world, bench->m_box);
	EXPECT_EQ(bench->GetNames(), nullptr) << "a scene that built its own world";
	// The rename works although the scene has no name table yet.
	ASSERT_TRUE(shell.RenameBody(box, "crate"));
	ASSERT_TRUE(shell.Edit(SessionEvent::e_fixtureObject, box, 0, "density", 2.5));
	ASSERT_TRUE(shell.Edit(SessionEvent::e_fixtureObject, box, 0, "filter-maskBits", 0x0F0F));
	// 3.25, -1.5 and 2.5 are exact in binary, so they can be compared exactly after the trip
	// through the file.
	ASSERT_TRUE(shell.Edit(SessionEvent::e_bodyObject, box, 0, "position-x", 3.25));
	ASSERT_TRUE(shell.Edit(SessionEvent::e_bodyObject, box, 0, "angularVelocity", -1.5));
	ASSERT_TRUE(shell.Edit(SessionEvent::e_bodyObject, box, 0, "bullet", 1));
	ASSERT_TRUE(shell.Edit(SessionEvent::e_jointObject, JointIndex(world, bench->m_hinge), 0, "enableMotor", 1));
	ASSERT_TRUE(shell.Edit(SessionEvent::e_jointObject, JointIndex(world, bench->m_hinge), 0, "motorSpeed", 4));
	ASSERT_TRUE(shell.RenameBody(BodyIndex(world, bench->m_wheel), "wheel"));
	// An empty name takes the name away again, and the reopened document must not have it.
	ASSERT_TRUE(shell.RenameBody(BodyIndex(world, bench->m_wheel), ""));

	const std::string first = folder.File("edited.json");
	// SaveWorld writes to the name set here, so it has to be set first.
	shell.SetDocumentName(first);
	ASSERT_TRUE(shell.SaveWorld());
	// Opening replaces the scene, so bench and world are not used after this.
	ASSERT_TRUE(shell.OpenDocument(first));
	const ::Test* reopened = shell.GetScene();
	b2Body* crate = reopened->GetNames()->findBody("crate");
	ASSERT_NE(crate, nullptr);
	EXPECT_EQ(reopened->GetNames()->findBody("wheel"), nullptr) << "a name taken away";
	EXPECT_EQ(crate->GetPosition().x, 3.25f);
	EXPECT_EQ(crate->GetAngularVelocity(), -1.5f);
	EXPECT_TRUE(crate->IsBullet());
	// The mass follows from the saved density, 2.5 over an area of 1.
	EXPECT_EQ(crate->GetMass(), 2.5f);
	EXPECT_EQ(crate->GetFixtureList()->GetFilterData().maskBits, 0x0F0F);

	// Written again from the reopened world, the document is the same.
	const std::string second = folder.File("again.json");
	shell.SetDocumentName(second);
	ASSERT_TRUE(shell.SaveWorld());
	// Whatever the first trip lost or changed in what is saved would make the two texts differ.
	EXPECT_EQ(TempFolder::Read(second), TempFolder::Read(first));
	EXPECT_NE(TempFolder::Read(first).find("\"crate\""), std::string::npos);

	// Restart drops the edits: the document is read again as it was saved.
	shell.PressButton(Shell::e_restartButton);
	// The rename is made after one restart and looked for after a second, so its absence shows
	// that the document was read again and not the world kept.
	ASSERT_TRUE(shell.RenameBody(0, "renamed"));
	shell.PressButton(Shell::e_restartButton);
	EXPECT_EQ(shell.GetScene()->GetNames()->findBody("renamed"), nullptr);
}
