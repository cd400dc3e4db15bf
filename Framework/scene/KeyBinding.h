// A scene's keys, one row each: the key, the bit or action it stands for in the scene, and the
// line the panel's key list shows for it. The scene's key handling and the list read the same
// table. Keys a scene steers with while they are held own one bit of the scene's held-key
// set, set on key press and cleared on key release; keys that act once name an action.
#ifndef KEY_BINDING_H
#define KEY_BINDING_H

#include <box2d/box2d.h>

#include <vector>

struct KeyBinding
{
	unsigned char key;
	int32 bit;
	const char* help;
};

// The bit bound to the key, or 0 for a key the table does not bind.
template <int N>
int32 BoundKeyBit(unsigned char key, const KeyBinding (&bindings)[N])
{
	for (const KeyBinding& binding : bindings)
	{
		if (binding.key == key)
		{
			return binding.bit;
		}
	}
	return 0;
}

// The table as a list, for the panel.
template <int N>
std::vector<KeyBinding> KeyList(const KeyBinding (&bindings)[N])
{
	return std::vector<KeyBinding>(bindings, bindings + N);
}

#endif
