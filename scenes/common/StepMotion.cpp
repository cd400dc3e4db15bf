#include "scenes/common/StepMotion.h"

#include <cmath>

float StepVelocityForPeak(float height, float stepGravity)
{
	if (height <= 0.0f)
	{
		return 0.0f;
	}
	// With gravity pointing down the first root is the positive one.
	const float a = 0.5f / stepGravity;
	const float root = std::sqrt(0.25f - 4.0f * a * height);
	float stepVelocity = (-0.5f - root) / (2.0f * a);
	if (stepVelocity < 0.0f)
	{
		stepVelocity = (root - 0.5f) / (2.0f * a);
	}
	return stepVelocity;
}
