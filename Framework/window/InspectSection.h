// The panel's Inspect section: everything about the selected body, live while the world runs
// (its name and index, type, motion, mass, damping and flags; each fixture with its shape and
// material; each joint with the body at its other end, its reaction now, and its motor,
// limits and spring; its contacts, from a ContactList), and a field for every value the library
// lets a running world change. A right-click on a value copies it, and on a field pastes what was
// copied (ValueMenu).
// A value is set with Enter (a field left otherwise, or entered unchanged, sets nothing); what
// the world would not take is refused in the field, with the reason under it. Hovering a value says its unit and what it does. The section opens, and the
// panel scrolls to it when the user selected it in the world.
#ifndef INSPECT_SECTION_H
#define INSPECT_SECTION_H

#include "shell/WorldEdit.h"

#include <imgui.h>

#include <box2d/box2d.h>

#include <string>

class Shell;

class InspectSection
{
public:
	// Once a frame. replaying: a choice only looks, and the view stays the recording's.
	// scrolls: the panel scrolls to a new selection.
	void Draw(Shell* shell, bool replaying, bool scrolls = false);

	// What the panel calls a body's and a joint's type.
	static const char* BodyKind(b2BodyType type);
	static const char* JointKind(b2Joint* joint);

private:
	// Notes whether the selection changed since the last frame, for Draw to open the
	// section's surroundings for it.
	void Follow(Shell* shell);
	// Scrolls the panel to the item next laid out, when this frame's selection may.
	void ScrollHere() const;
	// Where an edit goes: the object's indices for the shell, and the object itself.
	struct Place
	{
		SessionEvent::Object object;
		int index;
		int part;
		EditTarget target;
	};

	void DrawBody(Shell* shell, b2Body* body, int index, bool replaying);
	void DrawFixture(Shell* shell, b2Fixture* fixture, int bodyIndex, int index);
	void DrawJoint(Shell* shell, b2Body* body, b2Joint* joint, bool replaying);
	// The fields of the object that belong to it, in the table's order.
	void DrawFields(Shell* shell, const Place& place);
	void DrawField(Shell* shell, const EditField& field, const Place& place);
	// A field of text, a number's included: true when Enter was pressed on text the user
	// changed, or other text was pasted from its menu.
	bool TextField(const char* label, std::string& text);
	// A number as its field shows it, and back; false for text that is no number.
	static std::string Shown(const EditField& field, float value);
	static bool Parse(const EditField& field, const std::string& text, double* value);
	// Checked here first, then made by the shell.
	void Commit(Shell* shell, const EditField& field, const Place& place, double value);
	// The reason an edit was refused, under its field.
	void ShowRefusal();

	// What was selected in the last frame, only ever compared.
	const b2Body* m_shown = nullptr;
	const b2Fixture* m_shownFixture = nullptr;
	const b2Joint* m_shownJoint = nullptr;
	bool m_changed = false;
	bool m_focusChanged = false;
	bool m_scrolls = false;
	ImGuiID m_refusedId = 0;
	std::string m_refusal;
	// What the field being typed in showed when the typing began.
	std::string m_startText;
};

#endif
