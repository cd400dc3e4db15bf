// One displayed frame of a replay in the window, in the window glue's order, without the
// drawing: a played frame, or while a seek goes on one slice of it, which runs until the
// deadline (by default to the seek's end).
#ifndef REPLAY_FRAMES_H
#define REPLAY_FRAMES_H

#include "Shell.h"
#include "WindowReplay.h"

#include <chrono>

// Returns the shell the next frame runs on: a seek back makes a new one.
inline Shell* WindowFrame(WindowReplay& replay, Shell* shell, void (*panel)(Shell*, WindowReplay&) = nullptr,
						  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max())
{
	if (replay.IsSeeking())
	{
		replay.SeekSlice(deadline);
		Shell* seeked = replay.AfterSeekSlice();
		return seeked != nullptr ? seeked : shell;
	}
	if (replay.BeginFrame())
	{
		shell->StepScene();
	}
	if (panel != nullptr)
	{
		panel(shell, replay);
	}
	replay.AfterPanel();
	if (replay.SwitchesScene())
	{
		shell->SwitchToChosenScene();
	}
	Shell* seeked = replay.EndFrame();
	return seeked != nullptr ? seeked : shell;
}

// Seeks to the frame and runs the window's frames until the seek has ended: the one that
// takes the slider up, then the slices.
inline Shell* SeekAndWait(WindowReplay& replay, Shell* shell, int frame)
{
	replay.SeekTo(frame);
	shell = WindowFrame(replay, shell);
	while (replay.IsSeeking())
	{
		shell = WindowFrame(replay, shell);
	}
	return shell;
}

#endif
