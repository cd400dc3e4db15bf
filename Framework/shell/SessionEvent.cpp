#include "SessionEvent.h"

namespace
{
const char* const kTypeNames[SessionEvent::e_typeCount] = {
	"key", "special", "release", "mouse", "drag", "wheel", "size", "set", "scene", "button", "open", "save", "tune", "fileName", "floats", "plot", "plotBody",
};
}

const char* SessionEvent::TypeName(Type type)
{
	return kTypeNames[type];
}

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
