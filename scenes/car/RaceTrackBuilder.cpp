#include "scenes/car/RaceTrackBuilder.h"

#include "document/NameStore.h"

#include <vector>

namespace
{
// The centre line of the circuit, driven counter-clockwise: up the start straight along
// x = 0, round the top, down the winding left side and back along the bottom. A smooth
// closed curve runs through these points.
const b2Vec2 kCentreLine[] = {
	b2Vec2(0.0f, -70.0f),     b2Vec2(0.0f, 0.0f),       b2Vec2(0.0f, 70.0f),      b2Vec2(-15.0f, 115.0f),
	b2Vec2(-60.0f, 130.0f),   b2Vec2(-100.0f, 105.0f),  b2Vec2(-140.0f, 100.0f),  b2Vec2(-175.0f, 125.0f),
	b2Vec2(-215.0f, 110.0f),  b2Vec2(-225.0f, 60.0f),   b2Vec2(-190.0f, 20.0f),   b2Vec2(-180.0f, -30.0f),
	b2Vec2(-210.0f, -70.0f),  b2Vec2(-190.0f, -115.0f), b2Vec2(-140.0f, -120.0f), b2Vec2(-90.0f, -95.0f),
	b2Vec2(-40.0f, -120.0f),  b2Vec2(-10.0f, -105.0f),
};
const int kCentreLineCount = sizeof(kCentreLine) / sizeof(kCentreLine[0]);
const int kSamplesPerSpan = 10;
// Half the track's width: five car widths of road.
const float kHalfWidth = 16.0f;

// Barrels: dynamic drums with ground friction added by the scene.
const float kBarrelRadius = 1.5f;
const float kBarrelDensity = 1.0f;
const b2Vec2 kBarrels[] = {
	// A pyramid at the exit of the first corner.
	b2Vec2(-64.0f, 126.0f), b2Vec2(-60.0f, 126.0f), b2Vec2(-56.0f, 126.0f),
	b2Vec2(-62.0f, 130.0f), b2Vec2(-58.0f, 130.0f), b2Vec2(-60.0f, 134.0f),
	// A row across the bottom straight.
	b2Vec2(-140.0f, -114.0f), b2Vec2(-140.0f, -120.0f), b2Vec2(-140.0f, -126.0f),
};

// Water: octagonal puddles (counter-clockwise), sensors that the tires roll into.
struct Puddle
{
	b2Vec2 centre;
	float halfWidth;
	float halfHeight;
};
const Puddle kPuddles[] = {
	{b2Vec2(0.0f, 45.0f), 10.0f, 8.0f},     // on the start straight
	{b2Vec2(-181.0f, -30.0f), 11.0f, 9.0f}, // in the left-hand kink
};
const b2Vec2 kOctagon[] = {
	b2Vec2(1.0f, 0.0f),   b2Vec2(0.70710678f, 0.70710678f),   b2Vec2(0.0f, 1.0f),  b2Vec2(-0.70710678f, 0.70710678f),
	b2Vec2(-1.0f, 0.0f), b2Vec2(-0.70710678f, -0.70710678f), b2Vec2(0.0f, -1.0f), b2Vec2(0.70710678f, -0.70710678f),
};

// A point of the Catmull-Rom span from p1 (t = 0) to p2 (t = 1).
b2Vec2 SplinePoint(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& p2, const b2Vec2& p3, float t)
{
	float t2 = t * t;
	float t3 = t2 * t;
	b2Vec2 a = 2.0f * p1;
	b2Vec2 b = p2 - p0;
	b2Vec2 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
	b2Vec2 d = -1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3;
	return 0.5f * (a + t * b + t2 * c + t3 * d);
}

std::vector<b2Vec2> SampleCentreLine()
{
	std::vector<b2Vec2> points;
	const int n = kCentreLineCount;
	for (int i = 0; i < n; ++i)
	{
		const b2Vec2& p0 = kCentreLine[(i + n - 1) % n];
		const b2Vec2& p1 = kCentreLine[i];
		const b2Vec2& p2 = kCentreLine[(i + 1) % n];
		const b2Vec2& p3 = kCentreLine[(i + 2) % n];
		for (int k = 0; k < kSamplesPerSpan; ++k)
		{
			points.push_back(SplinePoint(p0, p1, p2, p3, static_cast<float>(k) / kSamplesPerSpan));
		}
	}
	return points;
}

// The centre line moved sideways by the offset, to the right of the driving direction
// when positive.
std::vector<b2Vec2> OffsetLine(const std::vector<b2Vec2>& centre, float offset)
{
	std::vector<b2Vec2> points;
	const size_t n = centre.size();
	for (size_t i = 0; i < n; ++i)
	{
		b2Vec2 tangent = centre[(i + 1) % n] - centre[(i + n - 1) % n];
		tangent.Normalize();
		b2Vec2 right(tangent.y, -tangent.x);
		points.push_back(centre[i] + offset * right);
	}
	return points;
}

// A chain loop is solid on the right of its vertex order only: listed counter-clockwise it
// stops what is outside, listed clockwise what is inside.
void AddWall(b2Body* body, const std::vector<b2Vec2>& points, NameStore& names, const char* name)
{
	b2ChainShape loop;
	loop.CreateLoop(points.data(), static_cast<int32>(points.size()));
	b2FixtureDef fd;
	fd.shape = &loop;
	names.nameFixture(body->CreateFixture(&fd), name);
}
}

b2World* BuildRaceTrack(NameStore& names)
{
	b2World* world = new b2World(b2Vec2(0.0f, 0.0f));
	// The testbed's panel sets the solver switches every step; the document stays neutral.
	world->SetWarmStarting(false);
	world->SetContinuousPhysics(false);

	b2BodyDef trackDef;
	b2Body* track = world->CreateBody(&trackDef);
	names.nameBody(track, "track");

	// The centre line runs counter-clockwise, so its right side is the outside of the
	// circuit. The outer wall holds the car in: clockwise. The island keeps it out:
	// counter-clockwise.
	std::vector<b2Vec2> centre = SampleCentreLine();
	std::vector<b2Vec2> outer = OffsetLine(centre, kHalfWidth);
	std::vector<b2Vec2> outerClockwise(outer.rbegin(), outer.rend());
	AddWall(track, outerClockwise, names, "outer wall");
	AddWall(track, OffsetLine(centre, -kHalfWidth), names, "inner wall");

	for (const Puddle& puddle : kPuddles)
	{
		b2Vec2 vertices[8];
		for (int i = 0; i < 8; ++i)
		{
			vertices[i] = puddle.centre + b2Vec2(puddle.halfWidth * kOctagon[i].x, puddle.halfHeight * kOctagon[i].y);
		}
		b2PolygonShape shape;
		shape.Set(vertices, 8);
		b2FixtureDef fd;
		fd.shape = &shape;
		fd.isSensor = true;
		names.nameFixture(track->CreateFixture(&fd), "water");
	}

	for (const b2Vec2& position : kBarrels)
	{
		b2BodyDef bd;
		bd.type = b2_dynamicBody;
		bd.position = position;
		b2Body* barrel = world->CreateBody(&bd);
		b2CircleShape drum;
		drum.m_radius = kBarrelRadius;
		barrel->CreateFixture(&drum, kBarrelDensity);
		names.nameBody(barrel, "barrel");
	}
	return world;
}
