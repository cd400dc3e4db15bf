// The part of a replay in the window that plays the recording on the shell, and goes with
// the shell: between steps, on the window's thread, it feeds the frame's recorded input and
// panel changes and checks its digest; while a seek runs, the step worker has it play the
// seek's slices. The window's thread asks WindowReplay, which the worker never touches; a
// slice's SeekSlice is all that passes between them.
//
// It watches the shell: a change that it did not feed is the user's, which it tells (on the
// thread that made the change, the one that has the shell) so that the replay hands over.
#ifndef REPLAY_PLAYER_H
#define REPLAY_PLAYER_H

#include "session/Recording.h"
#include "session/SessionReplayer.h"
#include "shell/ShellObserver.h"

#include <chrono>
#include <functional>
#include <memory>

class Shell;
class ShellHolder;

// One slice of a seek: the window's thread sets the frame to reach and the deadline, the
// worker plays the slice and fills in how far it got.
struct SeekSlice
{
	int to = 0;
	std::chrono::steady_clock::time_point deadline;
	// Frames played in the slice, the frame last played, the first frame that diverged so
	// far, and whether the recording has no frame left.
	int played = 0;
	int frame = 0;
	int diverged = 0;
	bool atEnd = false;
};

class ReplayPlayer : public ShellObserver
{
public:
	// userChange: told of a change the player did not feed.
	ReplayPlayer(const Recording& recording, std::function<void()> userChange);

	// The recording from its start, on a new shell that the holder takes in place of its old
	// one, which goes first.
	void Restart(ShellHolder& shells);

	// The frame's recorded input (before the step) or panel changes (after it).
	void Feed(Shell& shell, bool panel);
	// The digest check at the end of the frame, which moves on to the next.
	void FinishFrame(const Shell& shell);
	// A slice (on the step worker): replays frames without drawing up to the slice's frame
	// or until its deadline (at least one), and says how far it got.
	void Play(Shell& shell, SeekSlice& slice);

	const SessionReplayer& GetReplayer() const { return *m_replayer; }

	void Received(const SessionEvent& event) override;
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}

private:
	const Recording& m_recording;
	std::unique_ptr<SessionReplayer> m_replayer;
	std::function<void()> m_userChange;
	bool m_feeding = false;
};

#endif
