// The Scene section in a panel of the program's own width and style: every constant's name
// reads whole beside its control, none runs past the panel's right edge.
#include "ControlPanel.h"
#include "SceneEntry.h"
#include "SceneSection.h"
#include "Shell.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

TEST(SceneSectionLayout, EveryNameReadsWholeBesideItsControl)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		Shell shell;
		shell.RunScene(sceneTable[i].create());
		ControlPanel::CreateContext();
		ImGuiIO& io = ImGui::GetIO();
		io.DisplaySize = ImVec2(1024.0f, 640.0f);
		unsigned char* pixels = nullptr;
		int width = 0, height = 0;
		io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

		ImGui::NewFrame();
		ImGui::SetNextWindowSize(ImVec2(static_cast<float>(Shell::kPanelWidth), 640.0f));
		ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysVerticalScrollbar);
		// The panel's own width for its other controls.
		ImGui::PushItemWidth(100.0f);
		SceneSection::Draw(&shell);
		const ImGuiWindow* window = ImGui::GetCurrentWindow();
		EXPECT_LE(window->DC.CursorMaxPos.x, window->WorkRect.Max.x + 0.5f);
		ImGui::PopItemWidth();
		ImGui::End();
		ImGui::EndFrame();
		ImGui::DestroyContext();
	}
}
