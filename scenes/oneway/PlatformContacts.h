// The one-way scenes' contact forwarding: each scene hands its BeginContact, PreSolve and
// EndContact to one of these, which finds the platform of a touch by its tag and asks the rule
// (OneWayPlatformRule) at the tolerance the user tunes. A fixture tagged 1 to kLastPlatformTag
// is a platform scaled by 1/tag; higher tags mark other parts (the level's player's foot).
#ifndef PLATFORM_CONTACTS_H
#define PLATFORM_CONTACTS_H

#include "scene/ForceLog.h"
#include "scene/SceneSignal.h"
#include "scenes/oneway/OneWayPlatformRule.h"

#include <box2d/box2d.h>

class PlatformContacts
{
public:
	static constexpr int kLastPlatformTag = 99;

	// A touch of two platforms: the walls judge it as the first fixture's, the level lets its
	// platforms (the tray's floor and walls, the bridge's planks) pass through one another.
	enum Pairs
	{
		e_judgeTheFirst,
		e_passEachOther
	};

	explicit PlatformContacts(Pairs pairs) : m_pairs(pairs) {}

	static constexpr bool IsPlatformTag(int tag) { return tag > 0 && tag <= kLastPlatformTag; }

	// True when the touch that begins passes through a platform (it is no touch to count).
	bool Begin(b2Contact* contact);
	void PreSolve(b2Contact* contact, ForceLog& forces) const { m_rule.KeepPassing(contact, forces); }
	// True when the touch that ends was passing.
	bool End(b2Contact* contact) { return m_rule.Forget(contact); }

	const OneWayPlatformRule& GetRule() const { return m_rule; }
	float* ToleranceField() { return &m_tolerance; }
	SceneSignal PassingSignal() const;

private:
	Pairs m_pairs;
	OneWayPlatformRule m_rule;
	float m_tolerance = OneWayPlatformRule::defaultTolerance;
};

#endif
