// What the window glue does for recording, replaying and pictures, in one place: it makes
// the shell the session starts with (a replay's, or a new one that a recorder watches),
// plays a replay's frames, steers or ends it on the user's input, writes pictures (Ctrl+P,
// --picture-at), and prints the final world digest at quit.
//
// The window glue calls it at the points of its frame and of its input callbacks below.
#ifndef WINDOW_SESSION_H
#define WINDOW_SESSION_H

#include "Recording.h"

#include <memory>
#include <string>

class SessionRecorder;
class Shell;
class WindowReplay;
struct SessionOptions;

class WindowSession
{
public:
	// The window library delivers Ctrl+P as this character.
	static constexpr unsigned char kKeyPicture = 16;

	// Made before the shell: a recorder watches from before the first scene.
	explicit WindowSession(const SessionOptions& options);
	~WindowSession();

	// The shell the session runs on, owned by the caller.
	Shell* StartShell();
	// The program's own arguments, what the window library left of them; then the recording
	// begins. False when the program is to end at once (help, an unknown option, documents
	// given to a replay, a recording that cannot be created), with the status in
	// GetExitStatus.
	bool TakeArguments(Shell* shell, int argc, char** argv);
	int GetExitStatus() const { return m_exitStatus; }
	// The replay, for the panel's Replay section; null without one.
	WindowReplay* GetReplay() const { return m_replay.get(); }

	// The frame, in order. BeginFrame feeds a replayed frame's input and tells whether the
	// scene steps this frame; a paused replay's world is drawn as it stands instead.
	bool BeginFrame(Shell* shell);
	// After the step: pictures and the replay's lines; then the panel's turn.
	void SceneDrawn(Shell* shell);
	void AfterPanel(Shell* shell);
	// Whether the frame ends with the shell's scene switch (a paused replay has none).
	bool SwitchesScene() const;
	// After the scene switch. A seek of the replay replaces the shell: the new one, else null.
	Shell* EndFrame(Shell* shell);

	// The user's input. A key the session takes (Ctrl+P, p in a replay) does not reach the
	// shell; any other input ends a replay and hands the scene over.
	bool TakesKey(unsigned char key);
	// A replay takes key releases: they belong to no input of the replayed session; nor
	// does the release of the picture key ever.
	bool TakesRelease(unsigned char key) const;
	// A mouse press in the world, a special key, a wheel turn over the world.
	void UserInput();
	// The recorded window size holds during a replay.
	bool KeepsWindowSize() const;

	// At quit: the recording finished and the final world's digest printed; the program's
	// exit status.
	int Finish(Shell* shell);

private:
	bool Replaying() const;
	// A recording that stopped being written is said once, on standard error and in the
	// shell's notice, as soon as it is seen.
	void SayIfRecordingFailed(Shell* shell);
	// Written, or why not, said on standard output and in the shell's notice.
	void TakePicture(Shell* shell, int frame);

	std::string m_recordPath;
	std::unique_ptr<SessionRecorder> m_recorder;
	bool m_recordingFailed = false;
	uint64_t m_randomDraws = 0;
	Recording m_recording;
	std::unique_ptr<WindowReplay> m_replay;
	int m_exitStatus = 0;
	// This frame plays a recorded frame.
	bool m_played = false;
	bool m_still = false;
	// Frames displayed since the start, for pictures outside a replay.
	int m_framesShown = 0;
	bool m_pictureAsked = false;
	// A recording that cannot be replayed: the program starts as usual and says why.
	std::string m_startNotice;
};

#endif
