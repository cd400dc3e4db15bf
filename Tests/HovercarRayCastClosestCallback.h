// The hovercar's ground probe: the closest point its ray hits. Nothing is skipped.
#ifndef HOVERCAR_RAY_CAST_CLOSEST_CALLBACK_H
#define HOVERCAR_RAY_CAST_CLOSEST_CALLBACK_H

#include "ClosestHitCallback.h"

class HovercarRayCastClosestCallback : public ClosestHitCallback
{
public:
	HovercarRayCastClosestCallback() : ClosestHitCallback(nullptr) {}
};

#endif
