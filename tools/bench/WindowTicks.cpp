// The window's frames driven by the window library's timer, as the program's window drives them.

#include "bench/WindowTicks.h"

#include "bench/BenchStatistics.h"
#include "scene/Test.h"
#include "shell/Shell.h"
#include "window/FrameLoop.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
// The loop the timer runs, and the run it belongs to: a timer still pending from an earlier
// run finds another number and neither runs a frame nor arms the next.
FrameLoop* ticking = nullptr;
int run = 0;
int ticks = 0;
BenchClock::time_point due;

// As the program's window ticks: the next tick armed before the frame, so that a frame's
// own time does not slow the ticks.
void Tick(int value)
{
	if (value != run || ticking == nullptr)
	{
		return;
	}
	glutTimerFunc(Shell::kTickMillis, Tick, run);
	due = BenchClock::now() + std::chrono::milliseconds(Shell::kTickMillis);
	++ticks;
	ticking->Display();
}

// The window library's redisplay runs a frame, as in the program's window.
void Redisplay()
{
	if (ticking != nullptr)
	{
		ticking->Uncovered();
		ticking->Display();
	}
}

// Between runs, frames are drawn by whoever runs them.
void DisplayNothing()
{
}
}

void TickedFrames::Add(const TickedFrames& more)
{
	frameMs.insert(frameMs.end(), more.frameMs.begin(), more.frameMs.end());
	stepMs.insert(stepMs.end(), more.stepMs.begin(), more.stepMs.end());
	jobMs.insert(jobMs.end(), more.jobMs.begin(), more.jobMs.end());
	ticks += more.ticks;
	drawn += more.drawn;
}

TickedFrames WindowTicks::Run(int frames)
{
	TickedFrames figures;
	int ended = 0;
	BenchClock::time_point lastEnd;
	m_loop->SetFrameEnded([&](Shell& shell, double seconds) {
		const BenchClock::time_point now = BenchClock::now();
		if (ended > 0)
		{
			figures.frameMs.push_back(std::chrono::duration<double, std::milli>(now - lastEnd).count());
			figures.stepMs.push_back(shell.GetScene()->GetWorld()->GetProfile().step);
			figures.jobMs.push_back(1000.0 * seconds);
		}
		lastEnd = now;
		++ended;
	});
	const int drawn = m_loop->GetFramesDrawn();
	ticking = m_loop;
	ticks = 0;
	++run;
	glutDisplayFunc(Redisplay);
	glutTimerFunc(Shell::kTickMillis, Tick, run);
	due = BenchClock::now() + std::chrono::milliseconds(Shell::kTickMillis);
	while (ended <= frames && !m_loop->Quitting())
	{
		// The window library's events, then its timer once due; between them it sleeps. Its
		// timer counts whole milliseconds, so a tick may come a little after it was due.
		std::this_thread::sleep_until(std::max(due, BenchClock::now() + std::chrono::microseconds(100)));
		glutMainLoopEvent();
	}
	ticking = nullptr;
	++run;
	glutDisplayFunc(DisplayNothing);
	m_loop->SetFrameEnded(nullptr);
	m_loop->Settle();
	figures.ticks = ticks;
	figures.drawn = m_loop->GetFramesDrawn() - drawn;
	return figures;
}
