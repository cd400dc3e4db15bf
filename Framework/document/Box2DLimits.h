// What the installed Box2D accepts without asserting or turning the world to infinities:
// the checks the scene reader runs before it hands values from a document to the library.
// Each check mirrors the library's own arithmetic, so that what passes is built exactly as
// the library would build it, and what fails is refused with the reason.
#ifndef BOX2D_LIMITS_H
#define BOX2D_LIMITS_H

#include <box2d/box2d.h>

#include <string>

// Beyond this magnitude the library's float arithmetic overflows: it squares lengths,
// anchors and speeds, and multiplies them with masses and inverse masses.
constexpr float kMaxMagnitude = 1.0e18f;

// 0, or a normal float (reciprocals of smaller ones overflow) within kMaxMagnitude.
bool WithinMagnitude(float f);
// An inverse mass or inertia the library can multiply with.
bool InverseWithinMagnitude(float f);
bool InShapeRange(const b2Vec2& v);
// Points the library would merge or refuse as one.
bool TooClose(const b2Vec2& a, const b2Vec2& b);
bool MassDataFinite(const b2MassData& massData);

// The convex hull of the points as b2PolygonShape::Set builds it, or false (and why) where
// Set would assert or where the hull's own vertices would not build the same hull again.
bool BuildPolygon(const b2Vec2* points, int count, b2PolygonShape& polygon, std::string& why);

// Whether a dynamic body's mass stays sound with one more fixture of this shape and density.
bool MassStaysSound(b2Body* body, const b2Shape& shape, float density, std::string& why);
// Whether the body's mass stays sound when b2Body::ResetMassData recomputes it for the body as
// an edit would leave it: of the type, turning or not, and with the fixture (unless null) of
// the density.
bool MassStaysSound(b2Body* body, b2BodyType type, bool fixedRotation, const b2Fixture* fixture, float density,
					std::string& why);
// Whether mass data as the library gives it reads back from a document as it is.
bool MassDataReadable(const b2MassData& massData);
// Whether b2Body::SetMassData can take the mass data. An inertia about the origin that is
// the centre's offset alone, as the library gives it for a body without rotational inertia,
// becomes 0 (no rotational inertia), so that such a body reads back as it was written.
bool MassDataSound(b2Body* body, b2MassData& massData, std::string& why);

bool AxisHasDirection(const b2Vec2& axis);
// The library normalises a joint's axis, and normalising a unit vector again can move its
// last bits: the axis becomes the unit vector nearest its direction that normalising keeps as
// it is, so that a joint written and read back has the same axis. False when there is none
// within a few rounding steps.
bool StableUnitAxis(b2Vec2& axis);
// A joint given a world anchor keeps it in body coordinates and gives it back in world
// coordinates, and the two mappings round: the anchor becomes the point nearest it that comes
// back as it is. False, and the anchor as it was, when there is none within a few rounding
// steps (a rotated body with coordinates of very different sizes).
bool StableWorldAnchor(const b2Transform& xf, b2Vec2& anchor);
bool SpringSound(float stiffness, float damping);

#endif
