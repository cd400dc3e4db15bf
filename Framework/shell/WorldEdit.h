// The values of a running world that the Inspect section lets the user change, in one table
// that the panel's fields, the shell's edits and the recording reader share, and the one place
// that says which values the library takes. An edit names its object (a body, a fixture or a
// joint, by index: see SessionEvent) and a field by the name a recording gives it. The panel
// refuses in the field what would not do, and the shell refuses it again, since a recording is
// outside input and must never reach one of the library's assertions: a value that is not
// finite, beyond the field's range (1e18 at most, the library's arithmetic squares values),
// negative where the library wants none, a lower limit above the upper, a mass the library
// cannot work with (none at all for a dynamic body among them), or a spring whose stiffness or damping the solver's products would overflow
// with (SpringFault).
#ifndef WORLD_EDIT_H
#define WORLD_EDIT_H

#include "shell/SessionEvent.h"
#include "shell/ShellRules.h"

#include <box2d/box2d.h>

#include <string>

// What an edit is about; null where the world lacks it.
struct EditTarget
{
	b2Body* body = nullptr;
	b2Fixture* fixture = nullptr;
	b2Joint* joint = nullptr;
};

struct EditField
{
	enum Kind
	{
		e_number,
		// 0 or 1.
		e_switch,
		// Whole numbers from low to high: one of a list (a body's type), bits (a filter's
		// categories), or a plain number.
		e_choice,
		e_bits,
		e_whole,
		// A body's name, carried as text.
		e_text
	};

	SessionEvent::Object object;
	// In a recording.
	const char* name;
	// In the panel.
	const char* label;
	// What the panel says on hover: the unit and what the value does.
	const char* help;
	Kind kind;
	double low;
	double high;
	// The types of body or joint the field belongs to, a bit per b2BodyType or b2JointType;
	// 0 for all.
	unsigned types;
	float (*get)(const EditTarget& target);
	void (*set)(const EditTarget& target, float value);
	// A check beyond the range, against the rest of the object; null when there is none.
	bool (*fits)(const EditTarget& target, float value, std::string* why);
};

class WorldEdit
{
public:
	// Every field, in the order the Inspect section shows them.
	static const EditField* Fields(int* count);
	// Null for a name the object lacks.
	static const EditField* Find(SessionEvent::Object object, const std::string& name);

	// The objects of the world the edit (or select) event is about.
	static EditTarget Resolve(b2World* world, const SessionEvent& event);
	// The field is the target's: its object is there, of a type the field belongs to.
	static bool Applies(const EditField& field, const EditTarget& target);

	// Within the field's range: finite, within low and high as the float it becomes, whole where
	// it must be. This is what a recording is checked against before anything is replayed.
	static bool InRange(const EditField& field, double value, std::string* why);
	// Whether the target takes the value: in range, and sound for the rest of the object. By the
	// rules that refuse it, an edit that leaves a dynamic body without mass is refused, as the
	// library leaves such a body where it is, unmoved by gravity and forces.
	static bool Check(const EditField& field, const EditTarget& target, double value, std::string* why,
					  const ShellRules& rules = ShellRules());
	// Sets a value that Check took. The bodies it is about wake (unless it is the awake switch
	// itself), so that its effect shows at once: a body asleep would not feel a new density.
	static void Apply(const EditField& field, const EditTarget& target, float value);
};

#endif
