// The one place through which the program reads the text of a scene document: the car
// race's track and every document the user opens. Scenes parse the text it hands them with
// the scene reader, whose messages name the file as they do for files read directly.
//
// A session recording needs every document a session read, and its replay must serve them
// back instead of the files of the machine it runs on: an observer hears every read, and a
// provider, when set, answers reads in place of the file system.
#ifndef DOCUMENT_SOURCE_H
#define DOCUMENT_SOURCE_H

#include <functional>
#include <string>
#include <vector>

class Tavrel;
class b2World;

// A document's text as a read gives it: read into a string of its own, or lent by a provider
// that keeps it (a recording's), without a copy, for as long as the provider keeps it.
class DocumentText
{
public:
	const std::string& Get() const { return m_lent != nullptr ? *m_lent : m_own; }
	// The text's own string, to be filled.
	std::string& Own()
	{
		m_lent = nullptr;
		return m_own;
	}
	void Lend(const std::string& text)
	{
		m_own.clear();
		m_lent = &text;
	}
	void Clear() { Own().clear(); }

private:
	std::string m_own;
	const std::string* m_lent = nullptr;
};

class DocumentSource
{
public:
	// Answers a read: true with the document's text, or false with the reason it could
	// not be read.
	using Provider = std::function<bool(const std::string& path, DocumentText* text, std::string* why)>;
	// Hears every read once it is answered: the path, whether it succeeded, and the text.
	using Observer = std::function<void(const std::string& path, bool succeeded, const std::string& text)>;

	// The text of the document at path, or false with the reason ("No such file or
	// directory"). Prints nothing.
	static bool Read(const std::string& path, DocumentText* text, std::string* why);

	// Prints the line that a document which could not be read leaves on standard output,
	// "Could not open file ... for reading", for every reader of documents alike.
	static void ReportUnreadable(const std::string& path);

	// Reads and parses the document at path into a new world, or null. The reader's
	// messages go to standard output: ReportUnreadable's line when there is no text,
	// "Failed to parse ..." when the text is no document.
	static b2World* Load(Tavrel& reader, const std::string& path);

	// A document that comes with the program is looked for in the working directory, then
	// beside the program, then in the installed data folder; a path with a folder in it is
	// only looked for where it says.
	static std::vector<std::string> ProgramDocumentPaths(const std::string& name);
	// The first of those places that can be read, as Load reads it; when none can, the
	// reader's message names the document as it was asked for. The observer hears, and the
	// provider answers, the one read by that name, wherever the program found it. found, when
	// given, tells whether a document was there to read, which a null world alone does not.
	static b2World* LoadProgramDocument(Tavrel& reader, const std::string& name, bool* found = nullptr);

	// Null (the default) reads the file system.
	static void SetProvider(Provider provider);
	static void SetObserver(Observer observer);
};

#endif
