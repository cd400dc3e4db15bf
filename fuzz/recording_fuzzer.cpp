// Fuzz target for the recording reader: read a recording; one that is accepted is written
// back line by line and must read back the same, and its first frames are replayed on a
// shell, since whatever the reader lets through reaches the scenes.
#include "session/RecordingReader.h"
#include "session/RecordingWriter.h"
#include "session/SessionReplayer.h"
#include "shell/Shell.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>

namespace
{
// The scene reader's notes would drown the fuzzer's own output.
class NullBuffer : public std::streambuf
{
protected:
	int overflow(int c) override { return c; }
};

NullBuffer g_nullBuffer;

// Replaying is slow next to reading: a few frames, and a short random sequence to restore.
const int kReplayedFrames = 40;
const uint64_t kRestoredDraws = 100000;

std::string Written(const Recording& recording)
{
	std::string text = RecordingWriter::HeaderLine(recording.header) + "\n";
	for (const CarriedDocument& document : recording.documents)
	{
		text += RecordingWriter::DocumentLine(document) + "\n";
	}
	for (const RecordedFrame& frame : recording.frames)
	{
		text += RecordingWriter::FrameLine(frame) + "\n";
	}
	return text;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::cout.rdbuf(&g_nullBuffer);
	std::string text(reinterpret_cast<const char*>(data), size);
	Recording recording;
	RecordingReader reader;
	if (!reader.ReadText(text, "fuzz.jsonl", &recording))
	{
		if (reader.GetError().empty() || reader.GetError().find('\n') != std::string::npos)
		{
			std::abort();
		}
		return 0;
	}

	// What the writer makes of it reads back to the same records.
	std::string written = Written(recording);
	Recording again;
	if (!reader.ReadText(written, "written.jsonl", &again) || Written(again) != written ||
		again.frames.size() != recording.frames.size() || again.documents.size() != recording.documents.size())
	{
		std::abort();
	}

	if (recording.header.randomDraws <= kRestoredDraws)
	{
		SessionReplayer replayer(recording);
		std::unique_ptr<Shell> shell = replayer.StartShell();
		for (int i = 0; i < kReplayedFrames && replayer.PlayFrame(shell.get()); ++i)
		{
		}
	}
	return 0;
}
