// The top-down car: a chassis with four tires pinned to it by revolute joints whose limits
// hold them straight. The front two steer by moving their joints' limits, at most 320
// degrees per second, up to 35 degrees either way.
#ifndef TOPDOWN_CAR_H
#define TOPDOWN_CAR_H

#include "scenes/car/TopdownTire.h"

#include <box2d/box2d.h>

#include <vector>

class TopdownCar
{
public:
	enum
	{
		REAR_LEFT = 0,
		REAR_RIGHT = 1,
		FRONT_LEFT = 2,
		FRONT_RIGHT = 3
	};

	// How a pair of tires is configured.
	struct TireSpec
	{
		float topForwardSpeed;
		float topReverseSpeed;
		float driveForce;
		float gripImpulse;
	};
	// The rear tires drive harder.
	static const TireSpec rearTires;
	static const TireSpec frontTires;

	// Builds the car at the origin facing +y.
	explicit TopdownCar(b2World* world);
	// Deletes the tires; the chassis stays in the world.
	~TopdownCar();

	TopdownCar(const TopdownCar&) = delete;
	TopdownCar& operator=(const TopdownCar&) = delete;

	// One frame's tire work and steering for the control bits; call before the world steps.
	// The tires' forces and impulses go through the log.
	void drive(int controls, ForceLog& forces);

	// Configures the rear or the front pair anew.
	void ConfigurePair(bool front, const TireSpec& tires);

	// The contact rule: a tire that begins or ends touching a ground area adds or removes it.
	static void HandleContact(b2Contact* contact, bool began);

	b2Body* GetChassis() const { return m_chassis; }
	TopdownTire* GetTire(int index) const { return m_tires[index]; }
	b2RevoluteJoint* GetLeftSteer() const { return m_leftSteer; }
	b2RevoluteJoint* GetRightSteer() const { return m_rightSteer; }

private:
	b2Body* m_chassis;
	std::vector<TopdownTire*> m_tires;
	b2RevoluteJoint* m_leftSteer;
	b2RevoluteJoint* m_rightSteer;
};

#endif
