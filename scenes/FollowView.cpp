/*
 * Smooths the camera centre towards a point ahead of the body.
 */
#include "FollowView.h"

#include "RunSettings.h"

void FollowInView(RunSettings* settings, const b2Vec2& position, const b2Vec2& velocity)
{
	b2Vec2 ahead = position + 0.25f * velocity;
	// With the centre at 0 and ahead staying at 10, successive calls give 1, 1.9, 2.71.
	settings->cameraCenter = 0.9f * settings->cameraCenter + 0.1f * ahead;
}
