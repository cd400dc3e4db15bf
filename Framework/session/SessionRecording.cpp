/*
 * Ties one recording to a run: the random state is noted at construction, Start hands it to the
 * recorder, and the first write error is told once and makes the exit status 2 unless the shell
 * has its own nonzero one.
 */
#include "session/SessionRecording.h"

#include "base/RandomSequence.h"
#include "shell/Shell.h"

#include <cstdio>

SessionRecording::SessionRecording(const std::string& path) : m_path(path), m_startDraws(RandomSequence::Draws())
{
}

bool SessionRecording::Start(Shell* shell)
{
	if (!m_recorder.Start(shell, m_path, SessionRecorder::StartOf(*shell, m_startDraws)))
	{
		std::fprintf(stderr, "%s\n", m_recorder.GetError().c_str());
		return false;
	}
	return true;
}

void SessionRecording::TellIfFailed(Shell* shell)
{
	if (!m_failed && !m_recorder.GetError().empty())
	{
		m_failed = true;
		std::fprintf(stderr, "%s\n", m_recorder.GetError().c_str());
		shell->ShowNotice(m_recorder.GetError());
	}
}

int SessionRecording::Finish(Shell* shell)
{
	m_recorder.Finish();
	TellIfFailed(shell);
	// A recording asked for and not written whole fails the run, as one not created does.
	return m_failed && shell->GetExitStatus() == 0 ? 2 : shell->GetExitStatus();
}

int SessionRecording::FinishDuringStep()
{
	m_recorder.FinishDuringStep();
	// TellIfFailed is not used here, since its notice would touch the shell the step still has.
	if (!m_failed && !m_recorder.GetError().empty())
	{
		m_failed = true;
		std::fprintf(stderr, "%s\n", m_recorder.GetError().c_str());
	}
	return m_failed ? 2 : 0;
}
