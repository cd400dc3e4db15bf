// A 64-bit fingerprint of a running world: the body count, then for each body in the
// world's order the bit patterns of its position, angle, linear and angular velocity. Two
// worlds that evolved bit for bit alike have the same digest; the first step where a replay
// parts from its recording changes it.
#ifndef WORLD_DIGEST_H
#define WORLD_DIGEST_H

#include <box2d/box2d.h>

#include <cstdint>
#include <string>

class WorldDigest
{
public:
	static uint64_t Of(const b2World& world);

	// Sixteen lower-case hexadecimal digits.
	static std::string Format(uint64_t digest);
	// Exactly sixteen hexadecimal digits; false for anything else.
	static bool Parse(const std::string& text, uint64_t* digest);
};

#endif
