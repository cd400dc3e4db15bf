/*
 * Sorts each new touch by its fixture tags and passes on to the rule those that involve a
 * platform.
 */
#include "scenes/oneway/PlatformContacts.h"

#include "base/Box2DAdaptation.h"

bool PlatformContacts::Begin(b2Contact* contact)
{
	b2Fixture* fixtureA = contact->GetFixtureA();
	b2Fixture* fixtureB = contact->GetFixtureB();
	const int tagA = FixtureTag(fixtureA);
	const int tagB = FixtureTag(fixtureB);
	const bool platformA = IsPlatformTag(tagA);
	const bool platformB = IsPlatformTag(tagB);
	if (platformA && platformB && m_pairs == e_passEachOther)
	{
		m_rule.LetPass(contact);
		return true;
	}
	// Such a touch is never remembered, so End returns false for it as well and a caller's count
	// stays balanced.
	if (!platformA && !platformB)
	{
		return false;
	}
	b2Fixture* platform = platformA ? fixtureA : fixtureB;
	b2Fixture* other = platformA ? fixtureB : fixtureA;
	const int tag = platformA ? tagA : tagB;
	return m_rule.Judge(contact, platform, other, OneWayPlatformRule::HeightThreshold(tag, m_tolerance));
}

SceneSignal PlatformContacts::PassingSignal() const
{
	// The lambda reads the rule through this, so the signal must not be read once this object is
	// gone.
	return SceneSignal("Contacts passing through", [this] { return static_cast<float>(m_rule.GetPassingCount()); });
}
