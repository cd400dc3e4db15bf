// What the user selected in the world: a body, and the fixture or joint of it chosen in the
// outline, which the Inspect section opens. The world destroys bodies and joints without a
// word to those holding them: the scene base hears of each through its destruction listener
// and tells the selection, which drops what goes. A body selected without fixtures is looked
// up in its world's list whenever it is read, since the world tells of a body only through
// its fixtures and such a body goes without a word.
#ifndef SELECTION_H
#define SELECTION_H

#include <box2d/box2d.h>

class Selection
{
public:
	// A fixture or joint that is not the body's is not kept.
	void Select(b2Body* body, b2Fixture* fixture = nullptr, b2Joint* joint = nullptr);
	void Clear();

	// The selected body, null for none.
	b2Body* GetBody(b2World* world);
	// The part of the body in focus, if any.
	b2Fixture* GetFixture(b2World* world);
	b2Joint* GetJoint(b2World* world);

	// The world is about to destroy them.
	void BodyGoing(const b2Body* body);
	void JointGoing(const b2Joint* joint);

private:
	b2Body* m_body = nullptr;
	bool m_silent = false;
	b2Fixture* m_fixture = nullptr;
	b2Joint* m_joint = nullptr;
};

#endif
