// Writes a file so that the file it replaces is never left half-written: the text goes to a
// new file beside the target, which takes the target's place only once it is written and
// flushed to the disk. Until then the target is as it was, and on any failure it stays so.
// A target that is a symbolic link is followed to the file it points to, which is replaced;
// the link stays. Scene documents, recordings and pictures are all written this way.
//
// The new file is named ".NAME.PID.XXXXXX" after its target and the process writing it. A
// process killed while it writes leaves its file behind; the next write of the same target
// removes such files of processes that are gone, and never one of a process that lives.
//
// A file that grows as the program runs (a recording) takes its place once its beginning is
// written, and is written on after that.
#ifndef ATOMIC_FILE_H
#define ATOMIC_FILE_H

#include <string>

class AtomicFile
{
public:
	enum Result
	{
		e_written,
		// No new file could be made for the target (a missing folder, a folder where no
		// file can be made, a target that is no regular file).
		e_notOpened,
		// Writing, flushing or the replacement failed (a full disk, a folder in the way).
		e_notWritten
	};

	AtomicFile() = default;
	// Closes the file, which leaves the target as it was when Commit did not succeed.
	~AtomicFile();

	AtomicFile(const AtomicFile&) = delete;
	AtomicFile& operator=(const AtomicFile&) = delete;

	// Makes the new file for the target at path.
	bool Create(const std::string& path);
	// Appends to the new file, before Commit and after it. Once a write fails, every later
	// one is refused.
	bool Write(const void* data, size_t size);
	bool Write(const std::string& text) { return Write(text.data(), text.size()); }
	// Flushes what is written to the disk and puts the new file in the target's place.
	bool Commit();
	// Closes the file; one not committed is removed.
	bool Close();

	bool IsOpen() const { return m_descriptor >= 0; }
	// The new file's descriptor, for writing from a crash handler; -1 when closed.
	int Descriptor() const { return m_descriptor; }
	// Empty until a step fails; then which step and why ("no temporary file could be made in
	// /proc: No such file or directory", "writing failed: No space left on device").
	const std::string& GetError() const { return m_error; }

	// The whole file at once; error receives the failed step and its reason.
	static Result Replace(const std::string& path, const std::string& text, std::string* error);

private:
	bool Fail(const std::string& step, int error);

	std::string m_target;
	std::string m_temporary;
	int m_descriptor = -1;
	bool m_committed = false;
	std::string m_error;
};

#endif
