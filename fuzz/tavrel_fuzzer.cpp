// Fuzz target for the scene-document reader and writer: read a document, step the world it
// gives, write it, read the written document back and step that too. A world read from a
// written document must hold as many bodies, fixtures and joints as the world written.
#include "Tavrel.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

namespace
{
// The reader's notes and skip lines would drown the fuzzer's own output.
class NullBuffer : public std::streambuf
{
protected:
	int overflow(int c) override
	{
		return c;
	}
};

NullBuffer g_nullBuffer;

int FixtureCount(b2World* world)
{
	int count = 0;
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
		{
			++count;
		}
	}
	return count;
}

void StepAFew(b2World* world)
{
	for (int i = 0; i < 5; ++i)
	{
		world->Step(1.0f / 60.0f, 8, 3);
	}
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	std::cout.rdbuf(&g_nullBuffer);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text(reinterpret_cast<const char*>(data), size);
	// Both float modes of the writer, chosen by the input's length.
	Tavrel tavrel(size % 2 == 0);
	b2World* world = tavrel.loadFromString(text);
	if (world == nullptr)
	{
		return 0;
	}
	StepAFew(world);

	std::string written = tavrel.saveToString(world);
	b2World* again = tavrel.loadFromString(written);
	if (again == nullptr || again->GetBodyCount() != world->GetBodyCount() ||
		again->GetJointCount() != world->GetJointCount() || FixtureCount(again) != FixtureCount(world))
	{
		std::abort();
	}
	StepAFew(again);
	tavrel.saveToString(again);

	delete again;
	delete world;
	return 0;
}
