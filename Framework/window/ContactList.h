// The selected body's contacts, as the Inspect section lists them: every pair of its fixtures
// and another body's whose bounds overlap, with the other body and fixture, whether they touch,
// whether the scene turned the contact off for the step (a one-way wall letting a body through,
// an arrow sticking in) and, open, the points, the normal and the impulses of the last step.
// Touching contacts come first, then by the other body's index. A click on a contact's line
// selects the other body, through the shell as every selection goes; its arrow opens it.
#ifndef CONTACT_LIST_H
#define CONTACT_LIST_H

#include <box2d/box2d.h>

#include <string>

class Shell;
class Test;

class ContactList
{
public:
	// How a body is named in the panel.
	using BodyLabel = std::string (*)(Test* scene, b2Body* body);

	// A world of thousands of bodies heaped on a ground gives the ground thousands of
	// contacts: the list shows this many, and counts the rest.
	static constexpr int kMostListed = 100;

	// replaying: a click only looks, and the view stays the recording's.
	static void Draw(Shell* shell, b2Body* body, BodyLabel label, bool replaying);
};

#endif
