// The Plot section in a panel of the program's own width and style: with plots of values and
// of a signal the scene does not have, nothing runs past the panel's right edge.
#include "base/WorldIndex.h"
#include "scene/PlotStore.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "shell/Shell.h"
#include "window/PlotSection.h"

#include "support/PanelFrame.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

namespace
{
// The figures of a plot's line as the panel's log shows them, "now 1.235e+04 low -3 high 66.55":
// each a word and a whole number; false where a line holds a piece of one.
bool FiguresWhole(const std::vector<std::string>& lines, int* figures)
{
	bool whole = true;
	bool afterFigures = false;
	for (const std::string& line : lines)
	{
		std::istringstream words(line);
		std::string word, number;
		words >> word;
		const bool figureLine = word == "now" || word == "low" || word == "high";
		// A line of a number alone, after figures, is the rest of one broken.
		char* stop = nullptr;
		std::strtod(word.c_str(), &stop);
		whole = whole && !(afterFigures && !word.empty() && *stop == '\0');
		afterFigures = figureLine;
		while (figureLine && !word.empty())
		{
			words >> number;
			std::strtod(number.c_str(), &stop);
			whole = whole && (number == "-" || (!number.empty() && *stop == '\0' && number.back() != '.'));
			++*figures;
			word.clear();
			words >> word;
		}
	}
	return whole;
}
}

// A plot's now, low and high break between figures, never inside one; a body's quantity
// without a selected body says so.
TEST(PlotSectionLayout, FiguresAreNeverBrokenAndABodySignalAsksForABody)
{
	Shell shell;
	shell.ChooseScene(6);
	shell.SwitchToChosenScene();
	for (const char* name : {"Body x", "Body y", "Body kinetic energy", "Body angular speed"})
	{
		shell.PlotSignal(name, true);
	}
	PanelContext panel(4000.0f);
	std::vector<std::string> lines = panel.TextOf([&] { PlotSection::Draw(&shell); });
	int none = 0;
	for (const std::string& line : lines)
	{
		none += line == "no body selected: click one" ? 1 : 0;
	}
	EXPECT_EQ(none, 4) << "nothing selected";

	const int car = BodyIndex(shell.GetScene()->GetWorld(),
							  static_cast<vantor_HovercarSuspension*>(shell.GetScene())->GetCarBody());
	shell.Select(SessionEvent::e_bodyObject, car, 0, false);
	shell.Edit(SessionEvent::e_bodyObject, car, 0, "position-x", -1234.567);
	shell.Edit(SessionEvent::e_bodyObject, car, 0, "linearVelocity-x", -66.55);
	for (int i = 0; i < 120; ++i)
	{
		shell.StepScene();
	}
	lines = panel.TextOf([&] { PlotSection::Draw(&shell); });
	int figures = 0;
	EXPECT_TRUE(FiguresWhole(lines, &figures)) << [&] {
		std::string all;
		for (const std::string& line : lines)
		{
			all += line + "\n";
		}
		return all;
	}();
	EXPECT_EQ(figures, 12);
	panel.Begin();
	PlotSection::Draw(&shell);
	EXPECT_LE(PanelContext::PastTheRightEdge(), 0.5f);
	panel.End();
}
