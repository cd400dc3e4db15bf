// The scene documents section: what the reader and the writer cost on a generated world of
// 5,000 bodies, side by side with jsoncpp: the reader against jsoncpp's parse alone of the same
// text, the writer against jsoncpp's writing of the same value tree; and a direct build of the
// same world, for what building it alone costs.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/GeneratedWorld.h"
#include "document/JsonText.h"

#include "document/Tavrel.h"

#include <json/json.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kReaderGoal = 0.5;
const double kWriterGoal = 1.5;
const int kDocumentBodies = 5000;
// An odd count, so each median is a time really measured and not the mean of two.
const int kDocumentRepeats = 7;

struct DocumentFigures
{
	size_t textBytes;
	int bodies;
	int joints;
	int bodiesRead;
	int jointsRead;
	bool onePass;
	double readMs;
	double parseMs;
	double releaseMs;
	double buildMs;
	double saveMs;
	double jsonWriteMs;
	double readRatio;
	double writeRatio;
};

DocumentFigures RunDocumentFigures()
{
	GeneratedWorld generator(kDocumentBodies);
	Tavrel writer(true);
	b2World* original = generator.Build(&writer.names());
	const std::string text = writer.saveToString(original);

	DocumentFigures f;
	f.textBytes = text.size();
	f.bodies = original->GetBodyCount();
	f.joints = original->GetJointCount();
	f.bodiesRead = 0;
	f.jointsRead = 0;
	f.onePass = false;

	std::vector<double> read, parse, release, build, save, jsonWrite;
	const Json::Value tree = writer.worldToValue(original);
	for (int repeat = 0; repeat < kDocumentRepeats; ++repeat)
	{
		// Reading, then jsoncpp's parse alone and the build alone. Each starts from a heap given
		// back to the system: jsoncpp's freed value tree leaves the allocator sorting its pieces
		// on the next large request, which would fall on whatever is timed after it.
		{
			malloc_trim(0);
			Tavrel reader(true);
			BenchClock::time_point start = BenchClock::now();
			b2World* world = reader.loadFromString(text);
			read.push_back(MillisecondsSince(start));
			if (world != nullptr)
			{
				f.bodiesRead = world->GetBodyCount();
				f.jointsRead = world->GetJointCount();
			}
			f.onePass = reader.lastReadInOnePass();
			delete world;
		}
		{
			malloc_trim(0);
			// The tree is released inside the timing, as the reader releases its own.
			// The reader's own parse.
			auto root = std::make_unique<Json::Value>();
			JsonComplaint complaint;
			BenchClock::time_point start = BenchClock::now();
			JsonText::Parse(text, JsonText::e_withComments, root.get(), &complaint);
			BenchClock::time_point parsed = BenchClock::now();
			root.reset();
			parse.push_back(MillisecondsSince(start));
			release.push_back(MillisecondsSince(parsed));
		}
		{
			malloc_trim(0);
			BenchClock::time_point start = BenchClock::now();
			b2World* world = generator.Build(nullptr);
			build.push_back(MillisecondsSince(start));
			delete world;
		}

		// Writing, then jsoncpp's own writing of the same value tree.
		{
			BenchClock::time_point start = BenchClock::now();
			std::string written = writer.saveToString(original);
			save.push_back(MillisecondsSince(start));
		}
		{
			Json::StyledWriter styled;
			BenchClock::time_point start = BenchClock::now();
			std::string written = styled.write(tree);
			jsonWrite.push_back(MillisecondsSince(start));
		}
	}
	delete original;

	f.readMs = Median(read);
	f.parseMs = Median(parse);
	f.releaseMs = Median(release);
	f.buildMs = Median(build);
	f.saveMs = Median(save);
	f.jsonWriteMs = Median(jsonWrite);
	f.readRatio = f.readMs / f.parseMs;
	f.writeRatio = f.saveMs / f.jsonWriteMs;
	return f;
}

void PrintDocumentFigures(const DocumentFigures& doc)
{
	printf("\nScene documents (%d bodies, %d joints, %zu bytes; medians of %d runs, ms)\n", doc.bodies, doc.joints,
		   doc.textBytes, kDocumentRepeats);
	printf("  read back: %d bodies, %d joints, %s\n", doc.bodiesRead, doc.jointsRead,
		   doc.onePass ? "in one pass" : "by jsoncpp's parse");
	printf("  reader loadFromString %9.2f   jsoncpp's parse alone %9.2f   ratio %.2f   (a direct build %.2f)\n",
		   doc.readMs, doc.parseMs, doc.readRatio, doc.buildMs);
	printf("  (the parse includes %.2f ms releasing the value tree)\n", doc.releaseMs);
	printf("  writer saveToString   %9.2f   jsoncpp write %9.2f                                ratio %.2f\n",
		   doc.saveMs, doc.jsonWriteMs, doc.writeRatio);
}

class DocumentSection : public BenchSection
{
public:
	// Neither argument is used: the world's size is fixed and nothing is drawn, so the bench may
	// be null.
	void Run(const BenchOptions&, FrameBench*) override
	{
		m_figures = RunDocumentFigures();
		PrintDocumentFigures(m_figures);
	}

	void PrintFigures() const override
	{
		const DocumentFigures& doc = m_figures;
		printf("BENCH document=read bodies=%d joints=%d bytes=%zu one_pass=%d reader_ms=%.2f parse_ms=%.2f release_ms=%.2f "
			   "build_ms=%.2f ratio=%.2f\n",
			   doc.bodies, doc.joints, doc.textBytes, doc.onePass ? 1 : 0, doc.readMs, doc.parseMs, doc.releaseMs,
			   doc.buildMs, doc.readRatio);
		printf("BENCH document=write writer_ms=%.2f jsoncpp_ms=%.2f ratio=%.2f\n", doc.saveMs, doc.jsonWriteMs,
			   doc.writeRatio);
	}

	void PrintGoals() const override
	{
		const DocumentFigures& doc = m_figures;
		printf("GOAL reader ratio=%.2f goal<=%.2f %s\n", doc.readRatio, kReaderGoal,
			   PassFail(doc.onePass && doc.readRatio <= kReaderGoal));
		printf("GOAL writer ratio=%.2f goal<=%.2f %s\n", doc.writeRatio, kWriterGoal,
			   PassFail(doc.writeRatio <= kWriterGoal));
	}

private:
	DocumentFigures m_figures;
};
}

std::unique_ptr<BenchSection> CreateDocumentSection()
{
	return std::make_unique<DocumentSection>();
}
