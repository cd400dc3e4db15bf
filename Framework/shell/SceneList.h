// The scene list the panel shows and [ and ] step through: the registry's scenes, then the
// scene documents opened, in the order they were opened. A document is listed once, however
// its path is written: two paths that lead to the same file are one entry.
#ifndef SCENE_LIST_H
#define SCENE_LIST_H

#include <string>
#include <unordered_map>
#include <vector>

class ReadProgress;
class Test;

class SceneList
{
public:
	// The registry's scenes, no documents yet.
	SceneList();

	// The registry's rows and the documents listed.
	int Count() const { return m_registryCount + static_cast<int>(m_documents.size()); }
	bool IsDocument(int index) const { return index >= m_registryCount; }
	// The documents of the list, in the order listed.
	const std::vector<std::string>& Documents() const { return m_documents; }
	// Lists the document unless it is there already; its index.
	int List(const std::string& path);

	// The entry's name: the registry row's, or the document's file name.
	std::string Name(int index) const;
	// A new scene of the entry: null for a document that cannot be built, with why in notice
	// (which a document that can be built may also fill, with what its reader skipped); a
	// document's read tells progress how far it has got, when there is one.
	Test* Make(int index, std::string* notice, ReadProgress* progress = nullptr) const;

	// A name as a file name holds it: everything outside A-Z, a-z, 0-9, '-' and '_' turned
	// into '_'.
	static std::string PlainName(const std::string& name);
	// The default file name for a scene: its plain name and ".json".
	static std::string DocumentNameFor(const std::string& sceneName);

private:
	int m_registryCount;
	std::vector<std::string> m_documents;
	// Each listed document's index by the file it leads to, so that listing stays quick
	// however many there are.
	std::unordered_map<std::string, int> m_documentFiles;
};

#endif
