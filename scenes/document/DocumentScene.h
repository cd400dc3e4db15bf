// A scene whose world is a scene document's: the world the reader built from the file
// takes the place of the base's own, and everything the base gives (dragging, bombs,
// pause, single step, the draw switches, statistics and profile) works on it. Restarting
// builds it anew, so the file is read again from the disk.
#ifndef DOCUMENT_SCENE_H
#define DOCUMENT_SCENE_H

#include "scene/Test.h"

#include <string>

class ReadProgress;

class DocumentScene : public Test
{
public:
	// Reads and builds the document at path. Null when it cannot be read, is no scene
	// document or starts with its fixtures heaped past OverlapBudget's budget; the notice
	// says why, or what was opened. The reader's own messages go to standard output. Nothing
	// in it needs the window's thread: progress, when given, tells another thread how far the
	// read has got.
	static DocumentScene* Open(const std::string& path, std::string* notice, ReadProgress* progress = nullptr);

	// The name the scene goes by: the file's name without its folder.
	static std::string Caption(const std::string& path);

	// The view that shows the bounding box of every fixture in a drawing area of the given
	// width-to-height ratio: its centre and the camera's zoom. False for a world without
	// fixtures, which keeps the default view.
	bool FitView(float ratio, b2Vec2* center, float* zoom) const;

	const std::string& GetPath() const { return m_path; }

private:
	DocumentScene(const std::string& path, b2World* world, NameStore names);

	std::string m_path;
};

#endif
