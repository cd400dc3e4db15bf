/*
 * Replays a recording to its end without a window, printing notices, the divergence and the final
 * world's digest to standard output and errors to standard error. An unknown signal name, an
 * unreadable recording or an unwritable plot file gives kBadRecording; otherwise the result is
 * kDiverged or kReplayed.
 */
#include "session/HeadlessReplay.h"

#include "base/ShownText.h"
#include "scene/Test.h"
#include "session/PlotExport.h"
#include "session/PlotRecorder.h"
#include "session/RecordingReader.h"
#include "session/SessionReplayer.h"
#include "session/WorldDigest.h"
#include "shell/Shell.h"

#include <algorithm>
#include <cstdio>

int HeadlessReplay::Run(const std::string& path, const std::string& plotPath,
						const std::vector<std::string>& plotNames)
{
	// Checked before the recording is read, so a mistyped name fails at once and not after a long
	// replay.
	if (!plotNames.empty())
	{
		const std::vector<std::string> known = PlotRecorder::KnownNames();
		for (const std::string& name : plotNames)
		{
			if (std::find(known.begin(), known.end(), name) == known.end())
			{
				std::fprintf(stderr, "testbed: no scene plots a signal named %s\n", ShownText::Quoted(name).c_str());
				return kBadRecording;
			}
		}
	}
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
	PlotRecorder plots(*shell, plotNames);
	if (!plotPath.empty())
	{
		shell->SetObserver(&plots);
	}
	while (replayer.PlayFrame(shell.get()))
	{
		// Matches only the frame just played: with 41 next, a divergence at 40 is reported once.
		if (replayer.GetDivergedFrame() == replayer.GetNextFrame() - 1)
		{
			std::printf("replay diverged at frame %d\n", replayer.GetDivergedFrame());
		}
	}
	std::printf("world digest: %s\n", WorldDigest::Format(WorldDigest::Of(*shell->GetScene()->GetWorld())).c_str());
	std::fflush(stdout);
	// plots is declared after shell and so destroyed before it; the shell must not keep the
	// pointer.
	shell->SetObserver(nullptr);
	std::string why;
	if (!plotPath.empty() && !PlotExport::Write(plotPath, plots.GetPlots(), &why))
	{
		std::fprintf(stderr, "%s: cannot be written: %s\n", plotPath.c_str(), why.c_str());
		return kBadRecording;
	}
	return replayer.GetDivergedFrame() != 0 ? kDiverged : kReplayed;
}
