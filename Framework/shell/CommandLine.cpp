/*
 * Turns the argument list into a CommandLine record and prints what a refused line or a help
 * request calls for. Parse walks the arguments once, noting faults instead of stopping, so that a
 * later --help is still seen; only after the walk does it check how the options combine and settle
 * the action. Report and RefuseReplayDocuments then act on the finished record, returning an exit
 * status, or -1 when the program should go on.
 */
#include "shell/CommandLine.h"

#include "base/ShownText.h"
#include "shell/PanelLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The window library's options (freeglut's), which it reads out of the line it is given.
const char* const kWindowOptionsWithValue[] = {"-display", "-geometry"};
const char* const kWindowOptionsAlone[] = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};

template <size_t N>
bool OneOf(const char* argument, const char* const (&names)[N])
{
	for (const char* name : names)
	{
		if (std::strcmp(argument, name) == 0)
		{
			return true;
		}
	}
	return false;
}

bool IsLongOption(const char* argument)
{
	return std::strncmp(argument, "--", 2) == 0;
}

bool FrameNumber(const char* text, int* frame)
{
	// strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
	// good number.
	errno = 0;
	char* end = nullptr;
	long value = std::strtol(text, &end, 10);
	// An empty text leaves end at text, and "12x" leaves it at the x; both are refused. The upper
	// bound keeps the cast to int from overflowing.
	if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 1000000000L)
	{
		return false;
	}
	*frame = static_cast<int>(value);
	return true;
}

// The reason the options of a line read whole do not go together, or "".
std::string Mismatch(const CommandLine& line)
{
	if (!line.recordPath.empty() && !line.replayPath.empty())
	{
		return "--record and --replay exclude each other";
	}
	if (line.headless && line.replayPath.empty())
	{
		return "--headless needs --replay";
	}
	if (!line.pictureFrames.empty() && line.replayPath.empty())
	{
		return "--picture-at needs --replay";
	}
	// Testing headless is enough here: headless without a replay was already refused above.
	if (!line.plotPath.empty() && !line.headless)
	{
		return "--plot needs --replay and --headless";
	}
	if (!line.pictureFrames.empty() && line.headless)
	{
		return "--picture-at cannot be used with --headless: nothing is drawn";
	}
	// Zero means no scale was given, since Parse stores only scales within the panel's limits.
	if (line.uiScale > 0.0f && !line.replayPath.empty())
	{
		return "--ui-scale does not go with --replay: a replay draws at its recording's scale";
	}
	return "";
}
}

CommandLine CommandLine::Parse(int argc, char** argv)
{
	CommandLine line;
	if (argc > 0)
	{
		line.program = argv[0];
	}
	bool help = false;
	// The first fault of a value, and the first unknown option.
	std::string badValue;
	std::string unknown;
	// Keeps the first reason it is given and ignores later ones.
	auto fault = [](std::string* first, const std::string& reason) {
		if (first->empty())
		{
			*first = reason;
		}
	};
	int i = 1;
	// The argument after the option at i, as its value.
	auto value = [&]() -> const char* {
		// Steps i onto the value, so the loop's own increment then passes it. The caller must have
		// checked that an argument follows.
		const char* taken = argv[++i];
		help = help || std::strcmp(taken, "--help") == 0;
		return taken;
	};
	// A "--" taken as an option's value does not end the options: "--record -- a.json" records
	// into a file named "--" and opens a.json.
	for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
	{
		const char* argument = argv[i];
		const bool takesValue = std::strcmp(argument, "--record") == 0 || std::strcmp(argument, "--replay") == 0 ||
								std::strcmp(argument, "--picture-at") == 0 || std::strcmp(argument, "--ui-scale") == 0;
		if (std::strcmp(argument, "--help") == 0)
		{
			help = true;
		}
		else if (takesValue && i + 1 >= argc)
		{
			fault(&badValue, std::string(argument) + " needs a value");
		}
		else if (std::strcmp(argument, "--record") == 0)
		{
			line.recordPath = value();
		}
		else if (std::strcmp(argument, "--replay") == 0)
		{
			line.replayPath = value();
		}
		else if (std::strcmp(argument, "--picture-at") == 0)
		{
			const char* text = value();
			int frame;
			if (FrameNumber(text, &frame))
			{
				line.pictureFrames.push_back(frame);
			}
			else
			{
				fault(&badValue, "--picture-at takes a frame number from 1, not " + ShownText::Quoted(text));
			}
		}
		else if (std::strcmp(argument, "--ui-scale") == 0)
		{
			const char* text = value();
			char* end = nullptr;
			const double scale = std::strtod(text, &end);
			// The range test is negated so that "nan", which strtod accepts, fails it too.
			if (end == text || *end != '\0' || !(scale >= PanelLayout::kLeastScale && scale <= PanelLayout::kGreatestScale))
			{
				fault(&badValue, "--ui-scale takes a number from 0.5 to 4, not " + ShownText::Quoted(text));
			}
			else
			{
				line.uiScale = static_cast<float>(scale);
			}
		}
		else if (std::strcmp(argument, "--headless") == 0)
		{
			line.headless = true;
		}
		else if (std::strcmp(argument, "--plot") == 0)
		{
			// The file, then the names up to the next option of the program's.
			if (i + 2 >= argc || IsLongOption(argv[i + 2]))
			{
				fault(&badValue, "--plot needs a file and at least one signal name");
				// Only --plot itself is passed over: in "--plot out.csv --headless" the loop goes
				// on to read out.csv as a document and --headless as an option.
				continue;
			}
			line.plotPath = value();
			if (line.plotPath.empty())
			{
				fault(&badValue, "--plot needs a file, not an empty name");
			}
			// A "--" stops the names as well, while an argument with a single dash, such as -sync,
			// is taken as a name.
			while (i + 1 < argc && !IsLongOption(argv[i + 1]))
			{
				line.plotNames.push_back(argv[++i]);
			}
		}
		else if (OneOf(argument, kWindowOptionsWithValue))
		{
			// No display name or geometry begins with "--": an option of the program's there
			// is its own, and the window library refuses the option without its value.
			line.windowOptions.push_back(argument);
			if (i + 1 < argc && !IsLongOption(argv[i + 1]))
			{
				line.windowOptions.push_back(value());
			}
		}
		else if (OneOf(argument, kWindowOptionsAlone))
		{
			line.windowOptions.push_back(argument);
		}
		else if (argument[0] == '-')
		{
			fault(&unknown, std::string("unknown option ") + argument);
		}
		else
		{
			line.documents.push_back(argument);
		}
	}
	// Past "--".
	for (++i; i < argc; ++i)
	{
		// The extra increment skips the "--" itself; without one, i has already reached argc and
		// nothing is added.
		line.documents.push_back(argv[i]);
	}
	std::sort(line.pictureFrames.begin(), line.pictureFrames.end());
	// unique drops only neighbouring duplicates, hence the sort first: 30, 10, 30 becomes 10, 30.
	line.pictureFrames.erase(std::unique(line.pictureFrames.begin(), line.pictureFrames.end()), line.pictureFrames.end());

	if (line.headless && !line.windowOptions.empty())
	{
		// Decided after the walk, because --headless may come after the window option. An unknown
		// option met earlier keeps its place as the reason.
		fault(&unknown, "unknown option " + line.windowOptions.front());
	}
	// Combinations are checked only when every value was good, as a missing value would leave the
	// record incomplete and give a misleading reason.
	std::string refusal = !badValue.empty() ? badValue : Mismatch(line);
	fault(&refusal, unknown);
	// Help wins over any fault, so a faulty line with --help prints the usage and no error.
	if (help)
	{
		line.action = e_help;
	}
	else if (!refusal.empty())
	{
		line.action = e_usageError;
		line.error = refusal;
	}
	return line;
}

CommandLine CommandLine::Opening(const std::vector<std::string>& documents)
{
	CommandLine line;
	// The names skip Parse, so one that begins with a dash stays a document; the action keeps its
	// default, e_run.
	line.documents = documents;
	return line;
}

const char* CommandLine::Usage()
{
	return "usage: testbed [window options] [--] [FILE.json ...]\n"
		   "Runs the ten demonstration scenes; each FILE.json is a scene document listed after\n"
		   "them, and the first one opens as the running scene.\n"
		   "  --help               print this help and exit\n"
		   "  --record FILE        record the session into FILE (JSON lines)\n"
		   "  --replay FILE        replay the recorded session in FILE\n"
		   "  --headless           with --replay: replay with no window, as fast as it can, and\n"
		   "                       print the final world digest (exit 3 if it diverged)\n"
		   "  --picture-at FRAME   with --replay in the window: save that frame's picture\n"
		   "                       (repeatable)\n"
		   "  --plot FILE NAME...  with --replay and --headless: write the named signals of\n"
		   "                       every frame to FILE as CSV\n"
		   "  --ui-scale S         the panel, its text and the world's text at scale S (0.5 to\n"
		   "                       4; by default from the screen's height, 1 up to 1080 rows)\n"
		   "Window options (-display, -geometry, ...) are the window library's.\n";
}

int CommandLine::Report() const
{
	switch (action)
	{
	case e_help:
		std::fputs(Usage(), stdout);
		return 0;
	case e_usageError:
		std::fprintf(stderr, "testbed: %s\n", error.c_str());
		std::fputs(Usage(), stderr);
		return 2;
	default:
		return -1;
	}
}

int CommandLine::RefuseReplayDocuments() const
{
	if (replayPath.empty() || documents.empty())
	{
		return -1;
	}
	// Names the first document only, however many were given.
	std::fprintf(stderr, "testbed: a replay opens the documents of its recording, not %s\n", documents.front().c_str());
	return 2;
}
