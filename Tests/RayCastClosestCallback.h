// The blast rays' closest hit: the body the ray meets first and the point where it meets
// it. The body stays null when the ray hits nothing. Nothing is skipped.
#ifndef RAY_CAST_CLOSEST_CALLBACK_H
#define RAY_CAST_CLOSEST_CALLBACK_H

#include "ClosestHitCallback.h"

class RayCastClosestCallback : public ClosestHitCallback
{
public:
	RayCastClosestCallback() : ClosestHitCallback(nullptr) {}
};

#endif
