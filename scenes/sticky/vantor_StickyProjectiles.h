// Sticky projectiles: arrows that stick into what they hit.
//
// Keys: q fires the loaded arrow, a/s raise and lower the launch speed, m switches the
// stick-in mode (weld joint or new fixture), w switches the arrow picture. Turn the
// launcher by dragging it with the mouse; its motor holds the angle it is left at.
//
// In flight a drag force at each arrow's tail turns it into its direction of travel. A
// target is a fixture whose user data points at its hardness (m/s). PreSolve finds a
// non-circle fixture meeting a target faster than that hardness and switches the contact
// off for the step, so the projectile passes into the target instead of bouncing. After the
// world step each projectile is stuck once: welded to the target at its tip, or replaced by
// an arrow-shaped fixture on the target.
#ifndef VANTOR_STICKYPROJECTILES_H
#define VANTOR_STICKYPROJECTILES_H

#include "scene/Test.h"
#include "scenes/sticky/PendingImpact.h"
#include "scenes/sticky/StickyProjectilesDebugDraw.h"

#include <vector>

class vantor_StickyProjectiles : public Test
{
public:
	vantor_StickyProjectiles();

	void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
	void Step(RunSettings* settings) override;
	void KeyPressed(unsigned char key) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
							  const std::string& field) const override;
	std::vector<KeyBinding> Keys() const override;
	std::vector<MouseAction> MouseActions() const override;

	b2Body* GetLauncher() const { return m_launcherBody; }
	b2Body* GetLoadedArrow() const { return m_loadedArrow; }
	// One entry per shot; null once the arrow became a fixture of its target.
	const std::vector<b2Body*>& GetFiredArrows() const { return m_firedArrows; }

private:
	b2Body* CreateArrow();
	void Fire();
	void ApplyDrag(b2Body* arrow);
	void DriveKinematicTarget();
	// Whether the body may be stuck into a target.
	bool MayStick(const b2Body* body) const;
	void StickPendingImpacts();
	void WeldToTarget(const PendingImpact& impact);
	// Adds the arrow polygon to the target; false when it would not be a proper polygon.
	bool AddArrowFixtureToTarget(const PendingImpact& impact);

	b2Body* m_loadedArrow;
	std::vector<b2Body*> m_firedArrows;
	b2Body* m_launcherBody;
	float m_launchVelocity;
	float m_dragConstant;
	float m_hardnessLow;
	float m_hardnessMedium;
	float m_hardnessHigh;
	std::vector<PendingImpact> m_pendingImpacts;
	// Draws the arrows as pictures.
	StickyProjectilesDebugDraw m_arrowDraw;
	b2Body* m_kinematicTarget;
	bool m_stickWithWeld;
	int m_stuckCount = 0;
};

#endif
