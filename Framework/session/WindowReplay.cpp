/*
 * Plays a recording in the window and seeks to the frames the slider asks for. In an ordinary
 * frame Input feeds the recorded input, Panel the changes after the step, and End finishes the
 * frame and takes up a seek. During a seek NextSlice and AfterSlice take the place of Input and
 * the step. Frame and divergence are kept here as copies, refreshed by Note or from a finished
 * slice.
 */
#include "session/WindowReplay.h"

#include "scene/DebugDraw.h"
#include "scene/Test.h"
#include "shell/NoticeBoard.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"

#include <algorithm>
#include <cstdio>

WindowReplay::WindowReplay(const Recording& recording, const std::vector<int>& pictureFrames, ShellHolder& shells)
	: m_recording(recording), m_shells(shells), m_player(recording, [this] { HandOver(); }),
	  m_pictureFrames(pictureFrames)
{
}

void WindowReplay::Start()
{
	m_player.Restart(m_shells);
	Note();
	// A recording without frames is handed over at once.
	if (m_player.GetReplayer().AtEnd())
	{
		HandOver();
	}
}

void WindowReplay::Note()
{
	// GetNextFrame counts from 1: after three frames it gives 4, and m_frame becomes 3.
	m_frame = m_player.GetReplayer().GetNextFrame() - 1;
	m_diverged = m_player.GetReplayer().GetDivergedFrame();
}

bool WindowReplay::Input(Shell& shell)
{
	m_sliced = false;
	m_pictureFrame = 0;
	const SessionReplayer& replayer = m_player.GetReplayer();
	m_played = m_replaying && (!m_paused || m_stepAsked) && !replayer.AtEnd();
	if (m_played)
	{
		m_stepAsked = false;
		bool last = replayer.AtLastInput();
		int frame = replayer.GetNextFrame();
		m_player.Feed(shell, false);
		if (last)
		{
			// This frame has no step, so it is finished here; the hand-over at the recording's end
			// clears m_replaying, which keeps m_played false and End from finishing it twice.
			FinishFrame(shell);
		}
		// The session's last input hands over before any step.
		m_played = m_replaying;
		if (m_played && std::binary_search(m_pictureFrames.begin(), m_pictureFrames.end(), frame))
		{
			m_pictureFrame = frame;
		}
	}
	m_still = m_replaying && !m_played;
	return !m_still;
}

void WindowReplay::DrawStatus(Shell& shell) const
{
	DebugDraw& draw = shell.GetScene()->GetDraw();
	int y = shell.LineAboveNotice();
	if (m_seeking)
	{
		draw.DrawLabel(NoticeBoard::kX, y, "Seeking frame %d: %d of %d frames replayed", m_seekTo, m_seekDone,
					   m_seekFrames);
		y -= NoticeBoard::kLineHeight;
	}
	else if (m_replaying)
	{
		draw.DrawLabel(NoticeBoard::kX, y, "Replaying frame %d of %d%s", GetFrame(), GetFrameCount(),
					   m_paused ? " (paused)" : "");
		y -= NoticeBoard::kLineHeight;
	}
	if (GetDivergedFrame() != 0)
	{
		draw.DrawLabel(NoticeBoard::kX, y, "replay diverged at frame %d", GetDivergedFrame());
	}
}

void WindowReplay::Panel(Shell& shell)
{
	if (!m_sliced && m_replaying && m_played)
	{
		m_player.Feed(shell, true);
	}
}

bool WindowReplay::SwitchesScene() const
{
	// A paused frame switches scenes only when the replay was handed over after its Input.
	return !m_sliced && (!m_still || !m_replaying);
}

void WindowReplay::End(Shell& shell)
{
	if (m_sliced)
	{
		// AfterSlice has already counted the frames and taken up the slider's target.
		m_sliced = false;
		return;
	}
	if (m_played)
	{
		FinishFrame(shell);
	}
	BeginSeek();
}

void WindowReplay::FinishFrame(Shell& shell)
{
	m_player.FinishFrame(shell);
	Note();
	m_sliderFrame = GetFrame();
	TellDivergence();
	if (m_player.GetReplayer().AtEnd())
	{
		HandOver();
	}
}

void WindowReplay::TellDivergence()
{
	int diverged = GetDivergedFrame();
	if (diverged != 0 && !m_divergenceTold)
	{
		m_divergenceTold = true;
		std::printf("replay diverged at frame %d\n", diverged);
		std::fflush(stdout);
	}
}

bool WindowReplay::TakesKey(unsigned char key)
{
	if (m_replaying && key == 'p')
	{
		TogglePause();
		return true;
	}
	return false;
}

void WindowReplay::TogglePause()
{
	m_paused = !m_paused;
	std::printf("Replay %s at frame %d\n", m_paused ? "paused" : "resumed", GetFrame());
	std::fflush(stdout);
}

void WindowReplay::StepOnce()
{
	// With the pause set, Input plays one frame for m_stepAsked, clears it, and the next frame
	// stands still again.
	m_paused = true;
	m_stepAsked = true;
}

void WindowReplay::HandOver()
{
	// Several paths lead here, the player's callback among them; only the first call has an
	// effect.
	if (!m_replaying)
	{
		return;
	}
	m_replaying = false;
	// A seek under way ends where it got to.
	m_seeking = false;
	m_seekTarget = -1;
	m_sliderFrame = GetFrame();
	// The recorded session's buttons are not the user's.
	Shell& shell = m_shells.Get();
	shell.ReleaseMouse();
	shell.SetSavesDocuments(true);
	if (shell.GetObserver() == &m_player)
	{
		shell.SetObserver(nullptr);
	}
	char text[96];
	snprintf(text, sizeof(text), "Replay ended at frame %d of %d: the scene is yours", GetFrame(), GetFrameCount());
	std::printf("%s\n", text);
	std::fflush(stdout);
	shell.ShowNotice(text);
}

void WindowReplay::BeginSeek()
{
	// Taken and cleared at once, so that one request starts one seek.
	const int target = m_seekTarget;
	m_seekTarget = -1;
	if (target < 0 || !m_replaying)
	{
		return;
	}
	// The frame played last is over: a seek plays its own.
	m_played = false;
	if (target > GetFrame() || (m_seeking && target == m_seekTo))
	{
		// Forward: on from the frame shown.
		if (!m_seeking)
		{
			m_seekDone = 0;
			m_seekFrames = 0;
		}
		m_seeking = true;
		m_seekTo = target;
		// Frames already done count in the total: at frame 40 of 100 with 10 done, a target of 150
		// gives 10 + (100 - 40) = 70.
		m_seekFrames = m_seekDone + std::max(0, std::min(target, GetFrameCount()) - GetFrame());
		return;
	}
	if (target == GetFrame())
	{
		m_seeking = false;
		m_sliderFrame = GetFrame();
		return;
	}
	// Back: from the start, on a new shell.
	// The selection goes to the new shell, where its body exists at the frame sought; a seek
	// back begun while another runs keeps the first one's.
	if (!m_restoresSelection)
	{
		m_keptSelection = m_shells.Get().MarkSelection();
		m_restoresSelection = true;
	}
	// Replaces the holder's shell, so the selection is marked before it.
	m_player.Restart(m_shells);
	m_divergenceTold = false;
	Note();
	// Target 0 goes through a slice too; AfterSlice then finds the frame not below 0 and ends the
	// seek.
	m_seeking = true;
	m_seekTo = target;
	m_seekDone = 0;
	m_seekFrames = std::min(target, GetFrameCount());
}

SeekSlice WindowReplay::NextSlice(std::chrono::steady_clock::time_point deadline)
{
	// Makes Panel, SwitchesScene and End leave out the recorded parts of this frame.
	m_sliced = true;
	SeekSlice slice;
	slice.to = m_seekTo;
	slice.deadline = deadline;
	return slice;
}

void WindowReplay::AfterSlice(const SeekSlice& slice)
{
	m_seekDone += slice.played;
	m_frame = slice.frame;
	m_diverged = slice.diverged;
	TellDivergence();
	// The end counts as arrival, since a target beyond the last frame is never reached.
	if (slice.atEnd || GetFrame() >= m_seekTo)
	{
		EndSeek();
	}
	// A target set during the slice survives EndSeek, unless that handed over, and starts from the
	// frame just reached.
	BeginSeek();
	// Said once the seek is over, not where the slider took it on from; the recording's end
	// says its own.
	if (!m_seeking && m_replaying)
	{
		std::printf("Replay seek ended at frame %d\n", GetFrame());
		std::fflush(stdout);
	}
}

void WindowReplay::EndSeek()
{
	m_seeking = false;
	if (m_restoresSelection)
	{
		m_shells.Get().RestoreSelection(m_keptSelection);
		m_restoresSelection = false;
	}
	m_sliderFrame = GetFrame();
	if (m_player.GetReplayer().AtEnd())
	{
		HandOver();
	}
}
