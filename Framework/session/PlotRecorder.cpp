/*
 * Chooses its signals once, then samples them from SceneStepped; the shell is held by reference
 * and must outlive the recorder.
 */
#include "session/PlotRecorder.h"

#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "shell/Shell.h"

#include <algorithm>
#include <memory>

PlotRecorder::PlotRecorder(const Shell& shell, const std::vector<std::string>& names)
	: m_shell(shell), m_plots(PlotStore::kAllRows)
{
	for (const std::string& name : names)
	{
		m_plots.Choose(name, true);
	}
}

std::vector<std::string> PlotRecorder::KnownNames()
{
	std::vector<std::string> names;
	for (int i = 0; i < CountScenes(); ++i)
	{
		// Freed at the end of each pass, before the next scene is made.
		std::unique_ptr<Test> scene(sceneTable[i].create());
		for (const std::string& name : PlotStore::NamesOf(*scene))
		{
			// A name several scenes share is listed once.
			if (std::find(names.begin(), names.end(), name) == names.end())
			{
				names.push_back(name);
			}
		}
	}
	return names;
}

void PlotRecorder::SceneStepped()
{
	if (m_shell.FrameStepped())
	{
		m_plots.Sample(m_shell.GetFrame(), *m_shell.GetScene(), m_shell.PlottedBody());
	}
}
