/*
 * Shows the replay's position and passes seeks and pause toggles on to WindowReplay.
 */
#include "window/ReplaySection.h"

#include "session/WindowReplay.h"

#include <imgui.h>

void ReplaySection::Draw(WindowReplay* replay)
{
	if (!replay->IsReplaying() || !ImGui::CollapsingHeader("Replay", ImGuiTreeNodeFlags_DefaultOpen))
	{
		return;
	}
	ImGui::Text("Frame %d of %d", replay->GetFrame(), replay->GetFrameCount());
	ImGui::SetNextItemWidth(-1.0f);
	// The slider writes into the int behind this pointer, and SeekTo runs only on a frame where
	// the slider changed it.
	int* frame = replay->SliderFrame();
	if (ImGui::SliderInt("##Seek", frame, 0, replay->GetFrameCount()))
	{
		replay->SeekTo(*frame);
	}
	if (ImGui::Button(replay->IsPaused() ? "Play##Replay" : "Pause##Replay", ImVec2(-1.0f, 0.0f)))
	{
		replay->TogglePause();
	}
}
