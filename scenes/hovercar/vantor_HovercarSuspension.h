// Hovercar suspension: a flat car held up by a single downward ray.
//
// Keys: a and d push the car left and right, w pushes it up.
//
// Each step a ray from the middle of the car's underside reaches 4.5 down. While what it
// hits lies within 3, the car's weight is cancelled and a spring with velocity damping pushes
// it towards a ride height of 3; farther away only gravity acts. The car therefore rides 3
// above the bumpy ground, or above a loose box that it passes over. The view follows the car.
#ifndef VANTOR_HOVERCARSUSPENSION_H
#define VANTOR_HOVERCARSUSPENSION_H

#include "scene/Test.h"
#include "scenes/common/ClosestHitCallback.h"

// The ground probe: the closest point the ray hits, nothing passed over.
using HovercarRayCastClosestCallback = ClosestHitCallback;

class vantor_HovercarSuspension : public Test
{
public:
	vantor_HovercarSuspension();

	void Step(RunSettings* settings) override;
	void KeyPressed(unsigned char key) override;
	void KeyReleased(unsigned char key) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	std::vector<KeyBinding> Keys() const override;

	b2Body* GetCarBody() const { return m_carBody; }

private:
	b2Body* m_carBody;
	int32 m_heldKeys;
	float m_rideHeight;
	float m_springStiffness;
	float m_dampingTime;
	float m_driveForce;
	// The last step's distance from the underside to the ground (not a number when out of
	// reach), that distance with the damping time's share of the vertical speed added, and the
	// spring's push.
	float m_height;
	float m_dampedDistance;
	float m_springForce;
};

#endif
