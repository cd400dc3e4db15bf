/*
 * Builds events and converts their types and objects to and from names. The lookups share one
 * linear search over tables indexed by the enum values, and the builders fill only the members
 * they are given, leaving the rest at their defaults.
 */
#include "shell/SessionEvent.h"

namespace
{
// The order must match the Type enum, since the position of a name is its value: "mouse" is at 3,
// as e_mouse is.
const char* const kTypeNames[SessionEvent::e_typeCount] = {
	"key",	"special", "release", "mouse", "drag",	 "wheel",  "size", "set",	 "scene", "button",
	"open", "save",	   "tune",	  "fileName", "floats", "plot", "select", "edit", "scale", "panel",
};

const char* const kObjectNames[SessionEvent::e_objectCount] = {"none", "body", "fixture", "joint"};

template <typename T, int count>
bool FindName(const char* const (&names)[count], const std::string& name, T* found)
{
	for (int i = 0; i < count; ++i)
	{
		if (name == names[i])
		{
			*found = static_cast<T>(i);
			return true;
		}
	}
	// found is left untouched when no name matches.
	return false;
}
}

const char* SessionEvent::TypeName(Type type)
{
	return kTypeNames[type];
}

bool SessionEvent::TypeNamed(const std::string& name, Type* type)
{
	return FindName(kTypeNames, name, type);
}

const char* SessionEvent::ObjectName(Object object)
{
	return kObjectNames[object];
}

bool SessionEvent::ObjectNamed(const std::string& name, Object* object)
{
	return FindName(kObjectNames, name, object);
}

SessionEvent SessionEvent::Key(Type type, int key)
{
	SessionEvent event;
	event.type = type;
	event.key = key;
	return event;
}

SessionEvent SessionEvent::Pixel(Type type, int x, int y)
{
	SessionEvent event;
	event.type = type;
	event.x = x;
	event.y = y;
	return event;
}

SessionEvent SessionEvent::Named(Type type, const std::string& name, double value)
{
	SessionEvent event;
	event.type = type;
	event.name = name;
	event.value = value;
	return event;
}
