// A replay in the window without the window: the frame loop's own frames (WindowFrame), each
// run whole at once, without the drawing; a test may act in the panel's turn.
#ifndef REPLAY_FRAMES_H
#define REPLAY_FRAMES_H

#include "session/WindowFrame.h"
#include "session/WindowReplay.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"

#include <chrono>
#include <functional>

class ReplayWindow : private WindowFrame::Hooks
{
public:
	using PanelTurn = std::function<void(Shell&, WindowReplay&)>;

	explicit ReplayWindow(const Recording& recording)
		: m_replay(recording, {}, m_shells), m_frame(m_shells, &m_replay, this)
	{
		m_replay.Start();
	}

	// One displayed frame: a played frame, or while a seek goes on one slice of it, which runs
	// until the deadline (by default to the seek's end).
	void Frame(const PanelTurn& panel = nullptr,
			   std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max())
	{
		m_panel = panel;
		m_frame.Run(deadline);
		m_panel = nullptr;
	}

	// Seeks to the frame and runs the window's frames until the seek has ended: the one that
	// takes the slider up, then the slices.
	void SeekAndWait(int frame)
	{
		m_replay.SeekTo(frame);
		Frame();
		while (m_replay.IsSeeking())
		{
			Frame();
		}
	}

	WindowReplay& Replay() { return m_replay; }
	// The shell the replay runs on now: a seek back makes a new one.
	Shell& GetShell() { return m_shells.Get(); }

private:
	void Panel(Shell& shell) override
	{
		if (m_panel)
		{
			m_panel(shell, m_replay);
		}
	}

	ShellHolder m_shells;
	WindowReplay m_replay;
	WindowFrame m_frame;
	PanelTurn m_panel;
};

#endif
