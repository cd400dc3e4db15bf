#pragma once

// The sections' hold on the shell: scenes chosen as the user picks them, frames run and
// measured, the mouse dragged along world points.

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

class FrameLoop;
class FramePath;
class Shell;
class Test;

struct FrameFigure
{
	std::string scene;
	std::string state;
	std::string note;
	double medianMs;
	double p99Ms;
	double stepShare;
	double headroom;
	// The same frames with the step on the window's thread, taken in turns with the others.
	double noThreadMedianMs = 0.0;
};

class FrameBench
{
public:
	// Frames run after a scene is chosen and before it is measured.
	static constexpr int kWarmupFrames = 120;
	static constexpr double kFrameBudgetMs = 16.0;

	// frames: how many frames Measure times.
	FrameBench(Shell* shell, FramePath* path, int frames) : m_shell(shell), m_path(path), m_frames(frames) {}

	// A fresh scene with the camera reset, as when the user picks it from the list.
	void Choose(int index);

	void Frames(int count);
	// One frame, timed: the frame's ms, and the world's own step time in stepMs.
	double TimedFrame(double* stepMs);

	// everyFrame, when set, is called with the frame's number before each frame. With
	// bothWays the frames are measured twice over, in blocks taken in turns, with the step
	// on its worker and without.
	FrameFigure Measure(const std::string& scene, const std::string& state, const std::function<void(int)>& everyFrame,
						bool bothWays = false);

	// A left-button drag along world points, one frame per point.
	void Drag(const std::vector<b2Vec2>& points);

	// Steps on the frame loop's worker thread from now on, or on the window's thread.
	void UseThread(bool threaded);

	Shell* GetShell() const { return m_shell; }
	FrameLoop* GetLoop() const;
	Test* GetScene() const;

private:
	// The affine map from window pixels to the world, inverted: the pixel over a world point.
	void WorldToPixel(const b2Vec2& p, int* x, int* y) const;

	Shell* m_shell;
	FramePath* m_path;
	int m_frames;
};
