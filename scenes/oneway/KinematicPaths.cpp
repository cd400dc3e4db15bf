/*
 * Computes points on the paths and the velocity that carries a body to one; nothing is remembered,
 * so each call starts again from the body's present position.
 */
#include "scenes/oneway/KinematicPaths.h"

#include "scenes/common/StepMotion.h"

#include <cmath>

b2Vec2 EllipsePathPoint(const b2Vec2& centre, float t)
{
	return centre + b2Vec2(2.0f * std::sin(t), 2.55f * std::cos(t));
}

b2Vec2 LinePathPoint(const b2Vec2& centre, float t)
{
	return centre + b2Vec2(0.0f, -2.55f * std::cos(t));
}

void SteerTowards(b2Body* body, const b2Vec2& target)
{
	body->SetLinearVelocity(kAssumedStepsPerSecond * (target - body->GetPosition()));
}

const char* PlatformSteeredEveryStep(const b2Body* body, const b2Body* platform1, const b2Body* platform2,
									 const std::string& field)
{
	const bool steered = body != nullptr && (body == platform1 || body == platform2);
	// rfind from position 0 can match only at the start, so longer field names beginning with
	// linearVelocity count too.
	return steered && field.rfind("linearVelocity", 0) == 0
			   ? "The scene steers this platform along its path by setting its velocity at every step"
			   : nullptr;
}
