// The selected body's contacts as the Inspect section lists them, read back through ImGui's
// text log, and a click on one, made with the mouse over the panel, selecting the other body.
#include "base/WorldIndex.h"
#include "document/NameStore.h"
#include "scene/Test.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "shell/ShellObserver.h"
#include "window/InspectSection.h"

#include "support/PanelFrame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A ground with a crate resting on it, a box held just above it without gravity (their bounds
// overlap, their shapes do not touch) and a sensor over the crate.
const char* const kDocument = R"({
	"gravity": {"x": 0, "y": -10},
	"body": [
		{"name": "ground", "type": 0, "position": {"x": 0, "y": -0.5},
		 "fixture": [{"friction": 0.5, "polygon": {"vertices": {"x": [-10, 10, 10, -10], "y": [-0.5, -0.5, 0.5, 0.5]}}}]},
		{"name": "crate", "type": 2, "awake": true, "position": {"x": 0, "y": 0.5},
		 "fixture": [{"density": 1, "friction": 0.5, "polygon": {"vertices": {"x": [-0.5, 0.5, 0.5, -0.5], "y": [-0.5, -0.5, 0.5, 0.5]}}}]},
		{"name": "hover", "type": 2, "awake": true, "gravityScale": 0, "position": {"x": 4, "y": 0.56},
		 "fixture": [{"density": 1, "friction": 0.5, "polygon": {"vertices": {"x": [-0.5, 0.5, 0.5, -0.5], "y": [-0.5, -0.5, 0.5, 0.5]}}}]},
		{"name": "zone", "type": 0, "position": {"x": 0, "y": 1.5},
		 "fixture": [{"name": "eye", "sensor": true, "circle": {"radius": 0.8}}]}
	]
})";

// The events the shell tells, as a recorder hears them.
class Heard : public ShellObserver
{
public:
	void Received(const SessionEvent& event) override { events.push_back(event); }
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

	std::vector<SessionEvent> events;
};

class Contacts : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string document = m_folder.Write("contacts.json", kDocument);
		m_shell.TakeArguments(CommandLine::Opening({document}));
		// Some steps for the crate to settle and its contact to carry impulses, then still.
		for (int i = 0; i < 30; ++i)
		{
			m_shell.StepScene();
		}
		m_shell.PressButton(Shell::e_pauseButton);
	}

	void Select(const char* name)
	{
		m_shell.Select(SessionEvent::e_bodyObject, IndexOf(name), 0, false);
		Frame();
	}

	int IndexOf(const char* name)
	{
		return BodyIndex(m_shell.GetScene()->GetWorld(), m_shell.GetScene()->GetNames()->findBody(name));
	}

	void Draw() { m_inspect.Draw(&m_shell, false); }

	std::vector<std::string> Frame()
	{
		m_shell.StepScene();
		return m_panel.TextOf([&] { Draw(); });
	}

	PanelContext m_panel{4000.0f};
	TempFolder m_folder;
	Shell m_shell;
	InspectSection m_inspect;
};
}

// Each contact says what it is with: the touching ones first, a contact whose bounds overlap
// without touching, a sensor's overlap, and, open, the points, the normal from the selected
// body and the impulses of the last step that ran.
TEST_F(Contacts, EachContactShowsTheOtherBodyWhetherItTouchesAndItsPointsAndImpulses)
{
	Select("ground");
	std::vector<std::string> lines = Frame();
	ASSERT_TRUE(Shows(lines, "Contacts (2, 1 touching)"));
	EXPECT_TRUE(Shows(lines, "with crate (body 1), fixture 0: touching"));
	EXPECT_TRUE(Shows(lines, "with hover (body 2), fixture 0: not touching"));
	EXPECT_FALSE(Shows(lines, "zone")) << "two static bodies have no contact";
	size_t crate = lines.size(), hover = lines.size();
	for (size_t i = 0; i < lines.size(); ++i)
	{
		crate = lines[i].find("with crate") != std::string::npos ? std::min(crate, i) : crate;
		hover = lines[i].find("with hover") != std::string::npos ? std::min(hover, i) : hover;
	}
	EXPECT_LT(crate, hover) << "a touching contact comes first";
	// From the ground the normal points up, to the crate; its corners together hold the crate's
	// weight over a step at 60 Hz, 1 kg x 10 m/s2 / 60 Hz.
	EXPECT_TRUE(Shows(lines, "Normal  0, 1"));
	EXPECT_TRUE(Shows(lines, "Point 2"));
	float impulse = 0.0f;
	for (const std::string& line : lines)
	{
		impulse += line.rfind("impulses  ", 0) == 0 ? std::stof(line.substr(10)) : 0.0f;
	}
	EXPECT_NEAR(impulse, 10.0f / 60.0f, 0.01f) << "the crate's weight over a step";
	EXPECT_TRUE(Shows(lines, "Not touching"));

	Select("crate");
	lines = Frame();
	EXPECT_TRUE(Shows(lines, "with ground (body 0), fixture 0: touching"));
	EXPECT_TRUE(Shows(lines, "with zone (body 3), fixture 0 eye: overlapping a sensor"));
	EXPECT_TRUE(Shows(lines, "Normal  0, -1")) << "from the crate the normal points down";
	EXPECT_TRUE(Shows(lines, "No points: a sensor only reports the overlap"));

	// A body alone has none.
	m_shell.Edit(SessionEvent::e_bodyObject, IndexOf("hover"), 0, "position-y", 20.0);
	Select("hover");
	Frame();
	EXPECT_TRUE(Shows(Frame(), "No contacts"));
}

// A click on a contact's line selects the other body through the shell, as a recording hears
// it; the view moves to it, as a choice in the panel does.
TEST_F(Contacts, AClickOnAContactSelectsTheOtherBody)
{
	Select("crate");
	Heard heard;
	m_shell.SetObserver(&heard);
	ImVec2 at;
	ASSERT_TRUE(m_panel.FindHover([&] { Draw(); }, "a click selects the other body", 80.0f, &at));
	m_panel.Click([&] { Draw(); }, at);
	m_shell.SetObserver(nullptr);

	EXPECT_EQ(m_shell.GetScene()->GetSelectedBody(), m_shell.GetScene()->GetNames()->findBody("ground"));
	ASSERT_EQ(heard.events.size(), 1u);
	EXPECT_EQ(heard.events[0].type, SessionEvent::e_select);
	EXPECT_EQ(heard.events[0].object, SessionEvent::e_bodyObject);
	EXPECT_EQ(heard.events[0].index, IndexOf("ground"));
	EXPECT_TRUE(heard.events[0].centre);
	EXPECT_TRUE(Shows(Frame(), "Body 0 of"));
}
