#include "session/PendingLines.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

PendingLines::PendingLines(size_t capacity) : m_buffer(new char[capacity]), m_capacity(capacity)
{
}

bool PendingLines::Append(const char* data, size_t size)
{
	const size_t appended = m_appended.load(std::memory_order_relaxed);
	const size_t written = m_written.load(std::memory_order_acquire);
	if (size > m_capacity - (appended - written))
	{
		return false;
	}
	const size_t at = appended % m_capacity;
	const size_t first = size < m_capacity - at ? size : m_capacity - at;
	std::memcpy(&m_buffer[at], data, first);
	std::memcpy(&m_buffer[0], data + first, size - first);
	m_appended.store(appended + size, std::memory_order_release);
	return true;
}

bool PendingLines::IsEmpty() const
{
	return m_written.load(std::memory_order_acquire) == m_appended.load(std::memory_order_acquire);
}

bool PendingLines::WriteRange(int fd, size_t from, size_t to)
{
	while (from < to)
	{
		const size_t at = from % m_capacity;
		size_t size = to - from;
		size = size < m_capacity - at ? size : m_capacity - at;
		const ssize_t n = write(fd, &m_buffer[at], size);
		if (n < 0 && errno == EINTR)
		{
			continue;
		}
		if (n <= 0)
		{
			return false;
		}
		from += static_cast<size_t>(n);
		m_written.store(from, std::memory_order_release);
	}
	return true;
}

bool PendingLines::WriteOut(int fd)
{
	// A crash handler and this writer never write at once: each says it is about to, then
	// looks whether the other has.
	m_writing.store(true);
	if (m_crashed.load())
	{
		m_writing.store(false);
		return true;
	}
	const bool written =
		WriteRange(fd, m_written.load(std::memory_order_relaxed), m_appended.load(std::memory_order_acquire));
	m_writing.store(false);
	return written;
}

void PendingLines::WriteOutInCrash(int fd)
{
	m_crashed.store(true);
	// A write of a few lines takes microseconds; a writer stuck for longer is not waited for.
	for (long spins = 0; m_writing.load() && spins < 100000000L; ++spins)
	{
	}
	WriteRange(fd, m_written.load(std::memory_order_acquire), m_appended.load(std::memory_order_acquire));
}
