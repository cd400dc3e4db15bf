// Fuzz target for the scene-document reader and writer. Whatever the reader builds must
// survive a round trip: the world read from its written document holds the same bodies,
// fixtures and joints, and in bit-pattern mode writes the same document again. Both worlds
// are then stepped, and a stepped world too must write a document that reads back whole,
// unless its bodies have come to overlap past the reader's budget (OverlapBudget).
#include "document/Tavrel.h"

#include "document/Box2DLimits.h"

#include <algorithm>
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

// The kinds of a world's bodies with their shapes, in list order, and the kinds of its joints
// (a written document puts gear joints last, so their order is not kept).
std::string Inventory(b2World* world)
{
	std::string bodies;
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		bodies += "b" + std::to_string(body->GetType());
		for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
		{
			bodies += "f" + std::to_string(fixture->GetType());
		}
	}
	std::string joints;
	for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext())
	{
		joints += static_cast<char>('a' + joint->GetType());
	}
	std::sort(joints.begin(), joints.end());
	return bodies + " " + joints;
}

// A mouse joint's anchor on body B is a world point in the document; where no point near it
// maps to body B's coordinates and back unchanged, a round trip may move it by a rounding
// step, and the documents are not compared.
bool MouseAnchorsKept(b2World* world)
{
	for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext())
	{
		b2Vec2 anchor = joint->GetAnchorB();
		b2Vec2 kept = anchor;
		if (joint->GetType() == e_mouseJoint &&
			(!StableWorldAnchor(joint->GetBodyB()->GetTransform(), kept) || kept.x != anchor.x || kept.y != anchor.y))
		{
			return false;
		}
	}
	return true;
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
	std::string written = tavrel.saveToString(world);
	b2World* again = tavrel.loadFromString(written);
	if (again == nullptr || Inventory(again) != Inventory(world))
	{
		std::abort();
	}
	if (size % 2 != 0 && MouseAnchorsKept(world) && tavrel.saveToString(again) != written)
	{
		std::abort();
	}

	StepAFew(world);
	StepAFew(again);
	// Bodies may have come to overlap past the reader's budget in the steps; that world is
	// refused whole, with its reason.
	b2World* stepped = tavrel.loadFromString(tavrel.saveToString(world));
	if (stepped == nullptr ? tavrel.lastRead().refused.empty() : Inventory(stepped) != Inventory(world))
	{
		std::abort();
	}
	tavrel.saveToString(again);

	delete stepped;
	delete again;
	delete world;
	return 0;
}
