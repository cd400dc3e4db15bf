// Replays a recording without a window or GL context, as fast as the machine allows, and
// prints the digest of the final world.
#ifndef HEADLESS_REPLAY_H
#define HEADLESS_REPLAY_H

#include <string>

class HeadlessReplay
{
public:
	static constexpr int kReplayed = 0;
	static constexpr int kBadRecording = 2;
	static constexpr int kDiverged = 3;

	// Exit status: kReplayed, kDiverged after "replay diverged at frame N", or kBadRecording
	// after the line naming what is wrong with the file.
	static int Run(const std::string& path);
};

#endif
