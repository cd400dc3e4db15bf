// The predicted path's closest hit, passing over every fixture of one body (the projectile
// whose own path is being traced).
#ifndef TRAJECTORY_RAY_CAST_CLOSEST_CALLBACK_H
#define TRAJECTORY_RAY_CAST_CLOSEST_CALLBACK_H

#include "ClosestHitCallback.h"

class TrajectoryRayCastClosestCallback : public ClosestHitCallback
{
public:
	explicit TrajectoryRayCastClosestCallback(b2Body* ignoreBody) : ClosestHitCallback(ignoreBody) {}
};

#endif
