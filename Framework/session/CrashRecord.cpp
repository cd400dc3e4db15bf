/*
 * Keeps one line in memory and, on a fatal signal, writes it to a file descriptor from the
 * handler. Set fills the spare of two strings and publishes its index, which Crashed reads
 * together with the stepped flag. Arm saves the handlers it replaces, and both Crashed and Disarm
 * put them back.
 */
#include "session/CrashRecord.h"

#include "session/PendingLines.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
const int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
const int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

struct sigaction previous[kSignalCount];
bool armed = false;
int crashFd = -1;
PendingLines* pendingLines = nullptr;
// Two lines: one is filled while the handler may read the other.
std::string lines[2];
std::atomic<int> ready{0};
std::atomic<bool> stepped{false};

void WriteAll(const char* data, size_t size)
{
	size_t written = 0;
	// write may take part of the data or be interrupted, so the loop resumes where it stopped.
	while (crashFd >= 0 && written < size)
	{
		ssize_t n = write(crashFd, data + written, size - written);
		if (n < 0 && errno == EINTR)
		{
			continue;
		}
		if (n <= 0)
		{
			break;
		}
		written += static_cast<size_t>(n);
	}
}

void Restore()
{
	for (int i = 0; i < kSignalCount; ++i)
	{
		sigaction(kSignals[i], &previous[i], nullptr);
	}
}

void Crashed(int signal)
{
	// Only async-signal-safe calls here.
	if (crashFd >= 0 && pendingLines != nullptr)
	{
		pendingLines->WriteOutInCrash(crashFd);
	}
	const std::string& line = lines[ready.load()];
	if (!line.empty())
	{
		WriteAll(line.data(), line.size());
		const char* const end = stepped.load() ? ",\"step\":true}\n" : ",\"step\":false}\n";
		WriteAll(end, std::strlen(end));
	}
	crashFd = -1;
	// The handlers that were there before (the runtime's, a sanitizer's) take over.
	Restore();
	// The signal is blocked while its handler runs, so this one reaches the restored handler once
	// Crashed returns.
	raise(signal);
}
}

void CrashRecord::Arm(int fd, PendingLines* pending)
{
	crashFd = fd;
	pendingLines = pending;
	// Installing twice would save Crashed as its own predecessor.
	if (armed)
	{
		return;
	}
	armed = true;
	struct sigaction action;
	std::memset(&action, 0, sizeof(action));
	action.sa_handler = Crashed;
	sigemptyset(&action.sa_mask);
	for (int i = 0; i < kSignalCount; ++i)
	{
		sigaction(kSignals[i], &action, &previous[i]);
	}
}

void CrashRecord::Set(const char* linePrefix, size_t size)
{
	int next = 1 - ready.load(std::memory_order_relaxed);
	lines[next].assign(linePrefix, size);
	// Published last, so a crash during the assignment still finds the earlier line whole.
	ready.store(next, std::memory_order_release);
}

void CrashRecord::SetStepped(bool isStepped)
{
	stepped.store(isStepped);
}

void CrashRecord::Disarm()
{
	if (!armed)
	{
		return;
	}
	// Comes first, so the handler cannot run on half-cleared state.
	Restore();
	armed = false;
	crashFd = -1;
	pendingLines = nullptr;
	ready = 0;
	stepped = false;
	lines[0].clear();
	lines[1].clear();
}
