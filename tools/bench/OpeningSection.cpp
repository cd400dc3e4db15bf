// The opening section: what a scene document costs to open as a scene in the program
// (read from its file, built, and handed to the scene base) against reading it into a world
// alone, on the generated world of 5,000 bodies. The scene should add little. Then the world
// read is run for ten seconds of its time, as the program would step it: it settles, its
// bodies inside its walls and slowing down, rather than flying apart.

#include "BenchSection.h"
#include "BenchStatistics.h"
#include "GeneratedWorld.h"

#include "DocumentScene.h"
#include "DocumentSource.h"
#include "Tavrel.h"

#include <algorithm>
#include <cmath>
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
// Ten seconds at the program's rate; the last second's steps are the figure.
const int kRunSteps = 600;
const int kFigureSteps = 60;
// The walls of the generated world, and a speed none of its bodies keeps once it settles
// (the world that flew apart reached the engine's limit of 120 m/s).
const float kWallX = 250.0f;
const float kFloorY = -20.0f;
const float kSettledSpeed = 25.0f;

struct OpeningFigures
{
	int bodies = 0;
	double readMs = 0.0;
	double openMs = 0.0;
	double ratio = 0.0;
	double stepMs = 0.0;
	float fastest = 0.0f;
	int outside = 0;
};

// The world read from the file, stepped as the scene base steps it with the run settings.
void RunWorld(const std::string& path, OpeningFigures* figures)
{
	Tavrel reader(false);
	b2World* world = DocumentSource::Load(reader, path);
	if (world == nullptr)
	{
		return;
	}
	std::vector<double> last;
	for (int step = 0; step < kRunSteps; ++step)
	{
		BenchClock::time_point start = BenchClock::now();
		world->Step(1.0f / 60.0f, 8, 3);
		if (step >= kRunSteps - kFigureSteps)
		{
			last.push_back(MillisecondsSince(start));
		}
	}
	figures->stepMs = Median(last);
	for (const b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
	{
		const b2Vec2 p = body->GetPosition();
		figures->fastest = std::max(figures->fastest, body->GetLinearVelocity().Length());
		figures->outside += std::fabs(p.x) > kWallX || p.y < kFloorY || !std::isfinite(p.x) || !std::isfinite(p.y) ? 1 : 0;
	}
	delete world;
}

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
		std::string why;
		if (!GeneratedWorld(kOpeningBodies).Write(path, &m_figures.bodies, &why))
		{
			printf("\nOpening documents: %s\n", why.c_str());
			rmdir(folder);
			return;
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
		RunWorld(path, &m_figures);
		unlink(path.c_str());
		rmdir(folder);

		m_figures.readMs = Median(read);
		m_figures.openMs = Median(open);
		m_figures.ratio = m_figures.openMs / m_figures.readMs;
		printf("\nOpening a document as a scene (%d bodies; medians of %d runs, ms)\n", m_figures.bodies,
			   kOpeningRepeats);
		printf("  DocumentScene::Open %9.2f   reading it alone %9.2f   ratio %.2f\n", m_figures.openMs,
			   m_figures.readMs, m_figures.ratio);
		printf("  run for %d steps: a step of its last second %.2f ms, the fastest body %.1f m/s, %d bodies "
			   "outside its walls\n",
			   kRunSteps, m_figures.stepMs, m_figures.fastest, m_figures.outside);
	}

	void PrintFigures() const override
	{
		printf("BENCH document=open bodies=%d scene_ms=%.2f read_ms=%.2f ratio=%.2f\n", m_figures.bodies,
			   m_figures.openMs, m_figures.readMs, m_figures.ratio);
		printf("BENCH document=run bodies=%d steps=%d step_ms=%.2f fastest_mps=%.1f outside=%d\n", m_figures.bodies,
			   kRunSteps, m_figures.stepMs, m_figures.fastest, m_figures.outside);
	}

	void PrintGoals() const override
	{
		printf("GOAL opening ratio=%.2f goal<=%.2f %s\n", m_figures.ratio, kOpeningGoal,
			   PassFail(m_figures.ratio > 0.0 && m_figures.ratio <= kOpeningGoal));
		printf("GOAL opening settles fastest_mps=%.1f goal<%.0f outside=%d goal=0 %s\n", m_figures.fastest,
			   kSettledSpeed, m_figures.outside,
			   PassFail(m_figures.stepMs > 0.0 && m_figures.fastest < kSettledSpeed && m_figures.outside == 0));
	}

private:
	OpeningFigures m_figures;
};
}

std::unique_ptr<BenchSection> CreateOpeningSection()
{
	return std::make_unique<OpeningSection>();
}
