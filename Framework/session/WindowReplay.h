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
// This is the part the window's thread asks (the keys, the slider, what the status line
// says), and the worker never touches it; the part that plays the recording on the shell,
// the player, goes with the shell to the worker for a seek's slices (ReplayPlayer). Each
// displayed frame is a frame of the frame sequence, fed by this replay; while a seek runs it
// is a slice instead (NextSlice, the player's slice on the worker, AfterSlice), and the rest
// of the frame without the recorded parts. The shell is the holder's: the replay starts it
// there, and a seek back puts a new one in its place.
#ifndef WINDOW_REPLAY_H
#define WINDOW_REPLAY_H

#include "session/FrameSequence.h"
#include "session/Recording.h"
#include "session/ReplayPlayer.h"
#include "shell/Shell.h"

#include <chrono>
#include <string>
#include <vector>

class ShellHolder;

class WindowReplay : public FrameFeed
{
public:
	// pictureFrames: the frames whose picture is to be taken, in ascending order.
	WindowReplay(const Recording& recording, const std::vector<int>& pictureFrames, ShellHolder& shells);

	// Puts the shell the replay starts with in the holder.
	void Start();

	bool IsReplaying() const { return m_replaying; }
	bool IsPaused() const { return m_paused; }

	// The frame sequence's parts. Input is false when the frame shows the world as it stands
	// (a paused replay): the window then draws the last frame's world again instead of a step.
	// A slice's frame has no recorded parts and no scene switch. At the end: the digest check
	// and the hand-over at the recording's end; then the seek the slider asked for, if any,
	// begins, and a seek back puts a new shell in the holder.
	bool Input(Shell& shell) override;
	void Panel(Shell& shell) override;
	bool SwitchesScene() const override;
	void End(Shell& shell) override;

	// The frame just played when its picture was asked for, else 0.
	int PictureFrame() const { return m_pictureFrame; }
	// "Replaying frame N of M" and the divergence, above the shell's notices.
	void DrawStatus(Shell& shell) const;

	// A seek goes on: the window runs its slices instead of frames.
	bool IsSeeking() const { return m_seeking; }
	// The slice this frame plays, until the deadline, and who plays it (on the worker).
	SeekSlice NextSlice(std::chrono::steady_clock::time_point deadline);
	ReplayPlayer& GetPlayer() { return m_player; }
	// Back on the window's thread after the slice: the seek ends once it reached its frame,
	// or goes where the slider has moved since (a seek back puts a new shell in the holder).
	void AfterSlice(const SeekSlice& slice);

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

private:
	void FinishFrame(Shell& shell);
	// Where the player stands.
	void Note();
	// The slider's frame, taken up: a seek forward goes on from here, a seek back starts a new
	// shell.
	void BeginSeek();
	void EndSeek();
	void TellDivergence();

	const Recording& m_recording;
	ShellHolder& m_shells;
	ReplayPlayer m_player;
	std::vector<int> m_pictureFrames;
	bool m_replaying = true;
	bool m_paused = false;
	bool m_stepAsked = false;
	// This frame plays a recorded frame, shows the world as it stands, or plays a slice.
	bool m_played = false;
	bool m_still = false;
	bool m_sliced = false;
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
