// Writes a recording line by line as the session runs. Each record is one JSON line, flushed
// as soon as it is written, so a session that crashes leaves a recording that replays up to
// its last frame.
//
// A file of that name is replaced whole: the header goes to a new file beside it, which
// takes its place once the header is on the disk; the frames follow into it.
#ifndef RECORDING_WRITER_H
#define RECORDING_WRITER_H

#include "AtomicFile.h"
#include "Recording.h"

#include <string>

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
	void WriteFrame(const RecordedFrame& frame);
	void Close();

	bool IsOpen() const { return m_file.IsOpen(); }
	// The open file's descriptor, for writing from a crash handler; -1 when closed.
	int FileDescriptor() const;
	// Empty while every write succeeded; once a write fails, the first failure.
	const std::string& GetError() const { return m_error; }

	// The records as lines, without the line end.
	static std::string HeaderLine(const RecordingHeader& header);
	static std::string DocumentLine(const CarriedDocument& document);
	static std::string FrameLine(const RecordedFrame& frame);

private:
	void WriteLine(std::string line);

	AtomicFile m_file;
	std::string m_path;
	std::string m_error;
};

#endif
