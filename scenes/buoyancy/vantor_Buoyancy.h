// Buoyancy: bodies of various shapes and densities float in water by polygon overlap.
//
// Water is any sensor fixture, its density the fluid's. A static basin fills the left end of
// a closed room; on the right a dynamic tank carries its own water, so that dragging the
// tank drags what floats in it. Every frame each (fluid, floating) pair that overlaps gets
// buoyancy at the overlap's centroid plus drag and lift on its edges, and the overlap is
// outlined. No keys: move bodies in and out of the water with the mouse, as the scene's one
// help line says.
#ifndef VANTOR_BUOYANCY_H
#define VANTOR_BUOYANCY_H

#include "scene/Test.h"
#include "scenes/buoyancy/FluidPairSet.h"

#include <vector>

class vantor_Buoyancy : public Test
{
public:
	vantor_Buoyancy();

	void BeginContact(b2Contact* contact) override;
	void EndContact(b2Contact* contact) override;
	void Step(RunSettings* settings) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
							  const std::string& field) const override;
	std::vector<MouseAction> MouseActions() const override;

	const FluidPairSet& GetFluidPairs() const { return m_fluidPairs; }
	// The overlap polygons outlined in the last frame.
	const std::vector<std::vector<b2Vec2>>& GetOverlaps() const { return m_overlaps; }

private:
	FluidPairSet m_fluidPairs;
	std::vector<std::vector<b2Vec2>> m_overlaps;
	FluidConstants m_fluidConstants;
	float m_waterDensity;
};

#endif
