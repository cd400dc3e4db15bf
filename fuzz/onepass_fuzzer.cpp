// Fuzz target for the scene reader's one pass against jsoncpp's reading of the same text,
// which stays the judge: every input is read as the program reads it (in one pass where the
// pass takes the text) and through jsoncpp's parse alone, and the two must agree: the same
// failure, or the same world (written as a document, names and all, and its digest after a
// few steps) and the same lines, in the same order, on standard output and in the report.
#include "document/JsonText.h"
#include "document/Tavrel.h"
#include "session/WorldDigest.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
// The writer's lines would drown the fuzzer's own output; the reader's are captured.
class NullBuffer : public std::streambuf
{
protected:
	int overflow(int c) override { return c; }
};

NullBuffer g_nullBuffer;

struct Reading
{
	b2World* world = nullptr;
	std::string printed;
	TavrelReport report;
};

// What the reader made of the text and said while it read.
template <typename Read>
Reading Capture(Tavrel& reader, Read read)
{
	std::ostringstream printed;
	std::streambuf* old = std::cout.rdbuf(printed.rdbuf());
	Reading reading;
	reading.world = read();
	std::cout.rdbuf(old);
	reading.printed = printed.str();
	reading.report = reader.lastRead();
	return reading;
}

uint64_t SteppedDigest(b2World* world)
{
	for (int i = 0; i < 3; ++i)
	{
		world->Step(1.0f / 60.0f, 8, 3);
	}
	return WorldDigest::Of(*world);
}

bool SameReport(const TavrelReport& a, const TavrelReport& b)
{
	return a.failure == b.failure && a.settings == b.settings && a.skipped == b.skipped && a.notes == b.notes;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	std::cout.rdbuf(&g_nullBuffer);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);

	Tavrel program(false);
	Reading read = Capture(program, [&] { return program.loadFromString(text); });

	Tavrel judge(false);
	Json::Value root;
	JsonComplaint complaint;
	const bool parses = JsonText::Parse(text, JsonText::e_withComments, &root, &complaint);
	Reading judged = Capture(judge, [&]() -> b2World* { return parses && root.isObject() ? judge.valueToWorld(root) : nullptr; });

	// The pass takes only what jsoncpp takes, and a text that is no document is jsoncpp's to
	// say so.
	if ((read.world == nullptr) != (judged.world == nullptr) || (program.lastReadInOnePass() && !parses) ||
		(!parses && read.report.failure != complaint.Line()))
	{
		std::abort();
	}
	if (read.world != nullptr)
	{
		if (read.printed != judged.printed || !SameReport(read.report, judged.report) ||
			WorldDigest::Of(*read.world) != WorldDigest::Of(*judged.world) ||
			program.saveToString(read.world) != judge.saveToString(judged.world) ||
			SteppedDigest(read.world) != SteppedDigest(judged.world))
		{
			std::abort();
		}
	}
	delete read.world;
	delete judged.world;
	return 0;
}
