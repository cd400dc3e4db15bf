// The program's own arguments: what the window library's initialisation leaves of the
// command line. Every argument that is not an option is a scene document to open; the
// first opens as the running scene.
#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <string>
#include <vector>

class CommandLine
{
public:
	enum Action
	{
		e_run,
		// --help: the usage on standard output, status 0.
		e_help,
		// An option the program does not know: the usage on standard error, status 2.
		e_usageError
	};

	// argv[0] is the program; "--" ends the options, so a document may begin with '-'.
	static CommandLine Parse(int argc, char** argv);

	// Whether the option is on the command line before any "--": for options that must be
	// known before the window library is initialised (--help needs no display).
	static bool Has(int argc, char** argv, const char* option);

	// Parse for what is known before the window library is initialised: the window
	// library's own options (-display NAME, -geometry WxH+X+Y, -direct, -indirect, -iconic,
	// -gldebug, -sync) are passed over, so that an unknown option is told without a display.
	static CommandLine ParseBeforeWindow(int argc, char** argv);

	static const char* Usage();

	// Prints what e_help and e_usageError ask for and gives the exit status; -1 for e_run.
	int Report() const;

	Action m_action = e_run;
	std::vector<std::string> m_documents;
	// The option that was not understood.
	std::string m_unknown;
};

#endif
