// The running world saved as a scene document: with the names the scene's reader gave its
// bodies, fixtures and joints and those the user gave, without what the scene keeps out of
// its documents (its scaffolding), through a temporary file that replaces the file only
// once complete.
#ifndef WORLD_SAVE_H
#define WORLD_SAVE_H

#include <string>

class Test;

struct WorldSave
{
	// The file the Document section's name stands for: a name typed without an extension is
	// a document all the same.
	static std::string PathFor(const std::string& name);
	// Writes the scene's world to the file, in readable floats or bit patterns. The message
	// says what was written ("Saved 3 bodies and 1 joint to world.json") or why nothing was.
	static bool Write(Test& scene, const std::string& path, bool readableFloats, std::string* message);
};

#endif
