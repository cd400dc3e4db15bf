// The outline section: what the control panel costs a frame with its Outline section open on
// the generated world of 5,000 bodies, opened as a document (every body named, so the outline
// lists them all), against the same panel with the section closed; and with a body selected,
// so that the Inspect section shows it too. The panel's own time is ControlPanel::Draw, from
// a glFinish before it (ImGui's frame, the sections, the draw calls handed to GL); the time
// to a glFinish after it adds the rasteriser's filling of its triangles, which with software
// rendering is most of it and the same whatever the sections show.

#include "bench/BenchSection.h"
#include "bench/BenchStatistics.h"
#include "bench/FrameBench.h"
#include "bench/GeneratedWorld.h"

#include "scene/Test.h"
#include "shell/Shell.h"
#include "window/ControlPanel.h"
#include "window/GlDrawing.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const double kOutlineGoalMs = 1.0;
const int kOutlineBodies = 5000;

struct PanelFigure
{
	const char* state;
	double medianMs = 0.0;
	double p99Ms = 0.0;
	// With the rasteriser's work.
	double drawnMedianMs = 0.0;
	double drawnP99Ms = 0.0;
};

class PanelOutlineSection : public BenchSection
{
public:
	void Run(const BenchOptions& options, FrameBench* bench) override
	{
		char folder[] = "/tmp/testbed_bench_XXXXXX";
		if (mkdtemp(folder) == nullptr)
		{
			printf("\nThe panel's outline: no temporary folder\n");
			return;
		}
		const std::string path = std::string(folder) + "/generated.json";
		std::string why;
		if (!GeneratedWorld(kOutlineBodies).Write(path, &m_bodies, &why))
		{
			printf("\nThe panel's outline: %s\n", why.c_str());
			rmdir(folder);
			return;
		}
		Shell* shell = bench->GetShell();
		{
			// The reader's lines are not the figures.
			std::ostringstream quiet;
			std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
			shell->OpenDocument(path);
			std::cout.rdbuf(out);
		}
		unlink(path.c_str());
		rmdir(folder);
		// Still, so that the frames differ only in the panel.
		shell->PressButton(Shell::e_pauseButton);

		ControlPanel panel;
		m_figures[0] = Measure(shell, &panel, options.frames, "sections closed");
		panel.OpenOutline();
		m_figures[1] = Measure(shell, &panel, options.frames, "outline open");
		shell->Select(SessionEvent::e_bodyObject, kOutlineBodies / 2, 0, false);
		m_figures[2] = Measure(shell, &panel, options.frames, "outline and a body");
		// The sections after this one find the shell running, as this one found it.
		shell->PressButton(Shell::e_pauseButton);

		printf("\nThe panel on a document of %d bodies (every one named; ms a frame: its own work, and to glFinish)\n",
			   m_bodies);
		printf("  %-20s %9s %9s %14s %11s\n", "state", "median", "p99", "drawn median", "drawn p99");
		for (const PanelFigure& figure : m_figures)
		{
			printf("  %-20s %9.3f %9.3f %14.3f %11.3f\n", figure.state, figure.medianMs, figure.p99Ms,
				   figure.drawnMedianMs, figure.drawnP99Ms);
		}
	}

	void PrintFigures() const override
	{
		for (const PanelFigure& figure : m_figures)
		{
			printf("BENCH panel=\"%s\" bodies=%d median_ms=%.3f p99_ms=%.3f drawn_median_ms=%.3f drawn_p99_ms=%.3f\n",
				   figure.state, m_bodies, figure.medianMs, figure.p99Ms, figure.drawnMedianMs, figure.drawnP99Ms);
		}
	}

	void PrintGoals() const override
	{
		// Every frame, nearly: the 99th percentile of the panel's own work.
		const PanelFigure& open = m_figures[1];
		printf("GOAL outline p99_ms=%.3f goal<=%.2f %s\n", open.p99Ms, kOutlineGoalMs,
			   PassFail(open.p99Ms > 0.0 && open.p99Ms <= kOutlineGoalMs));
	}

private:
	// Frames through the shell's own path, the panel's part of each timed.
	static PanelFigure Measure(Shell* shell, ControlPanel* panel, int frames, const char* state)
	{
		std::vector<double> panelMs;
		std::vector<double> drawnMs;
		for (int i = 0; i < FrameBench::kWarmupFrames + frames; ++i)
		{
			glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
			glMatrixMode(GL_MODELVIEW);
			glLoadIdentity();
			shell->StepScene();
			if (DrawList* drawn = shell->GetDrawTarget())
			{
				GlDrawing::DrawAndClear(*drawn);
			}
			glFinish();
			BenchClock::time_point start = BenchClock::now();
			panel->Draw(*shell);
			const double ownMs = MillisecondsSince(start);
			glFinish();
			if (i >= FrameBench::kWarmupFrames)
			{
				panelMs.push_back(ownMs);
				drawnMs.push_back(MillisecondsSince(start));
			}
			glutSwapBuffers();
			shell->SwitchToChosenScene();
			glutMainLoopEvent();
		}
		PanelFigure figure;
		figure.state = state;
		figure.medianMs = Median(panelMs);
		figure.p99Ms = Percentile99(panelMs);
		figure.drawnMedianMs = Median(drawnMs);
		figure.drawnP99Ms = Percentile99(drawnMs);
		return figure;
	}

	int m_bodies = 0;
	PanelFigure m_figures[3];
};
}

std::unique_ptr<BenchSection> CreatePanelOutlineSection()
{
	return std::make_unique<PanelOutlineSection>();
}
