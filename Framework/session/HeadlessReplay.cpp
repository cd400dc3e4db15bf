#include "HeadlessReplay.h"

#include "RecordingReader.h"
#include "SessionReplayer.h"
#include "Shell.h"
#include "Test.h"
#include "WorldDigest.h"

#include <cstdio>

int HeadlessReplay::Run(const std::string& path)
{
	Recording recording;
	RecordingReader reader;
	if (!reader.ReadFile(path, &recording))
	{
		std::fprintf(stderr, "%s\n", reader.GetError().c_str());
		return kBadRecording;
	}
	if (!reader.GetNotice().empty())
	{
		std::printf("%s\n", reader.GetNotice().c_str());
	}
	if (recording.header.program != Recording::ProgramVersion())
	{
		std::printf("%s: recorded by %s, replayed by %s\n", path.c_str(), recording.header.program.c_str(),
					Recording::ProgramVersion().c_str());
	}

	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	while (replayer.PlayFrame(shell.get()))
	{
		if (replayer.GetDivergedFrame() == replayer.GetNextFrame() - 1)
		{
			std::printf("replay diverged at frame %d\n", replayer.GetDivergedFrame());
		}
	}
	std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell->GetScene()->GetWorld())).c_str());
	std::fflush(stdout);
	return replayer.GetDivergedFrame() != 0 ? kDiverged : kReplayed;
}
