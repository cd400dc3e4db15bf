// One tire of the top-down car, seen from above in a world without gravity. Every step it
// damps its spin, drags against its rolling, pushes forward or back when asked and cancels
// its sideways sliding, all out of one grip budget. The ground areas it touches set its
// traction and drag.
//
// The tire's forward direction is its body's local +y axis, its right direction local +x.
#ifndef TOPDOWN_TIRE_H
#define TOPDOWN_TIRE_H

#include "scene/ForceLog.h"

#include <box2d/box2d.h>

#include <set>

class GroundAreaFUDR;

// Control bits of the driver's keys.
enum
{
	STEER_LEFT = 1,
	STEER_RIGHT = 2,
	THROTTLE = 4,
	REVERSE = 8
};

class TopdownTire
{
public:
	// Builds a dynamic tire body at the origin in the world.
	explicit TopdownTire(b2World* world);
	// Destroys the body (the world drops its joint and the fixture's user data goes with it).
	~TopdownTire();

	TopdownTire(const TopdownTire&) = delete;
	TopdownTire& operator=(const TopdownTire&) = delete;

	static constexpr float defaultRollingDrag = 0.25f;

	void configure(float topForwardSpeed, float topReverseSpeed, float driveForce, float gripImpulse);
	// Rolling drag per m/s of forward speed on bare ground.
	void SetRollingDrag(float drag) { m_rollingDrag = drag; }

	void addSurface(GroundAreaFUDR* area);
	void removeSurface(GroundAreaFUDR* area);
	// Takes the traction and drag again from the areas touched, after their factors changed.
	void UpdateSurface();

	// Spin damping and rolling drag; the drag goes through the log.
	void applyResistance(ForceLog& forces);
	// Drive and sideways grip for the control bits, as one impulse of one 1/60 s step, kept
	// in the log as its forward and sideways parts.
	void applyDrive(int controls, ForceLog& forces);

	b2Vec2 forwardVelocity() const;
	b2Vec2 sidewaysVelocity() const;

	b2Body* GetBody() const { return m_body; }
	float GetTraction() const { return m_traction; }
	float GetDrag() const { return m_drag; }

private:
	b2Body* m_body;
	float m_topForwardSpeed;
	float m_topReverseSpeed;
	float m_driveForce;
	float m_gripImpulse;
	float m_rollingDrag;
	std::set<GroundAreaFUDR*> m_surfaces;
	float m_traction;
	float m_drag;
};

#endif
