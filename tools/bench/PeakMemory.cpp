// The peak memory of a run, in a process of the benchmark's own.

#include "bench/PeakMemory.h"

#include "base/RandomSequence.h"
#include "session/HeadlessReplay.h"
#include "session/SessionRecorder.h"
#include "shell/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace
{
// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
long StatusKb(const char* key)
{
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line))
	{
		if (line.rfind(key, 0) == 0)
		{
			return std::atol(line.c_str() + std::strlen(key));
		}
	}
	return -1;
}

// The high-water mark set back to the resident size now; false where the kernel does not let it.
bool ResetPeak()
{
	std::ofstream clear("/proc/self/clear_refs");
	clear << "5";
	clear.flush();
	return static_cast<bool>(clear);
}

void Frame(Shell& shell)
{
	shell.StepScene();
	shell.SwitchToChosenScene();
}
}

long PeakMemory::AboveBaselineKb(const std::vector<std::string>& what)
{
	int output[2];
	if (pipe(output) != 0)
	{
		return -1;
	}
	const pid_t child = fork();
	if (child == 0)
	{
		dup2(output[1], STDOUT_FILENO);
		close(output[0]);
		close(output[1]);
		std::vector<std::string> line = {"testbed_bench", kOption};
		line.insert(line.end(), what.begin(), what.end());
		std::vector<char*> arguments;
		for (std::string& argument : line)
		{
			arguments.push_back(&argument[0]);
		}
		arguments.push_back(nullptr);
		execv("/proc/self/exe", arguments.data());
		_exit(127);
	}
	close(output[1]);
	std::string said;
	char buffer[4096];
	ssize_t got;
	while (child > 0 && (got = read(output[0], buffer, sizeof buffer)) > 0)
	{
		said.append(buffer, static_cast<size_t>(got));
	}
	close(output[0]);
	int status = 0;
	if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
	{
		return -1;
	}
	// The figure is the last line; a replay says its digest before it.
	const size_t at = said.rfind("above_kb=");
	return at == std::string::npos ? -1 : std::atol(said.c_str() + at + std::strlen("above_kb="));
}

int PeakMemory::RunMeasured(int argc, char** argv)
{
	if (argc < 4)
	{
		return 2;
	}
	const std::string mode = argv[2];
	const std::string path = argv[3];
	// The reader's lines are not what is measured.
	std::ostringstream quiet;
	std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
	long baseline = -1;
	long peak = -1;
	if (mode == "open" || (mode == "record" && argc >= 5))
	{
		// The program's baseline: its shell on the first scene, the recording started.
		std::unique_ptr<Shell> shell(new Shell());
		std::unique_ptr<SessionRecorder> recorder;
		if (mode == "record")
		{
			recorder.reset(new SessionRecorder());
			if (!recorder->Start(shell.get(), argv[4], SessionRecorder::StartOf(*shell, RandomSequence::Draws())))
			{
				std::cout.rdbuf(out);
				return 2;
			}
		}
		Frame(*shell);
		ResetPeak();
		baseline = StatusKb("VmRSS:");
		const bool opened = shell->OpenDocument(path);
		Frame(*shell);
		peak = StatusKb("VmHWM:");
		if (recorder)
		{
			recorder->Finish();
		}
		if (!opened)
		{
			baseline = -1;
		}
	}
	else if (mode == "replay")
	{
		ResetPeak();
		baseline = StatusKb("VmRSS:");
		const int status = HeadlessReplay::Run(path);
		peak = status == HeadlessReplay::kReplayed ? StatusKb("VmHWM:") : -1;
	}
	std::cout.rdbuf(out);
	if (baseline < 0 || peak < 0)
	{
		return 2;
	}
	std::printf("above_kb=%ld baseline_kb=%ld peak_kb=%ld\n", peak - baseline, baseline, peak);
	return 0;
}
