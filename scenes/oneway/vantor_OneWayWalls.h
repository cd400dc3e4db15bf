// One-way walls: platforms that bodies pass through from below and land on from above.
//
// Every fixture with a tag is a platform (PlatformContacts). When a touch with a platform
// begins, the relative velocity and the contact points in the platform's frame decide whether
// the other body arrives from above (OneWayPlatformRule); a touch that is not is disabled for
// as long as it lasts. Two fixed platforms, two kinematic ones driven along fixed paths, one on a hinge and
// one lying upside down (its "up" points down), and a box to throw about with the mouse.
// No keys of its own; the one help line says what the mouse does.
#ifndef VANTOR_ONEWAYWALLS_H
#define VANTOR_ONEWAYWALLS_H

#include "scene/Test.h"
#include "scenes/oneway/PlatformContacts.h"
#include "scenes/oneway/PlatformMovers.h"

class vantor_OneWayWalls : public Test
{
public:
	vantor_OneWayWalls();

	void BeginContact(b2Contact* contact) override;
	void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
	void EndContact(b2Contact* contact) override;
	void Step(RunSettings* settings) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
							  const std::string& field) const override;
	std::vector<MouseAction> MouseActions() const override;

	const OneWayPlatformRule& GetRule() const { return m_contacts.GetRule(); }

private:
	PlatformContacts m_contacts{PlatformContacts::e_judgeTheFirst};
	PlatformMovers m_movers;
};

#endif
