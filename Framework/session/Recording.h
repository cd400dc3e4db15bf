// A recorded session: what the session started from (the header), then every frame with the
// input the shell received before the frame's step, the panel's changes during the frame and
// the world digest after it, and the documents the session read. A replay feeds the same
// input to a new shell in the same order, so the scenes' own code runs as it did.
//
// On disk a recording is text, one JSON record per line (see RecordingWriter and
// RecordingReader): the header first, then frames and documents in the order they happened.
#ifndef RECORDING_H
#define RECORDING_H

#include "base/RunSettings.h"
#include "shell/PanelLayout.h"
#include "shell/SessionEvent.h"
#include "shell/ShellRules.h"

#include <cstdint>
#include <string>
#include <vector>

struct RecordedFrame
{
	int number = 0;
	// Received before the frame's step.
	std::vector<SessionEvent> input;
	// Made by the panel after the step, before the scene switch that ends the frame.
	std::vector<SessionEvent> panel;
	// The session ended in this frame: before its step (Esc, the window closed; then only
	// its input happened) or, when the program crashed, wherever it was: stepped tells
	// whether the step began, and a crashed frame has no digest.
	bool last = false;
	bool stepped = true;
	bool hasDigest = true;
	uint64_t digest = 0;
};

struct RecordingHeader
{
	// The format's version, which is also the version of the shell's rules the session ran by.
	int version = ShellRules::kNewest;
	std::string program;
	int windowWidth = 640;
	int windowHeight = 480;
	RunSettings settings;
	// The documents listed after the registry's scenes (from the command line); the first
	// is the first scene.
	std::vector<std::string> documents;
	std::string scene;
	uint64_t randomDraws = 0;
	// The run-wide scene options, one value per row of runOptions.
	std::vector<int> options;
	// The UI scale and the panel the session started with, from version 2 on (the first had no
	// panel of its own: Shell::UseFixedPanel).
	float uiScale = 1.0f;
	int panelWidth = PanelLayout::kWidth;
	bool panelShown = true;
};

// A document the session read: its text, or why it could not be read.
struct CarriedDocument
{
	std::string name;
	bool read = true;
	std::string text;
	std::string why;
	// Whether the text is a JSON object, as a scene document is; a session may well have read
	// a broken document, but a recording that says its document parses must hold one that does.
	bool parses = true;
};

struct Recording
{
	// What a build writes; it reads every version from ShellRules::kOldest on, each replayed by
	// the shell's rules of that version.
	static constexpr int kFormatVersion = ShellRules::kNewest;
	// The first line's tag: what tells a recording from any other JSON lines.
	static constexpr const char* kTag = "testbed recording";

	// The build that records: a replay by another build may part from the recording.
	static std::string ProgramVersion();
	// Whether the text parses as a scene document's JSON object; false with the reason.
	static bool DocumentParses(const std::string& text, std::string* reason);

	RecordingHeader header;
	std::vector<RecordedFrame> frames;
	// Every document the session read, in the order it read them.
	std::vector<CarriedDocument> documents;
};

#endif
