// The Plot section in a panel of the program's own width and style: with plots of values and
// of a signal the scene does not have, nothing runs past the panel's right edge.
#include "scene/PlotStore.h"
#include "shell/Shell.h"
#include "window/PlotSection.h"

#include "support/PanelFrame.h"

#include <gtest/gtest.h>
#include <imgui.h>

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

	PanelContext panel;
	panel.Begin();
	const float top = ImGui::GetCursorPosY();
	PlotSection::Draw(&shell);
	EXPECT_LE(PanelContext::PastTheRightEdge(), 0.5f);
	// Three plots of 40 pixels and their lines.
	EXPECT_GT(ImGui::GetCursorPosY() - top, 3 * 40.0f);
	panel.End();
}
