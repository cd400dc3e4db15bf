// A replay in the window: the recorded frames play one per displayed frame, with the same
// input, so the world evolves as it did. p (and the panel's Pause) pauses and resumes the
// replay and Single Step plays one frame, without ending it; any other input of the user
// ends the replay at that frame and hands the running scene over, as does the end of the
// recording. The panel's Replay section shows the frame, seeks with a slider (by replaying
// from the start without drawing) and plays or pauses.
//
// The window glue asks it what each frame does; the replay watches the shell for the panel
// buttons the user presses.
#ifndef WINDOW_REPLAY_H
#define WINDOW_REPLAY_H

#include "Recording.h"
#include "SessionReplayer.h"
#include "ShellObserver.h"

#include <memory>
#include <string>
#include <vector>

class Shell;

class WindowReplay : public ShellObserver
{
public:
	WindowReplay(const Recording& recording, const std::vector<int>& pictureFrames);

	// The shell the replay starts with; the caller owns it.
	Shell* StartShell();

	bool IsReplaying() const { return m_replaying; }
	// This frame plays a recorded frame (not paused, or a single step asked for).
	bool PlaysThisFrame() const;

	// The parts of a played frame, in the window glue's order.
	void ApplyInput();
	void BeforePanel();
	// After the panel's turn: a change the user made there hands over; else the recorded
	// panel changes of the frame follow (when it plays one).
	void AfterPanel(bool played);
	// After the scene switch: the digest check, and the hand-over at the recording's end.
	void FinishFrame();
	// The frame of a picture asked for with --picture-at, or 0.
	int PictureFrame() const;

	// A paused replay draws the world as it stands.
	void DrawStill() const;
	// "Replaying frame N of M" and the replay's notices, at the bottom of the world area.
	void DrawStatus() const;
	// The frame the panel's seek slider shows: the one played, or the one a seek goes to.
	int* SliderFrame() { return &m_sliderFrame; }

	bool IsPaused() const { return m_paused; }

	// The user's input: p and the Pause button pause and resume, Single Step plays one frame;
	// anything else hands over.
	void TogglePause();
	void StepOnce();
	void HandOver();

	// A seek the slider asks for, done at the end of the frame: the old shell is deleted and
	// the session replayed from its start to the frame (0: before the first); returns the
	// new shell.
	void SeekTo(int frame) { m_seekTarget = frame; }
	bool SeekPending() const { return m_seekTarget >= 0; }
	Shell* Seek(Shell* old);

	// The number of the frame last played.
	int GetFrame() const { return m_replayer->GetNextFrame() - 1; }
	int GetFrameCount() const { return m_replayer->GetFrameCount(); }
	int GetDivergedFrame() const { return m_replayer->GetDivergedFrame(); }

	void KeyPressed(unsigned char) override {}
	void SpecialKeyPressed(int) override {}
	void KeyReleased(unsigned char) override {}
	void MouseButton(int, int, int, int, bool) override {}
	void MouseDragged(int, int) override {}
	void WheelTurned(int) override {}
	void Resized(int, int) override {}
	void ButtonPressing(int button) override;
	void DocumentOpening(const std::string& path) override;
	void WorldSaving(const std::string& path) override;
	void ActionDone() override {}
	void FrameStarting() override {}
	void SceneStepped() override {}
	void SceneSwitching() override {}
	void FrameEnded() override {}

private:
	// Feeds recorded events without taking them for the user's.
	void Feed(bool panel);

	const Recording& m_recording;
	std::unique_ptr<SessionReplayer> m_replayer;
	std::vector<int> m_pictureFrames;
	Shell* m_shell = nullptr;
	bool m_replaying = true;
	bool m_paused = false;
	bool m_stepAsked = false;
	bool m_feeding = false;
	int m_userButton = -1;
	int m_seekTarget = -1;
	int m_sliderFrame = 0;
	bool m_divergenceTold = false;

	// The shell's panel-writable state before the panel's turn.
	RunSettings m_settingsBefore;
	std::vector<float> m_tunedBefore;
	int m_chosenBefore = 0;
};

#endif
