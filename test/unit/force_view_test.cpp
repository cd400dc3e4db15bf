// The shell's own constants of the Scene section: tuned by name as a scene's are, clamped to
// their range, and kept from scene to scene, where a scene's own go back to its values.
#include "scene/ForceDrawing.h"
#include "shell/ForceView.h"
#include "shell/Shell.h"

#include <gtest/gtest.h>

TEST(ForceView, ItsRowsChangeItWithinRange)
{
	ForceView view;
	EXPECT_FALSE(view.IsShown());
	EXPECT_EQ(view.GetScale(), ForceDrawing::kDefaultScale);
	for (const SceneTunable& row : view.Tunables())
	{
		row.Set(1e9f);
	}
	EXPECT_TRUE(view.IsShown());
	EXPECT_EQ(view.GetScale(), ForceDrawing::kHighestScale);
}

TEST(ForceView, TheShellsForcesLastFromSceneToScene)
{
	Shell shell;
	shell.Tune("Forces", 1.0f);
	shell.Tune("Force scale", ForceDrawing::kLowestScale - 1.0f);
	shell.ChooseScene(2);
	shell.SwitchToChosenScene();
	ASSERT_EQ(shell.GetSceneIndex(), 2);
	EXPECT_TRUE(shell.GetForcesShown());
	EXPECT_EQ(shell.GetForceScale(), ForceDrawing::kLowestScale);
}
