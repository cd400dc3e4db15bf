// The last line of a recording whose program crashes: while a session is recorded, the
// frame in progress is kept ready as a finished line, and a crash (a segmentation fault, a
// failed assertion of the physics library, ...) writes it to the recording before the
// program goes down. The recording then replays up to the crash, the crash included.
#ifndef CRASH_RECORD_H
#define CRASH_RECORD_H

#include <string>

class CrashRecord
{
public:
	// Watches for crashes; the line goes to the file descriptor.
	static void Arm(int fd);
	// The line to write on a crash, its line end included; empty for none.
	static void Set(const std::string& line);
	// Stops watching and puts the previous handlers back.
	static void Disarm();
};

#endif
