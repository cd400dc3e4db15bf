// The constants of the fluid forces: drag and lift grow with an edge's length, the fluid's
// density and the square of the speed through it, each coefficient-weighted and limited per
// edge. The buoyancy scenes let the user tune them, and their water's density, in the panel.
#ifndef FLUID_CONSTANTS_H
#define FLUID_CONSTANTS_H

#include "scene/SceneTunable.h"

#include <box2d/box2d.h>

#include <string>

struct FluidConstants
{
	float dragCoefficient = 0.25f;
	float maxDrag = 2000.0f;
	float liftCoefficient = 0.25f;
	float maxLift = 500.0f;

	// The rows of a scene's table for these constants and for the density of its water.
	SceneTunables Tunables(float* waterDensity, float defaultDensity);
};

// Gives every fluid (sensor) fixture of the world the density, and a moving fluid's body the
// mass that goes with it.
void SetFluidDensity(b2World* world, float density);
// Why an edit of a fluid fixture's density does not last (SetFluidDensity at every step), or
// null for any other value.
const char* FluidDensitySetsEveryStep(const b2Fixture* fixture, const std::string& field);

#endif
