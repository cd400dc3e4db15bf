/*
 * Offers the fluid constants to the panel and keeps the water at its tuned density. The scenes
 * call SetFluidDensity at every step, which overwrites a density edited on the fixture itself;
 * FluidDensitySetsEveryStep supplies the text that says so.
 */
#include "scenes/buoyancy/FluidConstants.h"

SceneTunables FluidConstants::Tunables(float* waterDensity, float defaultDensity)
{
	// A fresh object holds the member initialisers, so the defaults stay right even after the user
	// has tuned this one.
	const FluidConstants defaults;
	return {
		SceneTunable::Float("Water density", waterDensity, defaultDensity, 0.1f, 6.0f,
							"Mass of a unit of water: what it displaces pushes up with that weight"),
		SceneTunable::Float("Drag", &dragCoefficient, defaults.dragCoefficient, 0.0f, 2.0f,
							"Drag per edge: coefficient x length x density x speed squared, against the motion"),
		SceneTunable::Float("Max drag", &maxDrag, defaults.maxDrag, 0.0f, 10000.0f,
							"The most drag force any one edge feels"),
		SceneTunable::Float("Lift", &liftCoefficient, defaults.liftCoefficient, 0.0f, 2.0f,
							"Lift per slanted edge, across the motion; like drag, weighted by the slant"),
		SceneTunable::Float("Max lift", &maxLift, defaults.maxLift, 0.0f, 5000.0f,
							"The most lift force any one edge feels"),
	};
}

const char* FluidDensitySetsEveryStep(const b2Fixture* fixture, const std::string& field)
{
	return fixture != nullptr && fixture->IsSensor() && field == "density"
			   ? "The scene gives all its water this density at every step, from its Water density row: tune "
				 "that row instead"
			   : nullptr;
}

void SetFluidDensity(b2World* world, float density)
{
	for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		bool changed = false;
		for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
		{
			// Water already at the density is skipped, so most steps cost no mass recalculation.
			if (fixture->IsSensor() && fixture->GetDensity() != density)
			{
				fixture->SetDensity(density);
				changed = true;
			}
		}
		if (changed)
		{
			// Box2D's SetDensity leaves the body's mass as it was. One reset after the last
			// fixture covers all that changed.
			body->ResetMassData();
		}
	}
}
