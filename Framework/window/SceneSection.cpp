#include "SceneSection.h"

#include "InspectSection.h"
#include "OutlineSection.h"
#include "Shell.h"
#include "ShellKeys.h"
#include "Test.h"

#include <imgui.h>

void SceneSection::Draw(Shell* shell, InspectSection* inspect, OutlineSection* outline, bool replaying)
{
	if (inspect != nullptr && inspect->Follow(shell))
	{
		ImGui::SetNextItemOpen(true);
	}
	if (!ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen))
	{
		return;
	}
	// The scene's names may repeat labels of other sections.
	ImGui::PushID("Scene");
	DrawTunables(shell);
	if (inspect != nullptr)
	{
		inspect->Draw(shell, replaying);
	}
	if (outline != nullptr)
	{
		outline->Draw(shell, replaying);
	}
	DrawKeys(shell->GetScene());
	ImGui::PopID();
}

void SceneSection::DrawTunables(Shell* shell)
{
	const SceneTunables tunables = shell->GetScene()->Tunables();
	if (tunables.empty())
	{
		ImGui::TextDisabled("Nothing to tune");
	}
	for (const SceneTunable& tunable : tunables)
	{
		const float low = tunable.GetLow();
		const float high = tunable.GetHigh();
		bool changed = false;
		float value = tunable.Get();
		int whole = static_cast<int>(value);
		bool on = value != 0.0f;
		switch (tunable.GetKind())
		{
		case SceneTunable::e_float:
			changed = ImGui::SliderFloat(tunable.GetName(), &value, low, high, "%.4g", ImGuiSliderFlags_AlwaysClamp);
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
			changed = ImGui::Combo(tunable.GetName(), &whole, tunable.GetChoices(), static_cast<int>(high) + 1);
			value = static_cast<float>(whole);
			break;
		}
		if (ImGui::IsItemHovered())
		{
			ImGui::SetTooltip("%s", tunable.GetTooltip());
		}
		if (changed)
		{
			shell->Tune(tunable.GetName(), value);
		}
	}
	if (!tunables.empty() && ImGui::Button("Reset", ImVec2(-1.0f, 0.0f)))
	{
		shell->ResetTunables();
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
