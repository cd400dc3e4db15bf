// Buoyancy, drag and lift from polygon overlap.
//
// A fluid is a sensor fixture whose density is the fluid's density. Where a fluid fixture
// and a floating fixture overlap, the overlap polygon (found by clipping one polygon by the
// other) displaces fluid: its weight pushes up at the polygon's centroid. Each edge of the
// overlap that faces the motion through the fluid also feels a drag against the motion and
// a lift across it. Everything is in world coordinates and 32-bit floats.
#ifndef VANTOR_BUOYANCY_FUNCTIONS_H
#define VANTOR_BUOYANCY_FUNCTIONS_H

#include "scene/ForceLog.h"
#include "scenes/buoyancy/FluidConstants.h"

#include <box2d/box2d.h>

#include <vector>

// True when p lies strictly left of the directed line from cp1 to cp2; a point on the line
// is not left of it.
bool pointLeftOfEdge(const b2Vec2& cp1, const b2Vec2& cp2, const b2Vec2& p);

// The crossing of the infinite line through cp1 and cp2 with the one through s and e. The
// clipper only asks when s and e lie on different sides, so the lines are never parallel.
b2Vec2 intersectLines(const b2Vec2& cp1, const b2Vec2& cp2, const b2Vec2& s, const b2Vec2& e);

// Fills out (cleared first) with the polygon in which the two fixtures overlap: fixture A's
// polygon clipped by fixture B's (Sutherland-Hodgman), in fixture A's counter-clockwise
// order. Only polygon shapes overlap; anything else gives false and an empty polygon.
// Polygons that merely touch along an edge do not overlap.
bool overlapPolygonOfFixtures(const b2Fixture* fixtureA, const b2Fixture* fixtureB, std::vector<b2Vec2>& out);

// The centroid of a polygon of at least 3 vertices, fanned from the world origin; its area
// goes to area. A clockwise or degenerate polygon reports area 0 and the centroid sum left
// undivided. Fewer than 3 vertices have no area: area 0 and centroid (0, 0).
b2Vec2 polygonCentroidAndArea(const std::vector<b2Vec2>& vertices, float& area);

// The fluid forces of one fluid/floating pair whose overlap polygon is known: buoyancy at
// the overlap's centroid and drag and lift on its edges, applied to the floating body only
// (and only when it is dynamic). The fluid body feels no reaction. Applied through the log,
// which keeps them while it is on.
void applyFluidForces(const b2Fixture* fluid, b2Fixture* floating, const std::vector<b2Vec2>& overlap,
					  const FluidConstants& constants, ForceLog& forces);

#endif
