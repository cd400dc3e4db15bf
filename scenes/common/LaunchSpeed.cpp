/*
 * Clamps the scaled launch speed before testing that its square is finite.
 */
#include "scenes/common/LaunchSpeed.h"

#include <box2d/box2d.h>

float ScaledLaunchSpeed(float speed, float factor, const LaunchSpeedRange& range)
{
	const float scaled = b2Clamp(speed * factor, range.low, range.high);
	return b2IsValid(scaled * scaled) ? scaled : speed;
}
