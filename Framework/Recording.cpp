/*
 * Translates event types to words and back through one table, and builds the program's version
 * text.
 */
#include "Recording.h"

#include <box2d/box2d.h>

#include <cstdio>

namespace
{
// Indexed by the enum value, so the order here must follow SessionEvent::Type.
const char* const kTypeNames[SessionEvent::e_typeCount] = {
	"key", "special", "release", "mouse", "drag", "wheel", "size", "set", "scene", "button",
};
}

const char* SessionEvent::TypeName(Type type)
{
	return kTypeNames[type];
}

// Needs an exact match; an unknown name leaves *type untouched.
bool SessionEvent::TypeNamed(const std::string& name, Type* type)
{
	for (int i = 0; i < e_typeCount; ++i)
	{
		if (name == kTypeNames[i])
		{
			*type = static_cast<Type>(i);
			return true;
		}
	}
	return false;
}

std::string Recording::ProgramVersion()
{
	char text[64];
	snprintf(text, sizeof(text), "Box2D testbed 1.0 (Box2D %d.%d.%d)", b2_version.major,
			 b2_version.minor, b2_version.revision);
	return text;
}
