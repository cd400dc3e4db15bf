// The recording a run asks for with --record FILE: made before the first scene, so that it
// carries every document the session reads; started once the command line's documents are
// listed; said at once, on standard error and in the window's notice, when it can no longer
// be written; and finished at quit, failing the run when it was not written whole.
#ifndef SESSION_RECORDING_H
#define SESSION_RECORDING_H

#include "session/SessionRecorder.h"

#include <chrono>
#include <cstdint>
#include <string>

class Shell;

class SessionRecording
{
public:
	explicit SessionRecording(const std::string& path);

	// Starts recording the shell's session; false, with the reason on standard error, when
	// the file cannot be created.
	bool Start(Shell* shell);
	// At the end of each frame.
	void TellIfFailed(Shell* shell);
	// At quit: the exit status the run ends with, the shell's unless the recording failed.
	int Finish(Shell* shell);
	// At quit while a step runs, which the shell is left to: the recording ends with the
	// frame in progress; the exit status, 0 unless the recording failed.
	int FinishDuringStep();
	// Waits until what has been recorded is in the file or failed to be written, which
	// TellIfFailed then tells; false when the time ran out first.
	bool WaitUntilWritten(std::chrono::milliseconds timeout) { return m_recorder.WaitUntilWritten(timeout); }

private:
	std::string m_path;
	// The random sequence as it stood before the first scene.
	uint64_t m_startDraws;
	SessionRecorder m_recorder;
	bool m_failed = false;
};

#endif
