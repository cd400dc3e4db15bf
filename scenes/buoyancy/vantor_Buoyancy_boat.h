// Buoyancy - boat: a motor boat on an endless sea, floated by polygon overlap.
//
// The sea is a sensor fixture of density 2; the fluid pairs and forces are those of the
// basin scene. Hold a to drive: while the boat is in the water a thrust fixed to the hull
// pushes it forward and a little down, and spray blocks, reused from a ring of 32, are
// thrown out behind it. The view follows the boat; when the boat passes x = 450 every
// dynamic body and the view jump 900 m back, so the sea never ends. A sea-bed line,
// repeated every 300 m, is decoration.
#ifndef VANTOR_BUOYANCY_BOAT_H
#define VANTOR_BUOYANCY_BOAT_H

#include "scene/Test.h"
#include "scenes/buoyancy/FluidPairSet.h"

class vantor_Buoyancy_boat : public Test
{
public:
	static constexpr int kSprayCapacity = 32;
	static constexpr int kSeaBedPointCount = 100;

	vantor_Buoyancy_boat();

	void KeyPressed(unsigned char key) override;
	void KeyReleased(unsigned char key) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
							  const std::string& field) const override;
	std::vector<KeyBinding> Keys() const override;
	void BeginContact(b2Contact* contact) override;
	void EndContact(b2Contact* contact) override;
	void Step(RunSettings* settings) override;

	// Null until the hull first touches the sea.
	const b2Body* GetBoat() const { return m_hullInSea ? m_hull : nullptr; }
	const b2Body* GetSprayBlock(int slot) const { return m_sprayBlocks[slot]; }
	const b2Vec2& GetSeaBedPoint(int i) const { return m_seaBed[i]; }
	const FluidPairSet& GetFluidPairs() const { return m_fluidPairs; }

private:
	// Throws the next spray block of the ring out behind the boat.
	void Spray();
	// Moves every dynamic body and the view back by the wrap distance.
	void Wrap(RunSettings* settings);
	void DrawSeaBed();

	FluidPairSet m_fluidPairs;
	b2Body* m_hull;
	bool m_hullInSea;
	bool m_driving;
	b2Vec2 m_seaBed[kSeaBedPointCount];
	b2Body* m_sprayBlocks[kSprayCapacity];
	int m_sprayIndex;
	int m_sprayCounter;
	FluidConstants m_fluidConstants;
	float m_seaDensity;
	float m_thrust;
	bool m_spraying;
	float m_spraySpeed;
	// The thrust pushing this frame, 0 while the motor is off or out of the water.
	float m_thrustApplied;
};

#endif
