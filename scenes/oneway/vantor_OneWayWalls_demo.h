// One-way walls example: a small platform-game level built from one-way platforms.
//
// Keys: a and d walk left and right, w jumps (only while standing on something).
//
// A platform's fixture tag gives both its size (the platform polygon scaled by 1/tag) and
// its tolerance (slow touches hold only within 0.05 of its upper face); OneWayPlatformRule
// makes the judgement and keeps it for the whole touch. The player stands on a round foot
// (tag 100) whose solid touches are counted: with none, walking has a tenth of its effect
// and jumping is refused. Fixed platforms at many angles, two kinematic movers, a flipper
// that turns over every 181 steps, a sliding tray with one-way side walls, a hinged door and
// a rope bridge of one-way planks.
#ifndef VANTOR_ONEWAYWALLS_DEMO_H
#define VANTOR_ONEWAYWALLS_DEMO_H

#include "scene/Test.h"
#include "scenes/oneway/PlatformContacts.h"
#include "scenes/oneway/PlatformMovers.h"

class vantor_OneWayWalls_demo : public Test
{
public:
	vantor_OneWayWalls_demo();

	void BeginContact(b2Contact* contact) override;
	void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
	void EndContact(b2Contact* contact) override;
	void Step(RunSettings* settings) override;
	void KeyPressed(unsigned char key) override;
	void KeyReleased(unsigned char key) override;
	SceneTunables Tunables() override;
	SceneSignals Signals() override;
	const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
							  const std::string& field) const override;
	std::vector<KeyBinding> Keys() const override;

	int32 GetFootContacts() const { return m_footContacts; }
	const b2Body* GetPlayerBody() const { return m_playerBody; }
	const b2Body* GetFlipperBody() const { return m_flipperBody; }

private:
	b2Body* m_flipperBody;
	int32 m_flipCountdown;
	int32 m_flipCount;
	b2Body* m_playerBody;
	b2Body* m_footBody;
	int32 m_footContacts;
	int32 m_heldKeys;
	int32 m_jumpCooldown;
	PlatformContacts m_contacts{PlatformContacts::e_passEachOther};
	PlatformMovers m_movers;
	float m_walkSpeed;
	float m_jumpHeight;
};

#endif
