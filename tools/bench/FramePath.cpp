// One frame as the program's window draws it, timed.

#include "bench/FramePath.h"

#include "bench/BenchStatistics.h"
#include "scene/Test.h"
#include "shell/Shell.h"
#include "window/FrameLoop.h"

#include <GL/freeglut.h>

double FramePath::Run(double* stepMs)
{
	BenchClock::time_point start = BenchClock::now();
	m_loop->Display();
	// A step longer than a frame would leave the next one to the window's next tick.
	m_loop->Settle();
	glFinish();
	double frameMs = MillisecondsSince(start);

	*stepMs = m_shell->GetScene()->GetWorld()->GetProfile().step;
	// Expose and other window events, so the server's queue does not grow.
	glutMainLoopEvent();
	return frameMs;
}

void FramePath::Run()
{
	double stepMs;
	Run(&stepMs);
}
