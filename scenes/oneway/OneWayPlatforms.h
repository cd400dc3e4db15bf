// What the two one-way scenes build their platforms from, and the constants both let the user
// tune. A platform is a body of one platform fixture (OneWayPlatformRule::PlatformShape)
// scaled by 1/tag, whose fixture carries the tag: the rule finds the platforms by their tags.
#ifndef ONE_WAY_PLATFORMS_H
#define ONE_WAY_PLATFORMS_H

#include "scene/SceneTunable.h"
#include "scenes/oneway/PathClock.h"

#include <box2d/box2d.h>

struct PlatformRow
{
	b2BodyType type;
	b2Vec2 position;
	float angle;
	int tag;
	float density;
};

// The row's platform, its fixture of the given friction.
b2Body* CreatePlatform(b2World* world, const PlatformRow& row, float friction);

// The movers' speed along their paths, kept by the clock, and how far below a platform's
// upper face a slow touch still holds.
SceneTunables PlatformTunables(PathClock& clock, float* tolerance);

#endif
