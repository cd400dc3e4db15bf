// Copying a value of the Inspect section and pasting it into a field, with the mouse over the
// panel: a right-click on a value opens its menu, which copies it or one of its numbers, and
// a field's menu pastes what was copied, entered at once, as the world and a recording take it.
#include "base/WorldIndex.h"
#include "scene/Test.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "window/InspectSection.h"
#include "window/ValueMenu.h"

#include "support/PanelFrame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A box held still without gravity, its centre of mass off its origin.
const char* const kDocument = R"({
	"gravity": {"x": 0, "y": 0},
	"body": [
		{"name": "box", "type": 2, "awake": true, "position": {"x": 4, "y": 0.75},
		 "massData-mass": 2, "massData-center": {"x": 0.5, "y": 0.5}, "massData-I": 1.3333,
		 "fixture": [{"density": 2, "friction": 0.5, "polygon": {"vertices": {"x": [0, 1, 1, 0], "y": [0, 0, 1, 1]}}}]}
	]
})";

class Copying : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string document = m_folder.Write("box.json", kDocument);
		m_shell.TakeArguments(CommandLine::Opening({document}));
		m_shell.PressButton(Shell::e_pauseButton);
		m_shell.Select(SessionEvent::e_bodyObject, 0, 0, false);
		m_shell.StepScene();
		m_panel.TextOf([&] { Draw(); });
	}

	void Draw() { m_inspect.Draw(&m_shell, false); }

	// A right-click on the value whose hover says the text; the lines of its open menu.
	std::vector<std::string> OpenMenu(const std::string& hover)
	{
		ImVec2 at;
		EXPECT_TRUE(m_panel.FindHover([&] { Draw(); }, hover, 20.0f, &at)) << hover;
		m_panel.Click([&] { Draw(); }, at, 1);
		m_panel.Mouse(ImVec2(at.x + 20.0f, at.y + 5.0f));
		return m_panel.TextOf([&] { Draw(); });
	}

	// Chooses the row'th item of the open menu.
	void Choose(int row) { m_panel.Click([&] { Draw(); }, PanelContext::MenuRow(row)); }

	b2Body* Box() { return BodyAt(m_shell.GetScene()->GetWorld(), 0); }

	PanelContext m_panel{4000.0f};
	TempFolder m_folder;
	Shell m_shell;
	InspectSection m_inspect;
};
}

TEST(ValueNumbers, TakesEachNumberAsItIsWritten)
{
	const struct
	{
		const char* text;
		std::vector<std::string> numbers;
	} cases[] = {
		{"4.5, 1.25 (0.5, -0.5)", {"4.5", "1.25", "0.5", "-0.5"}},
		{"1e+18 N s normal, -.5 N s friction", {"1e+18", "-.5"}},
		{"0.7854 kg", {"0.7854"}},
		{"body2 at x3", {}},
		{"- . -", {}},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(ValueMenu::Numbers(c.text), c.numbers) << c.text;
	}
}

// The box's centre of mass, 4.5, 1.25: its y copied alone, then pasted into Position x.
TEST_F(Copying, ANumberOfAValueCopiedIsPastedIntoAField)
{
	const std::vector<std::string> menu = OpenMenu("the centre of mass in world coordinates");
	// Copy, then each number: 4.5, 1.25, 0.5, 0.5.
	ASSERT_TRUE(Shows(menu, "Copy 1.25")) << "the centre's menu";
	Choose(2);
	EXPECT_STREQ(ImGui::GetClipboardText(), "1.25");

	const std::vector<std::string> field = OpenMenu("m: the body's origin, in world coordinates");
	ASSERT_TRUE(Shows(field, "Paste"));
	EXPECT_TRUE(Shows(field, "1.25")) << "the menu shows what it would paste";
	Choose(1);
	EXPECT_FLOAT_EQ(Box()->GetPosition().x, 1.25f);
	EXPECT_FLOAT_EQ(Box()->GetPosition().y, 0.75f);
}

// The field's own Copy takes its text whole; pasting what is no number is refused as typing it is.
TEST_F(Copying, AFieldCopiesItsTextAndPastingTextThatIsNoNumberIsRefused)
{
	OpenMenu("m: the body's origin, in world coordinates");
	Choose(0);
	EXPECT_STREQ(ImGui::GetClipboardText(), "4");

	ImGui::SetClipboardText("4.5, 1.25");
	OpenMenu("m: the body's origin, in world coordinates");
	Choose(1);
	EXPECT_TRUE(Shows(m_panel.TextOf([&] { Draw(); }), "Refused: not a number"));
	EXPECT_FLOAT_EQ(Box()->GetPosition().x, 4.0f);
}
