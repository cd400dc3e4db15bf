// The memory section: resident size over 500 restarts spread over the scenes, a second round
// to tell pools that grow once from a leak, and the peak resident size.

#include "bench/BenchSection.h"
#include "bench/FrameBench.h"

#include "shell/Shell.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
const long kGrowthGoalKb = 1024;
const int kRestarts = 500;
const int kFramesPerRestart = 3;

long ResidentKb()
{
	long pages = 0;
	long resident = 0;
	FILE* file = fopen("/proc/self/statm", "r");
	if (file == nullptr)
	{
		return 0;
	}
	if (fscanf(file, "%ld %ld", &pages, &resident) != 2)
	{
		resident = 0;
	}
	fclose(file);
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKb()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	// Linux reports kilobytes. Its high-water mark lags the resident count it is taken
	// from, so the present resident size can be the larger one.
	return std::max(static_cast<long>(usage.ru_maxrss), ResidentKb());
}

struct MemoryFigures
{
	long afterFirstKb;
	long afterLastKb;
	long peakKb;

	long GrowthKb() const { return afterLastKb - afterFirstKb; }
};

MemoryFigures RunMemoryFigures(FrameBench& bench)
{
	Shell* shell = bench.GetShell();
	const int perScene = kRestarts / shell->GetSceneCount();
	MemoryFigures m;
	m.afterFirstKb = 0;
	int restarts = 0;
	for (int index = 0; index < shell->GetSceneCount(); ++index)
	{
		bench.Choose(index);
		int count = index + 1 == shell->GetSceneCount() ? kRestarts - restarts : perScene;
		for (int i = 0; i < count; ++i)
		{
			shell->KeyPressed('r');
			bench.Frames(kFramesPerRestart);
			if (++restarts == 1)
			{
				m.afterFirstKb = ResidentKb();
			}
		}
	}
	m.afterLastKb = ResidentKb();
	m.peakKb = PeakResidentKb();
	return m;
}

class MemorySection : public BenchSection
{
public:
	void Run(const BenchOptions&, FrameBench* bench) override
	{
		m_first = RunMemoryFigures(*bench);
		printf("\nMemory (kB)\n");
		printf("  resident after restart 1: %ld, after restart %d: %ld, growth %ld; peak resident %ld\n",
			   m_first.afterFirstKb, kRestarts, m_first.afterLastKb, m_first.GrowthKb(), m_first.peakKb);
		// The rasteriser's and the allocator's pools grow once, when a scene first needs more
		// (the boat's sea filling the screen, say): a second round tells that from a leak.
		m_second = RunMemoryFigures(*bench);
		printf("  a second round of %d restarts: from %ld to %ld, growth %ld\n", kRestarts, m_second.afterFirstKb,
			   m_second.afterLastKb, m_second.GrowthKb());
	}

	void PrintFigures() const override
	{
		printf("BENCH memory peak_kb=%ld resident_first_kb=%ld resident_last_kb=%ld growth_kb=%ld restarts=%d\n",
			   m_first.peakKb, m_first.afterFirstKb, m_first.afterLastKb, m_first.GrowthKb(), kRestarts);
		printf("BENCH memory round=2 resident_first_kb=%ld resident_last_kb=%ld growth_kb=%ld restarts=%d\n",
			   m_second.afterFirstKb, m_second.afterLastKb, m_second.GrowthKb(), kRestarts);
	}

	void PrintGoals() const override
	{
		long growth = m_first.GrowthKb();
		printf("GOAL memory growth_kb=%ld goal<%ld %s\n", growth, kGrowthGoalKb, PassFail(growth < kGrowthGoalKb));
	}

private:
	MemoryFigures m_first;
	MemoryFigures m_second;
};
}

std::unique_ptr<BenchSection> CreateMemorySection()
{
	return std::make_unique<MemorySection>();
}
