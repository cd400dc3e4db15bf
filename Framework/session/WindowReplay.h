// A replay in the window: the recorded frames play one per displayed frame, with the same
// input, so the world evolves as it did. p (and the panel's Pause) pauses and resumes the
// replay and Single Step plays one frame, without ending it; any other change the user
// makes ends the replay at that frame and hands the running scene over, as does the end of
// the recording. Selecting only looks: it does not end the replay, and a seek keeps the
// selection on its body where that body exists at the frame sought. The panel's Replay section shows the frame, seeks (by replaying from the
// start without drawing) and plays or pauses.
//
// It watches the shell it replays on: a change that does not come from the recording is the
// user's. The window glue asks it what each frame does, in this order: BeginFrame (the
// recorded input; then the step, unless the replay is paused), PictureFrame, DrawStatus,
// AfterPanel (the recorded panel changes), SwitchesScene and EndFrame.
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
	// pictureFrames: the frames whose picture is to be taken, in ascending order.
	WindowReplay(const Recording& recording, const std::vector<int>& pictureFrames);

	// The shell the replay starts with; the caller owns it.
	Shell* StartShell();

	bool IsReplaying() const { return m_replaying; }
	bool IsPaused() const { return m_paused; }

	// The frame's recorded input; false when the frame shows the world as it stands (a
	// paused replay): the window then draws the last frame's world again instead of a step.
	bool BeginFrame();
	// The frame just played when its picture was asked for, else 0.
	int PictureFrame() const { return m_pictureFrame; }
	// "Replaying frame N of M" and the divergence, above the shell's notices.
	void DrawStatus() const;
	// After the panel's turn: the frame's recorded panel changes.
	void AfterPanel();
	// Whether the frame ends with the shell's scene switch (a paused replay has none).
	bool SwitchesScene() const;
	// After the scene switch: the digest check, and the hand-over at the recording's end.
	// A seek the slider asked for replaces the shell: the new one, else null.
	Shell* EndFrame();

	// The user's input: p and the Pause button pause and resume, Single Step plays one frame.
	// A key the replay takes does not reach the shell; nor does the release of any key while
	// the replay plays, since the recorded session's releases are in the recording.
	bool TakesKey(unsigned char key);
	bool TakesRelease() const { return m_replaying; }
	void TogglePause();
	void StepOnce();
	void HandOver();

	// The slider: a seek to the frame (0: before the first), done at the end of the frame.
	void SeekTo(int frame) { m_seekTarget = frame; }
	// The frame the slider shows: the one played, or the one a seek goes to.
	int* SliderFrame() { return &m_sliderFrame; }

	// The number of the frame last played.
	int GetFrame() const { return m_replayer->GetNextFrame() - 1; }
	int GetFrameCount() const { return m_replayer->GetFrameCount(); }
	int GetDivergedFrame() const { return m_replayer->GetDivergedFrame(); }

	// A change that was not fed from the recording is the user's; a selection only looks.
	void Received(const SessionEvent& event) override;
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

private:
	// Feeds recorded events without taking them for the user's.
	void Feed(bool panel);
	void FinishFrame();
	// Replays from the start to the target frame without drawing; the old shell goes.
	Shell* Seek();
	void TellDivergence();

	const Recording& m_recording;
	std::unique_ptr<SessionReplayer> m_replayer;
	std::vector<int> m_pictureFrames;
	Shell* m_shell = nullptr;
	bool m_replaying = true;
	bool m_paused = false;
	bool m_stepAsked = false;
	bool m_feeding = false;
	// This frame plays a recorded frame, or shows the world as it stands.
	bool m_played = false;
	bool m_still = false;
	int m_pictureFrame = 0;
	int m_seekTarget = -1;
	int m_sliderFrame = 0;
	bool m_divergenceTold = false;
};

#endif
