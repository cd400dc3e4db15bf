#include "session/SessionOptions.h"

#include "base/ShownText.h"
#include "shell/Shell.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// The whole text has to be a decimal number from 1 to 1000000000, which fits an int: "12x" fails
// because end stops at the x, and "" because end never moves.
bool FrameNumber(const char* text, int* frame)
{
	// strtol sets errno on overflow but does not clear it on success, so an old value would reject
	// a good number.
	errno = 0;
	char* end = nullptr;
	long value = std::strtol(text, &end, 10);
	if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 1000000000L)
	{
		return false;
	}
	*frame = static_cast<int>(value);
	return true;
}
}

bool SessionOptions::Parse(int* argc, char** argv)
{
	int kept = 1;
	bool options = true;
	for (int i = 1; i < *argc; ++i)
	{
		const char* argument = argv[i];
		if (!options || std::strcmp(argument, "--") == 0)
		{
			// After "--" every argument is a document, whatever it looks like.
			options = false;
			argv[kept++] = argv[i];
			continue;
		}
		bool takesValue = std::strcmp(argument, "--record") == 0 || std::strcmp(argument, "--replay") == 0 ||
						  std::strcmp(argument, "--picture-at") == 0 || std::strcmp(argument, "--ui-scale") == 0;
		if (takesValue && i + 1 >= *argc)
		{
			error = std::string(argument) + " needs a value";
			return false;
		}
		if (std::strcmp(argument, "--record") == 0)
		{
			recordPath = argv[++i];
		}
		else if (std::strcmp(argument, "--replay") == 0)
		{
			replayPath = argv[++i];
		}
		else if (std::strcmp(argument, "--picture-at") == 0)
		{
			int frame;
			if (!FrameNumber(argv[++i], &frame))
			{
				error = "--picture-at takes a frame number from 1, not " + ShownText::Quoted(argv[i]);
				return false;
			}
			pictureFrames.push_back(frame);
		}
		else if (std::strcmp(argument, "--ui-scale") == 0)
		{
			char* end = nullptr;
			const double scale = std::strtod(argv[++i], &end);
			if (end == argv[i] || *end != '\0' || !(scale >= Shell::kLeastUiScale && scale <= Shell::kGreatestUiScale))
			{
				error = "--ui-scale takes a number from 0.5 to 4, not " + ShownText::Quoted(argv[i]);
				return false;
			}
			uiScale = static_cast<float>(scale);
		}
		else if (std::strcmp(argument, "--headless") == 0)
		{
			headless = true;
		}
		else if (std::strcmp(argument, "--plot") == 0)
		{
			// The file, then the names up to the next option.
			if (i + 2 >= *argc || std::strncmp(argv[i + 2], "--", 2) == 0)
			{
				error = "--plot needs a file and at least one signal name";
				return false;
			}
			plotPath = argv[++i];
			if (plotPath.empty())
			{
				error = "--plot needs a file, not an empty name";
				return false;
			}
			while (i + 1 < *argc && std::strncmp(argv[i + 1], "--", 2) != 0)
			{
				plotNames.push_back(argv[++i]);
			}
		}
		else
		{
			argv[kept++] = argv[i];
		}
	}
	*argc = kept;
	argv[kept] = nullptr;

	if (!recordPath.empty() && !replayPath.empty())
	{
		error = "--record and --replay exclude each other";
		return false;
	}
	if (headless && replayPath.empty())
	{
		error = "--headless needs --replay";
		return false;
	}
	if (uiScale > 0.0f && !replayPath.empty())
	{
		error = "--ui-scale does not go with --replay: a replay draws at its recording's scale";
		return false;
	}
	if (!pictureFrames.empty() && replayPath.empty())
	{
		error = "--picture-at needs --replay";
		return false;
	}
	if (!plotPath.empty() && !headless)
	{
		error = "--plot needs --replay and --headless";
		return false;
	}
	if (!pictureFrames.empty() && headless)
	{
		error = "--picture-at cannot be used with --headless: nothing is drawn";
		return false;
	}
	std::sort(pictureFrames.begin(), pictureFrames.end());
	pictureFrames.erase(std::unique(pictureFrames.begin(), pictureFrames.end()), pictureFrames.end());
	return true;
}
