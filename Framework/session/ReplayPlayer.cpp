#include "session/ReplayPlayer.h"

#include "shell/Shell.h"
#include "shell/ShellHolder.h"

ReplayPlayer::ReplayPlayer(const Recording& recording, std::function<void()> userChange)
	: m_recording(recording), m_replayer(new SessionReplayer(recording)), m_userChange(std::move(userChange))
{
}

void ReplayPlayer::Restart(ShellHolder& shells)
{
	shells.Renew([this] {
		m_replayer.reset(new SessionReplayer(m_recording));
		return m_replayer->StartShell();
	});
	shells.Get().SetObserver(this);
}

void ReplayPlayer::Received(const SessionEvent& event)
{
	if (!m_feeding && event.type != SessionEvent::e_select)
	{
		m_userChange();
	}
}

void ReplayPlayer::Feed(Shell& shell, bool panel)
{
	m_feeding = true;
	if (panel)
	{
		m_replayer->ApplyPanel(&shell);
	}
	else
	{
		m_replayer->ApplyInput(&shell);
	}
	m_feeding = false;
	// Where the recorded session ended, the user takes over rather than the program ending.
	shell.CancelQuit();
}

void ReplayPlayer::FinishFrame(const Shell& shell)
{
	m_replayer->FinishFrame(shell);
}

void ReplayPlayer::Play(Shell& shell, SeekSlice& slice)
{
	// Replayed without drawing.
	DrawList* drawing = shell.GetDrawTarget();
	shell.SetDrawTarget(nullptr);
	m_feeding = true;
	slice.played = 0;
	while (!m_replayer->AtEnd() && m_replayer->GetNextFrame() - 1 < slice.to)
	{
		m_replayer->PlayFrame(&shell);
		++slice.played;
		if (std::chrono::steady_clock::now() >= slice.deadline)
		{
			break;
		}
	}
	m_feeding = false;
	shell.SetDrawTarget(drawing);
	// Where the recorded session ended, the user takes over rather than the program ending.
	shell.CancelQuit();
	slice.frame = m_replayer->GetNextFrame() - 1;
	slice.diverged = m_replayer->GetDivergedFrame();
	slice.atEnd = m_replayer->AtEnd();
}
