/*
 * Scales a speed, falling back to the input when the squared product is not finite.
 */
#include "LaunchSpeed.h"

#include <box2d/box2d.h>

float RaisedLaunchSpeed(float speed, float factor)
{
	const float raised = speed * factor;
	return b2IsValid(raised * raised) ? raised : speed;
}
