/*
 * Runs one Box2D world for a scene: Step sets the world's switches, advances it, then draws it
 * with the overlays and text. PreSolve fills m_capturedPoints while the world steps and
 * DrawContactPoints reads them later in the same frame, so Step empties the store first. A mouse
 * press starts a grab joint or an aim, and the release ends it. When the world destroys a body
 * along with its fixtures and joints, FixtureGoing and JointGoing drop the names, selection and
 * numbers kept for them.
 */
#include "scene/Test.h"

#include "base/Box2DAdaptation.h"
#include "base/RandomSequence.h"
#include "document/NameStore.h"
#include "document/Tavrel.h"
#include "scene/ForceDrawing.h"
#include "scene/HighlightDrawing.h"
#include "scene/QueryCallback.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>

float RandomUnitFloat()
{
	// Reduced to 0 .. 32767 whatever the runtime's range.
	int r = RandomSequence::Next() & 32767;
	// Both ends can come out: 0 gives 0.0 and 32767 gives exactly 1.0.
	return static_cast<float>(r) / 32767.0f;
}

namespace
{
// Stamps are handed out across scenes, so that two scenes never share one.
int lastChangeStamp = 0;

const int32 kTextX = 5;

// The profile's fields, in the order their lines are written.
struct ProfileField
{
	const char* label;
	float b2Profile::*field;
};

const ProfileField kProfileFields[] = {
	{"step", &b2Profile::step},
	{"collide", &b2Profile::collide},
	{"solve", &b2Profile::solve},
	{"solve init", &b2Profile::solveInit},
	{"solve velocity", &b2Profile::solveVelocity},
	{"solve position", &b2Profile::solvePosition},
	{"solveTOI", &b2Profile::solveTOI},
	{"broad-phase", &b2Profile::broadphase},
};

// Eight rows of 4-byte floats make 32 bytes. ZeroProfile starts from an uninitialised struct and
// relies on this table to reach the whole of it, so a field added to b2Profile must stop the
// build.
static_assert(sizeof(kProfileFields) / sizeof(kProfileFields[0]) * sizeof(float) == sizeof(b2Profile),
			  "every field of the profile has its row");

b2Profile ZeroProfile()
{
	b2Profile p;
	for (const ProfileField& row : kProfileFields)
	{
		p.*row.field = 0.0f;
	}
	return p;
}
}

Test::Test()
{
	m_world = new b2World(b2Vec2(0.0f, -10.0f));
	m_bomb = nullptr;
	m_textY = 30;
	m_grabJoint = nullptr;
	m_capturedCount = 0;
	m_removalListener.owner = this;
	m_renderer = &m_draw;
	m_aiming = false;
	m_stepsTaken = 0;

	// Reads m_world and m_renderer, so both must be set by now.
	AttachWorld();
	NoteChange();

	m_profilePeak = ZeroProfile();
	m_profileSum = ZeroProfile();
}

void Test::AttachWorld()
{
	m_world->SetDestructionListener(&m_removalListener);
	m_world->SetContactListener(this);
	m_world->SetDebugDraw(m_renderer);

	// A default definition makes a static body at the origin. It has no fixtures and serves as the
	// fixed end of the grab joint.
	b2BodyDef bodyDef;
	m_originBody = m_world->CreateBody(&bodyDef);
}

void Test::SetRenderer(DebugDraw* renderer)
{
	// The new renderer takes over m_draw's target, so world and overlays land in the same list. It
	// stays the caller's: the destructor deletes only the world.
	renderer->SetTarget(m_draw.GetTarget());
	m_renderer = renderer;
	m_world->SetDebugDraw(renderer);
}

Test::~Test()
{
	// The world takes every body, fixture and joint with it, the bomb and grab included.
	delete m_world;
	m_world = nullptr;
}

void Test::AdoptWorld(b2World* world, NameStore names)
{
	// Takes ownership of the new world. Deleting a b2World calls no destruction listener, so what
	// refers to the old one is reset by hand below, the captured points with their fixture
	// pointers included.
	delete m_world;
	m_world = world;
	m_bomb = nullptr;
	m_grabJoint = nullptr;
	m_aiming = false;
	m_capturedCount = 0;
	m_selection.Clear();
	m_census = BodyCensus();
	AttachWorld();
	m_names = std::make_unique<NameStore>(std::move(names));
	NoteChange();
}

void Test::NameBody(b2Body* body, const std::string& name)
{
	// Made on the first naming, so GetNames stays null for a scene that neither adopted a world
	// nor named a body.
	if (m_names == nullptr)
	{
		m_names.reset(new NameStore);
	}
	m_names->nameBody(body, name);
	NoteChange();
}

void Test::NoteChange()
{
	m_changeStamp = ++lastChangeStamp;
}

// For a body with three fixtures this runs three times, and only the third call, whose fixture has
// no next, drops the body's name, selection and number.
void Test::FixtureGoing(b2Fixture* fixture)
{
	b2Body* body = fixture->GetBody();
	if (m_names != nullptr)
	{
		m_names->forgetFixture(fixture);
	}
	// The world says goodbye to a body's fixtures in their order: the body goes with the last.
	if (fixture->GetNext() != nullptr)
	{
		return;
	}
	if (m_names != nullptr)
	{
		m_names->forgetBody(body);
	}
	m_selection.BodyGoing(body);
	m_census.Forget(body);
	NoteChange();
}

void Test::JointGoing(b2Joint* joint)
{
	if (m_names != nullptr)
	{
		m_names->forgetJoint(joint);
	}
	m_selection.JointGoing(joint);
	NoteChange();
}

// Box2D calls this after collision and before solving. The impulses read here are therefore those
// carried over from the old manifold, and zero for a point that is new.
void Test::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
	const b2Manifold* manifold = contact->GetManifold();
	// Once the store is full the step's other contacts need no work here.
	if (manifold->pointCount == 0 || m_capturedCount >= pointCapacity)
	{
		return;
	}

	b2Fixture* fixtureA = contact->GetFixtureA();
	b2Fixture* fixtureB = contact->GetFixtureB();

	b2PointState oldStates[b2_maxManifoldPoints];
	b2PointState newStates[b2_maxManifoldPoints];
	// The new states are either add or persist; points that went away appear only in oldStates,
	// which is not kept.
	b2GetPointStates(oldStates, newStates, oldManifold, manifold);

	b2WorldManifold worldManifold;
	contact->GetWorldManifold(&worldManifold);

	// The capacity is tested for each point too: with 2047 stored, a two-point manifold adds only
	// its first.
	for (int32 i = 0; i < manifold->pointCount && m_capturedCount < pointCapacity; ++i)
	{
		CapturedPoint& cp = m_capturedPoints[m_capturedCount];
		cp.fixtureA = fixtureA;
		cp.fixtureB = fixtureB;
		cp.normal = worldManifold.normal;
		cp.position = worldManifold.points[i];
		cp.state = newStates[i];
		cp.normalImpulse = manifold->points[i].normalImpulse;
		cp.tangentImpulse = manifold->points[i].tangentImpulse;
		++m_capturedCount;
	}
}

void Test::WriteLine(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	m_draw.DrawLabelV(kTextX, m_textY, format, arguments);
	va_end(arguments);
	m_textY += DebugDraw::kLineHeight;
}

void Test::WriteBlankLine()
{
	m_textY += DebugDraw::kLineHeight;
}

void Test::DrawWorld(const RunSettings& settings)
{
	// Set before the early return, so the flags follow the settings even on a frame that draws
	// nothing.
	m_renderer->SetFlags(DrawFlags(settings));
	// With nothing to keep it, the world's drawing would only cost time.
	if (!m_draw.IsDrawing())
	{
		return;
	}
	// What the scene drew before the world lies underneath it.
	m_draw.Flush();
	m_world->DebugDraw();
	if (b2Body* selected = GetSelectedBody())
	{
		HighlightDrawing::Draw(m_draw, selected, m_selection.GetFixture(m_world));
	}
}

void Test::SetDrawTarget(DrawList* list)
{
	// Without a separate renderer m_renderer is &m_draw, and the second call merely repeats the
	// first.
	m_draw.SetTarget(list);
	m_renderer->SetTarget(list);
}

void Test::ShowForces(bool on, float newtonsPerMetre, float holdSeconds)
{
	m_forces.SetOn(on);
	m_forceScale = newtonsPerMetre;
	m_impulseHold = holdSeconds;
}

void Test::DrawCaption(int x, int y, const char* text)
{
	// The text goes in as an argument, so a percent sign in it is drawn as it stands.
	m_draw.DrawLabel(x, y, "%s", text);
}

uint32 Test::DrawFlags(const RunSettings& settings)
{
	// The pair bit is never set.
	uint32 flags = 0;
	// Each switch must be 0 or 1 for the sum to act as a bitwise or: shapes and boxes give 1 + 4 =
	// 5, while a shapes switch of 2 would turn on the joints bit.
	flags += settings.showShapes * b2Draw::e_shapeBit;
	flags += settings.showJoints * b2Draw::e_jointBit;
	flags += settings.showBoxes * b2Draw::e_aabbBit;
	flags += settings.showCentersOfMass * b2Draw::e_centerOfMassBit;
	return flags;
}

void Test::Step(RunSettings* settings)
{
	// 60 hertz gives 1/60 s; zero or less gives a step of no length, which the rest of the frame
	// treats like a pause.
	float timeStep = settings->hertz > 0.0f ? 1.0f / settings->hertz : 0.0f;

	if (settings->paused)
	{
		// A pending single step is used up here and keeps the full time step for this one frame.
		if (settings->stepPending)
		{
			settings->stepPending = 0;
		}
		else
		{
			timeStep = 0.0f;
		}
		WriteLine("****PAUSED****");
	}

	m_world->SetAllowSleeping(settings->allowSleeping > 0);
	m_world->SetWarmStarting(settings->useWarmStarting > 0);
	m_world->SetContinuousPhysics(settings->useTimeOfImpact > 0);
	m_world->SetSubStepping(settings->useSubStepping > 0);

	m_capturedCount = 0;

	if (timeStep > 0.0f)
	{
		// The hold is kept in seconds and turned into steps at the current rate: 0.5 s at 60 hertz
		// is 30 steps.
		m_forces.SetImpulseHold(static_cast<int>(std::lround(m_impulseHold * settings->hertz)));
		m_forces.BeginStep();
		m_world->Step(timeStep, settings->velocityIterations, settings->positionIterations);
		m_forces.EndStep();
	}
	else
	{
		// A step of zero length moves nothing but still updates contacts, so contact points can be
		// captured and drawn while paused.
		m_world->Step(timeStep, settings->velocityIterations, settings->positionIterations);
		m_forces.HoldStep();
	}

	DrawWorld(*settings);
	if (m_forces.IsOn())
	{
		ForceDrawing::Draw(m_forces, m_forceScale, settings->hertz, m_draw);
	}

	if (timeStep > 0.0f)
	{
		// Counted before WriteProfile divides by it, so the first step already has an average.
		++m_stepsTaken;
	}

	if (settings->showStatistics)
	{
		WriteStatistics();
	}

	// Paused frames count too.
	AccumulateProfile();
	if (settings->showProfile)
	{
		WriteProfile();
	}

	DrawGrabAndAim();

	if (settings->showContactPoints)
	{
		DrawContactPoints(*settings);
	}

	// Runs on paused frames too, since a scene can make or destroy bodies through m_world without
	// calling NoteChange.
	if (m_census.Update(m_world))
	{
		NoteChange();
	}
}

void Test::WriteStatistics()
{
	// The joint count is the world's own, so a grab adds one to it, while the body count leaves
	// out a bare origin body.
	WriteLine("bodies/contacts/joints = %d/%d/%d", UsersBodyCount(), m_world->GetContactCount(),
			  m_world->GetJointCount());
	WriteLine("proxies/height/balance/quality = %d/%d/%d/%g", m_world->GetProxyCount(), m_world->GetTreeHeight(),
			  m_world->GetTreeBalance(), m_world->GetTreeQuality());
}

void Test::AccumulateProfile()
{
	const b2Profile& p = m_world->GetProfile();
	for (const ProfileField& row : kProfileFields)
	{
		m_profilePeak.*row.field = b2Max(m_profilePeak.*row.field, p.*row.field);
		m_profileSum.*row.field += p.*row.field;
	}
}

void Test::WriteProfile()
{
	// The averages are over the steps that moved time on.
	const b2Profile& p = m_world->GetProfile();
	// Stays zero until time has moved, which avoids a division by zero; after 50 steps it is 0.02.
	const float scale = m_stepsTaken > 0 ? 1.0f / m_stepsTaken : 0.0f;
	for (const ProfileField& row : kProfileFields)
	{
		WriteLine("%s [ave] (max) = %5.2f [%6.2f] (%6.2f)", row.label, p.*row.field, scale * m_profileSum.*row.field,
				  m_profilePeak.*row.field);
	}
}

void Test::DrawGrabAndAim()
{
	if (m_grabJoint != nullptr)
	{
		// Anchor B is the held point on the body and the target is where the pointer pulls it, so
		// the line shows how far the body lags.
		b2Vec2 p1 = m_grabJoint->GetAnchorB();
		b2Vec2 p2 = m_grabJoint->GetTarget();
		m_draw.DrawDot(p1, 4.0f, b2Color(0.0f, 1.0f, 0.0f));
		m_draw.DrawDot(p2, 4.0f, b2Color(0.0f, 1.0f, 0.0f));
		m_draw.DrawSegment(p1, p2, b2Color(0.8f, 0.8f, 0.8f));
	}

	if (m_aiming)
	{
		m_draw.DrawDot(m_aimStart, 4.0f, b2Color(0.0f, 0.0f, 1.0f));
		m_draw.DrawSegment(m_pointerWorld, m_aimStart, b2Color(0.8f, 0.8f, 0.8f));
	}
}

void Test::DrawContactPoints(const RunSettings& settings)
{
	const float normalLength = 0.3f;
	const float impulseScale = 0.1f;
	for (int32 i = 0; i < m_capturedCount; ++i)
	{
		const CapturedPoint& point = m_capturedPoints[i];
		if (point.state == b2_addState)
		{
			m_draw.DrawDot(point.position, 10.0f, b2Color(0.3f, 0.95f, 0.3f));
		}
		else if (point.state == b2_persistState)
		{
			m_draw.DrawDot(point.position, 5.0f, b2Color(0.3f, 0.3f, 0.95f));
		}

		// Normals win over normal impulses: with both switches on only the normal is drawn.
		// Friction has its own test below.
		if (settings.showContactNormals == 1)
		{
			b2Vec2 p2 = point.position + normalLength * point.normal;
			m_draw.DrawSegment(point.position, p2, b2Color(0.9f, 0.9f, 0.9f));
		}
		else if (settings.showContactImpulses == 1)
		{
			// The length follows the impulse: 5 N·s draws a line of 0.5 m.
			b2Vec2 p2 = point.position + impulseScale * point.normalImpulse * point.normal;
			m_draw.DrawSegment(point.position, p2, b2Color(0.9f, 0.9f, 0.3f));
		}

		if (settings.showFrictionImpulses == 1)
		{
			// The normal turned a quarter clockwise, the solver's own tangent, so the impulse's
			// sign points the right way: (0, 1) becomes (1, 0).
			b2Vec2 tangent(point.normal.y, -point.normal.x);
			b2Vec2 p2 = point.position + impulseScale * point.tangentImpulse * tangent;
			m_draw.DrawSegment(point.position, p2, b2Color(0.9f, 0.9f, 0.3f));
		}
	}
}

void Test::MousePressed(const b2Vec2& p)
{
	m_pointerWorld = p;
	if (m_grabJoint != nullptr)
	{
		return;
	}

	// The query takes a box, so the point is widened by 0.001 on each side; the callback gets the
	// exact point.
	b2AABB box;
	b2Vec2 d(0.001f, 0.001f);
	box.lowerBound = p - d;
	box.upperBound = p + d;

	QueryCallback callback(p);
	m_world->QueryAABB(&callback, box);
	if (callback.m_found == nullptr)
	{
		return;
	}

	b2Body* body = callback.m_found->GetBody();
	b2MouseJointDef md;
	md.bodyA = m_originBody;
	md.bodyB = body;
	md.target = p;
	// Scaling by mass lets heavy and light bodies follow alike: 2 kg may be pulled with up to 2000
	// N.
	md.maxForce = 1000.0f * body->GetMass();
	SetMouseSpring(md, 5.0f, 0.7f);
	m_grabJoint = static_cast<b2MouseJoint*>(m_world->CreateJoint(&md));
	// Creating a joint wakes nobody, and a sleeping body would not be pulled.
	body->SetAwake(true);
}

void Test::ShiftMousePressed(const b2Vec2& p)
{
	m_pointerWorld = p;
	if (m_grabJoint != nullptr)
	{
		return;
	}
	m_aimStart = p;
	m_aiming = true;
}

void Test::MouseMoved(const b2Vec2& p)
{
	m_pointerWorld = p;
	if (m_grabJoint != nullptr)
	{
		m_grabJoint->SetTarget(p);
	}
}

void Test::MouseReleased(const b2Vec2& p)
{
	if (m_grabJoint != nullptr)
	{
		// Box2D tells the destruction listener only of joints lost with a body, not of this call,
		// so the pointer is cleared here.
		m_world->DestroyJoint(m_grabJoint);
		m_grabJoint = nullptr;
	}
	// Tested apart from the grab, since a plain press during an aim can leave both on.
	if (m_aiming)
	{
		ReleaseAimedBomb(p);
	}
}

void Test::ReleaseAimedBomb(const b2Vec2& p)
{
	if (!m_aiming)
	{
		return;
	}
	// A slingshot: the farther the drag, the faster the bomb flies the other way.
	b2Vec2 velocity = 30.0f * (m_aimStart - p);
	// A drag of 2 m to the left fires at 60 m/s to the right; a release at the start point drops
	// the bomb at rest.
	FireBomb(m_aimStart, velocity);
	m_aiming = false;
}

void Test::LeaveOutScaffolding(Tavrel& writer) const
{
	if (m_grabJoint != nullptr)
	{
		writer.leaveOut(m_grabJoint);
	}
	if (IsScaffolding(m_originBody))
	{
		writer.leaveOut(m_originBody);
	}
}

// A fixture, or a joint other than the grab, makes the origin body part of the scene. The grab is
// overlooked so that dragging does not change the answer.
bool Test::IsScaffolding(const b2Body* body) const
{
	if (body != m_originBody || m_originBody->GetFixtureList() != nullptr)
	{
		return false;
	}
	for (const b2JointEdge* edge = m_originBody->GetJointList(); edge != nullptr; edge = edge->next)
	{
		if (edge->joint != m_grabJoint)
		{
			return false;
		}
	}
	return true;
}

int Test::UsersBodyCount() const
{
	return m_world->GetBodyCount() - (IsScaffolding(m_originBody) ? 1 : 0);
}

void Test::FireBomb()
{
	float r = RandomUnitFloat();
	// x runs from -15 to 15 as r goes from 0 to 1. The velocity points at the world's origin: r =
	// 0.5 starts at (0, 30) and flies at (0, -150).
	b2Vec2 position(r * 30.0f - 15.0f, 30.0f);
	b2Vec2 velocity = -5.0f * position;
	FireBomb(position, velocity);
}

void Test::FireBomb(const b2Vec2& position, const b2Vec2& velocity)
{
	if (m_bomb != nullptr)
	{
		// A new body may be made at the old one's address: the destruction listener forgets
		// this one's name and selection first.
		m_world->DestroyBody(m_bomb);
		m_bomb = nullptr;
	}

	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position = position;
	// Continuous collision against other dynamic bodies too, which a small fast circle could
	// otherwise pass through in one step.
	bd.bullet = true;
	m_bomb = m_world->CreateBody(&bd);
	m_bomb->SetLinearVelocity(velocity);

	b2CircleShape circle;
	circle.m_radius = 0.3f;

	b2FixtureDef fd;
	fd.shape = &circle;
	fd.density = 20.0f;
	fd.restitution = 0.0f;
	// The fixture clones the shape, so the local circle may go out of scope. The density gives a
	// mass of about 5.7 kg.
	m_bomb->CreateFixture(&fd);
}
