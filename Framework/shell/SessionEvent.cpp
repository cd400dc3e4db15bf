#include "SessionEvent.h"

namespace
{
const char* const kTypeNames[SessionEvent::e_typeCount] = {
	"key", "special", "release", "mouse", "drag", "wheel", "size", "set", "scene", "button", "open", "save", "tune", "fileName", "floats", "plot",
	"select", "edit",
};

const char* const kObjectNames[SessionEvent::e_objectCount] = {"none", "body", "fixture", "joint"};

template <typename T, int count>
bool Named(const char* const (&names)[count], const std::string& name, T* found)
{
	for (int i = 0; i < count; ++i)
	{
		if (name == names[i])
		{
			*found = static_cast<T>(i);
			return true;
		}
	}
	return false;
}
}

const char* SessionEvent::TypeName(Type type)
{
	return kTypeNames[type];
}

bool SessionEvent::TypeNamed(const std::string& name, Type* type)
{
	return Named(kTypeNames, name, type);
}

const char* SessionEvent::ObjectName(Object object)
{
	return kObjectNames[object];
}

bool SessionEvent::ObjectNamed(const std::string& name, Object* object)
{
	return Named(kObjectNames, name, object);
}
