// One-way platforms: a platform fixture lets another body pass through it unless that body
// arrives from above. The judgement is made once, when a touch begins, from the relative
// velocity and the contact points seen in the platform's own frame (its local +y is "up",
// its upper face lies at a known local height). A touch judged passable stays passable
// until it ends: Box2D enables every contact again at the start of each update, so the
// rule remembers such touches and disables them again in every PreSolve.
//
// A scene owns one rule and forwards its contact callbacks to it:
//   BeginContact -> Judge (or LetPass for touches that always pass)
//   PreSolve     -> KeepPassing
//   EndContact   -> Forget
#ifndef ONE_WAY_PLATFORM_RULE_H
#define ONE_WAY_PLATFORM_RULE_H

#include "scene/ForceLog.h"

#include <box2d/box2d.h>

#include <unordered_set>

class OneWayPlatformRule
{
public:
	// The platform polygon scaled by 1/scale: a slab 5 wide and 1 thick whose upper face lies
	// at local y = 0.5 and whose lower face dips to a shallow point 0.25 lower at the middle.
	static b2PolygonShape PlatformShape(int scale);

	static constexpr float defaultTolerance = 0.05f;

	// Slow touches of a platform scaled by 1/scale hold only at points higher than this in
	// its frame: the tolerance (0.05) under its upper face.
	static float HeightThreshold(int scale, float tolerance = defaultTolerance);

	// True when the other body may pass through the platform at these contact points
	// (world coordinates, manifold order). A point holds the touch when the other body
	// falls onto the platform faster than 1 m/s, or moves slower than that along the
	// platform's up axis and the point lies above the height threshold in the platform's
	// frame. A touch without points is passable.
	static bool IsPassable(const b2Body* platform, const b2Body* other, const b2Vec2* points,
						   int32 pointCount, float heightThreshold);

	// Judges a touch that has just begun between the platform fixture and the other
	// fixture of the contact. A passable touch is disabled and remembered; returns true for
	// it. A held touch is left alone.
	bool Judge(b2Contact* contact, const b2Fixture* platform, const b2Fixture* other,
			   float heightThreshold);

	// Makes the touch passable without a judgement.
	void LetPass(b2Contact* contact);

	// Disables a remembered touch again for this update, through the log (every passing
	// touch is kept there once a step, here).
	void KeepPassing(b2Contact* contact, ForceLog& forces) const;

	// Called when a touch ends (Box2D also ends the touches of a destroyed body or fixture
	// this way, before it frees their contacts). Returns true when the touch was passable.
	bool Forget(b2Contact* contact);

	int32 GetPassingCount() const { return static_cast<int32>(m_passing.size()); }

private:
	std::unordered_set<const b2Contact*> m_passing;
};

#endif
