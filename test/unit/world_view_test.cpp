// The world area's view: the middle of the area is the centre looked at, a scene starts in
// its own view, and a mouse pan keeps the world point grabbed under the cursor.
#include "scene/Test.h"
#include "shell/WorldView.h"

#include <gtest/gtest.h>

namespace
{
class FarScene : public Test
{
public:
	FarScene() { SetStartView(b2Vec2(300.0f, -40.0f), 4.0f); }
};

bool Near(const b2Vec2& a, const b2Vec2& b, float tolerance = 1e-3f)
{
	return b2Distance(a, b) < tolerance;
}
}

TEST(WorldView, TheAreasMiddleIsTheCentreAndASceneStartsInItsOwnView)
{
	WorldView view(800, 600);
	view.Resize(800, 600, 580);
	EXPECT_EQ(view.GetWindowWidth(), 800);
	EXPECT_EQ(view.GetCamera().m_viewportWidth, 580);
	FarScene scene;
	b2Vec2 center = b2Vec2_zero;
	view.Start(scene, &center, true);
	EXPECT_TRUE(Near(center, b2Vec2(300.0f, -40.0f)));
	EXPECT_EQ(view.GetCamera().m_zoom, 4.0f);
	EXPECT_TRUE(Near(view.PixelToWorld(center, 290, 300), center));
	// At zoom 4 the area is 200 world units high.
	EXPECT_TRUE(Near(view.PixelToWorld(center, 290, 0), center + b2Vec2(0.0f, 100.0f)));
}

TEST(WorldView, AMousePanKeepsTheGrabbedPointUnderTheCursor)
{
	WorldView view(1024, 640);
	view.Resize(1024, 640, 804);
	for (int wheel : {0, 3, -5})
	{
		SCOPED_TRACE(wheel);
		for (int i = 0; i < std::abs(wheel); ++i)
		{
			view.Wheel(wheel > 0 ? 1 : -1);
		}
		b2Vec2 center(1.0f, 2.0f);
		const b2Vec2 grabbed = view.PixelToWorld(center, 100, 100);
		view.Grab(center, 100, 100);
		view.DragTo(&center, 160, 130);
		EXPECT_TRUE(Near(view.PixelToWorld(center, 160, 130), grabbed));
		view.DragTo(&center, 400, 20);
		EXPECT_TRUE(Near(view.PixelToWorld(center, 400, 20), grabbed));
	}
}
