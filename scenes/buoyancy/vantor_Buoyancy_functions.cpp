#include "scenes/buoyancy/vantor_Buoyancy_functions.h"

namespace
{
// Buoyancy uses its own fixed gravity, whatever the world's.
const b2Vec2 kFluidGravity(0.0f, -10.0f);
// Lengths and areas below this count as zero.
const float kThreshold = 1.1920929e-7f;

// The world positions of a polygon fixture's vertices, in the polygon's order.
void AppendWorldVertices(const b2Fixture* fixture, std::vector<b2Vec2>& polygon)
{
	const b2PolygonShape* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
	const b2Body* body = fixture->GetBody();
	for (int32 i = 0; i < shape->m_count; ++i)
	{
		polygon.push_back(body->GetWorldPoint(shape->m_vertices[i]));
	}
}
}

bool pointLeftOfEdge(const b2Vec2& cp1, const b2Vec2& cp2, const b2Vec2& p)
{
	return (cp2.x - cp1.x) * (p.y - cp1.y) > (cp2.y - cp1.y) * (p.x - cp1.x);
}

b2Vec2 intersectLines(const b2Vec2& cp1, const b2Vec2& cp2, const b2Vec2& s, const b2Vec2& e)
{
	b2Vec2 dc(cp1.x - cp2.x, cp1.y - cp2.y);
	b2Vec2 dp(s.x - e.x, s.y - e.y);
	float crossC = cp1.x * cp2.y - cp1.y * cp2.x;
	float crossP = s.x * e.y - s.y * e.x;
	float inv = 1.0f / (dc.x * dp.y - dc.y * dp.x);
	return b2Vec2((crossC * dp.x - crossP * dc.x) * inv, (crossC * dp.y - crossP * dc.y) * inv);
}

bool overlapPolygonOfFixtures(const b2Fixture* fixtureA, const b2Fixture* fixtureB, std::vector<b2Vec2>& out)
{
	out.clear();
	if (fixtureA->GetType() != b2Shape::e_polygon || fixtureB->GetType() != b2Shape::e_polygon)
	{
		return false;
	}

	// The subject polygon starts as fixture A's and is cut by each edge of fixture B's.
	AppendWorldVertices(fixtureA, out);
	std::vector<b2Vec2> clip;
	AppendWorldVertices(fixtureB, clip);

	std::vector<b2Vec2> input;
	b2Vec2 cp1 = clip.back();
	for (const b2Vec2& cp2 : clip)
	{
		if (out.empty())
		{
			return false;
		}
		input.swap(out);
		out.clear();

		// Keep what lies inside this clip edge, adding a vertex where the subject crosses it.
		b2Vec2 s = input.back();
		for (const b2Vec2& e : input)
		{
			if (pointLeftOfEdge(cp1, cp2, e))
			{
				if (!pointLeftOfEdge(cp1, cp2, s))
				{
					out.push_back(intersectLines(cp1, cp2, s, e));
				}
				out.push_back(e);
			}
			else if (pointLeftOfEdge(cp1, cp2, s))
			{
				out.push_back(intersectLines(cp1, cp2, s, e));
			}
			s = e;
		}
		cp1 = cp2;
	}
	return !out.empty();
}

b2Vec2 polygonCentroidAndArea(const std::vector<b2Vec2>& vertices, float& area)
{
	area = 0.0f;
	b2Vec2 c(0.0f, 0.0f);
	const size_t count = vertices.size();
	if (count < 3)
	{
		return c;
	}

	// Each edge and the origin make a triangle whose signed area weighs its centroid.
	const float inv3 = 0.33333334f;
	for (size_t i = 0; i < count; ++i)
	{
		const b2Vec2& p2 = vertices[i];
		const b2Vec2& p3 = vertices[(i + 1) % count];
		float triangleArea = 0.5f * (p2.x * p3.y - p2.y * p3.x);
		area += triangleArea;
		c += triangleArea * inv3 * (p2 + p3);
	}

	if (area > kThreshold)
	{
		c *= 1.0f / area;
	}
	else
	{
		area = 0.0f;
	}
	return c;
}

void applyFluidForces(const b2Fixture* fluid, b2Fixture* floating, const std::vector<b2Vec2>& overlap,
					  const FluidConstants& constants, ForceLog& forces)
{
	b2Body* body = floating->GetBody();
	if (body->GetType() != b2_dynamicBody)
	{
		return;
	}
	const b2Body* fluidBody = fluid->GetBody();
	const float density = fluid->GetDensity();

	// Buoyancy: the weight of the displaced fluid, pushing up at the overlap's centroid.
	float area = 0.0f;
	b2Vec2 centroid = polygonCentroidAndArea(overlap, area);
	float displacedMass = density * area;
	forces.ApplyForce(body, displacedMass * -kFluidGravity, centroid, ForceLog::e_buoyancy);

	// Drag and lift on every edge that faces the motion through the fluid.
	const size_t count = overlap.size();
	for (size_t i = 0; i < count; ++i)
	{
		const b2Vec2& a = overlap[i];
		const b2Vec2& b = overlap[(i + 1) % count];
		b2Vec2 mid = 0.5f * (a + b);

		// The fluid's own motion counts: a moving fluid drags what floats in it along.
		b2Vec2 dir = body->GetLinearVelocityFromWorldPoint(mid) - fluidBody->GetLinearVelocityFromWorldPoint(mid);
		float vel = dir.Length();
		if (vel < kThreshold)
		{
			vel = 0.0f;
		}
		else
		{
			dir *= 1.0f / vel;
		}

		b2Vec2 edge = b - a;
		float edgeLength = edge.Length();
		if (edgeLength < kThreshold)
		{
			edgeLength = 0.0f;
		}
		else
		{
			edge *= 1.0f / edgeLength;
		}

		// Outward normal of a counter-clockwise edge.
		b2Vec2 normal(edge.y, -edge.x);
		float dragDot = b2Dot(normal, dir);
		if (dragDot < 0.0f)
		{
			continue;
		}

		float dragMag = dragDot * constants.dragCoefficient * edgeLength * density * vel * vel;
		if (dragMag >= constants.maxDrag)
		{
			dragMag = constants.maxDrag;
		}
		forces.ApplyForce(body, dragMag * -dir, mid, ForceLog::e_drag);

		// A slanted edge also deflects the flow. Only the largest lift is limited: a negative
		// lift, from an edge slanting the other way, pushes across the flow the other way.
		float liftDot = b2Dot(edge, dir);
		float liftMag = dragDot * liftDot * constants.liftCoefficient * edgeLength * density * vel * vel;
		if (liftMag >= constants.maxLift)
		{
			liftMag = constants.maxLift;
		}
		b2Vec2 liftDir(-dir.y, dir.x);
		forces.ApplyForce(body, liftMag * liftDir, mid, ForceLog::e_lift);
	}
}
