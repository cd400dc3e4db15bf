// Replays a recording without a window or GL context, as fast as the machine allows, and
// prints the digest of the final world. Asked to, it also writes the named signals of every
// frame that stepped to a CSV file.
#ifndef HEADLESS_REPLAY_H
#define HEADLESS_REPLAY_H

#include <string>
#include <vector>

class HeadlessReplay
{
public:
	static constexpr int kReplayed = 0;
	static constexpr int kBadRecording = 2;
	static constexpr int kDiverged = 3;

	// Exit status: kReplayed, kDiverged after "replay diverged at frame N", or kBadRecording
	// after the line naming what is wrong with the file, an unknown signal or a plot that
	// could not be written.
	static int Run(const std::string& path, const std::string& plotPath = std::string(),
				   const std::vector<std::string>& plotNames = {});
};

#endif
