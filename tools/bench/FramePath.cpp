// One frame as the shell's display callback draws it, timed.

#include "FramePath.h"

#include "BenchStatistics.h"
#include "ControlPanel.h"
#include "GlDrawing.h"
#include "Shell.h"
#include "Test.h"

#include <GL/freeglut.h>

double FramePath::Run(double* stepMs)
{
	BenchClock::time_point start = BenchClock::now();
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	m_shell->StepScene();
	GlDrawing::DrawAndClear();

	if (m_panel != nullptr)
	{
		m_panel->Draw();
	}

	glutSwapBuffers();
	glFinish();
	double frameMs = MillisecondsSince(start);

	*stepMs = m_shell->GetScene()->GetWorld()->GetProfile().step;
	m_shell->SwitchToChosenScene();
	// Expose and other window events, so the server's queue does not grow.
	glutMainLoopEvent();
	return frameMs;
}

void FramePath::Run()
{
	double stepMs;
	Run(&stepMs);
}
