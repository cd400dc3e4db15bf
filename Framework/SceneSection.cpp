/*
 * Draws the panel section for the running scene: controls for its tunable values, then help for
 * its keys, its mouse gestures and the shell's keys. The scene is asked for its lists anew in each
 * frame the section is open, so nothing about it is kept here between frames.
 */
#include "SceneSection.h"

#include "Test.h"

#include <imgui.h>

// What the shell and the window glue handle, then the mouse.
const ShellKey SceneSection::shellKeys[] = {
	{"Esc", "close the list or leave the field, else quit"},
	{"[ ]", "previous / next scene"},
	{"p", "pause"},
	{"r", "restart, keeping tuned values"},
	{"x z", "zoom in / out"},
	{"arrows F1", "pan the view (F1 left)"},
	{"Home", "reset the view"},
	{"space", "drop a random bomb"},
	{"Ctrl+S", "save the running world"},
	{"Ctrl+P", "save a picture of the world"},
	{"left drag", "drag a body"},
	{"Shift+left", "aim and fire a bomb"},
	{"right drag", "pan the view"},
	{"wheel", "zoom"},
};
// Taken from the table itself, so a new row needs no second edit.
const int SceneSection::shellKeyCount = sizeof(shellKeys) / sizeof(shellKeys[0]);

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
			// ImGui edits the value through the pointer it is given. AlwaysClamp keeps a number
			// typed in with Ctrl+click inside the range too.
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
			// The high bound is the last valid index and Combo wants a count: a high of 3 means 4
			// choices.
			ImGui::Combo(tunable.GetName(), tunable.IntValue(), tunable.GetChoices(), static_cast<int>(high) + 1);
			break;
		}
		// Refers to the item submitted last, so this must directly follow the switch.
		if (ImGui::IsItemHovered())
		{
			ImGui::SetTooltip("%s", tunable.GetTooltip());
		}
	}
	// The emptiness test comes first so that no button is drawn without tunables; a width of -1
	// stretches it across the panel.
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
	for (const ShellKey& key : shellKeys)
	{
		ImGui::Bullet();
		ImGui::TextWrapped("%s  %s", key.keys, key.help);
	}
}
