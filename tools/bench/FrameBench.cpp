// The sections' hold on the shell: scenes chosen, frames run and measured, mouse drags.

#include "bench/FrameBench.h"

#include "bench/BenchStatistics.h"
#include "bench/FramePath.h"
#include "shell/Shell.h"
#include "window/FrameLoop.h"

#include <cmath>

// Drives the shell the way a user would and times what its frames cost. Frames run through the
// frame path, singly, in counts or in a measured run whose times become medians, a 99th percentile
// and ratios. Drags turn world points into pixels by the view of the moment and run a frame after
// each move.
void FrameBench::Choose(int index)
{
	// Goes by way of the next scene, wrapping from the last to 0, so that the wanted one is
	// entered by a switch even when it is already current.
	m_shell->ChooseScene((index + 1) % m_shell->GetSceneCount());
	m_shell->SwitchToChosenScene();
	m_shell->ChooseScene(index);
	m_shell->SwitchToChosenScene();
}

void FrameBench::Frames(int count)
{
	for (int i = 0; i < count; ++i)
	{
		m_path->Run();
	}
}

double FrameBench::TimedFrame(double* stepMs)
{
	return m_path->Run(stepMs);
}

FrameFigure FrameBench::Measure(const std::string& scene, const std::string& state,
								const std::function<void(int)>& everyFrame, bool bothWays)
{
	// Blocks long enough that changing ways costs nothing measured, short enough that a
	// burst of load on the machine falls on both.
	const int kBlock = 100;
	std::vector<double> frameMs;
	std::vector<double> noThreadMs;
	frameMs.reserve(m_frames);
	double frameSum = 0.0;
	double stepSum = 0.0;
	// The ways get equal frames only when m_frames is a multiple of kBlock: 150 would give 200
	// threaded and 100 without.
	for (int i = 0; i < (bothWays ? 2 : 1) * m_frames; ++i)
	{
		const bool threaded = !bothWays || (i / kBlock) % 2 == 0;
		if (bothWays && i % kBlock == 0)
		{
			UseThread(threaded);
		}
		if (everyFrame)
		{
			everyFrame(i);
		}
		double stepMs = 0.0;
		double ms = m_path->Run(&stepMs);
		// Unthreaded frames stay out of the sums, so the percentile, step share and headroom
		// describe the threaded way alone.
		if (!threaded)
		{
			noThreadMs.push_back(ms);
			continue;
		}
		frameMs.push_back(ms);
		frameSum += ms;
		stepSum += stepMs;
	}
	if (bothWays)
	{
		UseThread(true);
	}
	FrameFigure figure;
	figure.noThreadMedianMs = Median(noThreadMs);
	figure.scene = scene;
	figure.state = state;
	figure.medianMs = Median(frameMs);
	figure.p99Ms = Percentile99(frameMs);
	figure.stepShare = frameSum > 0.0 ? stepSum / frameSum : 0.0;
	figure.headroom = figure.p99Ms > 0.0 ? kFrameBudgetMs / figure.p99Ms : 0.0;
	return figure;
}

void FrameBench::WorldToPixel(const b2Vec2& p, int* x, int* y) const
{
	// Inverts the view from three sampled pixels, which holds only while pixel to world is affine
	// and det is not zero. With alongX (5, 0), alongY (0, -5) and d (1, -2), det is -25, u 0.2 and
	// v 0.4: pixel (20, 40).
	b2Vec2 origin = m_shell->PixelToWorld(0, 0);
	b2Vec2 alongX = m_shell->PixelToWorld(100, 0) - origin;
	b2Vec2 alongY = m_shell->PixelToWorld(0, 100) - origin;
	b2Vec2 d = p - origin;
	float det = alongX.x * alongY.y - alongX.y * alongY.x;
	float u = (d.x * alongY.y - d.y * alongY.x) / det;
	float v = (alongX.x * d.y - alongX.y * d.x) / det;
	*x = static_cast<int>(std::lround(100.0f * u));
	*y = static_cast<int>(std::lround(100.0f * v));
}

void FrameBench::Drag(const std::vector<b2Vec2>& points)
{
	int x, y;
	// The points must not be empty.
	WorldToPixel(points.front(), &x, &y);
	m_shell->MouseButton(kMouseLeft, kMouseDown, x, y, false);
	for (const b2Vec2& p : points)
	{
		// Mapped anew for each point, as the frame just run may have moved the view.
		WorldToPixel(p, &x, &y);
		m_shell->MouseDragged(x, y);
		Frames(1);
	}
	m_shell->MouseButton(kMouseLeft, kMouseUp, x, y, false);
}

FrameLoop* FrameBench::GetLoop() const
{
	return m_path->GetLoop();
}

void FrameBench::UseThread(bool threaded)
{
	m_path->GetLoop()->UseThread(threaded);
}

Test* FrameBench::GetScene() const
{
	return m_shell->GetScene();
}
