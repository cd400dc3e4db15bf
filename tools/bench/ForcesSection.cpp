// The forces section: every scene's busiest frame (the busy states of BusyState, the other
// scenes as they start) with its forces drawn and four signals plotted, against the frame
// goal; and with both off, that nothing was kept for either.

#include "bench/BenchSection.h"
#include "bench/BusyState.h"
#include "bench/FrameBench.h"

#include "scene/PlotStore.h"
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "shell/Shell.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kHeadroomGoal = 4.0;

struct ForcesFigure
{
	FrameFigure frame;
	int pushes;
};

class ForcesSection : public BenchSection
{
public:
	void Run(const BenchOptions& options, FrameBench* bench) override
	{
		const std::vector<BusyState> busyStates = BusyStates();
		Shell* shell = bench->GetShell();
		printf("\nForces and plots (ms; the busiest state, forces drawn and four signals plotted)\n");
		printf("%-24s %-6s %9s %9s %9s %7s\n", "scene", "state", "median", "p99", "headroom", "pushes");
		for (int index = 0; sceneTable[index].create != nullptr; ++index)
		{
			const std::string name = sceneTable[index].name;
			if (!options.scene.empty() && name != options.scene)
			{
				continue;
			}
			const BusyState* busy = FindBusyState(busyStates, name);
			bench->Choose(index);
			bench->Frames(FrameBench::kWarmupFrames);
			// Off, as the program starts: nothing kept for either.
			bench->Frames(10);
			m_nothingKeptOff = m_nothingKeptOff && shell->GetPlots().GetRowCount() == 0 &&
							   bench->GetScene()->Forces().GetSteppedCount() == 0 &&
							   bench->GetScene()->Forces().Pending().empty();

			std::string note = busy != nullptr ? busy->prepare(*bench) : "as it starts";
			Show(shell, true);
			ForcesFigure figure;
			figure.frame = bench->Measure(name, busy != nullptr ? "busy" : "start",
										  busy != nullptr ? busy->EveryFrame(*bench) : nullptr);
			figure.frame.note = note;
			figure.pushes = bench->GetScene()->Forces().GetSteppedCount();
			Show(shell, false);
			if (busy != nullptr && busy->finish)
			{
				busy->finish(*bench);
			}
			printf("%-24s %-6s %9.3f %9.3f %9.1f %7d  %s\n", name.c_str(), figure.frame.state.c_str(),
				   figure.frame.medianMs, figure.frame.p99Ms, figure.frame.headroom, figure.pushes, note.c_str());
			m_figures.push_back(figure);
		}
	}

	void PrintFigures() const override
	{
		for (const ForcesFigure& f : m_figures)
		{
			printf("BENCH forces scene=\"%s\" state=%s median_ms=%.3f p99_ms=%.3f headroom=%.1f pushes=%d\n",
				   f.frame.scene.c_str(), f.frame.state.c_str(), f.frame.medianMs, f.frame.p99Ms, f.frame.headroom,
				   f.pushes);
		}
	}

	void PrintGoals() const override
	{
		for (const ForcesFigure& f : m_figures)
		{
			printf("GOAL forces scene=\"%s\" state=%s headroom=%.1f goal>=%.1f %s\n", f.frame.scene.c_str(),
				   f.frame.state.c_str(), f.frame.headroom, kHeadroomGoal, PassFail(f.frame.headroom >= kHeadroomGoal));
		}
		printf("GOAL forces off keeps nothing for forces or plots %s\n", PassFail(m_nothingKeptOff));
	}

private:
	// Forces drawn and four signals plotted (the body's speed and kinetic energy, the step
	// time and the scene's first signal, or the body's height), or all of that off again.
	static void Show(Shell* shell, bool on)
	{
		shell->Tune("Forces", on ? 1.0f : 0.0f);
		const SceneSignals signals = shell->GetScene()->Signals();
		const std::string own = signals.empty() ? "Body y" : signals.front().GetName();
		for (const std::string& name : {std::string("Body speed"), std::string("Body kinetic energy"),
										std::string(PlotStore::kStepTime), own})
		{
			shell->PlotSignal(name, on);
		}
	}

	std::vector<ForcesFigure> m_figures;
	bool m_nothingKeptOff = true;
};
}

std::unique_ptr<BenchSection> CreateForcesSection()
{
	return std::make_unique<ForcesSection>();
}
