// Overlap geometry (inside test, line crossing, clipping, centroid and area) and the fluid
// forces: buoyancy at the overlap's centroid, drag and lift on the edges facing the motion.
#include "scenes/buoyancy/vantor_Buoyancy_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const float kDt = 1.0f / 60.0f;

void ExpectNear(const b2Vec2& expected, const b2Vec2& actual, float tolerance)
{
	EXPECT_NEAR(expected.x, actual.x, tolerance);
	EXPECT_NEAR(expected.y, actual.y, tolerance);
}

// A world without gravity in which a fluid and floating fixtures are laid out by hand.
class FluidBench
{
public:
	FluidBench() : m_world(b2Vec2(0.0f, 0.0f)) {}

	b2Fixture* AddBox(b2BodyType type, const b2Vec2& position, float angle, float hx, float hy, float density,
					  bool sensor = false)
	{
		b2PolygonShape box;
		box.SetAsBox(hx, hy);
		return Add(type, position, angle, box, density, sensor);
	}

	b2Fixture* AddPolygon(b2BodyType type, const b2Vec2& position, const std::vector<b2Vec2>& vertices,
						  float density)
	{
		b2PolygonShape polygon;
		polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
		return Add(type, position, 0.0f, polygon, density, false);
	}

	b2Fixture* AddCircle(const b2Vec2& position, float radius)
	{
		b2CircleShape circle;
		circle.m_radius = radius;
		return Add(b2_dynamicBody, position, 0.0f, circle, 1.0f, false);
	}

	b2Fixture* Add(b2BodyType type, const b2Vec2& position, float angle, const b2Shape& shape, float density,
				   bool sensor)
	{
		b2BodyDef bd;
		bd.type = type;
		bd.position = position;
		bd.angle = angle;
		b2Body* body = m_world.CreateBody(&bd);
		b2FixtureDef fd;
		fd.shape = &shape;
		fd.density = density;
		fd.isSensor = sensor;
		return body->CreateFixture(&fd);
	}

	// The force the last forces applied to the body, read back from one step's change of
	// velocity (no gravity, no damping, no contacts that push).
	b2Vec2 StepAndMeasureForce(b2Body* body)
	{
		b2Vec2 before = body->GetLinearVelocity();
		m_world.Step(kDt, 8, 3);
		return (body->GetMass() / kDt) * (body->GetLinearVelocity() - before);
	}

	b2World m_world;
};

float AreaOf(const std::vector<b2Vec2>& polygon)
{
	float area = 0.0f;
	polygonCentroidAndArea(polygon, area);
	return area;
}
}

TEST(BuoyancyGeometry, PointLeftOfEdgeIsStrict)
{
	struct Case
	{
		b2Vec2 cp1, cp2, p;
		bool left;
	};
	const Case cases[] = {
		{{0, 0}, {1, 0}, {0.5f, 0}, false},  // on the edge
		{{0, 0}, {1, 0}, {3, 0}, false},     // on the line beyond the edge
		{{0, 0}, {1, 0}, {0.5f, 1}, true},
		{{0, 0}, {1, 0}, {0.5f, -1}, false},
		{{1, 0}, {0, 0}, {0.5f, -1}, true},  // reversing the edge swaps the sides
		{{1, 1}, {3, 2}, {2, 1.6f}, true},
		{{1, 1}, {3, 2}, {2, 1.4f}, false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.left, pointLeftOfEdge(c.cp1, c.cp2, c.p)) << c.p.x << ", " << c.p.y;
	}
}

TEST(BuoyancyGeometry, IntersectLinesFindsTheCrossingOfTheInfiniteLines)
{
	struct Case
	{
		b2Vec2 cp1, cp2, s, e, crossing;
	};
	const Case cases[] = {
		{{0, 0}, {1, 0}, {0.3f, -1}, {0.3f, 2}, {0.3f, 0}},
		{{0, 0}, {1, 1}, {0, 2}, {2, 0}, {1, 1}},
		{{1, 1}, {3, 2}, {2, 0}, {2, 5}, {2, 1.5f}},
		// Beyond both segments' ends: the lines are infinite.
		{{0, 0}, {1, 0}, {5, 1}, {5, 2}, {5, 0}},
	};
	for (const Case& c : cases)
	{
		ExpectNear(c.crossing, intersectLines(c.cp1, c.cp2, c.s, c.e), 1e-5f);
	}
}

TEST(BuoyancyGeometry, OverlapOfPolygonFixtures)
{
	struct Case
	{
		const char* name;
		b2Vec2 positionB;
		float angleB;
		float hxB, hyB;
		bool overlaps;
		float area;
		b2Vec2 centroid;
	};
	// Fixture A is the box [-2, 2] x [-1, 1].
	const Case cases[] = {
		{"corner overlap", {2, 1}, 0, 1, 1, true, 1.0f, {1.5f, 0.5f}},
		{"nested inside", {0.5f, 0}, 0, 0.5f, 0.5f, true, 1.0f, {0.5f, 0}},
		{"containing", {0, 0}, 0, 5, 5, true, 8.0f, {0, 0}},
		// A diamond |x - 2| + |y| < 1 half over the right edge: a triangle.
		{"rotated", {2, 0}, 0.7853982f, 0.70710677f, 0.70710677f, true, 1.0f, {1.6666666f, 0}},
		{"touching along an edge", {3, 0}, 0, 1, 1, false, 0, {0, 0}},
		{"touching at a corner", {3, 2}, 0, 1, 1, false, 0, {0, 0}},
		{"disjoint", {10, 0}, 0, 1, 1, false, 0, {0, 0}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		FluidBench bench;
		b2Fixture* a = bench.AddBox(b2_staticBody, b2Vec2(0, 0), 0, 2, 1, 2, true);
		b2Fixture* b = bench.AddBox(b2_dynamicBody, c.positionB, c.angleB, c.hxB, c.hyB, 1);

		// Whatever the caller left in it is replaced.
		std::vector<b2Vec2> out = {b2Vec2(99, 99)};
		ASSERT_EQ(c.overlaps, overlapPolygonOfFixtures(a, b, out));
		if (!c.overlaps)
		{
			EXPECT_TRUE(out.empty());
			continue;
		}
		ASSERT_GE(out.size(), 3u);
		float area = 0.0f;
		b2Vec2 centroid = polygonCentroidAndArea(out, area);
		// A positive area: the overlap keeps the counter-clockwise order.
		EXPECT_NEAR(c.area, area, 1e-4f);
		ExpectNear(c.centroid, centroid, 1e-4f);
		for (const b2Vec2& v : out)
		{
			EXPECT_TRUE(a->TestPoint(v) || std::fabs(std::fabs(v.x) - 2) < 1e-4f || std::fabs(std::fabs(v.y) - 1) < 1e-4f);
		}
	}
}

TEST(BuoyancyGeometry, OverlapUsesWorldPositionsOfBothBodies)
{
	FluidBench bench;
	b2Fixture* a = bench.AddBox(b2_staticBody, b2Vec2(100, 50), 0.3f, 3, 3, 2, true);
	b2Fixture* b = bench.AddBox(b2_dynamicBody, b2Vec2(100, 50), 0.3f, 1, 0.5f, 1);
	std::vector<b2Vec2> out;
	ASSERT_TRUE(overlapPolygonOfFixtures(a, b, out));
	float area = 0.0f;
	b2Vec2 centroid = polygonCentroidAndArea(out, area);
	// Fanned from the world origin, far from it a little precision is lost.
	EXPECT_NEAR(2.0f, area, 1e-3f);
	ExpectNear(b2Vec2(100, 50), centroid, 1e-2f);
	// Either order gives the same region.
	std::vector<b2Vec2> swapped;
	ASSERT_TRUE(overlapPolygonOfFixtures(b, a, swapped));
	EXPECT_NEAR(area, AreaOf(swapped), 1e-3f);
}

TEST(BuoyancyGeometry, OnlyPolygonsOverlap)
{
	FluidBench bench;
	b2Fixture* water = bench.AddBox(b2_staticBody, b2Vec2(0, 0), 0, 5, 5, 2, true);
	b2Fixture* ball = bench.AddCircle(b2Vec2(0, 0), 1);
	b2EdgeShape edge;
	edge.SetTwoSided(b2Vec2(-1, 0), b2Vec2(1, 0));
	b2Fixture* line = bench.Add(b2_dynamicBody, b2Vec2(0, 0), 0, edge, 1, false);

	std::vector<b2Vec2> out;
	EXPECT_FALSE(overlapPolygonOfFixtures(water, ball, out));
	EXPECT_TRUE(out.empty());
	EXPECT_FALSE(overlapPolygonOfFixtures(ball, water, out));
	EXPECT_FALSE(overlapPolygonOfFixtures(water, line, out));
	EXPECT_TRUE(out.empty());
}

TEST(BuoyancyGeometry, CentroidAndArea)
{
	struct Case
	{
		const char* name;
		std::vector<b2Vec2> vertices;
		float area;
		b2Vec2 centroid;
	};
	const Case cases[] = {
		{"counter-clockwise unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, {0.5f, 0.5f}},
		// The accumulated area is negative: area 0 and the sum left undivided.
		{"clockwise unit square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0.0f, {-0.5f, -0.5f}},
		{"triangle", {{0, 0}, {2, 0}, {0, 2}}, 2.0f, {0.6666667f, 0.6666667f}},
		{"away from the origin", {{10, 10}, {12, 10}, {12, 11}, {10, 11}}, 2.0f, {11, 10.5f}},
		{"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0.0f, {0, 0}},
		{"two vertices", {{1, 1}, {2, 3}}, 0.0f, {0, 0}},
		{"none", {}, 0.0f, {0, 0}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		float area = -1.0f;
		b2Vec2 centroid = polygonCentroidAndArea(c.vertices, area);
		EXPECT_NEAR(c.area, area, 1e-4f);
		ExpectNear(c.centroid, centroid, 1e-4f);
	}
}

TEST(BuoyancyForces, BuoyancyIsTheDisplacedWeightAtTheCentroid)
{
	ForceLog forces;
	// A 2 x 2 box of density 1, tilted, its centre on the surface of a fluid of density 2
	// whose top is y = 0: by symmetry half of it is under.
	FluidBench bench;
	b2Fixture* water = bench.AddBox(b2_staticBody, b2Vec2(0, -5), 0, 10, 5, 2, true);
	b2Fixture* box = bench.AddBox(b2_dynamicBody, b2Vec2(0, 0), 0.4f, 1, 1, 1);
	b2Body* body = box->GetBody();

	std::vector<b2Vec2> overlap;
	ASSERT_TRUE(overlapPolygonOfFixtures(water, box, overlap));
	// The centroid as Box2D's own mass routine finds it.
	b2PolygonShape under;
	under.Set(overlap.data(), static_cast<int32>(overlap.size()));
	b2MassData massData;
	under.ComputeMass(&massData, 1.0f);
	EXPECT_NEAR(2.0f, massData.mass, 1e-3f);

	applyFluidForces(water, box, overlap, FluidConstants(), forces);
	float angularBefore = body->GetAngularVelocity();
	b2Vec2 force = bench.StepAndMeasureForce(body);
	ExpectNear(b2Vec2(0.0f, 2.0f * 2.0f * 10.0f), force, 1e-2f);

	// The force acts at the centroid: its torque turns the box.
	float torque = b2Cross(massData.center - body->GetWorldCenter(), b2Vec2(0.0f, 40.0f));
	ASSERT_GT(std::fabs(torque), 1.0f);
	float measuredTorque = body->GetInertia() * (body->GetAngularVelocity() - angularBefore) / kDt;
	EXPECT_NEAR(torque, measuredTorque, 1e-2f * std::fabs(torque));
}

TEST(BuoyancyForces, BuoyancyIgnoresTheWorldsGravity)
{
	ForceLog forces;
	FluidBench bench;
	bench.m_world.SetGravity(b2Vec2(0.0f, -3.0f));
	b2Fixture* water = bench.AddBox(b2_staticBody, b2Vec2(0, 0), 0, 10, 10, 1.5f, true);
	b2Fixture* box = bench.AddBox(b2_dynamicBody, b2Vec2(0, 0), 0, 1, 1, 1);
	std::vector<b2Vec2> overlap;
	ASSERT_TRUE(overlapPolygonOfFixtures(water, box, overlap));
	applyFluidForces(water, box, overlap, FluidConstants(), forces);
	// What the step adds beyond the world's own gravity: 1.5 x 4 x 10.
	b2Vec2 force = bench.StepAndMeasureForce(box->GetBody()) - box->GetBody()->GetMass() * b2Vec2(0.0f, -3.0f);
	ExpectNear(b2Vec2(0.0f, 60.0f), force, 1e-2f);
}

// Shapes moving right at speed through still fluid of density 2, fully immersed. The
// expected force includes the buoyancy of density x area x 10.
TEST(BuoyancyForces, DragAndLiftOnTheEdgesFacingTheMotion)
{
	ForceLog forces;
	struct Case
	{
		const char* name;
		std::vector<b2Vec2> vertices;
		float speed;
		b2Vec2 force;
	};
	// Square: only the front edge drags (0.25 x 2 x 2 x v^2); the back edge, facing away,
	// would cancel it if it were counted. Wedges: the slanted front edge drags 0.5 x 2 x v^2
	// and lifts 0.3536 x 2 x v^2 across the flow, up or down with its slant.
	const float r = 0.35355339f * 2.0f;
	const Case cases[] = {
		{"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 3.0f, {-9.0f, 80.0f}},
		{"square, drag at its limit", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 50.0f, {-2000.0f, 80.0f}},
		{"wedge lifting", {{-1, -1}, {1, 1}, {-1, 1}}, 10.0f, {-100.0f, 40.0f + r * 100.0f}},
		{"wedge lifting, lift and drag at their limits", {{-1, -1}, {1, 1}, {-1, 1}}, 50.0f, {-2000.0f, 40.0f + 500.0f}},
		{"wedge pressing down", {{-1, -1}, {1, -1}, {-1, 1}}, 10.0f, {-100.0f, 40.0f - r * 100.0f}},
		// A negative lift has no limit.
		{"wedge pressing down fast", {{-1, -1}, {1, -1}, {-1, 1}}, 50.0f, {-2000.0f, 40.0f - r * 2500.0f}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		FluidBench bench;
		b2Fixture* water = bench.AddBox(b2_staticBody, b2Vec2(0, 0), 0, 20, 20, 2, true);
		b2Fixture* shape = bench.AddPolygon(b2_dynamicBody, b2Vec2(0, 0), c.vertices, 1);
		b2Body* body = shape->GetBody();
		body->SetLinearVelocity(b2Vec2(c.speed, 0.0f));

		// The overlap in the listed (counter-clockwise) order.
		applyFluidForces(water, shape, c.vertices, FluidConstants(), forces);
		ExpectNear(c.force, bench.StepAndMeasureForce(body), 2e-3f * c.force.Length());
	}
}

TEST(BuoyancyForces, AMovingFluidDragsWhatFloatsInIt)
{
	ForceLog forces;
	FluidBench bench;
	b2Fixture* water = bench.AddBox(b2_kinematicBody, b2Vec2(0, 0), 0, 20, 20, 2, true);
	water->GetBody()->SetLinearVelocity(b2Vec2(4.0f, 0.0f));
	b2Fixture* box = bench.AddBox(b2_dynamicBody, b2Vec2(0, 0), 0, 1, 1, 1);
	std::vector<b2Vec2> overlap;
	ASSERT_TRUE(overlapPolygonOfFixtures(water, box, overlap));

	// At rest in fluid flowing right at 4: the left edge drags it along, 0.25 x 2 x 2 x 16.
	applyFluidForces(water, box, overlap, FluidConstants(), forces);
	ExpectNear(b2Vec2(16.0f, 80.0f), bench.StepAndMeasureForce(box->GetBody()), 1e-2f);

	// Moving with the fluid: only buoyancy is left.
	box->GetBody()->SetLinearVelocity(water->GetBody()->GetLinearVelocity());
	ASSERT_TRUE(overlapPolygonOfFixtures(water, box, overlap));
	applyFluidForces(water, box, overlap, FluidConstants(), forces);
	ExpectNear(b2Vec2(0.0f, 80.0f), bench.StepAndMeasureForce(box->GetBody()), 1e-2f);
}

TEST(BuoyancyForces, BodiesThatAreNotDynamicFeelNothing)
{
	ForceLog forces;
	FluidBench bench;
	b2Fixture* water = bench.AddBox(b2_staticBody, b2Vec2(0, 0), 0, 20, 20, 2, true);
	b2Fixture* moving = bench.AddBox(b2_kinematicBody, b2Vec2(0, 0), 0, 1, 1, 1);
	moving->GetBody()->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
	std::vector<b2Vec2> overlap;
	ASSERT_TRUE(overlapPolygonOfFixtures(water, moving, overlap));
	applyFluidForces(water, moving, overlap, FluidConstants(), forces);
	bench.m_world.Step(kDt, 8, 3);
	ExpectNear(b2Vec2(5.0f, 0.0f), moving->GetBody()->GetLinearVelocity(), 0.0f);
	EXPECT_EQ(0.0f, moving->GetBody()->GetAngularVelocity());
}
