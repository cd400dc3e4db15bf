// The Plot section in a panel of the program's own width and style: with plots of values and
// of a signal the scene does not have, nothing runs past the panel's right edge.
#include "ControlPanel.h"
#include "PlotSection.h"
#include "PlotStore.h"
#include "Shell.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

TEST(PlotSectionLayout, PlotsAndTheirValuesStayWithinThePanel)
{
	Shell shell;
	// The hovercar, its height, its body's kinetic energy, and a signal it has not.
	shell.ChooseScene(6);
	shell.SwitchToChosenScene();
	shell.PlotSignal("Height above ground", true);
	shell.PlotSignal("Body kinetic energy", true);
	shell.PlotSignal("Boat speed", true);
	for (int i = 0; i < 700; ++i)
	{
		shell.StepScene();
	}
	ASSERT_EQ(shell.GetPlots().GetRowCount(), PlotStore::kWindowRows);

	ControlPanel::CreateContext();
	ImGuiIO& io = ImGui::GetIO();
	io.DisplaySize = ImVec2(1024.0f, 640.0f);
	unsigned char* pixels = nullptr;
	int width = 0, height = 0;
	io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
	ImGui::NewFrame();
	ImGui::SetNextWindowSize(ImVec2(static_cast<float>(Shell::kPanelWidth), 640.0f));
	ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysVerticalScrollbar);
	ImGui::PushItemWidth(100.0f);
	const float top = ImGui::GetCursorPosY();
	PlotSection::Draw(&shell);
	const ImGuiWindow* window = ImGui::GetCurrentWindow();
	EXPECT_LE(window->DC.CursorMaxPos.x, window->WorkRect.Max.x + 0.5f);
	// Three plots of 40 pixels and their lines.
	EXPECT_GT(ImGui::GetCursorPosY() - top, 3 * 40.0f);
	ImGui::PopItemWidth();
	ImGui::End();
	ImGui::EndFrame();
	ImGui::DestroyContext();
}
