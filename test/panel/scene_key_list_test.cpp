// The Scene section's key list as the panel draws it, read back through ImGui's text log:
// every scene lists what it is worked with, and the scenes worked by the mouse say how.
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "shell/Shell.h"
#include "window/SceneSection.h"

#include "support/PanelFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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
	PanelContext panel;
	return panel.TextOf([&] {
		SceneSection::Draw(&shell);
		SceneSection::DrawKeys(shell.GetScene());
	});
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
