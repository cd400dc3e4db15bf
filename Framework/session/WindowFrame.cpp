/*
 * Runs one window frame in three parts that share m_work: Begin picks a seek slice or feeds the
 * frame's input, DoWork plays the slice or steps, and End completes whichever it was.
 */
#include "session/WindowFrame.h"

#include "session/WindowReplay.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"

WindowFrame::WindowFrame(ShellHolder& shells, WindowReplay* replay, Hooks* hooks)
	: m_shells(shells), m_replay(replay), m_hooks(hooks)
{
}

WindowFrame::Work WindowFrame::Begin(Clock::time_point deadline)
{
	if (m_replay != nullptr && m_replay->IsSeeking())
	{
		m_slice = m_replay->NextSlice(deadline);
		m_player = &m_replay->GetPlayer();
		m_work = e_slice;
	}
	else
	{
		m_work = FrameSequence::Begin(m_shells.Get(), m_replay) ? e_step : e_still;
	}
	return m_work;
}

void WindowFrame::DoWork(Shell& shell)
{
	if (m_work == e_slice)
	{
		m_player->Play(shell, m_slice);
	}
	else if (m_work == e_step)
	{
		FrameSequence::Step(shell);
	}
}

void WindowFrame::End()
{
	if (m_work == e_slice)
	{
		// This may put a new shell in the holder, so the calls below ask for the shell anew.
		m_replay->AfterSlice(m_slice);
	}
	if (m_hooks != nullptr)
	{
		m_hooks->AfterWork(m_shells.Get(), m_work);
	}
	FrameSequence::End(m_shells.Get(), m_replay, m_hooks);
}

void WindowFrame::Run(Clock::time_point deadline)
{
	Begin(deadline);
	DoWork(m_shells.Get());
	End();
}
