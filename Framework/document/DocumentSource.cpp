/*
 * Gets a document's text from the provider when one is set and from InputFile otherwise, tells the
 * observer the outcome, failures included, and only then hands the text to the scene reader. The
 * two hooks are shared by the whole process with no lock around them, so they have to be set
 * before the reads they are to serve. Load takes one exact path, while LoadProgramDocument may try
 * several places but reports them as one read.
 */
#include "document/DocumentSource.h"

#include "document/InputFile.h"
#include "document/Tavrel.h"

#include <iostream>
#include <unistd.h>

#ifndef TESTBED_DATA_DIR
#define TESTBED_DATA_DIR ""
#endif

namespace
{
DocumentSource::Provider provider;
DocumentSource::Observer observer;

// The folder of the running program, from the link the kernel keeps to it.
std::string ProgramFolder()
{
	char path[4096];
	// readlink adds no terminating NUL and cuts a longer path at 4095 bytes without an error, so
	// the string is built from the length returned.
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

bool DocumentSource::Read(const std::string& path, DocumentText* text, std::string* why)
{
	text->Clear();
	why->clear();
	bool succeeded = provider ? provider(path, text, why) : InputFile::Read(path, &text->Own(), why);
	if (!succeeded)
	{
		// A provider may fail with part of a text filled in; the observer and the caller then both
		// get an empty one.
		text->Clear();
	}
	if (observer)
	{
		observer(path, succeeded, text->Get());
	}
	return succeeded;
}

void DocumentSource::ReportUnreadable(const std::string& path)
{
	std::cout << "Could not open file " << path << " for reading\n" << std::flush;
}

b2World* DocumentSource::Load(Tavrel& reader, const std::string& path)
{
	DocumentText text;
	std::string why;
	if (!Read(path, &text, &why))
	{
		ReportUnreadable(path);
		return nullptr;
	}
	return reader.loadFromText(text.Get(), path);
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
	DocumentText text;
	std::string path;
	// A session's recording carries the document by the name asked for, wherever this copy
	// of the program found it, so that its replay finds it by that name anywhere.
	bool read = false;
	if (provider)
	{
		std::string why;
		read = provider(name, &text, &why);
		path = name;
	}
	// With a provider set the list is empty, so a document it refuses is not looked for on disk.
	for (const std::string& place : provider ? std::vector<std::string>() : ProgramDocumentPaths(name))
	{
		std::string why;
		if (InputFile::Read(place, &text.Own(), &why))
		{
			read = true;
			path = place;
			break;
		}
	}
	if (!read)
	{
		text.Clear();
	}
	if (observer)
	{
		observer(name, read, text.Get());
	}
	// Set before parsing: true with a null world returned means the text was read but gave no
	// world.
	if (found != nullptr)
	{
		*found = read;
	}
	if (!read)
	{
		ReportUnreadable(name);
		return nullptr;
	}
	return reader.loadFromText(text.Get(), path);
}

void DocumentSource::SetProvider(Provider newProvider)
{
	provider = std::move(newProvider);
}

void DocumentSource::SetObserver(Observer newObserver)
{
	observer = std::move(newObserver);
}
