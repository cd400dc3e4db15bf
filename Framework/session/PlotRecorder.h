// The plot of a whole replay, for export: it watches the shell and, after every frame's
// step that took time, reads the signals it was given into a store that keeps every row.
// What the replayed session itself plotted is left as it was.
#ifndef PLOT_RECORDER_H
#define PLOT_RECORDER_H

#include "scene/PlotStore.h"
#include "shell/ShellObserver.h"

#include <string>
#include <vector>

class Shell;

class PlotRecorder : public ShellObserver
{
public:
	PlotRecorder(const Shell& shell, const std::vector<std::string>& names);

	// Every name a plot can take: the body's quantities, the step time and the signals of
	// every scene of the registry (each scene is made once to ask it).
	static std::vector<std::string> KnownNames();

	const PlotStore& GetPlots() const { return m_plots; }

	void Received(const SessionEvent& event) override { (void)event; }
	void FrameStarting() override {}
	void SceneStepped() override;
	void FrameEnded() override {}

private:
	const Shell& m_shell;
	PlotStore m_plots;
};

#endif
