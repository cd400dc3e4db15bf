/*
 * Draws each chosen signal as a line plot with its newest, lowest and highest value, offers the
 * signals to choose from, and exports the plots as CSV. Draw runs DrawChoice and then DrawPlots;
 * both read the shell's PlotStore afresh each frame and keep no state of their own. A tick goes
 * back through Shell::PlotSignal instead of changing the store here. SpanOf reads a signal row by
 * row to find the scale and the figures, while the plot itself reads the store's ring from its
 * oldest slot.
 */
#include "window/PlotSection.h"

#include "scene/BodyQuantity.h"
#include "scene/PlotStore.h"
#include "scene/Test.h"
#include "session/PlotExport.h"
#include "shell/Shell.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const float kPlotHeight = 40.0f;

// The lowest and highest value kept and the newest, over the values that are numbers.
struct Span
{
	// low and high mean something only once any is true, and now only when nowKnown is.
	float low = 0.0f;
	float high = 0.0f;
	float now = 0.0f;
	bool any = false;
	bool nowKnown = false;
};

Span SpanOf(const PlotStore& plots, int signal)
{
	Span span;
	for (int row = 0; row < plots.GetRowCount(); ++row)
	{
		const float value = plots.GetValue(signal, row);
		// One NaN or infinity would spoil the scale of the whole plot, so such values are passed
		// over.
		if (!std::isfinite(value))
		{
			continue;
		}
		span.low = span.any ? b2Min(span.low, value) : value;
		span.high = span.any ? b2Max(span.high, value) : value;
		span.any = true;
	}
	if (plots.GetRowCount() > 0)
	{
		// Read apart from the loop, since the newest value may be no number although older ones
		// are; the panel then shows "now -" beside a valid low and high.
		span.now = plots.GetValue(signal, plots.GetRowCount() - 1);
		span.nowKnown = std::isfinite(span.now);
	}
	return span;
}

// Texts side by side, each whole: a line breaks between them, never inside a number as
// wrapped text would at its decimal point.
void Unbroken(const std::vector<std::string>& texts)
{
	// The right edge in the same coordinates as GetCursorPosX, taken before any text moves the
	// cursor.
	const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
	const float gap = ImGui::CalcTextSize("  ").x;
	for (size_t i = 0; i < texts.size(); ++i)
	{
		if (i > 0)
		{
			ImGui::SameLine(0.0f, gap);
			// Tested after SameLine, where the text would start: at 150 with a width of 60 it
			// would reach 210, so with the edge at 200 it goes to a new line. The first text is
			// never moved, however wide.
			if (ImGui::GetCursorPosX() + ImGui::CalcTextSize(texts[i].c_str()).x > right)
			{
				ImGui::NewLine();
			}
		}
		ImGui::TextUnformatted(texts[i].c_str());
	}
}

std::string Figure(const char* label, float value)
{
	char text[48];
	// Four significant digits: 3.14159 becomes "3.142".
	snprintf(text, sizeof(text), "%s %.4g", label, value);
	return text;
}
}

void PlotSection::Draw(Shell* shell)
{
	if (!ImGui::CollapsingHeader("Plot", ImGuiTreeNodeFlags_DefaultOpen))
	{
		return;
	}
	ImGui::PushID("Plot");
	// The list before the plots: a signal ticked adds its plot below the pointer.
	DrawChoice(shell);
	DrawPlots(shell);
	ImGui::PopID();
}

void PlotSection::DrawPlots(Shell* shell)
{
	const PlotStore& plots = shell->GetPlots();
	if (plots.GetNames().empty())
	{
		ImGui::TextDisabled("Nothing plotted: choose above");
		return;
	}
	ImGui::PushStyleColor(ImGuiCol_PlotLines, ImVec4(kLineColor[0], kLineColor[1], kLineColor[2], kLineColor[3]));
	// The same colour as the line, so that hovering does not recolour it; both colours are popped
	// together after the loop.
	ImGui::PushStyleColor(ImGuiCol_PlotLinesHovered,
						  ImVec4(kLineColor[0], kLineColor[1], kLineColor[2], kLineColor[3]));
	for (size_t i = 0; i < plots.GetNames().size(); ++i)
	{
		const int signal = static_cast<int>(i);
		// Every plot has the label "##line", so the signal's number is what keeps their IDs apart.
		ImGui::PushID(signal);
		ImGui::TextUnformatted(plots.GetNames()[i].c_str());
		const Span span = SpanOf(plots, signal);
		// A line that hardly moves is drawn flat, not stretched over the whole height.
		const float middle = 0.5f * (span.low + span.high);
		// The least half height is a thousandth of the middle value, or 0.001 near zero. A
		// constant 500 gives 0.5 and a scale from 499.475 to 500.525; values from 0 to 10 give a
		// half of 5 and a scale from -0.25 to 10.25.
		const float least = 1e-3f * b2Max(1.0f, std::fabs(middle));
		const float half = b2Max(0.5f * (span.high - span.low), least);
		// The plot takes its width as given, not as room left.
		ImGui::PlotLines("##line", plots.GetRing(signal), plots.GetRowCount(), plots.GetOldestSlot(), nullptr,
						 middle - 1.05f * half, middle + 1.05f * half,
						 ImVec2(ImGui::GetContentRegionAvail().x, kPlotHeight));
		if (!span.any)
		{
			// Tells two empty plots apart: a body quantity while no body is there to measure, and
			// a signal without a finite value for another reason.
			const bool noBody = BodyQuantityNamed(plots.GetNames()[i]) != nullptr && shell->PlottedBody() == nullptr;
			ImGui::TextDisabled("%s", noBody ? "no body selected: click one" : "no value in this scene");
		}
		else
		{
			Unbroken({span.nowKnown ? Figure("now", span.now) : std::string("now -"), Figure("low", span.low),
					  Figure("high", span.high)});
		}
		ImGui::PopID();
	}
	ImGui::PopStyleColor(2);
	if (ImGui::Button("Export CSV", ImVec2(-1.0f, 0.0f)))
	{
		Export(shell);
	}
}

void PlotSection::DrawChoice(Shell* shell)
{
	if (!ImGui::TreeNode("Choose signals"))
	{
		return;
	}
	// The body's quantities are the selected body's.
	const b2Body* body = shell->PlottedBody();
	if (body != nullptr)
	{
		ImGui::TextWrapped("Body: the selected one, at (%.1f, %.1f)", body->GetPosition().x, body->GetPosition().y);
	}
	else
	{
		ImGui::TextWrapped("Body: click one to plot its quantities");
	}

	const PlotStore& plots = shell->GetPlots();
	const bool full = static_cast<int>(plots.GetNames().size()) >= PlotStore::kMaxSignals;
	for (const std::string& name : PlotStore::NamesOf(*shell->GetScene()))
	{
		bool on = plots.IsChosen(name);
		// At the limit only the unticked signals are disabled; a chosen one can still be unticked
		// to make room.
		const bool disabled = full && !on;
		if (disabled)
		{
			ImGui::BeginDisabled();
		}
		if (ImGui::Checkbox(name.c_str(), &on))
		{
			shell->PlotSignal(name, on);
		}
		// Tests the stored flag, not the store again: PlotSignal may have changed the choice
		// since, and EndDisabled must match BeginDisabled.
		if (disabled)
		{
			ImGui::EndDisabled();
		}
	}
	if (full)
	{
		ImGui::TextDisabled("At most %d at once", PlotStore::kMaxSignals);
	}
	// Due only when TreeNode returned true, which is why the closed case returns early above.
	ImGui::TreePop();
}

void PlotSection::Export(Shell* shell)
{
	const std::string path = PlotExport::FileName(shell->SceneName(shell->GetSceneIndex()), shell->GetFrame());
	std::string why;
	const std::string said =
		PlotExport::Write(path, shell->GetPlots(), &why) ? "plot written: " + path : "no plot written: " + why;
	std::printf("%s\n", said.c_str());
	// Flushed so that the line shows at once even when the output goes to a pipe or file.
	std::fflush(stdout);
	shell->ShowNotice(said);
}
