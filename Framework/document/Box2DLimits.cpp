#include "document/Box2DLimits.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

bool WithinMagnitude(float f)
{
	float magnitude = std::fabs(f);
	return f == 0.0f || (magnitude >= FLT_MIN && magnitude <= kMaxMagnitude);
}

bool InverseWithinMagnitude(float f)
{
	return f > 0.0f && 1.0f / f <= kMaxMagnitude;
}

bool InShapeRange(const b2Vec2& v)
{
	return std::fabs(v.x) <= kMaxMagnitude && std::fabs(v.y) <= kMaxMagnitude;
}

bool TooClose(const b2Vec2& a, const b2Vec2& b)
{
	return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
}

bool MassDataFinite(const b2MassData& massData)
{
	return std::isfinite(massData.mass) && std::isfinite(massData.I) && massData.center.IsValid();
}

namespace
{
// The convex hull of the points, as b2PolygonShape::Set builds it (points closer than half
// the linear slop merged, gift wrapping from the right-most point, counter-clockwise),
// built here rather than by Set so that what Set would assert on is refused instead:
// fewer than three distinct points, collinear points, a vanishing edge or area.
bool HullOf(const b2Vec2* points, int count, b2PolygonShape& polygon, std::string& why)
{
	b2Vec2 ps[b2_maxPolygonVertices];
	int n = 0;
	const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
	for (int i = 0; i < count; ++i)
	{
		bool unique = true;
		for (int j = 0; j < n; ++j)
		{
			if (b2DistanceSquared(points[i], ps[j]) < weld)
			{
				unique = false;
				break;
			}
		}
		if (unique)
		{
			ps[n++] = points[i];
		}
	}
	if (n < 3)
	{
		why = "its vertices are too close together";
		return false;
	}

	int i0 = 0;
	float x0 = ps[0].x;
	for (int i = 1; i < n; ++i)
	{
		float x = ps[i].x;
		if (x > x0 || (x == x0 && ps[i].y < ps[i0].y))
		{
			i0 = i;
			x0 = x;
		}
	}

	int hull[b2_maxPolygonVertices];
	int m = 0;
	int ih = i0;
	for (;;)
	{
		// Rounding can keep the wrap from closing; a hull has at most n points.
		if (m == n)
		{
			why = "its vertices do not form a convex polygon";
			return false;
		}
		hull[m] = ih;
		int ie = 0;
		for (int j = 1; j < n; ++j)
		{
			if (ie == ih)
			{
				ie = j;
				continue;
			}
			b2Vec2 r = ps[ie] - ps[hull[m]];
			b2Vec2 v = ps[j] - ps[hull[m]];
			float c = b2Cross(r, v);
			if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared()))
			{
				ie = j;
			}
		}
		++m;
		ih = ie;
		if (ie == i0)
		{
			break;
		}
	}
	if (m < 3)
	{
		why = "its vertices are collinear";
		return false;
	}

	// Points already forming the hull in counter-clockwise order (a written polygon, say a box
	// from SetAsBox) keep their order and first vertex: the shape reads back as it was.
	bool inOrder = m == n;
	for (int i = 0; inOrder && i < m; ++i)
	{
		inOrder = hull[i] == (hull[0] + i) % m;
	}
	polygon.m_count = m;
	for (int i = 0; i < m; ++i)
	{
		polygon.m_vertices[i] = inOrder ? ps[i] : ps[hull[i]];
	}
	for (int i = 0; i < m; ++i)
	{
		b2Vec2 edge = polygon.m_vertices[i + 1 < m ? i + 1 : 0] - polygon.m_vertices[i];
		if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon))
		{
			why = "it has an edge of no length";
			return false;
		}
		polygon.m_normals[i] = b2Cross(edge, 1.0f);
		polygon.m_normals[i].Normalize();
	}

	// The centroid as the library computes it, triangles fanned from the first vertex.
	b2Vec2 s = polygon.m_vertices[0];
	b2Vec2 c(0.0f, 0.0f);
	float area = 0.0f;
	const float inv3 = 1.0f / 3.0f;
	for (int i = 0; i < m; ++i)
	{
		b2Vec2 p2 = polygon.m_vertices[i] - s;
		b2Vec2 p3 = (i + 1 < m ? polygon.m_vertices[i + 1] : polygon.m_vertices[0]) - s;
		float triangleArea = 0.5f * b2Cross(p2, p3);
		area += triangleArea;
		c += triangleArea * inv3 * (p2 + p3);
	}
	if (!(area > b2_epsilon))
	{
		why = "its area is too small";
		return false;
	}
	polygon.m_centroid = (1.0f / area) * c + s;
	return true;
}

bool SameVertices(const b2PolygonShape& a, const b2PolygonShape& b)
{
	if (a.m_count != b.m_count)
	{
		return false;
	}
	for (int i = 0; i < a.m_count; ++i)
	{
		if (a.m_vertices[i].x != b.m_vertices[i].x || a.m_vertices[i].y != b.m_vertices[i].y)
		{
			return false;
		}
	}
	return true;
}
}

// The hull is taken only when its own vertices give the same hull again. Rounding can let a
// far point and a near line pass as a polygon whose stored vertices are then collinear (or
// wrap in another order): such a shape, written and read back, would be lost or changed.
bool BuildPolygon(const b2Vec2* points, int count, b2PolygonShape& polygon, std::string& why)
{
	if (!HullOf(points, count, polygon, why))
	{
		return false;
	}
	b2PolygonShape again;
	std::string unused;
	if (!HullOf(polygon.m_vertices, polygon.m_count, again, unused) || !SameVertices(polygon, again))
	{
		why = "its vertices are nearly collinear";
		return false;
	}
	return true;
}

namespace
{
// b2Body::ResetMassData's sums, in its order, over the body's fixtures with one more shape
// heading the list (added) or one fixture's density changed (changed), then what the library
// would assert on or divide by: a finite mass and, where the body turns, a positive
// rotational inertia about the centre of mass. with names the change in the reasons.
bool SumsStaySound(b2Body* body, bool fixedRotation, const b2Shape* added, const b2Fixture* changed, float density,
				   const char* with, std::string& why)
{
	float mass = 0.0f;
	float inertia = 0.0f;
	b2Vec2 center(0.0f, 0.0f);
	auto add = [&](const b2Shape& shape, float d) {
		if (d == 0.0f)
		{
			return;
		}
		b2MassData massData;
		shape.ComputeMass(&massData, d);
		mass += massData.mass;
		center += massData.mass * massData.center;
		inertia += massData.I;
	};
	if (added != nullptr)
	{
		add(*added, density);
	}
	for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
	{
		add(*f->GetShape(), f == changed ? density : f->GetDensity());
	}
	// Shapes without area (edges, chains) add no mass; the library then leaves the body
	// without mass, as it does for such a body built directly.
	if (mass == 0.0f)
	{
		return true;
	}
	if (!std::isfinite(mass) || !InverseWithinMagnitude(mass))
	{
		why = std::string("the body's mass ") + with + "would be out of range";
		return false;
	}
	if (!std::isfinite(inertia))
	{
		why = std::string("the body's rotational inertia ") + with + "would be out of range";
		return false;
	}
	center *= 1.0f / mass;
	if (inertia > 0.0f && !fixedRotation)
	{
		inertia -= mass * b2Dot(center, center);
		if (!InverseWithinMagnitude(inertia))
		{
			why = std::string("the body's rotational inertia ") + with + "would not be positive";
			return false;
		}
	}
	return true;
}
}

bool MassStaysSound(b2Body* body, const b2Shape& shape, float density, std::string& why)
{
	if (body->GetType() != b2_dynamicBody || density <= 0.0f)
	{
		return true;
	}
	return SumsStaySound(body, body->IsFixedRotation(), &shape, nullptr, density, "with it ", why);
}

bool MassStaysSound(b2Body* body, b2BodyType type, bool fixedRotation, const b2Fixture* fixture, float density,
					std::string& why)
{
	return type != b2_dynamicBody || SumsStaySound(body, fixedRotation, nullptr, fixture, density, "", why);
}

// Whether b2Body::SetMassData can take the mass data without asserting or leaving an
// infinite inverse mass or inertia.
bool MassDataSound(b2Body* body, b2MassData& massData, std::string& why)
{
	if (body->GetType() != b2_dynamicBody)
	{
		return true;
	}
	// The centre of mass must stay where the library's sums of positions cannot overflow.
	if (!InShapeRange(massData.center) || !InShapeRange(b2Mul(body->GetTransform(), massData.center)))
	{
		why = "its centre of mass is out of range";
		return false;
	}
	float mass = massData.mass > 0.0f ? massData.mass : 1.0f;
	if (!InverseWithinMagnitude(mass))
	{
		why = "its mass is too small";
		return false;
	}
	if (massData.I > 0.0f && !body->IsFixedRotation())
	{
		float inertia = massData.I - mass * b2Dot(massData.center, massData.center);
		if (inertia == 0.0f)
		{
			// The figure the library gives for a body without rotational inertia.
			massData.I = 0.0f;
			return true;
		}
		if (!(inertia > 0.0f))
		{
			why = "its rotational inertia about the centre of mass is not positive";
			return false;
		}
		if (!InverseWithinMagnitude(inertia))
		{
			why = "its rotational inertia about the centre of mass is too small";
			return false;
		}
		// The library gives the inertia back about the origin, adding what it took away. Beside
		// a large offset, rounding can leave that figure one that reads back as no inertia, or
		// as another: a written world would then not read back as it was.
		float offset = mass * b2Dot(massData.center, massData.center);
		float written = inertia + offset;
		float again = written - offset;
		if (!InverseWithinMagnitude(again) || again + offset != written)
		{
			why = "its rotational inertia about the centre of mass is too small for its offset";
			return false;
		}
	}
	return true;
}

bool AxisHasDirection(const b2Vec2& axis)
{
	float lengthSquared = axis.LengthSquared();
	return std::isfinite(lengthSquared) && b2Sqrt(lengthSquared) >= b2_epsilon;
}

namespace
{
bool KeptByNormalize(const b2Vec2& v)
{
	b2Vec2 unit = v;
	unit.Normalize();
	return unit.x == v.x && unit.y == v.y;
}

float StepsAway(float f, int steps)
{
	for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
	{
		f = std::nextafter(f, steps < 0 ? -FLT_MAX : FLT_MAX);
	}
	return f;
}

// A component below the normal floats, which a document cannot hold, is 0.
float Readable(float f)
{
	return WithinMagnitude(f) || std::fabs(f) > kMaxMagnitude ? f : 0.0f;
}

// The vector nearest v, in rings of rounding steps of its components, that a document can hold
// and for which keep holds; false when there is none within a few steps.
template <typename Keep>
bool NearestWhere(b2Vec2& v, Keep keep)
{
	v.Set(Readable(v.x), Readable(v.y));
	const int kMaxSteps = 8;
	for (int ring = 0; ring <= kMaxSteps; ++ring)
	{
		for (int dx = -ring; dx <= ring; ++dx)
		{
			for (int dy = -ring; dy <= ring; ++dy)
			{
				if (std::abs(dx) != ring && std::abs(dy) != ring)
				{
					continue;
				}
				b2Vec2 candidate(StepsAway(v.x, dx), StepsAway(v.y, dy));
				if (WithinMagnitude(candidate.x) && WithinMagnitude(candidate.y) && keep(candidate))
				{
					v = candidate;
					return true;
				}
			}
		}
	}
	return false;
}
}

bool MassDataReadable(const b2MassData& massData)
{
	return WithinMagnitude(massData.mass) && WithinMagnitude(massData.I) && InShapeRange(massData.center);
}

bool StableUnitAxis(b2Vec2& axis)
{
	b2Vec2 unit = axis;
	unit.Normalize();
	if (!NearestWhere(unit, KeptByNormalize))
	{
		return false;
	}
	axis = unit;
	return true;
}

bool StableWorldAnchor(const b2Transform& xf, b2Vec2& anchor)
{
	auto comesBack = [&xf](const b2Vec2& v)
	{
		b2Vec2 again = b2Mul(xf, b2MulT(xf, v));
		return again.x == v.x && again.y == v.y;
	};
	// Near the world point first, then, where the body's coordinates are the coarser, near
	// the body point.
	b2Vec2 kept = b2Mul(xf, b2MulT(xf, anchor));
	if (NearestWhere(kept, comesBack))
	{
		anchor = kept;
		return true;
	}
	b2Vec2 local = b2MulT(xf, anchor);
	if (NearestWhere(local, [&](const b2Vec2& v) { return comesBack(b2Mul(xf, v)); }))
	{
		anchor = b2Mul(xf, local);
		return true;
	}
	return false;
}

std::string SpringFault(float stiffness, float damping)
{
	auto limit = [](float value) {
		char text[16];
		snprintf(text, sizeof(text), "%g", value);
		return std::string(text);
	};
	if (!(stiffness >= 0.0f) || !(damping >= 0.0f))
	{
		return "out of range";
	}
	if (!(stiffness <= kMaxStiffness))
	{
		return "too stiff for the bodies' masses: a stiffness beyond " + limit(kMaxStiffness) +
			   " overflows the solver's products";
	}
	if (!(damping <= kMaxStiffness))
	{
		return "too strongly damped for the bodies' masses: a damping beyond " + limit(kMaxStiffness) +
			   " overflows the solver's products";
	}
	if (stiffness > 0.0f && stiffness < kMinStiffness)
	{
		return "too soft for the bodies' masses: a stiffness below " + limit(kMinStiffness) +
			   " overflows the solver's 1 / (h (d + h k))";
	}
	return std::string();
}

bool RayHasLength(const b2Vec2& p1, const b2Vec2& p2)
{
	// As the library measures it.
	return (p2 - p1).LengthSquared() > 0.0f;
}

bool BodyFinite(const b2Body* body)
{
	const b2Vec2& position = body->GetPosition();
	const b2Vec2& velocity = body->GetLinearVelocity();
	return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(body->GetAngle()) &&
		   std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(body->GetAngularVelocity());
}
