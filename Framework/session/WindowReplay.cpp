#include "WindowReplay.h"

#include "DebugDraw.h"
#include "SettingsField.h"
#include "Shell.h"
#include "Test.h"

#include <algorithm>
#include <cstdio>

WindowReplay::WindowReplay(const Recording& recording, const std::vector<int>& pictureFrames)
	: m_recording(recording), m_replayer(new SessionReplayer(recording)), m_pictureFrames(pictureFrames)
{
}

Shell* WindowReplay::StartShell()
{
	m_shell = m_replayer->StartShell().release();
	m_shell->m_observer = this;
	if (m_replayer->AtEnd())
	{
		HandOver();
	}
	return m_shell;
}

bool WindowReplay::PlaysThisFrame() const
{
	return m_replaying && (!m_paused || m_stepAsked) && !m_replayer->AtEnd();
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
	m_shell->m_quitRequested = false;
}

void WindowReplay::ApplyInput()
{
	m_stepAsked = false;
	bool last = m_replayer->AtLastInput();
	Feed(false);
	if (last)
	{
		FinishFrame();
	}
}

void WindowReplay::BeforePanel()
{
	m_userButton = -1;
	m_settingsBefore = m_shell->m_settings;
	m_tunedBefore = TunedValues(m_shell->m_scene->Tunables());
	m_chosenBefore = m_shell->m_chosenIndex;
}

void WindowReplay::ButtonPressing(int button)
{
	if (!m_feeding)
	{
		m_userButton = button;
	}
}

void WindowReplay::DocumentOpening(const std::string& path)
{
	B2_NOT_USED(path);
	if (!m_feeding)
	{
		HandOver();
	}
}

void WindowReplay::WorldSaving(const std::string& path)
{
	B2_NOT_USED(path);
	// The user saves what the replay has shown so far, and goes on from there.
	if (!m_feeding)
	{
		HandOver();
	}
}

void WindowReplay::AfterPanel(bool played)
{
	if (!m_replaying)
	{
		return;
	}
	if (m_userButton == Shell::e_pauseButton || m_userButton == Shell::e_singleStepButton)
	{
		// They steer the replay; the replayed settings stay as they were.
		m_shell->m_settings = m_settingsBefore;
		if (m_userButton == Shell::e_pauseButton)
		{
			TogglePause();
		}
		else
		{
			StepOnce();
		}
	}
	else if (m_userButton >= 0)
	{
		HandOver();
		return;
	}
	const RunSettings& now = m_shell->m_settings;
	bool changed = now.hertz != m_settingsBefore.hertz || m_shell->m_chosenIndex != m_chosenBefore ||
				   TunedValues(m_shell->m_scene->Tunables()) != m_tunedBefore;
	for (const SettingsField* row = settingsFields; row->name != nullptr; ++row)
	{
		changed = changed || now.*(row->field) != m_settingsBefore.*(row->field);
	}
	if (changed)
	{
		HandOver();
		return;
	}
	if (played)
	{
		Feed(true);
	}
}

void WindowReplay::FinishFrame()
{
	m_replayer->FinishFrame(*m_shell);
	m_sliderFrame = GetFrame();
	int diverged = m_replayer->GetDivergedFrame();
	if (diverged != 0 && !m_divergenceTold)
	{
		m_divergenceTold = true;
		std::printf("replay diverged at frame %d\n", diverged);
		std::fflush(stdout);
	}
	if (m_replayer->AtEnd())
	{
		HandOver();
	}
}

int WindowReplay::PictureFrame() const
{
	int frame = m_replayer->GetNextFrame();
	return std::binary_search(m_pictureFrames.begin(), m_pictureFrames.end(), frame) ? frame : 0;
}

void WindowReplay::TogglePause()
{
	m_paused = !m_paused;
	std::printf("Replay %s at frame %d\n", m_paused ? "paused" : "resumed", GetFrame());
	std::fflush(stdout);
}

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
	m_replaying = false;
	m_shell->m_savesDocuments = true;
	if (m_shell->m_observer == this)
	{
		m_shell->m_observer = nullptr;
	}
	char text[96];
	snprintf(text, sizeof(text), "Replay ended at frame %d of %d: the scene is yours", GetFrame(),
			 m_replayer->GetFrameCount());
	std::printf("%s\n", text);
	std::fflush(stdout);
	m_shell->ShowNotice(text);
}

Shell* WindowReplay::Seek(Shell* old)
{
	int target = m_seekTarget;
	m_seekTarget = -1;
	delete old;
	m_replayer.reset(new SessionReplayer(m_recording));
	m_divergenceTold = false;
	m_shell = m_replayer->StartShell().release();
	m_feeding = true;
	while (!m_replayer->AtEnd() && GetFrame() < target)
	{
		m_replayer->PlayFrame(m_shell);
	}
	m_feeding = false;
	m_shell->m_quitRequested = false;
	m_shell->m_observer = this;
	m_sliderFrame = GetFrame();
	int diverged = m_replayer->GetDivergedFrame();
	if (diverged != 0)
	{
		m_divergenceTold = true;
		std::printf("replay diverged at frame %d\n", diverged);
		std::fflush(stdout);
	}
	if (m_replayer->AtEnd())
	{
		HandOver();
	}
	return m_shell;
}

void WindowReplay::DrawStill() const
{
	Test* scene = m_shell->m_scene;
	scene->SetTextLine(30);
	scene->GetWorld()->DebugDraw();
	DebugDraw::Flush();
	scene->DrawCaption(5, 15, m_shell->SceneName(m_shell->m_sceneIndex).c_str());
	if (!m_shell->Notice().empty())
	{
		scene->GetDraw().DrawLabel(5, m_shell->m_windowHeight - 8, "%s", m_shell->Notice().c_str());
	}
}

void WindowReplay::DrawStatus() const
{
	DebugDraw& draw = m_shell->m_scene->GetDraw();
	// Above the shell's notices at the foot of the drawing area.
	int y = m_shell->m_windowHeight - 23;
	if (m_replaying)
	{
		draw.DrawLabel(5, y, "Replaying frame %d of %d%s", GetFrame(), m_replayer->GetFrameCount(),
					   m_paused ? " (paused)" : "");
		y -= 15;
	}
	if (m_replayer->GetDivergedFrame() != 0)
	{
		draw.DrawLabel(5, y, "replay diverged at frame %d", m_replayer->GetDivergedFrame());
	}
}
