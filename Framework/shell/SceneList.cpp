/*
 * Joins the fixed scene table and the opened documents under one run of indices. With 10 table
 * rows, index 12 is the document at position 2. Name() and Make() pick the source by that split.
 */
#include "shell/SceneList.h"

#include "scenes/SceneEntry.h"
#include "scenes/document/DocumentScene.h"

#include <filesystem>

namespace
{
// Two paths name one document when they lead to the same file.
std::string SameFileKey(const std::string& path)
{
	// The error_code overload reports a file system error here instead of throwing it, and the
	// path as written then serves as the key.
	std::error_code error;
	std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
	return error ? path : canonical.string();
}
}

SceneList::SceneList() : m_registryCount(CountScenes())
{
}

int SceneList::List(const std::string& path)
{
	// Count() is read before the push, so it is the new document's index; emplace leaves an
	// existing entry's index alone.
	auto listed = m_documentFiles.emplace(SameFileKey(path), Count());
	if (listed.second)
	{
		m_documents.push_back(path);
	}
	return listed.first->second;
}

std::string SceneList::Name(int index) const
{
	if (!IsDocument(index))
	{
		return sceneTable[index].name;
	}
	return DocumentScene::Caption(m_documents[index - m_registryCount]);
}

Test* SceneList::Make(int index, std::string* notice, ReadProgress* progress) const
{
	if (!IsDocument(index))
	{
		return sceneTable[index].create();
	}
	return DocumentScene::Open(m_documents[index - m_registryCount], notice, progress);
}

std::string SceneList::PlainName(const std::string& name)
{
	std::string plain = name;
	for (char& c : plain)
	{
		bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
		c = kept ? c : '_';
	}
	return plain;
}

std::string SceneList::DocumentNameFor(const std::string& sceneName)
{
	return PlainName(sceneName) + ".json";
}
