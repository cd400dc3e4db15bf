// The scene registry: one row per demonstration scene, in the order of the panel's list.
// A row's index is its identifier everywhere (list item, sceneIndex, chosenIndex).
#ifndef SCENE_ENTRY_H
#define SCENE_ENTRY_H

class Test;

struct SceneEntry
{
	const char* name;
	Test* (*create)();
};

// Ten rows and a terminating row whose name and create are both null.
extern const SceneEntry sceneTable[];

// The number of rows before the first row whose create is null.
int CountScenes();

#endif
