#include "shell/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <vector>

CommandLine CommandLine::Parse(int argc, char** argv)
{
	CommandLine line;
	bool options = true;
	for (int i = 1; i < argc; ++i)
	{
		const char* argument = argv[i];
		if (options && std::strcmp(argument, "--") == 0)
		{
			options = false;
		}
		else if (options && std::strcmp(argument, "--help") == 0)
		{
			line.m_action = e_help;
			return line;
		}
		else if (options && argument[0] == '-')
		{
			line.m_action = e_usageError;
			line.m_unknown = argument;
			return line;
		}
		else
		{
			line.m_documents.push_back(argument);
		}
	}
	return line;
}

CommandLine CommandLine::ParseBeforeWindow(int argc, char** argv)
{
	static const char* const withValue[] = {"-display", "-geometry"};
	static const char* const alone[] = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};
	std::vector<char*> rest = {argv[0]};
	bool options = true;
	for (int i = 1; i < argc; ++i)
	{
		options = options && std::strcmp(argv[i], "--") != 0;
		bool skipped = false;
		for (const char* option : withValue)
		{
			if (options && std::strcmp(argv[i], option) == 0)
			{
				skipped = true;
				++i;
			}
		}
		for (const char* option : alone)
		{
			skipped = skipped || (options && std::strcmp(argv[i], option) == 0);
		}
		if (!skipped)
		{
			rest.push_back(argv[i]);
		}
	}
	return Parse(static_cast<int>(rest.size()), rest.data());
}

bool CommandLine::Has(int argc, char** argv, const char* option)
{
	for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
	{
		if (std::strcmp(argv[i], option) == 0)
		{
			return true;
		}
	}
	return false;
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
	switch (m_action)
	{
	case e_help:
		std::fputs(Usage(), stdout);
		return 0;
	case e_usageError:
		std::fprintf(stderr, "testbed: unknown option %s\n", m_unknown.c_str());
		std::fputs(Usage(), stderr);
		return 2;
	default:
		return -1;
	}
}
