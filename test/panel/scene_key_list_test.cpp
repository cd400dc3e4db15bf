// The Scene section's key list as the panel draws it, read back through ImGui's text log:
// every scene lists what it is worked with, and the scenes worked by the mouse say how.
#include "SceneEntry.h"
#include "SceneSection.h"
#include "Shell.h"
#include "Test.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The section's text lines for the scene, run by a shell and drawn in one frame of a
// context of their own.
std::vector<std::string> SectionLines(std::unique_ptr<::Test> scene)
{
	Shell shell;
	shell.RunScene(scene.release());
	ImGuiContext* context = ImGui::CreateContext();
	ImGuiIO& io = ImGui::GetIO();
	io.IniFilename = nullptr;
	io.DisplaySize = ImVec2(1024.0f, 640.0f);
	unsigned char* pixels = nullptr;
	int width = 0, height = 0;
	io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

	ImGui::NewFrame();
	ImGui::SetNextWindowSize(ImVec2(220.0f, 640.0f));
	ImGui::Begin("panel");
	ImGui::LogToBuffer();
	SceneSection::Draw(&shell);
	SceneSection::DrawKeys(shell.GetScene());
	std::string text = context->LogBuffer.c_str();
	ImGui::LogFinish();
	ImGui::End();
	ImGui::EndFrame();
	ImGui::DestroyContext(context);

	std::vector<std::string> lines;
	std::istringstream stream(text);
	for (std::string line; std::getline(stream, line);)
	{
		size_t start = line.find_first_not_of(" *");
		if (start != std::string::npos)
		{
			lines.push_back(line.substr(start));
		}
	}
	return lines;
}

std::unique_ptr<::Test> Create(const char* name)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		if (std::strcmp(sceneTable[i].name, name) == 0)
		{
			return std::unique_ptr<::Test>(sceneTable[i].create());
		}
	}
	return nullptr;
}

bool Shows(const std::vector<std::string>& lines, const std::string& text)
{
	for (const std::string& line : lines)
	{
		if (line.find(text) != std::string::npos)
		{
			return true;
		}
	}
	return false;
}
}

// Before the shell's keys, each scene has a list of its own, even one without keys.
TEST(SceneKeyList, EverySceneListsWhatItIsWorkedWith)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		std::unique_ptr<::Test> scene(sceneTable[i].create());
		std::vector<std::string> lines = SectionLines(std::move(scene));
		size_t keys = 0, shellKeys = 0;
		for (size_t k = 0; k < lines.size(); ++k)
		{
			keys = lines[k] == "### Keys ###" && keys == 0 ? k : keys;
			shellKeys = lines[k] == "Shell keys" ? k : shellKeys;
		}
		EXPECT_GT(keys, 0u) << "no list of the scene's own";
		EXPECT_GT(shellKeys, keys + 1) << "an empty list";
	}
}

TEST(SceneKeyList, MouseActionsAreListedWithTheKeys)
{
	struct Case
	{
		const char* scene;
		std::vector<std::string> lines;
	};
	const Case cases[] = {
		{"Explosions", {"drag the small ball  move the blast centre"}},
		{"Buoyancy", {"left drag  move bodies into and out of the water", "drag the tank"}},
		{"One-way walls", {"left drag  throw the box at the platforms"}},
		{"Sticky projectiles", {"drag the launcher  aim it"}},
		{"Trajectories", {"drag the left circle  turn the launcher", "m + left button  move the computer's target"}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.scene);
		std::unique_ptr<::Test> scene = Create(c.scene);
		ASSERT_NE(scene, nullptr);
		std::vector<std::string> lines = SectionLines(std::move(scene));
		for (const std::string& line : c.lines)
		{
			EXPECT_TRUE(Shows(lines, line)) << line;
		}
	}
}
