// A frame as the window runs it, on the holder's shell, replayed or not: a frame of the frame
// sequence, whose step the window runs on its step worker; or, while a replay seeks, a slice
// of the seek in place of the frame's input and step, followed by the rest of the frame. The
// window's frame loop runs each frame's three parts in turn, the middle one on the worker,
// with the shell the worker's meanwhile; the tests run them at once.
#ifndef WINDOW_FRAME_H
#define WINDOW_FRAME_H

#include "session/FrameSequence.h"
#include "session/ReplayPlayer.h"

#include <chrono>

class Shell;
class ShellHolder;
class WindowReplay;

class WindowFrame
{
public:
	using Clock = std::chrono::steady_clock;

	enum Work
	{
		e_step,
		e_still,
		e_slice
	};

	// The window's own parts, at their places in the frame.
	class Hooks : public FrameSequence::Hooks
	{
	public:
		// Once the work is done and before the text: a slice's outcome is known by then.
		virtual void AfterWork(Shell& shell, Work work)
		{
			(void)shell;
			(void)work;
		}
	};

	WindowFrame(ShellHolder& shells, WindowReplay* replay, Hooks* hooks = nullptr);

	// On the thread that has the shell: the frame's input, or the slice of the seek under way
	// (which runs until the deadline); what the frame's work is. A still frame has none.
	Work Begin(Clock::time_point deadline);
	// The work, on the thread that has the shell meanwhile (the step worker's in the window):
	// the step or the slice. It touches the shell, the replay's player and this frame alone.
	void DoWork(Shell& shell);
	// The rest of the frame, on the thread that has the shell again.
	void End();
	// The three in turn.
	void Run(Clock::time_point deadline = Clock::time_point::max());

	Work GetWork() const { return m_work; }

private:
	ShellHolder& m_shells;
	WindowReplay* m_replay;
	Hooks* m_hooks;
	Work m_work = e_still;
	ReplayPlayer* m_player = nullptr;
	SeekSlice m_slice;
};

#endif
