// A replay in the window: the recorded frames play one per displayed frame, with the same
// input, so the world evolves as it did. p (and the panel's Pause) pauses and resumes the
// replay and Single Step plays one frame, without ending it; any other change the user
// makes ends the replay at that frame and hands the running scene over, as does the end of
// the recording. Selecting only looks: it does not end the replay, and a seek keeps the
// selection on its body where that body exists at the frame sought. The panel's Replay
// section shows the frame, seeks and plays or pauses.
//
// A seek replays frames without drawing, in slices the window runs on its step worker
// between the frames it draws, so that the window goes on answering: a seek forward goes on
// from the frame shown, a seek back replays from the start on a new shell. The slider may
// move on while a seek runs; the seek then goes where it points now.
//
// It watches the shell it replays on: a change that does not come from the recording is the
// user's. The window glue asks it what each frame does, in this order: BeginFrame (the
// recorded input; then the step, unless the replay is paused), PictureFrame, DrawStatus,
// AfterPanel (the recorded panel changes), SwitchesScene and EndFrame; while it seeks,
// SeekSlice (on the worker) and AfterSeekSlice instead.
#ifndef WINDOW_REPLAY_H
#define WINDOW_REPLAY_H

#include "Recording.h"
#include "SessionReplayer.h"
#include "Shell.h"
#include "ShellObserver.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>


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
	// After the scene switch: the digest check, and the hand-over at the recording's end; then
	// the seek the slider asked for, if any, begins. A seek back replaces the shell (the old
	// one is gone): the new one, which the caller owns, else null.
	Shell* EndFrame();

	// A seek goes on: the window runs its slices instead of frames.
	bool IsSeeking() const { return m_seeking; }
	// Replays the seek's frames without drawing, up to its frame or until the deadline (at
	// least one). It runs on the step worker and touches nothing but the replay and its shell.
	void SeekSlice(std::chrono::steady_clock::time_point deadline);
	// Back on the window's thread after a slice: the seek ends once it reached its frame, or
	// goes where the slider has moved since; the new shell of a seek back, else null.
	Shell* AfterSeekSlice();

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

	// The number of the frame last played (while a seek runs, as its last slice left it).
	int GetFrame() const { return m_frame; }
	int GetFrameCount() const { return static_cast<int>(m_recording.frames.size()); }
	int GetDivergedFrame() const { return m_diverged; }
	// The frames the seek under way replays in all, and has replayed so far.
	int GetSeekFrames() const { return m_seekFrames; }
	int GetSeekFramesDone() const { return m_seekDone; }

	// A change that was not fed from the recording is the user's; a selection only looks.
	void Received(const SessionEvent& event) override;
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

private:
	// Feeds recorded events without taking them for the user's.
	void Feed(bool panel);
	void FinishFrame();
	// Where the replayer stands, as the window's thread reads it.
	void Note();
	// The slider's frame, taken up: a seek forward goes on from here, a seek back starts a new
	// shell (returned, the old one deleted).
	Shell* BeginSeek();
	void EndSeek();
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
	int m_frame = 0;
	int m_diverged = 0;
	bool m_seeking = false;
	int m_seekTo = 0;
	int m_seekFrames = 0;
	// The selection a seek back carries to its new shell.
	Shell::SelectionMark m_keptSelection;
	bool m_restoresSelection = false;
	int m_seekDone = 0;
};

#endif
