// The command line, read once into one record: what the program is to do (run, print the
// usage, or refuse the line), the session's options, the window library's own options and the
// scene documents. The program reads it before anything else, so that help needs no display
// and a refused line is told before the window library wants one; the window library is given
// its own options alone, and the shell the documents.
#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <string>
#include <vector>

struct CommandLine
{
	enum Action
	{
		e_run,
		// --help: the usage on standard output, status 0.
		e_help,
		// An unknown option, or options that lack a value or do not go together: the reason
		// and the usage on standard error, status 2.
		e_usageError
	};

	// argv[0] is the program. "--" ends the options: every argument after it is a document,
	// whatever it looks like. An option that takes a value takes the argument after it,
	// whatever that looks like, except that --help anywhere before "--" asks for the usage.
	// A line with several faults is refused for the first of its options' values, then for
	// options that do not go together, then for the first unknown option.
	static CommandLine Parse(int argc, char** argv);

	// The line that opens these documents and asks nothing else, as "testbed -- DOCUMENT..."
	// would.
	static CommandLine Opening(const std::vector<std::string>& documents);

	static const char* Usage();

	// Prints what e_help and e_usageError ask for and gives the exit status; -1 for e_run.
	int Report() const;

	// A replay opens the documents its recording carries: documents named besides are said on
	// standard error and give the status 2; -1 when there are none.
	int RefuseReplayDocuments() const;

	Action action = e_run;
	// Why the line is refused ("unknown option -x", "--headless needs --replay").
	std::string error;
	// argv[0].
	std::string program = "testbed";
	// The window library's own options (-display NAME, -geometry WxH+X+Y, -direct, -indirect,
	// -iconic, -gldebug, -sync) with their values, in the order given, for its initialisation.
	// A headless replay has no window: there they are unknown options.
	std::vector<std::string> windowOptions;
	// Listed after the ten scenes; the first opens as the running scene.
	std::vector<std::string> documents;

	// --record and --replay, which exclude each other.
	std::string recordPath;
	std::string replayPath;
	bool headless = false;
	// Frames whose picture a replay in the window writes, in ascending order.
	std::vector<int> pictureFrames;
	// The CSV file a headless replay writes the named signals of every frame to.
	std::string plotPath;
	std::vector<std::string> plotNames;
	// --ui-scale: the UI scale asked for; 0 for the screen's.
	float uiScale = 0.0f;
};

#endif
