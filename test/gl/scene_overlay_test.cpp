// Scene drawing in a real GL context, read back: the buoyancy scene's cyan outline of each
// overlap polygon, and the sticky projectiles scene's arrow picture and its switch.
#include "scenes/buoyancy/vantor_Buoyancy.h"
#include "scenes/sticky/StickyProjectilesDebugDraw.h"
#include "scenes/sticky/vantor_StickyProjectiles.h"
#include "support/GlWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int kSize = 200;

// The world rectangle shown in the window.
struct View
{
	b2Vec2 lower;
	b2Vec2 upper;

	// The pixel (column, row from the bottom) a world point lands on.
	int Column(const b2Vec2& p) const { return static_cast<int>((p.x - lower.x) / (upper.x - lower.x) * kSize); }
	int Row(const b2Vec2& p) const { return static_cast<int>((p.y - lower.y) / (upper.y - lower.y) * kSize); }
};

struct Pixel
{
	int r, g, b;
};

// The back buffer of one scene step, seen through the view.
class Frame
{
public:
	Frame(Test& scene, RunSettings& settings, const View& view)
	{
		StepAndReadBack(scene, settings, view.lower, view.upper, kSize, kSize, m_pixels);
	}

	Pixel At(int x, int y) const
	{
		if (x < 0 || y < 0 || x >= kSize || y >= kSize)
		{
			return {0, 0, 0};
		}
		const unsigned char* p = m_pixels + 3 * (y * kSize + x);
		return {p[0], p[1], p[2]};
	}

	// Whether a pixel within `reach` of (x, y) passes the test.
	template <typename Predicate>
	bool Near(int x, int y, int reach, Predicate test) const
	{
		for (int dy = -reach; dy <= reach; ++dy)
		{
			for (int dx = -reach; dx <= reach; ++dx)
			{
				if (test(At(x + dx, y + dy)))
				{
					return true;
				}
			}
		}
		return false;
	}

	template <typename Predicate>
	int Count(Predicate test) const
	{
		int count = 0;
		for (int y = 0; y < kSize; ++y)
		{
			for (int x = 0; x < kSize; ++x)
			{
				count += test(At(x, y)) ? 1 : 0;
			}
		}
		return count;
	}

private:
	unsigned char m_pixels[kSize * kSize * 3];
};

bool Cyan(const Pixel& p)
{
	return p.r < 60 && p.g > 200 && p.b > 200;
}

bool Red(const Pixel& p)
{
	return p.r > 150 && p.g < 80 && p.b < 80;
}

bool Lit(const Pixel& p)
{
	return p.r + p.g + p.b > 30;
}

// Leaves the program-wide picture switch as each case found it.
class SceneOverlay : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { s_window = OpenGlWindow("scene overlay", kSize, kSize); }
	static void TearDownTestSuite() { CloseGlWindow(s_window); }

	void SetUp() override
	{
		glutSetWindow(s_window);
		glViewport(0, 0, kSize, kSize);
		m_savedPicture = drawStickyArrows;
	}
	void TearDown() override { drawStickyArrows = m_savedPicture; }

	static int s_window;
	bool m_savedPicture = true;
};

int SceneOverlay::s_window = 0;
}

TEST_F(SceneOverlay, BuoyancyOutlinesEachOverlapInCyan)
{
	vantor_Buoyancy scene;
	RunSettings settings;
	settings.showShapes = 0;
	settings.showJoints = 0;
	// The planks and the eight-sided body fall into the basin.
	for (int i = 0; i < 120; ++i)
	{
		scene.Step(&settings);
	}
	ASSERT_FALSE(scene.GetOverlaps().empty());

	// Seen closely around the first overlap, which the next (paused) frame outlines again.
	const std::vector<b2Vec2> overlap = scene.GetOverlaps()[0];
	ASSERT_GE(overlap.size(), 3u);
	b2AABB box;
	box.lowerBound = box.upperBound = overlap[0];
	for (const b2Vec2& v : overlap)
	{
		box.lowerBound = b2Min(box.lowerBound, v);
		box.upperBound = b2Max(box.upperBound, v);
	}
	const b2Vec2 center = box.GetCenter();
	const float half = 0.6f * b2Max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
	const View view = {center - b2Vec2(half, half), center + b2Vec2(half, half)};
	settings.paused = 1;
	Frame frame(scene, settings, view);

	// Every edge is drawn, wide enough to be seen along its whole length.
	for (size_t i = 0; i < overlap.size(); ++i)
	{
		const b2Vec2& a = overlap[i];
		const b2Vec2& b = overlap[(i + 1) % overlap.size()];
		if (b2Distance(a, b) < 0.1f * half)
		{
			continue;
		}
		for (float f : {0.25f, 0.5f, 0.75f})
		{
			const b2Vec2 p = a + f * (b - a);
			EXPECT_TRUE(frame.Near(view.Column(p), view.Row(p), 1, Cyan)) << "edge " << i << " at " << f;
		}
	}
	// An outline, not a fill.
	b2Vec2 centroid = b2Vec2_zero;
	for (const b2Vec2& v : overlap)
	{
		centroid += v;
	}
	centroid *= 1.0f / static_cast<float>(overlap.size());
	EXPECT_FALSE(frame.Near(view.Column(centroid), view.Row(centroid), 2, Cyan));
}

TEST_F(SceneOverlay, StickyArrowIsAPictureOrAPolygonAsWSays)
{
	drawStickyArrows = true;
	vantor_StickyProjectiles scene;
	RunSettings settings;
	settings.paused = 1;
	// The loaded arrow waits at (-31.5, 5), pointing right; the text lines stay above it.
	const View view = {b2Vec2(-36.0f, 4.0f), b2Vec2(-28.0f, 12.0f)};
	const b2Vec2 tip(-31.5f + 0.6f, 5.0f);
	const b2Vec2 middle(-31.5f - 0.4f, 5.0f);
	scene.Step(&settings);

	// The picture: a red-tipped shaft and red feathers.
	Frame picture(scene, settings, view);
	EXPECT_GT(picture.Count(Red), 10);
	EXPECT_TRUE(picture.Near(view.Column(middle), view.Row(middle), 1, Lit));

	// w: the ordinary solid polygon, with no red in it.
	scene.KeyPressed('w');
	Frame polygon(scene, settings, view);
	EXPECT_EQ(polygon.Count(Red), 0);
	EXPECT_TRUE(polygon.Near(view.Column(middle), view.Row(middle), 1, Lit));
	EXPECT_TRUE(polygon.Near(view.Column(tip), view.Row(tip), 2, Lit));

	// And back.
	scene.KeyPressed('w');
	Frame again(scene, settings, view);
	EXPECT_EQ(again.Count(Red), picture.Count(Red));
}
