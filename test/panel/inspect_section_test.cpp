// The Inspect and Outline sections as the panel draws them, read back through ImGui's text
// log: what they show of a document's world, opened by a selection, and what the outline lists.
#include "base/WorldIndex.h"
#include "document/Tavrel.h"
#include "scene/Test.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "window/InspectSection.h"
#include "window/OutlineSection.h"

#include "support/PanelFrame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>

#include <string>
#include <vector>

namespace
{
// A floor, a box, and a ball on a hinge fixed to the floor.
const char* const kDocument = R"({
	"gravity": {"x": 0, "y": -10},
	"body": [
		{"name": "floor", "type": 0, "fixture": [{"edge": {"vertex1": {"x": -15, "y": 0}, "vertex2": {"x": 15, "y": 0}}}]},
		{"name": "box", "type": 2, "awake": true, "position": {"x": -4, "y": 4}, "massData-mass": 1, "massData-I": 0.16667,
		 "fixture": [{"density": 1, "polygon": {"vertices": {"x": [-0.5, 0.5, 0.5, -0.5], "y": [-0.5, -0.5, 0.5, 0.5]}}}]},
		{"name": "ball", "type": 2, "awake": true, "position": {"x": 7, "y": 6}, "massData-mass": 0.7854,
		 "massData-I": 0.09817, "fixture": [{"density": 1, "circle": {"radius": 0.5}}]}
	],
	"joint": [{"name": "hinge", "type": "revolute", "bodyA": 0, "bodyB": 2, "anchorA": {"x": 4, "y": 6},
			   "anchorB": {"x": -3, "y": 0}}]
})";

// The Scene section with the world's sections, drawn frame after frame in a context of its own.
class Sections : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string document = m_folder.Write("example.json", kDocument);
		m_shell.TakeArguments(CommandLine::Opening({document}));
		m_shell.PressButton(Shell::e_pauseButton);
	}

	// The text lines of one frame.
	std::vector<std::string> Frame()
	{
		m_shell.StepScene();
		return m_panel.TextOf([&] {
			m_inspect.Draw(&m_shell, false);
			m_outline.Draw(&m_shell, false);
		});
	}

	int IndexOf(const char* name)
	{
		return BodyIndex(m_shell.GetScene()->GetWorld(), m_shell.GetScene()->GetNames()->findBody(name));
	}

	PanelContext m_panel{4000.0f};
	TempFolder m_folder;
	Shell m_shell;
	InspectSection m_inspect;
	OutlineSection m_outline;
};
}

TEST_F(Sections, InspectOpensOnASelectionAndShowsTheBodyItsFixturesAndJoints)
{
	std::vector<std::string> lines = Frame();
	EXPECT_FALSE(Shows(lines, "Body ")) << "closed while nothing is selected";

	// The hinge chosen: the ball it swings, with the hinge open.
	m_shell.Select(SessionEvent::e_jointObject, 0, 0, false);
	Frame();
	lines = Frame();
	for (const char* text : {"Body 2 of 3", "Mass  0.7854 kg", "Fixtures (1)", "0 circle, radius 0.5", "Joints (1)",
							 "0 hinge: revolute", "to floor (body 0)", "Reaction", "Motor speed", "Lower"})
	{
		EXPECT_TRUE(Shows(lines, text)) << text;
	}
	EXPECT_FALSE(Shows(lines, "Click a body"));

	// The box: a polygon, and no joints.
	m_shell.Select(SessionEvent::e_bodyObject, IndexOf("box"), 0, false);
	Frame();
	lines = Frame();
	EXPECT_TRUE(Shows(lines, "Body 1 of 3")) << "the three bodies of the document";
	EXPECT_TRUE(Shows(lines, "0 polygon of 4, 1 x 1"));
	EXPECT_FALSE(Shows(lines, "Joints"));

	// Esc clears the selection; the section says how to select.
	m_shell.KeyPressed(kKeyEscape);
	lines = Frame();
	EXPECT_TRUE(Shows(lines, "Click a body to inspect it"));
}

TEST_F(Sections, OutlineListsTheNamedAndTheUnnamedBodiesAndTheNamedJoints)
{
	m_outline.Open();
	std::vector<std::string> lines = Frame();
	for (const char* text : {"floor  body 0", "box  body 1", "ball  body 2", "hinge  revolute joint 0", "4 of 4 listed"})
	{
		EXPECT_TRUE(Shows(lines, text)) << text;
	}
	EXPECT_FALSE(Shows(lines, "body 3")) << "the testbed's own origin body is not the document's";

	// A body renamed, and one retyped with its name taken away, are listed as they are now.
	m_shell.RenameBody(IndexOf("ball"), "orb");
	m_shell.Edit(SessionEvent::e_bodyObject, IndexOf("box"), 0, "type", b2_kinematicBody);
	m_shell.RenameBody(1, "");
	lines = Frame();
	EXPECT_TRUE(Shows(lines, "orb  body 2"));
	EXPECT_TRUE(Shows(lines, "body 1 (kinematic)"));
}

// A name of a hundred thousand characters, with a line end in it, is shown cut to its first
// 64 characters on one line, in the outline and in Inspect (the field included), and is kept
// whole in the world.
TEST_F(Sections, ALongNameIsShownCutOnOneLineAndKeptWhole)
{
	const std::string name = "crate\n" + std::string(100000, 'w');
	const std::string written = "crate\\n" + std::string(100000, 'w');
	const std::string shown = "crate?" + std::string(58, 'w') + "...";
	const std::string document = m_folder.Write(
		"long.json", "{\"body\": [{\"name\": \"" + written + "\", \"type\": 0, \"fixture\": [{\"name\": \"" + written +
						 "\", \"circle\": {\"radius\": 1}}]}, {\"type\": 2, \"position\": {\"x\": 3}, \"fixture\": "
						 "[{\"density\": 1, \"circle\": {\"radius\": 1}}]}], \"joint\": [{\"name\": \"" +
						 written + "\", \"type\": \"weld\", \"bodyA\": 0, \"bodyB\": 1}]}");
	ASSERT_TRUE(m_shell.OpenDocument(document));
	m_outline.Open();
	m_shell.Select(SessionEvent::e_bodyObject, 0, 0, false);
	Frame();
	std::vector<std::string> lines = Frame();
	for (const std::string& text : {shown + "  body 0", shown + "  fixture 0", shown + "  weld joint 0",
									"{ " + shown + " } Name", "0 " + shown + ": circle, radius 1", "0 " + shown + ": weld"})
	{
		EXPECT_TRUE(Shows(lines, text)) << text;
	}
	for (const std::string& line : lines)
	{
		EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
	}

	// The body at the weld's other end shows the name in its label.
	m_shell.Select(SessionEvent::e_bodyObject, 1, 0, false);
	Frame();
	EXPECT_TRUE(Shows(Frame(), "to " + shown + " (body 0)"));

	b2Body* body = BodyAt(m_shell.GetScene()->GetWorld(), 0);
	EXPECT_EQ(m_shell.GetScene()->GetNames()->bodyName(body), name);
	EXPECT_EQ(m_shell.GetScene()->GetNames()->fixtureName(body->GetFixtureList()), name);
	EXPECT_EQ(m_shell.GetScene()->GetNames()->jointName(m_shell.GetScene()->GetWorld()->GetJointList()), name);
}

// A value the running scene sets at every step is shown as such, not as a field whose edit
// the next step would undo: the Buoyancy basin's density, which the Water density row gives.
TEST_F(Sections, AValueTheSceneSetsAtEveryStepIsShownReadOnly)
{
	for (int i = 0; i < m_shell.GetSceneCount(); ++i)
	{
		if (m_shell.SceneName(i) == "Buoyancy")
		{
			m_shell.ChooseScene(i);
		}
	}
	m_shell.SwitchToChosenScene();
	b2Fixture* water = nullptr;
	int body = 0;
	for (b2Body* b = m_shell.GetScene()->GetWorld()->GetBodyList(); b && water == nullptr; b = b->GetNext())
	{
		for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
		{
			if (f->IsSensor() && water == nullptr)
			{
				water = f;
				body = BodyIndex(m_shell.GetScene()->GetWorld(), b);
			}
		}
	}
	ASSERT_NE(water, nullptr);
	m_shell.Select(SessionEvent::e_fixtureObject, body, FixtureIndex(water->GetBody(), water), false);
	Frame();
	const std::vector<std::string> lines = Frame();
	char shown[64];
	snprintf(shown, sizeof(shown), "Density  %g", water->GetDensity());
	bool said = false;
	for (size_t i = 0; i + 1 < lines.size(); ++i)
	{
		said = said || (lines[i] == shown && lines[i + 1] == "set by the scene each step");
	}
	EXPECT_TRUE(said) << shown;
	EXPECT_TRUE(Shows(lines, "Friction")) << "the fixture's other values stay fields";
}

// The outline's filter is the scene's: typed in one, it is gone in the next.
TEST_F(Sections, TheOutlineFilterStaysWithItsScene)
{
	m_outline.Open();
	Frame();
	// The filter field taken as a click would take it, then typed into.
	ImGuiID filter = 0;
	m_panel.TextOf([&] {
		ImGui::PushID("Outline");
		filter = ImGui::GetID("##filter");
		ImGui::PopID();
		ImGui::ActivateItem(filter);
		ImGui::GetCurrentContext()->NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
		m_outline.Draw(&m_shell, false);
	});
	Frame();
	for (char c : std::string("box"))
	{
		ImGui::GetIO().AddInputCharacter(c);
	}
	Frame();
	std::vector<std::string> lines = Frame();
	ASSERT_TRUE(Shows(lines, "1 of 4 listed")) << "the box alone";

	for (int i = 0; i < m_shell.GetSceneCount(); ++i)
	{
		if (m_shell.SceneName(i) == "Buoyancy")
		{
			m_shell.ChooseScene(i);
		}
	}
	m_shell.SwitchToChosenScene();
	// Out of the field, as choosing the scene in the panel's list takes it.
	ImGui::ClearActiveID();
	lines = Frame();
	bool all = false;
	for (const std::string& line : lines)
	{
		int shown = 0, listed = 0;
		all = all || (std::sscanf(line.c_str(), "%d of %d listed", &shown, &listed) == 2 && shown == listed && shown > 0);
	}
	EXPECT_TRUE(all) << "every line of the new scene listed";
}

// Inspect's lines stay within the panel: a body's centre of mass off its origin, both far from
// the world's origin, is not cut off at the panel's edge.
TEST_F(Sections, TheCentreOfMassStaysWithinThePanel)
{
	const std::string document = m_folder.Write(
		"offset.json", "{\"body\": [{\"type\": 2, \"awake\": true, \"position\": {\"x\": 13.65, \"y\": 2.388}, \"massData-mass\": 1, "
					   "\"massData-center\": {\"x\": -0.163, \"y\": 0.219}, \"massData-I\": 0.2412, \"fixture\": "
					   "[{\"density\": 1, \"friction\": 0.2, \"polygon\": {\"vertices\": {\"x\": [-0.663, 0.337, "
					   "0.337, -0.663], \"y\": [-0.281, -0.281, 0.719, 0.719]}}}]}]}");
	ASSERT_TRUE(m_shell.OpenDocument(document));
	m_shell.SwitchToChosenScene();
	m_shell.Select(SessionEvent::e_bodyObject, 0, 0, false);
	Frame();
	const std::vector<std::string> lines = Frame();
	EXPECT_TRUE(Shows(lines, "Centre  13.49, 2.607"));
	EXPECT_FALSE(Shows(lines, "no mass"));
	m_panel.Begin();
	m_inspect.Draw(&m_shell, false);
	EXPECT_LE(PanelContext::PastTheRightEdge(), 0.5f);
	m_panel.End();
}

// A dynamic body left without mass (as an edit of the first rules could leave one) is said to
// hang where it is, not shown as mass 0 alone.
TEST_F(Sections, ADynamicBodyWithoutMassIsSaidToHang)
{
	ShellRules first;
	first.version = 1;
	m_shell.SetRules(first);
	ASSERT_TRUE(m_shell.Edit(SessionEvent::e_fixtureObject, IndexOf("box"), 0, "density", 0.0));
	m_shell.Select(SessionEvent::e_bodyObject, IndexOf("box"), 0, false);
	Frame();
	const std::vector<std::string> lines = Frame();
	EXPECT_TRUE(Shows(lines, "Mass  0 kg"));
	EXPECT_TRUE(Shows(lines, "no mass: it hangs where it is"));
}
