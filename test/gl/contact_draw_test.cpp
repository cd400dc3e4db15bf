// The scene base's contact-point overlay, drawn in a real GL context and read back.
#include "scene/Test.h"
#include "support/GlWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const int kSize = 200;

// A heavy box resting on a ground box, seen 10 units wide (20 pixels per unit).
class RestingBox : public Test
{
public:
	RestingBox()
	{
		b2BodyDef bd;
		b2Body* ground = m_world->CreateBody(&bd);
		b2PolygonShape box;
		box.SetAsBox(5.0f, 1.0f);
		ground->CreateFixture(&box, 0.0f);

		bd.type = b2_dynamicBody;
		bd.position.Set(0.0f, 1.5f);
		m_box = m_world->CreateBody(&bd);
		box.SetAsBox(0.5f, 0.5f);
		b2FixtureDef fd;
		fd.shape = &box;
		fd.density = 100.0f;
		fd.friction = 1.0f;
		m_box->CreateFixture(&fd);
	}

	b2Body* m_box;
};

// The columns from the leftmost to the rightmost pixel of a colour.
struct Span
{
	int left = kSize;
	int right = -1;
	void Add(int x)
	{
		left = std::min(left, x);
		right = std::max(right, x);
	}
};

struct Counts
{
	int grey = 0;
	int yellow = 0;
	int blue = 0;
	int green = 0;
	// The aiming line's darker grey (0.8).
	int aim = 0;
	Span yellowSpan;
	Span aimSpan;
};

// The pixel column of a world x.
float Column(float x)
{
	return (x + 5.0f) * kSize / 10.0f;
}

Counts Frame(RestingBox& scene, RunSettings& settings)
{
	static unsigned char pixels[kSize * kSize * 3];
	StepAndReadBack(scene, settings, b2Vec2(-5.0f, -4.0f), b2Vec2(5.0f, 6.0f), kSize, kSize, pixels);
	Counts counts;
	for (int i = 0; i < kSize * kSize * 3; i += 3)
	{
		int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
		int x = (i / 3) % kSize;
		counts.grey += (r > 220 && g > 220 && b > 220) ? 1 : 0;
		if (r > 220 && g > 220 && b > 60 && b < 90)
		{
			counts.yellow += 1;
			counts.yellowSpan.Add(x);
		}
		if (r > 195 && r < 215 && g > 195 && g < 215 && b > 195 && b < 215)
		{
			counts.aim += 1;
			counts.aimSpan.Add(x);
		}
		counts.blue += (r > 65 && r < 90 && g > 65 && g < 90 && b > 230) ? 1 : 0;
		counts.green += (r > 65 && r < 90 && g > 230 && b > 65 && b < 90) ? 1 : 0;
	}
	return counts;
}
}

TEST(ContactOverlay, NormalsWinOverImpulsesAndPointsShowTheirState)
{
	int window = OpenGlWindow("contact overlay", kSize, kSize);
	RestingBox scene;
	RunSettings settings;
	settings.showShapes = 0;
	settings.showJoints = 0;
	settings.showContactPoints = 1;
	// A sleeping body's contacts are not updated, so none would be captured.
	settings.allowSleeping = 0;

	// The step in which the touch begins shows large green points.
	Counts first = Frame(scene, settings);
	EXPECT_GT(first.green, 50);
	EXPECT_EQ(first.blue, 0);
	for (int i = 0; i < 30; ++i)
	{
		Frame(scene, settings);
	}

	// Resting: small blue points and nothing else.
	Counts resting = Frame(scene, settings);
	EXPECT_GT(resting.blue, 10);
	EXPECT_EQ(resting.green, 0);
	EXPECT_EQ(resting.grey + resting.yellow, 0);

	settings.showContactNormals = 1;
	settings.showContactImpulses = 1;
	Counts normals = Frame(scene, settings);
	EXPECT_GT(normals.grey, 4) << "light grey normal lines";
	EXPECT_EQ(normals.yellow, 0) << "with normals on, impulses are not drawn";

	settings.showContactNormals = 0;
	Counts impulses = Frame(scene, settings);
	EXPECT_EQ(impulses.grey, 0);
	EXPECT_GT(impulses.yellow, normals.grey) << "impulse lines scale with the box's weight";

	settings.showContactImpulses = 0;
	settings.showFrictionImpulses = 1;
	// A resting box has almost no friction impulse: its lines are at most a pixel long.
	Counts friction = Frame(scene, settings);
	EXPECT_LT(friction.yellow, impulses.yellow);
	// Sliding, each point's friction impulse is its normal impulse times the mixed friction
	// (the root of 1 × 0.2): two lines along the ground about 7 pixels long. Points are
	// captured before the solver runs, so they carry the impulses of the step before.
	Counts sliding;
	float boxX = 0.0f;
	for (int i = 0; i < 3; ++i)
	{
		scene.m_box->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
		boxX = scene.m_box->GetPosition().x;
		sliding = Frame(scene, settings);
	}
	EXPECT_GT(sliding.yellow, 6) << "friction impulse lines";
	// The ground's friction pushes the box back: the lines run left from its two corners.
	EXPECT_LT(sliding.yellowSpan.left, Column(boxX - 0.5f) - 3.0f);
	EXPECT_LE(sliding.yellowSpan.right, Column(boxX + 0.5f) + 1.0f);

	CloseGlWindow(window);
}

TEST(ContactOverlay, AimingJoinsThePressPointToThePointer)
{
	int window = OpenGlWindow("aiming overlay", kSize, kSize);
	RestingBox scene;
	RunSettings settings;
	settings.showShapes = 0;
	settings.showJoints = 0;
	EXPECT_EQ(Frame(scene, settings).aim, 0);

	// Pressed at (-3, 4) with shift, dragged to (3, 4): a grey line 120 pixels long between them.
	scene.ShiftMousePressed(b2Vec2(-3.0f, 4.0f));
	scene.MouseMoved(b2Vec2(3.0f, 4.0f));
	Counts aiming = Frame(scene, settings);
	EXPECT_GT(aiming.aim, 100);
	EXPECT_NEAR(aiming.aimSpan.left, Column(-3.0f), 2.0f);
	EXPECT_NEAR(aiming.aimSpan.right, Column(3.0f), 2.0f);

	CloseGlWindow(window);
}
