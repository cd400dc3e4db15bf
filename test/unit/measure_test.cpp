// The measure tool in the shell: l, then a drag in the world, draws a line labelled with its
// length and angle instead of grabbing or selecting; the line stays until the next click,
// which then does what a click does; and the events a recording keeps measure the same again.
#include "scene/DebugDraw.h"
#include "scene/DrawList.h"
#include "scene/Test.h"
#include "shell/EventType.h"
#include "shell/MeasureTool.h"
#include "shell/Shell.h"
#include "shell/ShellObserver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A box to press on.
class Bench : public Test
{
public:
	Bench()
	{
		b2BodyDef def;
		def.type = b2_dynamicBody;
		def.position.Set(0.0f, 20.0f);
		m_box = m_world->CreateBody(&def);
		b2PolygonShape shape;
		shape.SetAsBox(2.0f, 2.0f);
		m_box->CreateFixture(&shape, 1.0f);
	}

	b2Body* m_box;
};

class Heard : public ShellObserver
{
public:
	void Received(const SessionEvent& event) override { events.push_back(event); }
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

	std::vector<SessionEvent> events;
};

// The labels of the frame that say "degrees" or " m".
std::vector<std::string> MeasureLabels(const DrawList& list)
{
	std::vector<std::string> labels;
	for (const DrawList::Stretch& stretch : list.EndedStretches())
	{
		if (stretch.labelled && stretch.label.text.find(" m") != std::string::npos)
		{
			labels.push_back(stretch.label.text);
		}
	}
	return labels;
}

class Measuring : public ::testing::Test
{
protected:
	void SetUp() override { Begin(m_shell, &m_bench); }

	static void Begin(Shell& shell, Bench** bench)
	{
		*bench = new Bench;
		shell.RunScene(*bench);
		// Still, so that what is pressed stays where it was.
		shell.PressButton(Shell::e_pauseButton);
		shell.StepScene();
	}

	// The labels of a frame drawn now.
	static std::vector<std::string> Labels(Shell& shell)
	{
		DrawList list;
		shell.SetDrawTarget(&list);
		shell.StepScene();
		shell.SetDrawTarget(nullptr);
		return MeasureLabels(list);
	}

	void Press(int x, int y) { m_shell.MouseButton(kMouseLeft, kMouseDown, x, y, false); }
	void Release(int x, int y) { m_shell.MouseButton(kMouseLeft, kMouseUp, x, y, false); }

	Shell m_shell;
	Bench* m_bench = nullptr;
};
}

// The label's arithmetic: the length, and the angle anticlockwise from the x axis.
TEST(MeasureText, SaysTheLengthAndTheAngleFromTheXAxis)
{
	const struct
	{
		b2Vec2 from;
		b2Vec2 to;
		const char* text;
	} cases[] = {
		{b2Vec2(0.0f, 0.0f), b2Vec2(4.0f, 3.0f), "5 m, 36.87 degrees (dx 4, dy 3)"},
		{b2Vec2(1.0f, 0.0f), b2Vec2(-1.0f, 0.0f), "2 m, 180.00 degrees (dx -2, dy 0)"},
		{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, -0.5f), "0.5 m, -90.00 degrees (dx 0, dy -0.5)"},
		{b2Vec2(1.0f, 1.0f), b2Vec2(0.0f, 2.0f), "1.414 m, 135.00 degrees (dx -1, dy 1)"},
		{b2Vec2(1.0f, 1.0f), b2Vec2(1.0f, 1.0f), "0 m"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(MeasureTool::Text(c.from, c.to), c.text);
	}
}

TEST_F(Measuring, ADragMeasuresWithoutGrabbingAndTheLineStaysUntilTheNextClick)
{
	// The box fills the middle of the view.
	const b2Vec2 start = m_shell.PixelToWorld(400, 300);
	ASSERT_TRUE(m_bench->m_box->GetFixtureList()->TestPoint(start));
	Heard heard;
	m_shell.SetObserver(&heard);

	m_shell.KeyPressed('l');
	EXPECT_NE(m_shell.Notice().find("Measure: drag"), std::string::npos);
	Press(400, 300);
	EXPECT_EQ(m_bench->GetGrabJoint(), nullptr) << "the press on the box does not grab it";
	m_shell.MouseDragged(480, 300);
	m_shell.MouseDragged(520, 210);
	Release(520, 210);
	m_shell.SetObserver(nullptr);
	EXPECT_EQ(m_bench->GetSelectedBody(), nullptr);
	const std::string said = MeasureTool::Text(start, m_shell.PixelToWorld(520, 210));
	EXPECT_EQ(Labels(m_shell), std::vector<std::string>{said});
	EXPECT_EQ(Labels(m_shell), std::vector<std::string>{said}) << "the line stays";

	// What a recording keeps: the key and the mouse, nothing else.
	for (const SessionEvent& event : heard.events)
	{
		EXPECT_TRUE(event.type == SessionEvent::e_key || event.type == SessionEvent::e_mouse ||
					event.type == SessionEvent::e_drag)
			<< EventType::Of(event.type).name;
	}
	// Made again on another shell, the events measure the same.
	Shell again;
	Bench* bench = nullptr;
	Begin(again, &bench);
	for (const SessionEvent& event : heard.events)
	{
		again.Apply(event);
	}
	EXPECT_EQ(Labels(again), std::vector<std::string>{said});

	// The next click takes the line away and selects, as a click does.
	Press(400, 300);
	Release(400, 300);
	EXPECT_TRUE(Labels(m_shell).empty());
	EXPECT_EQ(m_bench->GetSelectedBody(), m_bench->m_box);
}

// A press and release in one place measures nothing and selects nothing; l again disarms, and
// the press after it grabs.
TEST_F(Measuring, AClickMeasuresNoughtAndLAgainDisarms)
{
	m_shell.KeyPressed('l');
	Press(400, 300);
	Release(400, 300);
	EXPECT_EQ(Labels(m_shell), std::vector<std::string>{"0 m"});
	EXPECT_EQ(m_bench->GetSelectedBody(), nullptr);

	m_shell.KeyPressed('l');
	EXPECT_TRUE(m_shell.GetMeasure().IsArmed());
	m_shell.KeyPressed('l');
	EXPECT_FALSE(m_shell.GetMeasure().IsArmed());
	EXPECT_EQ(m_shell.Notice(), "") << "the hint goes with the tool";
	Press(400, 300);
	EXPECT_NE(m_bench->GetGrabJoint(), nullptr);
	Release(400, 300);
	EXPECT_TRUE(Labels(m_shell).empty());
}

// The label stays within the world area at any UI scale, for a line that ends at the area's
// right and lower edges: the world's text is laid out in text pixels, drawn at the scale.
TEST(MeasureLabel, StaysWithinTheWorldAreaAtAnyScale)
{
	for (float scale : {1.0f, 2.0f, 3.0f})
	{
		Shell shell;
		shell.StartPanel(scale, static_cast<int>(Shell::kPanelWidth * scale), true);
		const int width = static_cast<int>(Shell::kStartWidth * scale);
		const int height = static_cast<int>(Shell::kStartHeight * scale);
		shell.Reshape(width, height);
		shell.RunScene(new Bench);
		shell.PressButton(Shell::e_pauseButton);
		shell.StepScene();
		const int worldWidth = width - shell.PanelColumns();
		shell.KeyPressed('l');
		shell.MouseButton(kMouseLeft, kMouseDown, worldWidth / 2, height / 2, false);
		shell.MouseDragged(worldWidth - 2, height - 2);
		shell.MouseButton(kMouseLeft, kMouseUp, worldWidth - 2, height - 2, false);

		DrawList list;
		shell.SetDrawTarget(&list);
		shell.StepScene();
		shell.SetDrawTarget(nullptr);
		int labels = 0;
		for (const DrawList::Stretch& stretch : list.EndedStretches())
		{
			if (!stretch.labelled || stretch.label.text.find(" degrees") == std::string::npos)
			{
				continue;
			}
			++labels;
			const float s = stretch.view.textScale;
			const float right = s * static_cast<float>(stretch.label.x + DebugDraw::kCharAdvance *
																		   static_cast<int>(stretch.label.text.size()));
			EXPECT_LE(right, static_cast<float>(worldWidth)) << "at scale " << scale;
			EXPECT_LE(s * static_cast<float>(stretch.label.y), static_cast<float>(height)) << "at scale " << scale;
			EXPECT_GT(stretch.label.x, 0) << "at scale " << scale;
		}
		EXPECT_EQ(labels, 1) << "at scale " << scale;
	}
}
