// Writes a recording line by line as the session runs. Each record is one JSON line, handed
// to the file at once by a thread of the writer's own (within a couple of milliseconds), so
// that writing costs the session's frames nothing; a session that crashes leaves a recording
// that replays up to its last frame, since the crash handler (CrashRecord) writes out the
// lines that thread has not yet written.
//
// A file of that name is replaced whole: the header goes to a new file beside it, which
// takes its place once the header is on the disk; the frames follow into it.
#ifndef RECORDING_WRITER_H
#define RECORDING_WRITER_H

#include "document/AtomicFile.h"
#include "session/Recording.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class PendingLines;

class RecordingWriter
{
public:
	RecordingWriter();
	~RecordingWriter();

	RecordingWriter(const RecordingWriter&) = delete;
	RecordingWriter& operator=(const RecordingWriter&) = delete;

	// Creates the file with the header; false, with the reason in GetError, when it cannot.
	bool Open(const std::string& path, const RecordingHeader& header);
	void WriteDocument(const CarriedDocument& document);
	// The same for a document whose text is given apart from it.
	void WriteDocument(const CarriedDocument& document, const std::string& text);
	void WriteFrame(const RecordedFrame& frame);
	void Close();
	// Waits until the writer thread has handed every line written so far to the file, or a
	// write of them has failed (GetError then says so); false when the time ran out first. For
	// whoever must know what the file holds while it stays open: the tests.
	bool WaitUntilWritten(std::chrono::milliseconds timeout);

	bool IsOpen() const { return m_file.IsOpen(); }
	// The open file's descriptor, for writing from a crash handler; -1 when closed.
	int FileDescriptor() const;
	// The lines on their way to the open file, for a crash handler to write out.
	PendingLines* GetPending() const { return m_pending.get(); }
	// Empty while every write succeeded; once a write fails, the first failure.
	const std::string& GetError() const { return m_error; }

	// The records as lines, without the line end.
	static std::string HeaderLine(const RecordingHeader& header);
	static std::string DocumentLine(const CarriedDocument& document);
	static std::string DocumentLine(const CarriedDocument& document, const std::string& text, bool withEnd);
	static std::string FrameLine(const RecordedFrame& frame);
	// A frame without events as FrameLine lays it out, with the line end, into the buffer
	// (room for kPlainFrameCapacity characters): its length, or 0 for a frame with events.
	static constexpr size_t kPlainFrameCapacity = 96;
	static size_t PlainFrameLine(const RecordedFrame& frame, char* line);

private:
	// The line, with its end.
	void WriteLine(const char* line, size_t size);
	void WriteLine(const std::string& line);
	// The writer thread's loop, and what its failures leave for GetError.
	void WriteOut();
	void TakeFailure();

	AtomicFile m_file;
	std::string m_path;
	std::string m_error;

	std::unique_ptr<PendingLines> m_pending;
	std::thread m_thread;
	std::mutex m_mutex;
	std::condition_variable m_wake;
	// Told at the end of each of the writer thread's turns.
	std::condition_variable m_turned;
	bool m_stop = false;
	std::string m_failure;
};

#endif
