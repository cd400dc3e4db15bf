// What a select names, found in the world: the body the selection holds, with the fixture or
// joint in focus, and the point the view centres on when asked to. A fixture is held with
// its body and centred on; a joint is held with the body it moves, not the ground it hangs
// from, and centred between its anchors.
#ifndef SELECTION_CHOICE_H
#define SELECTION_CHOICE_H

#include "shell/SessionEvent.h"

#include <box2d/box2d.h>

struct SelectionChoice
{
	b2Body* body = nullptr;
	b2Fixture* fixture = nullptr;
	b2Joint* joint = nullptr;
	b2Vec2 centre = b2Vec2_zero;

	// The object of that index (see SessionEvent); no body when the world has none of it, or
	// when none is named.
	static SelectionChoice Find(b2World* world, SessionEvent::Object object, int index, int part);
};

#endif
