/*
 * Runs a replay inside the window's frame loop and passes the scene to the user when the recording
 * ends or the user acts. BeginFrame feeds the input and decides whether the frame steps,
 * AfterPanel feeds the panel changes, and EndFrame checks the digest and takes up a requested
 * seek. Seeks run in slices, and going back means replaying from the start on a new shell, which
 * the caller must adopt from the returned pointer.
 */
#include "WindowReplay.h"

#include "DebugDraw.h"
#include "Shell.h"
#include "Test.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

WindowReplay::WindowReplay(const Recording& recording, const std::vector<int>& pictureFrames)
	: m_recording(recording), m_replayer(new SessionReplayer(recording)), m_pictureFrames(pictureFrames)
{
}

Shell* WindowReplay::StartShell()
{
	m_shell = m_replayer->StartShell().release();
	m_shell->SetObserver(this);
	Note();
	if (m_replayer->AtEnd())
	{
		HandOver();
	}
	return m_shell;
}

// Copies the replayer's progress into members; the next frame's number less one is the number of
// frames finished.
void WindowReplay::Note()
{
	m_frame = m_replayer->GetNextFrame() - 1;
	m_diverged = m_replayer->GetDivergedFrame();
}

void WindowReplay::Received(const SessionEvent& event)
{
	// Replayed events arrive here too; m_feeding tells them from the user's, which end the replay.
	// Selecting alone does not.
	if (!m_feeding && event.type != SessionEvent::e_select)
	{
		HandOver();
	}
}

void WindowReplay::Feed(bool panel)
{
	m_feeding = true;
	if (panel)
	{
		m_replayer->ApplyPanel(m_shell);
	}
	else
	{
		m_replayer->ApplyInput(m_shell);
	}
	m_feeding = false;
	// Where the recorded session ended, the user takes over rather than the program ending.
	m_shell->CancelQuit();
}

bool WindowReplay::BeginFrame()
{
	m_pictureFrame = 0;
	// While paused, a frame plays only when a single step was asked for, and that request is used
	// up below.
	m_played = m_replaying && (!m_paused || m_stepAsked) && !m_replayer->AtEnd();
	if (m_played)
	{
		m_stepAsked = false;
		bool last = m_replayer->AtLastInput();
		int frame = m_replayer->GetNextFrame();
		Feed(false);
		if (last)
		{
			// This frame has no step to wait for, so it is finished here; at the recording's end
			// that clears m_replaying.
			FinishFrame();
		}
		// The session's last input hands over before any step.
		m_played = m_replaying;
		if (m_played && std::binary_search(m_pictureFrames.begin(), m_pictureFrames.end(), frame))
		{
			m_pictureFrame = frame;
		}
	}
	// Still means the replay is on but no frame was played, as in a pause. After a hand-over it is
	// false, so the scene steps for the user.
	m_still = m_replaying && !m_played;
	return !m_still;
}

void WindowReplay::DrawStatus() const
{
	DebugDraw& draw = m_shell->GetScene()->GetDraw();
	int y = m_shell->LineAboveNotice();
	if (m_seeking)
	{
		draw.DrawLabel(Shell::kNoticeX, y, "Seeking frame %d: %d of %d frames replayed", m_seekTo, m_seekDone,
					   m_seekFrames);
		y -= Shell::kNoticeLineHeight;
	}
	else if (m_replaying)
	{
		draw.DrawLabel(Shell::kNoticeX, y, "Replaying frame %d of %d%s", GetFrame(), GetFrameCount(),
					   m_paused ? " (paused)" : "");
		y -= Shell::kNoticeLineHeight;
	}
	if (GetDivergedFrame() != 0)
	{
		draw.DrawLabel(Shell::kNoticeX, y, "replay diverged at frame %d", GetDivergedFrame());
	}
}

void WindowReplay::AfterPanel()
{
	if (m_replaying && m_played)
	{
		Feed(true);
	}
}

bool WindowReplay::SwitchesScene() const
{
	return !m_still || !m_replaying;
}

Shell* WindowReplay::EndFrame()
{
	if (m_played)
	{
		FinishFrame();
	}
	return BeginSeek();
}

void WindowReplay::FinishFrame()
{
	m_replayer->FinishFrame(*m_shell);
	Note();
	m_sliderFrame = GetFrame();
	TellDivergence();
	if (m_replayer->AtEnd())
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

// Pausing as well makes the replay stop again after the one frame.
void WindowReplay::StepOnce()
{
	m_paused = true;
	m_stepAsked = true;
}

void WindowReplay::HandOver()
{
	if (!m_replaying)
	{
		return;
	}
	// Cleared before the shell is called, so that an event coming back through Received returns at
	// the test above.
	m_replaying = false;
	// A seek under way ends where it got to.
	m_seeking = false;
	m_seekTarget = -1;
	m_sliderFrame = GetFrame();
	// The recorded session's buttons are not the user's.
	m_shell->ReleaseMouse();
	m_shell->SetSavesDocuments(true);
	if (m_shell->GetObserver() == this)
	{
		m_shell->SetObserver(nullptr);
	}
	char text[96];
	snprintf(text, sizeof(text), "Replay ended at frame %d of %d: the scene is yours", GetFrame(), GetFrameCount());
	std::printf("%s\n", text);
	std::fflush(stdout);
	m_shell->ShowNotice(text);
}

Shell* WindowReplay::BeginSeek()
{
	const int target = m_seekTarget;
	// Each request is taken once; a newer one set during a slice is picked up by the next call.
	m_seekTarget = -1;
	if (target < 0 || !m_replaying)
	{
		return nullptr;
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
		// The total covers frames done plus those left, cut off at the recording's end: 10 done,
		// now at frame 50, a new target of 70 gives 10 + 20 = 30.
		m_seekFrames = m_seekDone + std::max(0, std::min(target, GetFrameCount()) - GetFrame());
		return nullptr;
	}
	if (target == GetFrame())
	{
		m_seeking = false;
		m_sliderFrame = GetFrame();
		return nullptr;
	}
	// Back: from the start, on a new shell.
	// The selection goes to the new shell, where its body exists at the frame sought; a seek
	// back begun while another runs keeps the first one's.
	if (!m_restoresSelection)
	{
		m_keptSelection = m_shell->MarkSelection();
		m_restoresSelection = true;
	}
	// Every pointer to the old shell is dead from here on, hence the new one is returned.
	delete m_shell;
	// The old replayer's destructor removes the document provider, so it has to be gone before
	// StartShell installs the new one.
	m_replayer.reset(new SessionReplayer(m_recording));
	m_divergenceTold = false;
	m_shell = m_replayer->StartShell().release();
	m_shell->SetObserver(this);
	Note();
	m_seeking = true;
	m_seekTo = target;
	m_seekDone = 0;
	m_seekFrames = std::min(target, GetFrameCount());
	return m_shell;
}

void WindowReplay::SeekSlice(std::chrono::steady_clock::time_point deadline)
{
	// Replayed without drawing.
	DrawList* drawing = DebugDraw::GetTarget();
	DebugDraw::SetTarget(nullptr);
	// Set for the whole slice, so that none of the replayed events is taken for the user's.
	m_feeding = true;
	while (!m_replayer->AtEnd() && m_replayer->GetNextFrame() - 1 < m_seekTo)
	{
		m_replayer->PlayFrame(m_shell);
		++m_seekDone;
		// Tested after a frame, so each slice with frames left gets at least one done, even with
		// the deadline already past.
		if (std::chrono::steady_clock::now() >= deadline)
		{
			break;
		}
	}
	m_feeding = false;
	DebugDraw::SetTarget(drawing);
	// Where the recorded session ended, the user takes over rather than the program ending.
	m_shell->CancelQuit();
}

Shell* WindowReplay::AfterSeekSlice()
{
	// Progress is noted first, because the test for the target below depends on it.
	Note();
	TellDivergence();
	if (m_replayer->AtEnd() || GetFrame() >= m_seekTo)
	{
		EndSeek();
	}
	return BeginSeek();
}

void WindowReplay::EndSeek()
{
	m_seeking = false;
	if (m_restoresSelection)
	{
		// The selection returns before a possible hand-over, while the flag's reset lets the next
		// seek back mark a new one.
		m_shell->RestoreSelection(m_keptSelection);
		m_restoresSelection = false;
	}
	m_sliderFrame = GetFrame();
	if (m_replayer->AtEnd())
	{
		HandOver();
	}
}
