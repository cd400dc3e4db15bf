// The whole control panel laid out by ImGui without a window, with a pointer of its own: after a
// click on the panel nothing at or above the pointer moves, and the panel scrolls by itself only
// for a body the user selected in the world.
#include "scene/Test.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/WindowReplay.h"
#include "shell/ShellHolder.h"
#include "shell/Shell.h"
#include "window/ControlPanel.h"

#include "support/PanelFrame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
class Panel : public ::testing::Test
{
protected:
	// The hovercar, paused, in a window of that height.
	void Open(int height)
	{
		m_context.reset();
		m_context.reset(new PanelContext(static_cast<float>(height)));
		m_shell.Reshape(Shell::kStartWidth, height);
		m_shell.ChooseScene(6);
		m_shell.SwitchToChosenScene();
		m_shell.PressButton(Shell::e_pauseButton);
		Frame();
		Frame();
	}

	// One frame of the panel with the pointer at (x, y), the left button down or not.
	void Frame(float x = 0.0f, float y = 0.0f, bool down = false)
	{
		ImGuiIO& io = ImGui::GetIO();
		io.DeltaTime = 1.0f / 60.0f;
		io.MousePos = ImVec2(x, y);
		io.MouseDown[0] = down;
		m_shell.StepScene();
		ImGui::NewFrame();
		m_panel.LayOut(m_shell);
		ImGui::Render();
		m_shell.SwitchToChosenScene();
	}

	void Click(float y)
	{
		Frame(Column(), y);
		Frame(Column(), y, true);
		Frame(Column(), y);
		Frame(Column(), y);
	}

	float Column() const { return static_cast<float>(Shell::kStartWidth - Shell::kPanelWidth + 40); }

	// The control under the pointer at each height from the top down to y, two pixels apart:
	// what a user aiming there would hit.
	std::vector<ImGuiID> ControlsDownTo(float y)
	{
		std::vector<ImGuiID> controls;
		for (float j = 1.0f; j <= y; j += 2.0f)
		{
			Frame(Column(), j);
			controls.push_back(ImGui::GetCurrentContext()->HoveredId);
		}
		return controls;
	}

	// The height of the control under the pointer, from the top; negative when none shows.
	float HeightOf(ImGuiID id, float height)
	{
		const std::vector<ImGuiID> controls = ControlsDownTo(height);
		for (size_t i = 0; i < controls.size(); ++i)
		{
			if (controls[i] == id)
			{
				return 1.0f + 2.0f * static_cast<float>(i) + 1.0f;
			}
		}
		return -1.0f;
	}

	static ImGuiWindow* PanelWindow() { return ImGui::FindWindowByName("Control panel"); }

	std::unique_ptr<PanelContext> m_context;
	Shell m_shell;
	ControlPanel m_panel;
};

ImGuiID IdIn(ImGuiID seed, const char* label)
{
	return ImHashStr(label, 0, seed);
}
}

TEST_F(Panel, TickingASignalMovesNothingAtOrAboveThePointer)
{
	Open(1000);
	const ImGuiID choose = IdIn(IdIn(ImHashStr("Control panel"), "Plot"), "Choose signals");
	const float chooseY = HeightOf(choose, 1000.0f);
	ASSERT_GT(chooseY, 0.0f) << "no Choose signals in the panel";
	Click(chooseY);
	const ImGuiID height = IdIn(choose, "Height above ground");
	const ImGuiID spring = IdIn(choose, "Spring force");
	const float heightY = HeightOf(height, 1000.0f);
	const float springY = HeightOf(spring, 1000.0f);
	ASSERT_GT(heightY, chooseY) << "the signals' list did not open";
	ASSERT_GT(springY, heightY);

	const std::vector<ImGuiID> before = ControlsDownTo(springY);
	Click(heightY);
	ASSERT_TRUE(m_shell.GetPlots().IsChosen("Height above ground"));
	EXPECT_EQ(ControlsDownTo(springY), before) << "a control at or above the next signal moved";
	Click(springY);
	ASSERT_TRUE(m_shell.GetPlots().IsChosen("Spring force"));
	Click(heightY);
	EXPECT_FALSE(m_shell.GetPlots().IsChosen("Height above ground")) << "the second click ticked another signal";
}

TEST_F(Panel, ChoosingInTheOutlineMovesNothingAtOrAboveThePointer)
{
	Open(1000);
	m_panel.OpenOutline();
	Frame();
	ImGuiWindow* entries = nullptr;
	for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
	{
		if (window->Active && std::strncmp(window->Name, "Control panel/entries", 21) == 0)
		{
			entries = window;
		}
	}
	ASSERT_NE(entries, nullptr) << "no outline list";
	// The second line: a body of the hovercar's.
	const float line = entries->InnerRect.Min.y + 1.5f * ImGui::GetTextLineHeightWithSpacing();
	ASSERT_LT(line, 1000.0f);
	const std::vector<ImGuiID> before = ControlsDownTo(line);
	Click(line);
	ASSERT_NE(m_shell.GetScene()->GetSelectedBody(), nullptr) << "the outline's line selected nothing";
	EXPECT_EQ(ControlsDownTo(line), before) << "a control at or above the outline's line moved";
	EXPECT_EQ(PanelWindow()->Scroll.y, 0.0f);
}

TEST_F(Panel, OnlyASelectionInTheWorldScrollsThePanel)
{
	struct Case
	{
		bool inTheWorld;
		bool scrolls;
	};
	for (const Case& c : {Case{false, false}, Case{true, true}})
	{
		m_shell.Select(SessionEvent::e_noObject, 0, 0, false);
		Open(480);
		ASSERT_EQ(PanelWindow()->Scroll.y, 0.0f);
		// As a recorded selection, or a click in the world, leaves it.
		if (c.inTheWorld)
		{
			m_panel.SelectedInWorld();
		}
		m_shell.Select(SessionEvent::e_bodyObject, 1, 0, false);
		ASSERT_NE(m_shell.GetScene()->GetSelectedBody(), nullptr);
		Frame();
		Frame();
		Frame();
		EXPECT_EQ(PanelWindow()->Scroll.y > 0.0f, c.scrolls) << "selected in the world: " << c.inTheWorld;
	}
}

TEST(PanelInAReplay, TheReplaySliderStaysInViewWhenABodyIsSelectedInTheWorld)
{
	// A short session of the hovercar to replay.
	TempFolder folder;
	const std::string path = folder.File("short.jsonl");
	{
		Shell shell;
		shell.Reshape(Shell::kStartWidth, 480);
		SessionRecorder recorder;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, 0))) << recorder.GetError();
		for (int frame = 1; frame <= 30; ++frame)
		{
			if (frame == 1)
			{
				shell.ChooseScene(6);
			}
			shell.StepScene();
			shell.SwitchToChosenScene();
		}
		recorder.Finish();
	}
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	ShellHolder shells;
	WindowReplay replay(recording, {}, shells);
	replay.Start();
	ASSERT_TRUE(replay.IsReplaying());

	PanelContext context(480.0f);
	ControlPanel panel(&replay);
	auto frame = [&] {
		ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
		ImGui::NewFrame();
		panel.LayOut(shells.Get());
		ImGui::Render();
	};
	frame();
	frame();
	ImGuiWindow* window = ImGui::FindWindowByName("Control panel");
	ASSERT_NE(window, nullptr);
	// A click in the world that only looks, as the window hands it to the shell.
	panel.SelectedInWorld();
	shells.Get().Select(SessionEvent::e_bodyObject, 1, 0, false);
	ASSERT_NE(shells.Get().GetScene()->GetSelectedBody(), nullptr);
	frame();
	frame();
	frame();
	// The Replay section's header lies below Quit: it, and the slider under it, still show.
	const ImGuiID header = ImHashStr("Replay", 0, window->ID);
	bool shown = false;
	for (float y = 1.0f; y < 480.0f; y += 2.0f)
	{
		ImGui::GetIO().MousePos = ImVec2(static_cast<float>(Shell::kStartWidth - Shell::kPanelWidth + 40), y);
		frame();
		shown = shown || ImGui::GetCurrentContext()->HoveredId == header;
	}
	EXPECT_TRUE(shown) << "the Replay section scrolled out of view (scroll " << window->Scroll.y << ")";
}
