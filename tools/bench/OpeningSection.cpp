// The opening section: what a scene document costs to open as a scene in the program
// (read from its file, built, and handed to the scene base) against reading it into a world
// alone, on the generated world of 5,000 bodies. The scene should add little.

#include "BenchSection.h"
#include "BenchStatistics.h"
#include "GeneratedWorld.h"

#include "AtomicFile.h"
#include "DocumentScene.h"
#include "DocumentSource.h"
#include "Tavrel.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const double kOpeningGoal = 1.2;
const int kOpeningBodies = 5000;
const int kOpeningRepeats = 7;

struct OpeningFigures
{
	int bodies = 0;
	double readMs = 0.0;
	double openMs = 0.0;
	double ratio = 0.0;
};

class OpeningSection : public BenchSection
{
public:
	void Run(const BenchOptions&, FrameBench*) override
	{
		char folder[] = "/tmp/testbed_bench_XXXXXX";
		if (mkdtemp(folder) == nullptr)
		{
			printf("\nOpening documents: no temporary folder\n");
			return;
		}
		const std::string path = std::string(folder) + "/generated.json";
		{
			GeneratedWorld generator(kOpeningBodies);
			Tavrel writer(false);
			b2World* world = generator.Build(&writer);
			m_figures.bodies = world->GetBodyCount();
			std::string why;
			AtomicFile::Replace(path, writer.saveToString(world), &why);
			delete world;
		}

		// Both from the file, both torn down inside the timing, taken in turns.
		std::vector<double> read, open;
		for (int repeat = 0; repeat < kOpeningRepeats; ++repeat)
		{
			{
				BenchClock::time_point start = BenchClock::now();
				Tavrel reader(false);
				delete DocumentSource::Load(reader, path);
				read.push_back(MillisecondsSince(start));
			}
			{
				BenchClock::time_point start = BenchClock::now();
				std::string notice;
				delete DocumentScene::Open(path, &notice);
				open.push_back(MillisecondsSince(start));
			}
		}
		unlink(path.c_str());
		rmdir(folder);

		m_figures.readMs = Median(read);
		m_figures.openMs = Median(open);
		m_figures.ratio = m_figures.openMs / m_figures.readMs;
		printf("\nOpening a document as a scene (%d bodies; medians of %d runs, ms)\n", m_figures.bodies,
			   kOpeningRepeats);
		printf("  DocumentScene::Open %9.2f   reading it alone %9.2f   ratio %.2f\n", m_figures.openMs,
			   m_figures.readMs, m_figures.ratio);
	}

	void PrintFigures() const override
	{
		printf("BENCH document=open bodies=%d scene_ms=%.2f read_ms=%.2f ratio=%.2f\n", m_figures.bodies,
			   m_figures.openMs, m_figures.readMs, m_figures.ratio);
	}

	void PrintGoals() const override
	{
		printf("GOAL opening ratio=%.2f goal<=%.2f %s\n", m_figures.ratio, kOpeningGoal,
			   PassFail(m_figures.ratio > 0.0 && m_figures.ratio <= kOpeningGoal));
	}

private:
	OpeningFigures m_figures;
};
}

std::unique_ptr<BenchSection> CreateOpeningSection()
{
	return std::make_unique<OpeningSection>();
}
