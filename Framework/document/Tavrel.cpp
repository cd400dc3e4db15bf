// Tavrel itself and the format's hexadecimal float encoding, which both halves use. The
// reading half is in TavrelRead.cpp, the writing half in TavrelWrite.cpp; the names are a
// NameStore's.
#include "document/Tavrel.h"

#include <cstdint>
#include <cstring>

Tavrel::Tavrel(bool decimalFloats)
	: m_decimalFloats(decimalFloats), m_fixturePosition(0), m_jointPosition(0)
{
}

bool Tavrel::decodeHexFloat(const std::string& digits, float& f)
{
	if (digits.size() != 8)
	{
		return false;
	}
	uint32_t bits = 0;
	for (char c : digits)
	{
		uint32_t digit;
		if (c >= '0' && c <= '9')
		{
			digit = static_cast<uint32_t>(c - '0');
		}
		else if (c >= 'A' && c <= 'F')
		{
			digit = static_cast<uint32_t>(c - 'A' + 10);
		}
		else if (c >= 'a' && c <= 'f')
		{
			digit = static_cast<uint32_t>(c - 'a' + 10);
		}
		else
		{
			return false;
		}
		bits = (bits << 4) | digit;
	}
	std::memcpy(&f, &bits, sizeof f);
	return true;
}

float Tavrel::decodeHexFloat(const std::string& digits)
{
	float f;
	return decodeHexFloat(digits, f) ? f : 0.0f;
}

std::string Tavrel::encodeHexFloat(float f)
{
	static const char hex[] = "0123456789ABCDEF";
	uint32_t bits;
	std::memcpy(&bits, &f, sizeof bits);
	char digits[8];
	for (int i = 7; i >= 0; --i)
	{
		digits[i] = hex[bits & 0xF];
		bits >>= 4;
	}
	return std::string(digits, sizeof digits);
}
