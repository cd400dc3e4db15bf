// Records a session as the shell lives it: it watches the shell, gathers each frame's input
// (what the shell received before the step) and the panel's changes (what it received after
// the step), and writes the frame with the world digest at its end. The header holds what the
// session started from.
//
// From its construction on it carries every document the session reads into the recording
// (the first scene may read one before the shell exists, so make the recorder first).
//
// The frame in progress is always ready to be written as the session's last: if the program
// crashes, the recording ends with it, and its replay crashes where the session did.
#ifndef SESSION_RECORDER_H
#define SESSION_RECORDER_H

#include "session/Recording.h"
#include "session/RecordingWriter.h"
#include "shell/ShellObserver.h"

#include <chrono>
#include <string>
#include <vector>

class Shell;

class SessionRecorder : public ShellObserver
{
public:
	// What a session on the shell starts from; randomDraws is the random sequence's state
	// before the shell made its first scene.
	static RecordingHeader StartOf(const Shell& shell, uint64_t randomDraws);

	SessionRecorder();
	~SessionRecorder() override;

	SessionRecorder(const SessionRecorder&) = delete;
	SessionRecorder& operator=(const SessionRecorder&) = delete;

	// Creates the recording and starts watching the shell; false (see GetError) when the
	// file cannot be created.
	bool Start(Shell* shell, const std::string& path, const RecordingHeader& header);
	// Writes what the shell received after the last whole frame (the Esc that ended the
	// session), closes the file and stops watching.
	void Finish();
	// For a program that ends while its world steps on another thread: writes the frame in
	// progress as the session's last, its step begun and unfinished (as a crash leaves it),
	// and closes the file. It reads nothing the step changes, and leaves the shell alone.
	void FinishDuringStep();
	// Waits until what has been recorded is in the file or failed to be written (see
	// RecordingWriter::WaitUntilWritten); false when the time ran out first.
	bool WaitUntilWritten(std::chrono::milliseconds timeout) { return m_writer.WaitUntilWritten(timeout); }

	// Empty while the recording is written as it should be.
	const std::string& GetError() const { return m_writer.GetError(); }
	int GetFramesWritten() const { return m_frame.number - 1; }

	void Received(const SessionEvent& event) override;
	void FrameStarting() override;
	void SceneStepped() override;
	void FrameEnded() override;

private:
	// The frame in progress as the line a crash writes.
	void KeepCrashLine();
	void CarryDocument(const std::string& path, bool succeeded, const std::string& text);

	Shell* m_shell = nullptr;
	bool m_watchingDocuments = true;
	// Documents read before the recording was created.
	std::vector<CarriedDocument> m_pendingDocuments;
	RecordingWriter m_writer;
	RecordedFrame m_frame;
	// The frame's step has begun, and has ended (the panel's turn follows).
	bool m_started = false;
	bool m_stepped = false;
	bool m_endedDuringStep = false;
};

#endif
