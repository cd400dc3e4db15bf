/*
 * Applies forces, impulses and contact changes to the Box2D objects and, while on, appends a
 * record of each to m_pushes. That one vector is split at m_stepEnd: entries before it acted in
 * the last step, those from it on were applied since. BeginStep drops the front part, contact
 * callbacks may append more, and EndStep moves the split to the end. HoldStep takes the place of
 * that pair when the world does not run. Shown joins the last step's part with older impulses from
 * m_held.
 */
#include "scene/ForceLog.h"

#include <algorithm>

namespace
{
// Indexed by Kind, so the order must follow the enum; a kind added there without a name here would
// yield a null pointer.
const char* const kKindNames[ForceLog::e_kindCount] = {
	"buoyancy",	   "drag",			  "lift",  "thrust and drive", "hover spring", "weight cancelled",
	"sideways grip", "blast impulse", "surface speed", "contact turned off",
};
}

const char* ForceLog::KindName(Kind kind)
{
	return kKindNames[kind];
}

void ForceLog::SetOn(bool on)
{
	m_on = on;
	if (!on && !m_pushes.empty())
	{
		m_pushes.clear();
		m_pushes.shrink_to_fit();
		// The split must go back to zero with the entries, or Stepped and Shown would build
		// iterators past the end of an empty vector.
		m_stepEnd = 0;
		m_held.clear();
	}
}

void ForceLog::Keep(Kind kind, const b2Body* body, const b2Vec2& point, const b2Vec2& vector, bool impulse)
{
	m_pushes.push_back({kind, body, point, vector, impulse});
}

void ForceLog::ApplyForce(b2Body* body, const b2Vec2& force, const b2Vec2& point, Kind kind)
{
	body->ApplyForce(force, point, true);
	if (m_on)
	{
		Keep(kind, body, point, force, false);
	}
}

void ForceLog::ApplyImpulse(b2Body* body, const b2Vec2& impulse, const b2Vec2& point, Kind kind)
{
	body->ApplyLinearImpulse(impulse, point, true);
	if (m_on)
	{
		Keep(kind, body, point, impulse, true);
	}
}

void ForceLog::ApplyImpulse(b2Body* body, const b2Vec2& impulse, const b2Vec2& point, const b2Vec2& axis,
							Kind along, Kind across)
{
	body->ApplyLinearImpulse(impulse, point, true);
	if (m_on)
	{
		// The projection needs a unit axis: impulse (3, 4) on axis (1, 0) is kept as (3, 0) along
		// and (0, 4) across, which add up to the whole.
		const b2Vec2 alongPart = b2Dot(impulse, axis) * axis;
		Keep(along, body, point, alongPart, true);
		Keep(across, body, point, impulse - alongPart, true);
	}
}

void ForceLog::SetVelocity(b2Body* body, const b2Vec2& velocity, Kind kind)
{
	const b2Vec2 before = body->GetLinearVelocity();
	body->SetLinearVelocity(velocity);
	if (m_on)
	{
		// The velocity is read back, not taken from the argument, so the record is the change that
		// took effect: 2 kg going from (1, 0) to (4, 0) keeps (6, 0).
		Keep(kind, body, body->GetWorldCenter(), body->GetMass() * (body->GetLinearVelocity() - before), true);
	}
}

void ForceLog::KeepAtContact(b2Contact* contact, Kind kind, float speed)
{
	b2WorldManifold manifold;
	contact->GetWorldManifold(&manifold);
	// The solver carries B along the normal turned clockwise, relative to A.
	const b2Vec2 tangent(manifold.normal.y, -manifold.normal.x);
	const b2Body* body = contact->GetFixtureB()->GetBody();
	// A contact without manifold points leaves no entry.
	for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i)
	{
		Keep(kind, body, manifold.points[i], speed * tangent, false);
	}
}

void ForceLog::SetTangentSpeed(b2Contact* contact, float speed)
{
	contact->SetTangentSpeed(speed);
	if (m_on && speed != 0.0f)
	{
		KeepAtContact(contact, e_surfaceSpeed, speed);
	}
}

void ForceLog::DisableContact(b2Contact* contact)
{
	contact->SetEnabled(false);
	if (m_on)
	{
		KeepAtContact(contact, e_contactOff, 0.0f);
	}
}

void ForceLog::BeginStep()
{
	// Counting down comes before new impulses are added, so each gets its full hold: with a hold
	// of 2, an impulse of step 5 shows in steps 6 and 7 and goes as step 8 begins.
	for (Held& held : m_held)
	{
		--held.stepsLeft;
	}
	m_held.erase(std::remove_if(m_held.begin(), m_held.end(), [](const Held& held) { return held.stepsLeft <= 0; }),
				 m_held.end());
	if (m_stepEnd > 0)
	{
		if (m_holdSteps > 0)
		{
			for (size_t i = 0; i < m_stepEnd; ++i)
			{
				if (m_pushes[i].impulse)
				{
					Push push = m_pushes[i];
					push.body = nullptr;
					m_held.push_back({push, m_holdSteps});
				}
			}
		}
		// Only the acted part goes; what was applied since moves to the front and becomes part of
		// the step now beginning.
		m_pushes.erase(m_pushes.begin(), m_pushes.begin() + static_cast<std::ptrdiff_t>(m_stepEnd));
		m_stepEnd = 0;
	}
	m_standing = false;
}

void ForceLog::EndStep()
{
	m_stepEnd = m_pushes.size();
}

void ForceLog::HoldStep()
{
	std::vector<Push> waiting;
	// Starting at the split takes in sums left by an earlier HoldStep, so a long pause still keeps
	// one entry per body, kind and point: (0, 2) and then (0, 3) become (0, 5).
	for (size_t i = m_stepEnd; i < m_pushes.size(); ++i)
	{
		const Push& push = m_pushes[i];
		if (!push.impulse)
		{
			continue;
		}
		auto same = std::find_if(waiting.begin(), waiting.end(), [&push](const Push& other) {
			return other.body == push.body && other.kind == push.kind && other.point == push.point;
		});
		if (same != waiting.end())
		{
			same->vector += push.vector;
		}
		else
		{
			waiting.push_back(push);
		}
	}
	m_pushes.resize(m_stepEnd);
	m_pushes.insert(m_pushes.end(), waiting.begin(), waiting.end());
	m_standing = true;
}

std::vector<ForceLog::Push> ForceLog::Shown() const
{
	std::vector<Push> shown(m_pushes.begin(), m_standing ? m_pushes.end() : m_pushes.begin() + static_cast<std::ptrdiff_t>(m_stepEnd));
	for (const Held& held : m_held)
	{
		shown.push_back(held.push);
	}
	return shown;
}

std::vector<ForceLog::Push> ForceLog::Stepped() const
{
	return std::vector<Push>(m_pushes.begin(), m_pushes.begin() + static_cast<std::ptrdiff_t>(m_stepEnd));
}

std::vector<ForceLog::Push> ForceLog::Pending() const
{
	return std::vector<Push>(m_pushes.begin() + static_cast<std::ptrdiff_t>(m_stepEnd), m_pushes.end());
}
