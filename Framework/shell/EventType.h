// The event table: what an event of each type is, one row a type. A row names the type as a
// recording does, lists the members of its record with what each may hold and where the
// SessionEvent keeps it, says what the reader checks beyond the members' ranges, and how a
// replay makes the change again on the shell. The recording's writer and reader and
// Shell::Apply all read it, so that an event added is added whole, in one row.
#ifndef EVENT_TYPE_H
#define EVENT_TYPE_H

#include "shell/SessionEvent.h"

#include <string>
#include <vector>

class Shell;

// One member of an event's record.
struct EventMember
{
	enum Kind
	{
		e_int,		  // a whole number from low to high, in whole
		e_listIndex,  // a whole number in whole, an entry of the scene list as long as it is so far
		e_bool,		  // true or false, in flag
		e_text,		  // a string, in text
		e_number,	  // a number from low to high, in number, for what the event names (what)
		e_amount,	  // a number from low to high, in number, which is what the event sets (what)
		e_setting,	  // a number in number, in the range of the setting the event names
		e_object,	  // "object" (any but none) and its indices: object, index and part
		e_anyObject,  // the same, none allowed
		e_edit,		  // "field" in name, and "value" in value or "text" in text as the field takes
	};

	const char* name;
	Kind kind;
	int SessionEvent::*whole = nullptr;
	bool SessionEvent::*flag = nullptr;
	std::string SessionEvent::*text = nullptr;
	double SessionEvent::*number = nullptr;
	double low = 0.0;
	double high = 0.0;
	// What a number is the value of, in the reader's messages ("tunable", "setting").
	const char* what = nullptr;

	static EventMember Int(const char* name, int SessionEvent::*whole, int low, int high);
	static EventMember ListIndex(const char* name, int SessionEvent::*whole);
	static EventMember Bool(const char* name, bool SessionEvent::*flag);
	static EventMember Text(const char* name, std::string SessionEvent::*text);
	static EventMember Number(const char* name, double SessionEvent::*number, double low, double high,
							  const char* what);
	static EventMember Amount(const char* name, double SessionEvent::*number, double low, double high,
							  const char* what);
	static EventMember Setting(const char* name, double SessionEvent::*number);
	static EventMember Object(bool noneAllowed);
	static EventMember Edit();
};

struct EventType
{
	// Window sizes and mouse positions a recording may hold, in pixels.
	static constexpr int kMaxWindowSize = 16384;
	static constexpr int kMaxPixel = 1000000;
	// The highest index of a body, fixture or joint that a select or an edit may name.
	static constexpr int kMaxObjectIndex = 1 << 24;

	SessionEvent::Type type;
	// Its name in a recording's "type".
	const char* name;
	// The members of its record, in the order the reader checks them.
	std::vector<EventMember> members;
	// What the reader checks once the members are read, with how many scenes the list may
	// hold so far (which an open adds to): false with why. Null when the members say all.
	bool (*check)(const SessionEvent& event, int* listed, std::string* why);
	// Makes the change again on the shell, as the call that made it did.
	void (*apply)(Shell& shell, const SessionEvent& event);
	// The first recording version that may hold it.
	int since = 1;

	// The row of the type, and of the name (null for one no row has).
	static const EventType& Of(SessionEvent::Type type);
	static const EventType* Named(const std::string& name);
};

#endif
