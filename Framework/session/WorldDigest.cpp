/*
 * Folds a Box2D world into one 64-bit number and converts that number to and from text. Of feeds
 * the state through Hash word by word, so the order of the Add calls is part of the result; Parse
 * reads back what Format writes.
 */
#include "session/WorldDigest.h"

#include <cstring>

namespace
{
// FNV-1a, 64 bits, over 32-bit words.
const uint64_t kOffsetBasis = 14695981039346656037ull;
const uint64_t kPrime = 1099511628211ull;

class Hash
{
public:
	// A word at a time: a quarter of the byte-wise rounds, for the many bodies of a busy
	// scene in every recorded frame.
	void Add(uint32_t word)
	{
		m_value ^= word;
		m_value *= kPrime;
	}

	void Add(float value)
	{
		uint32_t bits;
		// Copies the bits rather than converting the value, so 0.0f and -0.0f hash differently.
		std::memcpy(&bits, &value, sizeof(bits));
		Add(bits);
	}

	uint64_t Value() const { return m_value; }

private:
	uint64_t m_value = kOffsetBasis;
};
}

uint64_t WorldDigest::Of(const b2World& world)
{
	Hash hash;
	// The cast picks the uint32_t overload; a plain int would be ambiguous between it and float.
	hash.Add(static_cast<uint32_t>(world.GetBodyCount()));
	for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
	{
		const b2Vec2& position = body->GetPosition();
		const b2Vec2& velocity = body->GetLinearVelocity();
		hash.Add(position.x);
		hash.Add(position.y);
		hash.Add(body->GetAngle());
		hash.Add(velocity.x);
		hash.Add(velocity.y);
		hash.Add(body->GetAngularVelocity());
	}
	return hash.Value();
}

std::string WorldDigest::Format(uint64_t digest)
{
	static const char kDigits[] = "0123456789abcdef";
	std::string text(16, '0');
	for (int i = 15; i >= 0; --i)
	{
		// Filled from the lowest digit backwards: 0x1f gives fourteen zeros, then "1f".
		text[i] = kDigits[digest & 0xf];
		digest >>= 4;
	}
	return text;
}

bool WorldDigest::Parse(const std::string& text, uint64_t* digest)
{
	if (text.size() != 16)
	{
		return false;
	}
	uint64_t value = 0;
	for (char c : text)
	{
		int digit;
		if (c >= '0' && c <= '9')
		{
			digit = c - '0';
		}
		else if (c >= 'a' && c <= 'f')
		{
			digit = c - 'a' + 10;
		}
		else if (c >= 'A' && c <= 'F')
		{
			digit = c - 'A' + 10;
		}
		else
		{
			return false;
		}
		// Sixteen digits of four bits fill the value exactly, so nothing is shifted out.
		value = (value << 4) | static_cast<uint64_t>(digit);
	}
	*digest = value;
	return true;
}
