// The Scene section in a panel of the program's own width and style: every constant's name
// reads whole beside its control, none runs past the panel's right edge.
#include "scenes/SceneEntry.h"
#include "shell/Shell.h"
#include "window/SceneSection.h"

#include "support/PanelFrame.h"

#include <gtest/gtest.h>

TEST(SceneSectionLayout, EveryNameReadsWholeBesideItsControl)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		SCOPED_TRACE(sceneTable[i].name);
		Shell shell;
		shell.RunScene(sceneTable[i].create());
		PanelContext panel;
		panel.Begin();
		SceneSection::Draw(&shell);
		EXPECT_LE(PanelContext::PastTheRightEdge(), 0.5f);
		panel.End();
	}
}
