// The last line of a recording whose program crashes: while a session is recorded, the
// frame in progress is kept ready as a finished line, and a crash (a segmentation fault, a
// failed assertion of the physics library, ...) writes it to the recording before the
// program goes down, after the lines still on their way there. The recording then replays
// up to the crash, the crash included.
#ifndef CRASH_RECORD_H
#define CRASH_RECORD_H

#include <cstddef>

class PendingLines;

class CrashRecord
{
public:
	// Watches for crashes; the lines go to the file descriptor, those still pending first.
	static void Arm(int fd, PendingLines* pending);
	// The line to write on a crash up to its last member, which says whether the frame's
	// step had begun (SetStepped): the handler ends the line. Empty for none. Once the line
	// holders have grown to a line's size, keeping one takes no memory.
	static void Set(const char* linePrefix, size_t size);
	static void SetStepped(bool stepped);
	// Stops watching and puts the previous handlers back.
	static void Disarm();
};

#endif
