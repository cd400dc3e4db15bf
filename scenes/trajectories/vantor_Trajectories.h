// Trajectory prediction. A projectile's flight is predicted step by step with the very rule
// the world step moves it by (1/60 s steps, velocity first, then position), so the path can
// be drawn before the shot and the shot then follows it. The path is traced up to the first
// fixture it would hit, and a line marks its highest point. A computer-controlled ball is
// launched with a velocity solved so that the top of its flight lies just above and short
// of a target marker.
//
// Keys: drag the launcher circle with the mouse to aim, a/s change the launch speed, q/w
// launch and reset the projectile, d/f launch and reset the computer's ball, m (held, with
// the left mouse button) moves the target.
#ifndef VANTOR_TRAJECTORIES_H
#define VANTOR_TRAJECTORIES_H

#include "scene/Test.h"

class vantor_Trajectories : public Test
{
public:
	// The path traced from the launcher: the vertices the dashes are drawn through.
	struct Path
	{
		// Five seconds of flight.
		static constexpr int32 capacity = 300;
		b2Vec2 vertices[capacity];
		int32 count;
		// The last vertex is where the path meets a fixture.
		bool hit;
	};

	vantor_Trajectories();

	void Step(RunSettings* settings) override;
	void KeyPressed(unsigned char key) override;
	void KeyReleased(unsigned char key) override;
	// While m is held, the left button moves the target instead of grabbing a body.
	void MousePressed(const b2Vec2& p) override;
	void MouseReleased(const b2Vec2& p) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	std::vector<KeyBinding> Keys() const override;
	std::vector<MouseAction> MouseActions() const override;

	// Where a body leaving start with velocity is after n steps of 1/60 s under gravity.
	static b2Vec2 PredictedPosition(const b2Vec2& start, const b2Vec2& velocity, const b2Vec2& gravity,
									float n);
	// The height of the top of that path; the start height for a downward launch.
	static float HighestPoint(const b2Vec2& start, const b2Vec2& velocity, const b2Vec2& gravity);
	// The launch velocity from the computer's launch point that tops out just above the
	// target and short of it; horizontal when the target is too low to be reached that way.
	static b2Vec2 ComputerAim(const b2Vec2& target, const b2Vec2& gravity);
	// The predicted path through the world up to the first fixture not on ignoreBody.
	static void TracePath(b2World* world, b2Body* ignoreBody, const b2Vec2& start, const b2Vec2& velocity,
						  Path* path);

	// The launch state the launcher's angle and the launch speed give.
	b2Vec2 GetLaunchStart() const;
	b2Vec2 GetLaunchVelocity() const;

	const Path& GetPath() const { return m_path; }
	b2Body* GetLauncher() const { return m_launcherBody; }
	b2Body* GetProjectile() const { return m_projectileBody; }
	b2Body* GetComputerProjectile() const { return m_computerProjectileBody; }
	b2Body* GetTarget() const { return m_targetBody; }

private:
	void LaunchProjectile();
	void LaunchComputerProjectile();
	// Back to held: no gravity, no spin; the next Step puts the body on its launch point.
	static void Hold(b2Body* body);

	b2Body* m_launcherBody;
	b2Body* m_projectileBody;
	b2Body* m_computerProjectileBody;
	b2Body* m_targetBody;
	bool m_projectileLaunched;
	bool m_computerProjectileLaunched;
	// m is held; the left button went down while it was, and the target follows the mouse.
	bool m_targetKeyHeld = false;
	bool m_movingTarget = false;
	float m_launchSpeed;
	float m_gravity;
	Path m_path;
	// The top of the path as predicted this frame, and the highest the projectile has flown
	// since its launch (not a number while it is held).
	float m_predictedApex;
	float m_reachedApex;
};

#endif
