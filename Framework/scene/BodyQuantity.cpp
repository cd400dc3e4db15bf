/*
 * A fixed table pairs display names with plain functions that each read one number from a body,
 * and a linear search finds an entry by name. The readers keep no state, so a value is the body's
 * at the moment of the call.
 */
#include "scene/BodyQuantity.h"

namespace
{
float Speed(const b2Body* body)
{
	return body->GetLinearVelocity().Length();
}

float X(const b2Body* body)
{
	return body->GetPosition().x;
}

float Y(const b2Body* body)
{
	return body->GetPosition().y;
}

float Angle(const b2Body* body)
{
	return body->GetAngle();
}

float AngularSpeed(const b2Body* body)
{
	return body->GetAngularVelocity();
}

// The inertia the library reports is about the body's origin; the spin's energy is about its
// centre of mass.
float KineticEnergy(const b2Body* body)
{
	const float mass = body->GetMass();
	const b2Vec2 centre = body->GetLocalCenter();
	// Parallel axis theorem: with mass 2 and the centre 3 from the origin, 18 comes off.
	const float inertia = body->GetInertia() - mass * b2Dot(centre, centre);
	const float w = body->GetAngularVelocity();
	return 0.5f * mass * body->GetLinearVelocity().LengthSquared() + 0.5f * inertia * w * w;
}
}

const BodyQuantity bodyQuantities[] = {
	{"Body speed", Speed},
	{"Body x", X},
	{"Body y", Y},
	{"Body angle", Angle},
	{"Body angular speed", AngularSpeed},
	{"Body kinetic energy", KineticEnergy},
};
const int bodyQuantityCount = sizeof(bodyQuantities) / sizeof(bodyQuantities[0]);

const BodyQuantity* BodyQuantityNamed(const std::string& name)
{
	for (int q = 0; q < bodyQuantityCount; ++q)
	{
		if (name == bodyQuantities[q].name)
		{
			// Points into the static table: the caller must not free it.
			return &bodyQuantities[q];
		}
	}
	return nullptr;
}
