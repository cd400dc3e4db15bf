// The renderer in a real GL context, read back with glReadPixels.
#include "scene/DebugDraw.h"
#include "support/GlWindow.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
const int kWidth = 200;
const int kHeight = 200;

struct Pixel
{
	int r, g, b;
};

// One GLUT window for the whole binary; each test draws into a cleared back buffer whose
// projection maps world units 1:10 onto pixels, (0, 0) at the lower left.
class Render : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { s_window = OpenGlWindow("render test", kWidth, kHeight); }
	static void TearDownTestSuite() { CloseGlWindow(s_window); }

	void SetUp() override
	{
		glutSetWindow(s_window);
		m_draw.SetTarget(&TestDrawing());
		glViewport(0, 0, kWidth, kHeight);
		Project(b2Vec2(0.0f, 0.0f), b2Vec2(20.0f, 20.0f));
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		glReadBuffer(GL_BACK);
	}

	static void Project(const b2Vec2& lower, const b2Vec2& upper)
	{
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		gluOrtho2D(lower.x, upper.x, lower.y, upper.y);
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
	}

	// x and y in pixels from the lower left.
	static Pixel At(int x, int y)
	{
		GlDrawing::DrawAndClear(TestDrawing());
		glFinish();
		unsigned char rgba[4];
		glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		return {rgba[0], rgba[1], rgba[2]};
	}

	// The brightest pixel (by red + green + blue) within one pixel of (x, y): lines on a
	// pixel boundary may light either neighbour.
	static Pixel BrightestNear(int x, int y)
	{
		Pixel best = {0, 0, 0};
		for (int dy = -1; dy <= 1; ++dy)
		{
			for (int dx = -1; dx <= 1; ++dx)
			{
				Pixel p = At(x + dx, y + dy);
				if (p.r + p.g + p.b > best.r + best.g + best.b)
				{
					best = p;
				}
			}
		}
		return best;
	}

	static std::vector<unsigned char> Region(int x, int y, int w, int h)
	{
		GlDrawing::DrawAndClear(TestDrawing());
		glFinish();
		std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 3));
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
		return pixels;
	}

	static int s_window;
	DebugDraw m_draw;
};

int Render::s_window = 0;

void ExpectNear(const Pixel& p, int r, int g, int b, int tolerance = 3)
{
	EXPECT_NEAR(p.r, r, tolerance);
	EXPECT_NEAR(p.g, g, tolerance);
	EXPECT_NEAR(p.b, b, tolerance);
}
}

TEST_F(Render, SolidPolygonHasAHalfBrightHalfTransparentFillUnderAFullOutline)
{
	const b2Vec2 box[] = {{5.0f, 5.0f}, {15.0f, 5.0f}, {15.0f, 15.0f}, {5.0f, 15.0f}};
	m_draw.DrawSolidPolygon(box, 4, b2Color(1.0f, 0.8f, 0.4f));
	// Fill: half the colour at half opacity over black.
	ExpectNear(At(100, 100), 64, 51, 26);
	// Outline: the full colour on the polygon's edge.
	ExpectNear(BrightestNear(50, 100), 255, 204, 102);
	ExpectNear(At(20, 20), 0, 0, 0);

	// Overlapping fills blend.
	const b2Vec2 other[] = {{10.0f, 10.0f}, {18.0f, 10.0f}, {18.0f, 18.0f}, {10.0f, 18.0f}};
	m_draw.DrawSolidPolygon(other, 4, b2Color(1.0f, 0.8f, 0.4f));
	Pixel overlap = At(125, 125);
	EXPECT_GT(overlap.r, 64 + 20);
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(Render, SolidCircleShowsItsRadiusLineAlongTheAxis)
{
	m_draw.DrawSolidCircle(b2Vec2(10.0f, 10.0f), 5.0f, b2Vec2(0.0f, 1.0f), b2Color(0.0f, 1.0f, 0.0f));
	ExpectNear(BrightestNear(100, 130), 0, 255, 0);
	// The fill elsewhere inside.
	ExpectNear(At(80, 100), 0, 64, 0);
}

TEST_F(Render, CircleOutlinesHaveSixteenSides)
{
	m_draw.DrawCircle(b2Vec2(10.0f, 10.0f), 8.0f, b2Color(1.0f, 1.0f, 1.0f));
	// The corner at 22.5 degrees, 8 units out; an octagon's side passes 6 pixels inside it.
	ExpectNear(BrightestNear(173, 130), 255, 255, 255);
	ExpectNear(At(168, 128), 0, 0, 0);
}

TEST_F(Render, TransformAxesPointAlongTheFrame)
{
	// Unrotated at the middle of pixel (100, 100): red to the right, green upwards, each 4 pixels.
	m_draw.DrawTransform(b2Transform(b2Vec2(10.05f, 10.05f), b2Rot(0.0f)));
	ExpectNear(At(103, 100), 255, 0, 0);
	ExpectNear(At(97, 100), 0, 0, 0);
	ExpectNear(At(100, 103), 0, 255, 0);
	ExpectNear(At(100, 97), 0, 0, 0);
}

TEST_F(Render, CirclesSmallerThanAPixelAreDots)
{
	// 0.1 world units per pixel here: a circle of radius 0.05 covers less than one.
	TestDrawing().SetPixelSize(0.1f);
	m_draw.DrawSolidCircle(b2Vec2(10.0f, 10.0f), 0.05f, b2Vec2(1.0f, 0.0f), b2Color(1.0f, 1.0f, 1.0f));
	ExpectNear(BrightestNear(100, 100), 255, 255, 255);
	m_draw.DrawSolidCircle(b2Vec2(10.0f, 10.0f), 5.0f, b2Vec2(1.0f, 0.0f), b2Color(0.0f, 1.0f, 0.0f));
	ExpectNear(At(80, 100), 0, 64, 0);
	TestDrawing().SetPixelSize(0.0f);
}

TEST_F(Render, DotsRestoreThePointSize)
{
	m_draw.DrawDot(b2Vec2(10.0f, 10.0f), 10.0f, b2Color(1.0f, 1.0f, 1.0f));
	ExpectNear(At(103, 103), 255, 255, 255);
	GLfloat size = 0.0f;
	glGetFloatv(GL_POINT_SIZE, &size);
	EXPECT_EQ(size, 1.0f);

	m_draw.DrawRoundDot(b2Vec2(5.0f, 5.0f), 8.0f, b2Color(1.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_GT(At(50, 50).r, 200);
	// A point 3 pixels out on the diagonal lies outside the round dot of radius 4.
	EXPECT_LT(At(53, 53).r, 128);
	glGetFloatv(GL_POINT_SIZE, &size);
	EXPECT_EQ(size, 1.0f);
	EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(Render, OverlayLinesBlendByAlphaAndRestoreTheWidth)
{
	m_draw.DrawLine(b2Vec2(2.0f, 10.0f), b2Color(1.0f, 1.0f, 0.0f, 0.5f), b2Vec2(18.0f, 10.0f),
					b2Color(1.0f, 1.0f, 0.0f, 0.5f), 3.0f);
	ExpectNear(At(100, 100), 128, 128, 0, 4);
	GLfloat width = 0.0f;
	glGetFloatv(GL_LINE_WIDTH, &width);
	EXPECT_EQ(width, 1.0f);
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(Render, StripsRunThroughTheirPointsWithoutClosing)
{
	const b2Vec2 points[] = {{2.0f, 5.0f}, {18.0f, 5.0f}, {18.0f, 15.0f}};
	const b2Color colors[] = {{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
	m_draw.DrawStrip(points, colors, 3);
	ExpectNear(BrightestNear(100, 50), 255, 0, 0);
	// The second leg runs from red to blue.
	Pixel middle = BrightestNear(180, 100);
	EXPECT_GT(middle.r, 90);
	EXPECT_GT(middle.b, 90);
	// No closing line from the last point back to the first.
	ExpectNear(At(100, 100), 0, 0, 0);
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// Two pictures agree when every lit pixel of each has a pixel of nearly its colour within
// one pixel in the other: lines through slightly different vertices may light a neighbour.
bool SamePicture(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int w, int h)
{
	const int tolerance = 8;
	auto covered = [&](const std::vector<unsigned char>& from, const std::vector<unsigned char>& in) {
		for (int y = 0; y < h; ++y)
		{
			for (int x = 0; x < w; ++x)
			{
				const unsigned char* p = &from[3 * (y * w + x)];
				if (p[0] + p[1] + p[2] <= tolerance)
				{
					continue;
				}
				bool found = false;
				for (int dy = -1; dy <= 1 && !found; ++dy)
				{
					for (int dx = -1; dx <= 1 && !found; ++dx)
					{
						int nx = x + dx, ny = y + dy;
						if (nx < 0 || ny < 0 || nx >= w || ny >= h)
						{
							continue;
						}
						const unsigned char* q = &in[3 * (ny * w + nx)];
						found = abs(p[0] - q[0]) <= tolerance && abs(p[1] - q[1]) <= tolerance &&
								abs(p[2] - q[2]) <= tolerance;
					}
				}
				if (!found)
				{
					return false;
				}
			}
		}
		return true;
	};
	return covered(a, b) && covered(b, a);
}

TEST_F(Render, ThinnedStripsDrawTheSamePicture)
{
	// Trails as Explosions records them: fading in, slowing down, one bounce, then at rest;
	// and a small zigzag whose corners must all stay.
	const int n = 40;
	std::vector<b2Vec2> trail(n);
	std::vector<b2Vec2> zigzag(n);
	std::vector<b2Color> colors(n);
	for (int i = 0; i < n; ++i)
	{
		float travelled = 14.0f * (1.0f - expf(-0.15f * i));
		trail[i] = travelled < 9.0f ? b2Vec2(2.0f + travelled, 4.0f + 0.5f * travelled)
									: b2Vec2(11.0f - (travelled - 9.0f), 8.5f + 0.8f * (travelled - 9.0f));
		zigzag[i] = b2Vec2(2.0f + 0.4f * i, 16.0f + (i % 2 == 0 ? 0.0f : 0.3f));
		colors[i] = b2Color(1.0f, 1.0f, 0.0f, static_cast<float>(i) / (n - 1));
	}
	auto segments = [&](const std::vector<b2Vec2>& strip) {
		for (int i = 1; i < n; ++i)
		{
			m_draw.DrawLine(strip[i - 1], colors[i - 1], strip[i], colors[i]);
		}
	};
	glClear(GL_COLOR_BUFFER_BIT);
	segments(trail);
	segments(zigzag);
	std::vector<unsigned char> full = Region(0, 0, kWidth, kHeight);

	auto draw = [&](float pixelSize) {
		glClear(GL_COLOR_BUFFER_BIT);
		TestDrawing().SetPixelSize(pixelSize);
		m_draw.DrawStrip(trail.data(), colors.data(), n);
		m_draw.DrawStrip(zigzag.data(), colors.data(), n);
		std::vector<unsigned char> picture = Region(0, 0, kWidth, kHeight);
		TestDrawing().SetPixelSize(0.0f);
		return picture;
	};
	// 0.1 world units is this projection's pixel.
	EXPECT_TRUE(SamePicture(full, draw(0.1f), kWidth, kHeight));
	// Thinning for a pixel five times too large loses the zigzag: the comparison sees it.
	EXPECT_FALSE(SamePicture(full, draw(0.5f), kWidth, kHeight));
}

TEST_F(Render, BatchesKeepFillsUnderLinesAndTextOverBoth)
{
	// A line drawn first still shows over a fill drawn after it.
	m_draw.DrawSegment(b2Vec2(0.0f, 10.0f), b2Vec2(20.0f, 10.0f), b2Color(0.0f, 1.0f, 0.0f));
	const b2Vec2 box[] = {{5.0f, 5.0f}, {15.0f, 5.0f}, {15.0f, 15.0f}, {5.0f, 15.0f}};
	m_draw.DrawSolidPolygon(box, 4, b2Color(1.0f, 0.0f, 0.0f));
	ExpectNear(BrightestNear(100, 100), 0, 255, 0);
	// Nothing is drawn until the batch is flushed.
	m_draw.DrawDot(b2Vec2(2.0f, 2.0f), 6.0f, b2Color(1.0f, 1.0f, 1.0f));
	unsigned char rgba[4];
	glReadPixels(20, 20, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	EXPECT_EQ(rgba[0], 0);
	GlDrawing::DrawAndClear(TestDrawing());
	ExpectNear(At(20, 20), 255, 255, 255);
}

TEST_F(Render, TextKeepsItsPixelPlaceUnderZoomAndPan)
{
	m_draw.DrawLabel(5, 15, "Explosions");
	std::vector<unsigned char> first = Region(0, kHeight - 20, 100, 20);
	bool inked = false;
	for (size_t i = 0; i < first.size(); i += 3)
	{
		inked = inked || (first[i] > 200 && first[i + 1] > 130 && first[i + 1] < 170);
	}
	EXPECT_TRUE(inked) << "the label is drawn in (0.9, 0.6, 0.6) near the top left";

	glClear(GL_COLOR_BUFFER_BIT);
	Project(b2Vec2(-300.0f, 40.0f), b2Vec2(-290.0f, 50.0f));
	m_draw.DrawLabel(5, 15, "Explosions");
	EXPECT_EQ(Region(0, kHeight - 20, 100, 20), first);

	// The caller's projection is left as it was.
	GLdouble matrix[16];
	glGetDoublev(GL_PROJECTION_MATRIX, matrix);
	EXPECT_NEAR(matrix[0], 2.0 / 10.0, 1e-6);
}
