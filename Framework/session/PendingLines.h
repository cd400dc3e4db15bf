// Lines on their way to a file: the session's thread appends them, a thread of the writer's
// own writes them out, and a crash handler can write out what that thread has not yet
// written, so that the file holds every line appended before the crash, once and in order.
// Appending takes no system call and no lock; one appender, one writer.
#ifndef PENDING_LINES_H
#define PENDING_LINES_H

#include <atomic>
#include <cstddef>
#include <memory>

class PendingLines
{
public:
	explicit PendingLines(size_t capacity);

	PendingLines(const PendingLines&) = delete;
	PendingLines& operator=(const PendingLines&) = delete;

	// Appends the bytes when there is room for them all; false when there is not (yet).
	bool Append(const char* data, size_t size);
	// The writer's turn: writes out what has been appended. False when a write fails (errno
	// tells why); nothing is written once a crash began.
	bool WriteOut(int fd);
	// Everything appended has been written out.
	bool IsEmpty() const;
	size_t GetCapacity() const { return m_capacity; }

	// From a crash handler (async-signal-safe): the writer is stopped, a write it has under
	// way is waited for (a little), and the rest is written out.
	void WriteOutInCrash(int fd);

private:
	// Writes the bytes from position from to to (positions count every byte ever appended).
	bool WriteRange(int fd, size_t from, size_t to);

	std::unique_ptr<char[]> m_buffer;
	const size_t m_capacity;
	std::atomic<size_t> m_appended{0};
	std::atomic<size_t> m_written{0};
	std::atomic<bool> m_writing{false};
	std::atomic<bool> m_crashed{false};
};

#endif
