#include "SceneSection.h"

#include "ShellKeys.h"
#include "Test.h"

#include <imgui.h>

void SceneSection::Draw(Test* scene)
{
	if (!ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen))
	{
		return;
	}
	// The scene's names may repeat labels of other sections.
	ImGui::PushID("Scene");
	DrawTunables(scene);
	DrawKeys(scene);
	ImGui::PopID();
}

void SceneSection::DrawTunables(Test* scene)
{
	const SceneTunables tunables = scene->Tunables();
	if (tunables.empty())
	{
		ImGui::TextDisabled("Nothing to tune");
	}
	for (const SceneTunable& tunable : tunables)
	{
		const float low = tunable.GetLow();
		const float high = tunable.GetHigh();
		switch (tunable.GetKind())
		{
		case SceneTunable::e_float:
			ImGui::SliderFloat(tunable.GetName(), tunable.FloatValue(), low, high, "%.4g",
							   ImGuiSliderFlags_AlwaysClamp);
			break;
		case SceneTunable::e_int:
			ImGui::SliderInt(tunable.GetName(), tunable.IntValue(), static_cast<int>(low), static_cast<int>(high),
							 "%d", ImGuiSliderFlags_AlwaysClamp);
			break;
		case SceneTunable::e_switch:
			ImGui::Checkbox(tunable.GetName(), tunable.SwitchValue());
			break;
		case SceneTunable::e_choice:
			ImGui::Combo(tunable.GetName(), tunable.IntValue(), tunable.GetChoices(), static_cast<int>(high) + 1);
			break;
		}
		if (ImGui::IsItemHovered())
		{
			ImGui::SetTooltip("%s", tunable.GetTooltip());
		}
	}
	if (!tunables.empty() && ImGui::Button("Reset", ImVec2(-1.0f, 0.0f)))
	{
		ResetTunables(tunables);
	}
}

void SceneSection::DrawKeys(const Test* scene)
{
	const std::vector<KeyBinding> keys = scene->Keys();
	const std::vector<MouseAction> mouse = scene->MouseActions();
	if (!keys.empty() || !mouse.empty())
	{
		ImGui::TextUnformatted("Keys");
	}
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
