// The frames section: every scene's frame time as it starts and, for the four scenes that
// have one, in its busiest state, against the 16 ms frame.

#include "bench/BenchSection.h"
#include "bench/BusyState.h"
#include "bench/FrameBench.h"

#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "scenes/explosions/ExplosionSettings.h"
#include "shell/Shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kHeadroomGoal = 4.0;
// The step's worker costs a frame nothing it did not cost before: the same frames measured
// twice over in turns differ by up to 3 % on this kind of machine.
const double kWorkerGoal = 1.05;

double WorkerRatio(const FrameFigure& f)
{
	return f.noThreadMedianMs > 0.0 ? f.medianMs / f.noThreadMedianMs : 0.0;
}

void PrintFrameFigure(const FrameFigure& f)
{
	printf("%-24s %-6s %9.3f %9.3f %8.2f %9.1f %9.3f %6.3f  %s\n", f.scene.c_str(), f.state.c_str(), f.medianMs,
		   f.p99Ms, f.stepShare, f.headroom, f.noThreadMedianMs, WorkerRatio(f), f.note.c_str());
}

class FrameSection : public BenchSection
{
public:
	// Every scene, or only the one the options name.
	void Run(const BenchOptions& options, FrameBench* bench) override
	{
		const std::vector<BusyState> busyStates = BusyStates();

		printf("\nFrames (ms; step share = b2World::Step / frame; headroom = 16 ms / p99; no thread = the median with "
			   "the step on the window's thread, in turns; ratio = median / no thread)\n");
		printf("%-24s %-6s %9s %9s %8s %9s %9s %6s  %s\n", "scene", "state", "median", "p99", "step", "headroom",
			   "no thread", "ratio", "note");
		for (int index = 0; sceneTable[index].create != nullptr; ++index)
		{
			const std::string name = sceneTable[index].name;
			if (!options.scene.empty() && name != options.scene)
			{
				continue;
			}
			bench->Choose(index);
			bench->Frames(FrameBench::kWarmupFrames);
			FrameFigure start = bench->Measure(name, "start", nullptr, true);
			PrintFrameFigure(start);
			m_figures.push_back(start);

			if (const BusyState* found = FindBusyState(busyStates, name))
			{
				const BusyState& busy = *found;
				bench->Choose(index);
				bench->Frames(FrameBench::kWarmupFrames);
				std::string note = busy.prepare(*bench);
				FrameFigure figure = bench->Measure(name, "busy", busy.EveryFrame(*bench), true);
				figure.note = note;
				if (busy.finish)
				{
					busy.finish(*bench);
				}
				PrintFrameFigure(figure);
				m_figures.push_back(figure);
			}
		}
		if (options.scene.empty())
		{
			const ExplosionSettings& settings = ExplosionSettings::Shared();
			printf("Explosion settings after the run: %s, %d rays (the program starts with proximity, 32)\n",
				   settings.GetMethodName(), settings.GetRayCount());
		}
	}

	void PrintFigures() const override
	{
		for (const FrameFigure& f : m_figures)
		{
			printf("BENCH scene=\"%s\" state=%s median_ms=%.3f p99_ms=%.3f step_share=%.2f headroom=%.1f "
				   "nothread_median_ms=%.3f worker_ratio=%.3f\n",
				   f.scene.c_str(), f.state.c_str(), f.medianMs, f.p99Ms, f.stepShare, f.headroom, f.noThreadMedianMs,
				   WorkerRatio(f));
		}
	}

	// A scene's busiest state is its busy run when it has one, else its start.
	void PrintGoals() const override
	{
		for (const FrameFigure& f : m_figures)
		{
			bool hasBusy = std::any_of(m_figures.begin(), m_figures.end(), [&](const FrameFigure& g) {
				return g.scene == f.scene && g.state == "busy";
			});
			if (hasBusy && f.state != "busy")
			{
				continue;
			}
			printf("GOAL frame scene=\"%s\" state=%s headroom=%.1f goal>=%.1f %s\n", f.scene.c_str(), f.state.c_str(),
				   f.headroom, kHeadroomGoal, PassFail(f.headroom >= kHeadroomGoal));
		}
		for (const FrameFigure& f : m_figures)
		{
			printf("GOAL worker scene=\"%s\" state=%s ratio=%.3f goal<=%.2f %s\n", f.scene.c_str(), f.state.c_str(),
				   WorkerRatio(f), kWorkerGoal, PassFail(WorkerRatio(f) <= kWorkerGoal));
		}
	}

private:
	std::vector<FrameFigure> m_figures;
};
}

std::unique_ptr<BenchSection> CreateFrameSection()
{
	return std::make_unique<FrameSection>();
}
