// The base of every demonstration scene. It owns one world, steps it once per frame with
// the run settings, draws it and the base overlays, writes text lines at the top left,
// keeps step statistics and a profile, records the contact points of the last step for
// drawing, lets the user drag bodies with the mouse and fire bombs, and keeps what the user
// selected (drawn highlighted) and the names the user gave.
//
// A scene derives from Test, builds its world in its constructor through m_world, and
// overrides Step (always calling Test::Step from it), the keys and the contact callbacks
// it needs.
#ifndef TEST_H
#define TEST_H

#include "base/RunSettings.h"
#include "scene/BodyCensus.h"
#include "scene/DebugDraw.h"
#include "scene/DestructionListener.h"
#include "scene/ForceLog.h"
#include "scene/KeyBinding.h"
#include "scene/MouseAction.h"
#include "scene/SceneSignal.h"
#include "scene/SceneTunable.h"
#include "scene/Selection.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>

class NameStore;
class Tavrel;

// A random float in [0, 1] from the runtime's unseeded generator, so every run draws the
// same sequence. Scenes that build random worlds, and the random bomb, share it.
float RandomUnitFloat();

// One contact point captured during the last world step.
struct CapturedPoint
{
	b2Fixture* fixtureA;
	b2Fixture* fixtureB;
	b2Vec2 normal;
	b2Vec2 position;
	b2PointState state;
	float normalImpulse;
	float tangentImpulse;
};

class Test : public b2ContactListener
{
public:
	static constexpr int32 pointCapacity = 2048;

	Test();
	~Test() override;

	void BeginContact(b2Contact* contact) override { B2_NOT_USED(contact); }
	void EndContact(b2Contact* contact) override { B2_NOT_USED(contact); }
	// Captures the contact points of the step for drawing.
	void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

	// One frame: pause and single step, world switches, one world step, the world drawn,
	// statistics, profile and the base overlays.
	virtual void Step(RunSettings* settings);
	virtual void KeyPressed(unsigned char key) { B2_NOT_USED(key); }
	virtual void KeyReleased(unsigned char key) { B2_NOT_USED(key); }
	// Grabs the dynamic body under the point with a mouse joint.
	virtual void MousePressed(const b2Vec2& p);
	// Releases the grab, or fires the bomb being aimed.
	virtual void MouseReleased(const b2Vec2& p);
	// A joint the world destroyed together with one of its bodies; the grab joint is the
	// base's own and never reported.
	virtual void JointRemoved(b2Joint* joint) { B2_NOT_USED(joint); }

	// The constants the user may tune while the scene runs, bound to this object.
	virtual SceneTunables Tunables() { return {}; }
	// The scene's keys, from the table its key handling reads.
	virtual std::vector<KeyBinding> Keys() const { return {}; }
	// What the mouse does in this scene alone, listed with its keys.
	virtual std::vector<MouseAction> MouseActions() const { return {}; }
	// The quantities of the scene the Plot section can follow, read after each step.
	virtual SceneSignals Signals() { return {}; }
	// Why the scene sets this value of the world at every step, whatever an edit gives it, or
	// null where it leaves the value to the user. The value is an Inspect field (its document
	// key, "density", "linearVelocity-x") of the fixture or joint, where given, or of the body.
	virtual const char* SetsEveryStep(const b2Body* body, const b2Fixture* fixture, const b2Joint* joint,
									  const std::string& field) const
	{
		B2_NOT_USED(body);
		B2_NOT_USED(fixture);
		B2_NOT_USED(joint);
		B2_NOT_USED(field);
		return nullptr;
	}

	// Where the scene's technique applies its forces, impulses, surface speeds and contacts
	// turned off: each is applied through the log, which keeps it for drawing while shown.
	ForceLog& Forces() { return m_forces; }
	// Whether the step's forces are kept and drawn, at so many newtons per metre.
	// holdSeconds: how long an impulse stays shown after the step it acted in, in the world's time.
	void ShowForces(bool on, float newtonsPerMetre, float holdSeconds = 0.0f);

	void DrawCaption(int x, int y, const char* text);
	// The world as it stands, as the settings' draw switches say, over what the scene drew.
	void DrawWorld(const RunSettings& settings);

	// The renderer's flag word for the settings' draw switches.
	static uint32 DrawFlags(const RunSettings& settings);

	// Bombs: a shift-press starts aiming, the release fires away from the drag.
	void ShiftMousePressed(const b2Vec2& p);
	void MouseMoved(const b2Vec2& p);
	void ReleaseAimedBomb(const b2Vec2& p);
	// A bomb from a random point above the scene.
	void FireBomb();
	// Replaces any bomb with a new one at the position, moving with the velocity.
	void FireBomb(const b2Vec2& position, const b2Vec2& velocity);

	// The shell starts each frame's text at the first line.
	void SetTextLine(int32 y) { m_textY = y; }

	// The view the scene opens with and Home returns to: a centre and a zoom.
	const b2Vec2& GetStartCenter() const { return m_startCenter; }
	float GetStartZoom() const { return m_startZoom; }

	// The names of the world's bodies, fixtures and joints, which a saved world carries: the
	// reader's that built the world, or those the user gave a scene that built its own. Null
	// while there are none.
	const NameStore* GetNames() const { return m_names.get(); }
	// The body's name from now on; an empty one takes its name away.
	void NameBody(b2Body* body, const std::string& name);

	// What the user selected; drawn highlighted over the world.
	Selection& GetSelection() { return m_selection; }
	b2Body* GetSelectedBody() { return m_selection.GetBody(m_world); }
	// The numbers of the census taken at the end of every step (see BodyCensus): the same body
	// has the same number in every run of a session.
	int BodyNumber(const b2Body* body) const { return m_census.NumberOf(m_world, body); }
	b2Body* BodyNumbered(int number) const { return m_census.BodyNumbered(m_world, number); }
	// Changes whenever the world's bodies, their names or types may have changed (one made,
	// destroyed, renamed or retyped), and differs between scenes: what lists them can keep
	// its list while it stays the same.
	int GetChangeStamp() const { return m_changeStamp; }
	void NoteChange();
	// Tells a writer of this scene's world to leave out what the base adds for the user's
	// hand: the grab, and the origin body when nothing of the scene hangs from it. A saved
	// world then reads back as the scene's own, and does not grow by a body each time.
	void LeaveOutScaffolding(Tavrel& writer) const;
	// The origin body when nothing of the scene hangs from it: saving leaves it out, and what
	// the panel counts and lists of the world leaves it out too (it is made after a document's
	// bodies, so the others' numbers stay).
	bool IsScaffolding(const b2Body* body) const;
	// The bodies of the world but the scaffolding.
	int UsersBodyCount() const;

	b2World* GetWorld() const { return m_world; }
	// Where the scene's renderers draw from now on; null keeps nothing (see DebugDraw).
	void SetDrawTarget(DrawList* list);
	DebugDraw& GetDraw() { return m_draw; }
	// The renderer the world draws itself through.
	DebugDraw* GetRenderer() const { return m_renderer; }
	int32 GetStepsTaken() const { return m_stepsTaken; }
	int32 GetCapturedCount() const { return m_capturedCount; }
	const CapturedPoint& GetCapturedPoint(int32 i) const { return m_capturedPoints[i]; }
	b2MouseJoint* GetGrabJoint() const { return m_grabJoint; }
	b2Body* GetBomb() const { return m_bomb; }
	const b2Profile& GetProfilePeak() const { return m_profilePeak; }
	const b2Profile& GetProfileSum() const { return m_profileSum; }

protected:
	// Replaces the base's own world and origin body with a world read from a document: the
	// base's listeners and renderer are wired into it and a new origin body is made there.
	// The scene keeps the names the reader gave what it read.
	void AdoptWorld(b2World* world, NameStore names);

	// Writes one text line at the current row and moves the row down by 15 pixels.
	void WriteLine(const char* format, ...);
	// Leaves the current row empty.
	void WriteBlankLine();

	// Draws the world through another renderer than m_draw, which still draws the text and
	// overlays; the base hands it the draw flags every step.
	void SetRenderer(DebugDraw* renderer);

	// For a scene whose point lies outside the usual view, centred on (0, 20) at zoom 1.
	void SetStartView(const b2Vec2& center, float zoom)
	{
		m_startCenter = center;
		m_startZoom = zoom;
	}

	b2Body* m_originBody;
	CapturedPoint m_capturedPoints[pointCapacity];
	int32 m_capturedCount;
	DestructionListener m_removalListener;
	DebugDraw m_draw;
	int32 m_textY;
	b2World* m_world;
	b2Body* m_bomb;
	b2MouseJoint* m_grabJoint;
	b2Vec2 m_aimStart;
	bool m_aiming;
	b2Vec2 m_pointerWorld;
	int32 m_stepsTaken;
	b2Profile m_profilePeak;
	b2Profile m_profileSum;
	ForceLog m_forces;

private:
	b2Vec2 m_startCenter = b2Vec2(0.0f, 20.0f);
	float m_startZoom = 1.0f;

	// Clears the grab joint when the world destroys it, and tells of what goes.
	friend class DestructionListener;

	// The world is about to destroy them: they are no longer selected, numbered or named.
	void FixtureGoing(b2Fixture* fixture);
	void JointGoing(b2Joint* joint);

	// Registers the listeners and the renderer with m_world and gives it its origin body.
	void AttachWorld();

	// The parts of a frame after the world step.
	void WriteStatistics();
	// Every field's maximum and total take in the last step's profile.
	void AccumulateProfile();
	// Each field's value in the last step, its average and its maximum.
	void WriteProfile();
	void DrawGrabAndAim();
	void DrawContactPoints(const RunSettings& settings);

	DebugDraw* m_renderer;
	float m_forceScale = 0.0f;
	float m_impulseHold = 0.0f;
	// The names the reader gave the world it built, or those a user gives a scene that built
	// its own.
	std::unique_ptr<NameStore> m_names;
	Selection m_selection;
	BodyCensus m_census;
	int m_changeStamp = 0;
};

#endif
