#include "CrashRecord.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
const int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
const int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

struct sigaction previous[kSignalCount];
bool armed = false;
int crashFd = -1;
// Two lines: one is filled while the handler may read the other.
std::string lines[2];
volatile sig_atomic_t ready = 0;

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
	const std::string& line = lines[ready];
	size_t written = 0;
	while (crashFd >= 0 && written < line.size())
	{
		ssize_t n = write(crashFd, line.data() + written, line.size() - written);
		if (n <= 0)
		{
			break;
		}
		written += static_cast<size_t>(n);
	}
	crashFd = -1;
	// The handlers that were there before (the runtime's, a sanitizer's) take over.
	Restore();
	raise(signal);
}
}

void CrashRecord::Arm(int fd)
{
	crashFd = fd;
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

void CrashRecord::Set(const std::string& line)
{
	int next = 1 - ready;
	lines[next] = line;
	ready = next;
}

void CrashRecord::Disarm()
{
	if (!armed)
	{
		return;
	}
	Restore();
	armed = false;
	crashFd = -1;
	ready = 0;
	lines[0].clear();
	lines[1].clear();
}
