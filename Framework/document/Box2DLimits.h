// What the installed Box2D accepts without asserting or turning the world to infinities:
// the checks the scene reader runs before it hands values from a document to the library.
// Each check mirrors the library's own arithmetic, so that what passes is built exactly as
// the library would build it, and what fails is refused with the reason.
#ifndef BOX2D_LIMITS_H
#define BOX2D_LIMITS_H

#include "base/SettingsField.h"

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

// A joint spring's stiffness k and damping d as the solver takes them at every step h the
// settings allow (1/200 s to 1/5 s), whatever the bodies' masses, products taken left to right:
//   gamma = 1 / (h (d + h k)),  bias = C h k gamma,  impulse = -(Cdot + bias + gamma impulse) / (invMass + gamma)
// for the spring's stretch C (a distance; a weld's is an angle). A mass enters only invMass, so
// bounds on k and d hold however the masses change after the joint is made.
// - k and d at most kMaxStiffness: C h k stays finite for stretches up to 1.7e21, far beyond the
//   7e18 that positions, anchors, angles and lengths held within kMaxMagnitude allow, and the
//   impulse, which is at most C h k, with it. A stiffer spring (9e17 Hz on a kilogram is 3e37)
//   overflows C h k at the first stretch of a metre or more, and the bodies turn to NaN.
// - k, when not 0, at least kMinStiffness: h^2 k stays at least 1e-36 at the shortest step, so
//   gamma stays finite. Below it (1e-18 Hz on a kilogram) gamma is infinite, and 0 times it is NaN.
constexpr float kMaxStiffness = kMaxMagnitude;
constexpr float kMinStiffness = kHighestHertz * kHighestHertz / (kMaxMagnitude * kMaxMagnitude);
// Beyond this no spring keeps within kMaxStiffness, whatever its bodies: k = m (2 pi f)^2 and the
// least spring mass is half the least mass a body may have, 1 / kMaxMagnitude (two such bodies).
constexpr float kMaxSpringFrequency = 2.25e17f;
static_assert(0.5f / kMaxMagnitude * (2.0f * b2_pi * kMaxSpringFrequency) * (2.0f * b2_pi * kMaxSpringFrequency) <=
				  kMaxStiffness,
			  "a spring at the highest frequency on the lightest bodies is within the stiffness bound");
// Why the solver cannot take the spring, as the end of a sentence ("too stiff for the bodies'
// masses: ..."), or empty when it can.
std::string SpringFault(float stiffness, float damping);

// b2World::RayCast asserts that its ray has a length. Far from the origin, where a float's step
// is longer than the ray, a short ray's two ends round to one point.
bool RayHasLength(const b2Vec2& p1, const b2Vec2& p2);

// Whether the body's position, angle and velocities are all finite numbers.
bool BodyFinite(const b2Body* body);

#endif
