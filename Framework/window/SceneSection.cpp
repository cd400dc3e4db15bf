/*
 * Draws the scene's tunables and the shell's own rows as ImGui controls, rebuilt each time from
 * what the shell hands over. Both lists go through DrawRow, which picks the control by kind and
 * reports an edit to the shell by name, so no value is kept here. The key list is drawn separately
 * and changes nothing.
 */
#include "window/SceneSection.h"

#include "scene/Test.h"
#include "shell/Shell.h"
#include "shell/ShellKeys.h"

#include <imgui.h>

#include <string>

bool SceneSection::Draw(Shell* shell)
{
	if (!ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen))
	{
		return false;
	}
	// The scene's names may repeat labels of other sections.
	ImGui::PushID("Scene");
	DrawTunables(shell);
	ImGui::PopID();
	DrawForceRows(shell);
	return true;
}

void SceneSection::DrawForceRows(Shell* shell)
{
	ImGui::Separator();
	for (const SceneTunable& row : shell->ViewTunables())
	{
		// The scale spans many powers of ten.
		const bool scale = std::string(row.GetName()) == "Force scale";
		// AlwaysClamp also holds a number typed into the slider to its range, which ImGui
		// otherwise lets past the ends.
		DrawRow(shell, row, scale ? "%.3g" : "%.2f s",
				(scale ? ImGuiSliderFlags_Logarithmic : 0) | ImGuiSliderFlags_AlwaysClamp);
	}
}

void SceneSection::DrawTunables(Shell* shell)
{
	const SceneTunables tunables = shell->GetScene()->Tunables();
	if (tunables.empty())
	{
		ImGui::TextDisabled("Nothing to tune");
	}
	// Every name reads whole beside its control: the controls give the longest its room.
	float longest = 0.0f;
	for (const SceneTunable& tunable : tunables)
	{
		longest = b2Max(longest, ImGui::CalcTextSize(tunable.GetName()).x);
	}
	const float kNarrowest = 60.0f;
	const float room = ImGui::GetContentRegionAvail().x - longest - ImGui::GetStyle().ItemInnerSpacing.x;
	// The controls get what the longest name leaves, but never under 60 pixels: with 300
	// available, a name of 120 and a spacing of 4 they get 176; with 150 available only 26 would
	// be left, so 60 is used and the names may run past the edge.
	ImGui::PushItemWidth(b2Max(room, kNarrowest));
	for (const SceneTunable& tunable : tunables)
	{
		DrawRow(shell, tunable, "%.4g", ImGuiSliderFlags_AlwaysClamp);
	}
	ImGui::PopItemWidth();
	// A scene without tunables gets no button, since the test stops before Button is called.
	if (!tunables.empty() && ImGui::Button("Reset", ImVec2(-1.0f, 0.0f)))
	{
		shell->ResetTunables();
	}
}

void SceneSection::DrawRow(Shell* shell, const SceneTunable& tunable, const char* floatFormat, int floatFlags)
{
	const float low = tunable.GetLow();
	const float high = tunable.GetHigh();
	bool changed = false;
	float value = tunable.Get();
	// Each kind edits its own local, a float, an int or a bool, and the edit is turned back into
	// the float that Tune takes. The cast drops any fraction, so 2.9 shows as 2.
	int whole = static_cast<int>(value);
	bool on = value != 0.0f;
	switch (tunable.GetKind())
	{
	case SceneTunable::e_float:
		changed = ImGui::SliderFloat(tunable.GetName(), &value, low, high, floatFormat, floatFlags);
		break;
	case SceneTunable::e_int:
		changed = ImGui::SliderInt(tunable.GetName(), &whole, static_cast<int>(low), static_cast<int>(high), "%d",
								   ImGuiSliderFlags_AlwaysClamp);
		value = static_cast<float>(whole);
		break;
	case SceneTunable::e_switch:
		changed = ImGui::Checkbox(tunable.GetName(), &on);
		value = on ? 1.0f : 0.0f;
		break;
	case SceneTunable::e_choice:
	{
		// A choice cut short reads as another word ("proximi"): where the longest does not fit
		// beside the name, the name goes above and the list takes the row.
		const int count = static_cast<int>(high) + 1;
		float longest = 0.0f;
		for (int i = 0; i < count; ++i)
		{
			longest = b2Max(longest, ImGui::CalcTextSize(tunable.GetChoices()[i]).x);
		}
		// The combo box needs the text, the frame padding on both sides and a square arrow button
		// as wide as the frame is high.
		const float needed = longest + 2.0f * ImGui::GetStyle().FramePadding.x + ImGui::GetFrameHeight();
		std::string label = tunable.GetName();
		if (ImGui::CalcItemWidth() < needed)
		{
			ImGui::TextUnformatted(tunable.GetName());
			ImGui::SetNextItemWidth(-1.0f);
			// ImGui hides what follows ## but still builds the control's ID from it, so the name
			// is not drawn twice and the rows stay distinct.
			label = std::string("##") + tunable.GetName();
		}
		changed = ImGui::Combo(label.c_str(), &whole, tunable.GetChoices(), count);
		value = static_cast<float>(whole);
		break;
	}
	}
	// This asks about the last item drawn, so it has to follow the control directly; a choice's
	// name placed above its list shows no tooltip.
	if (ImGui::IsItemHovered())
	{
		ImGui::SetTooltip("%s", tunable.GetTooltip());
	}
	if (changed)
	{
		shell->Tune(tunable.GetName(), value);
	}
}

void SceneSection::DrawKeys(const Test* scene)
{
	if (!ImGui::CollapsingHeader("Keys", ImGuiTreeNodeFlags_DefaultOpen))
	{
		return;
	}
	const std::vector<KeyBinding> keys = scene->Keys();
	const std::vector<MouseAction> mouse = scene->MouseActions();
	for (const KeyBinding& key : keys)
	{
		ImGui::Bullet();
		ImGui::TextWrapped("%c  %s", key.key, key.help);
	}
	for (const MouseAction& action : mouse)
	{
		ImGui::Bullet();
		ImGui::TextWrapped("%s  %s", action.gesture, action.help);
	}
	ImGui::TextUnformatted("Shell keys");
	for (int i = 0; i < shellKeyCount; ++i)
	{
		ImGui::Bullet();
		ImGui::TextWrapped("%s  %s", shellKeys[i].keys, shellKeys[i].help);
	}
}
