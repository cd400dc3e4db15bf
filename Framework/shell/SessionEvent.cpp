#include "shell/SessionEvent.h"

namespace
{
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
	return false;
}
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

SessionEvent SessionEvent::Named(Type type, const std::string& name, double value)
{
	SessionEvent event;
	event.type = type;
	event.name = name;
	event.value = value;
	return event;
}
