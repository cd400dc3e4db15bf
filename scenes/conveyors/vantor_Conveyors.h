// Conveyor belts: surfaces that move things without moving themselves. Before the solver
// runs, each contact gets a tangent speed from the moving surfaces it touches, and the
// friction solver then drives the touching bodies along the surface. Two wavy static belts
// carry crates, one to the right and the lower one back to the left; a circle and a
// trapezoid drive themselves on their undersides.
//
// Keys: q/e drive the circle left/right, w makes it jump; a/d drive the trapezoid.
#ifndef VANTOR_CONVEYORS_H
#define VANTOR_CONVEYORS_H

#include "scene/Test.h"
#include "scenes/conveyors/SurfaceSpeed.h"

class vantor_Conveyors : public Test
{
public:
	vantor_Conveyors();

	// Sets the contact's tangent speed from its moving surfaces. Replaces the base's capture
	// of contact points, so none are drawn in this scene.
	void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
	void Step(RunSettings* settings) override;
	void KeyPressed(unsigned char key) override;
	void KeyReleased(unsigned char key) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	std::vector<KeyBinding> Keys() const override;

	b2Body* GetCircle() const { return m_circleBody; }
	b2Body* GetTrapezoid() const { return m_trapezoidBody; }
	b2Fixture* GetUpperBelt() const { return m_upperBelt; }
	b2Fixture* GetLowerBelt() const { return m_lowerBelt; }

private:
	// The speed the surface gives a contact whose outward normal (world frame) is given.
	static float SpeedAlong(const b2Fixture* fixture, const b2Vec2& outwardNormal);
	// A drive key: the surface moves the direction (-1, 0 or 1) times the speed.
	static void Drive(float* direction, SurfaceSpeed* surface, float speed, float newDirection);

	// Only the undersides (local normal between -3pi/4 and -pi/4) of the circle and the
	// trapezoid move; the belts move on every face.
	SurfaceSpeed m_circleSurface;
	SurfaceSpeed m_trapezoidSurface;
	SurfaceSpeed m_upperBeltSurface;
	SurfaceSpeed m_lowerBeltSurface;
	float m_circleDrive;
	float m_trapezoidDrive;
	float m_circleDriveSpeed;
	float m_trapezoidDriveSpeed;
	b2Body* m_circleBody;
	b2Body* m_trapezoidBody;
	b2Fixture* m_upperBelt;
	b2Fixture* m_lowerBelt;
};

#endif
