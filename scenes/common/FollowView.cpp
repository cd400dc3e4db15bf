#include "scenes/common/FollowView.h"

#include "base/RunSettings.h"

void FollowInView(RunSettings* settings, const b2Vec2& position, const b2Vec2& velocity)
{
	if (settings->viewHeld)
	{
		return;
	}
	b2Vec2 ahead = position + 0.25f * velocity;
	// A body gone non-finite (the shell pauses such a world) would take the view, and every
	// point the mouse picks in it, along.
	if (!ahead.IsValid())
	{
		return;
	}
	settings->cameraCenter = 0.9f * settings->cameraCenter + 0.1f * ahead;
}
