// What a scene's technique applies, kept for drawing: each force and impulse with its point
// of application, each surface speed a contact is given and each contact turned off. The
// calls below apply what they are given and, while the log is on, keep it, so what is drawn
// is what was applied and not a second calculation. Off, they only apply: nothing is kept.
//
// A step's entries are those applied since the world's last step (they act in this one)
// and those applied during it (in the contact callbacks); what a scene applies after the
// world step acts in the next, and is shown with it. A step that does not run (the world
// paused) leaves the last one's entries shown; the impulses given meanwhile, which act in the
// next step, are shown with them. An impulse can stay shown for some steps after its own.
#ifndef FORCE_LOG_H
#define FORCE_LOG_H

#include <box2d/box2d.h>

#include <vector>

class ForceLog
{
public:
	// What a push is, for its colour and its line in the legend.
	enum Kind
	{
		e_buoyancy,
		e_drag,
		e_lift,
		e_drive,
		e_spring,
		e_weight,
		e_lateral,
		e_blast,
		e_surfaceSpeed,
		e_contactOff,
		e_kindCount
	};

	// The legend's name of a kind.
	static const char* KindName(Kind kind);

	// One thing applied: a force (N), an impulse (N s), a surface speed (m/s, the velocity it
	// gives the body relative to the other) or a contact turned off (no vector), at a point.
	struct Push
	{
		Kind kind;
		const b2Body* body;
		b2Vec2 point;
		b2Vec2 vector;
		bool impulse;
	};

	bool IsOn() const { return m_on; }
	// Off empties the log.
	void SetOn(bool on);

	// The scene's pushes. Each wakes the body, as every scene's own call did.
	void ApplyForce(b2Body* body, const b2Vec2& force, const b2Vec2& point, Kind kind);
	void ApplyImpulse(b2Body* body, const b2Vec2& impulse, const b2Vec2& point, Kind kind);
	// One impulse, kept as its two parts along and across the unit axis.
	void ApplyImpulse(b2Body* body, const b2Vec2& impulse, const b2Vec2& point, const b2Vec2& axis, Kind along,
					  Kind across);
	// The velocity set at once, kept as the impulse it took: the change of momentum, at the
	// centre of mass.
	void SetVelocity(b2Body* body, const b2Vec2& velocity, Kind kind);
	// Kept at each of the contact's points, for body B.
	void SetTangentSpeed(b2Contact* contact, float speed);
	void DisableContact(b2Contact* contact);

	// The world step begins and ends: the last step's entries go, and what was applied up
	// to the end of this one is the step's.
	void BeginStep();
	void EndStep();
	// The world step did not run (paused): the last step's entries stay its own. Forces and
	// contact changes applied since acted in nothing (the world clears its forces at every
	// step, run or not) and go; impulses wait for the next step, summed by body, kind and
	// point, since a paused body stands where it was.
	void HoldStep();
	// How many steps an impulse stays shown after the one it acted in.
	void SetImpulseHold(int steps) { m_holdSteps = steps; }

	// What acted in the last world step, and what was applied since, for the next.
	std::vector<Push> Stepped() const;
	std::vector<Push> Pending() const;

	int GetSteppedCount() const { return static_cast<int>(m_stepEnd); }
	// What is drawn: the last step's entries, the impulses of the steps before it that are
	// still held (their body null, as it may be gone), and while the world stands, the
	// impulses waiting for the next step.
	std::vector<Push> Shown() const;

private:
	void Keep(Kind kind, const b2Body* body, const b2Vec2& point, const b2Vec2& vector, bool impulse);
	// At each point of the contact's manifold.
	void KeepAtContact(b2Contact* contact, Kind kind, float speed);

	bool m_on = false;
	std::vector<Push> m_pushes;
	// m_pushes before it acted in the last step.
	size_t m_stepEnd = 0;
	// The last step did not run.
	bool m_standing = false;
	int m_holdSteps = 0;
	// Impulses of earlier steps still shown, with the steps they have left.
	struct Held
	{
		Push push;
		int stepsLeft;
	};
	std::vector<Held> m_held;
};

#endif
