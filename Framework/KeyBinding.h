// Keys a scene steers with while they are held: each bound key owns one bit of the scene's
// held-key set, set on key press and cleared on key release.
#ifndef KEY_BINDING_H
#define KEY_BINDING_H

#include <box2d/box2d.h>

struct KeyBinding
{
	unsigned char key;
	int32 bit;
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

#endif
