#include "DocumentSource.h"

#include "Tavrel.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TESTBED_DATA_DIR
#define TESTBED_DATA_DIR ""
#endif

namespace
{
DocumentSource::Provider provider;
DocumentSource::Observer observer;

// Larger texts are refused before they are read: a document of this size already takes
// its reader seconds and gigabytes.
const long long kMaxDocumentBytes = 256ll * 1024 * 1024;

bool ReadFile(const std::string& path, std::string* text, std::string* why)
{
	// Only regular files: a folder reads nothing, and a device or a pipe may never end.
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
	{
		*why = std::strerror(errno);
		return false;
	}
	if (!S_ISREG(info.st_mode))
	{
		*why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
		return false;
	}
	if (static_cast<long long>(info.st_size) > kMaxDocumentBytes)
	{
		*why = "larger than 256 MB";
		return false;
	}
	std::ifstream file(path, std::ios::in | std::ios::binary);
	if (!file)
	{
		*why = std::strerror(errno);
		return false;
	}
	std::ostringstream content;
	content << file.rdbuf();
	if (file.bad())
	{
		*why = "read error";
		return false;
	}
	*text = content.str();
	return true;
}

// The folder of the running program, from the link the kernel keeps to it.
std::string ProgramFolder()
{
	char path[4096];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
	{
		return std::string();
	}
	std::string program(path, static_cast<size_t>(length));
	size_t slash = program.rfind('/');
	return slash == std::string::npos ? std::string() : program.substr(0, slash);
}
}

bool DocumentSource::Read(const std::string& path, std::string* text, std::string* why)
{
	text->clear();
	why->clear();
	bool succeeded = provider ? provider(path, text, why) : ReadFile(path, text, why);
	if (!succeeded)
	{
		text->clear();
	}
	if (observer)
	{
		observer(path, succeeded, *text);
	}
	return succeeded;
}

void DocumentSource::ReportUnreadable(const std::string& path)
{
	std::cout << "Could not open file " << path << " for reading\n" << std::flush;
}

b2World* DocumentSource::Load(Tavrel& reader, const std::string& path)
{
	std::string text, why;
	if (!Read(path, &text, &why))
	{
		ReportUnreadable(path);
		return nullptr;
	}
	return reader.loadFromText(text, path);
}

std::vector<std::string> DocumentSource::ProgramDocumentPaths(const std::string& name)
{
	std::vector<std::string> paths = {name};
	if (name.find('/') != std::string::npos)
	{
		return paths;
	}
	std::string besideProgram = ProgramFolder();
	if (!besideProgram.empty())
	{
		paths.push_back(besideProgram + "/" + name);
	}
	std::string installed = TESTBED_DATA_DIR;
	if (!installed.empty())
	{
		paths.push_back(installed + "/" + name);
	}
	return paths;
}

b2World* DocumentSource::LoadProgramDocument(Tavrel& reader, const std::string& name, bool* found)
{
	for (const std::string& path : ProgramDocumentPaths(name))
	{
		std::string text, why;
		if (Read(path, &text, &why))
		{
			if (found != nullptr)
			{
				*found = true;
			}
			return reader.loadFromText(text, path);
		}
	}
	if (found != nullptr)
	{
		*found = false;
	}
	ReportUnreadable(name);
	return nullptr;
}

void DocumentSource::SetProvider(Provider newProvider)
{
	provider = std::move(newProvider);
}

void DocumentSource::SetObserver(Observer newObserver)
{
	observer = std::move(newObserver);
}
