// The scene list: the registry's scenes, then each document once however its path is written.
#include "scene/Test.h"
#include "scenes/SceneEntry.h"
#include "scenes/document/DocumentScene.h"
#include "shell/SceneList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Indices stay stable here: a new document takes the next one after the registry's scenes, and
// listing it again returns the index it already has. Making an entry hands the caller a scene to
// own, or null and a notice when the document cannot be read.
TEST(SceneList, DocumentsFollowTheRegistryEachOnceByTheFileItLeadsTo)
{
	SceneList list;
	const int registry = CountScenes();
	ASSERT_EQ(list.Count(), registry);
	EXPECT_FALSE(list.IsDocument(registry - 1));
	EXPECT_EQ(list.Name(registry - 1), sceneTable[registry - 1].name);

	TempFolder folder;
	const std::string a = folder.Write("a.json", "{}");
	const std::string b = folder.Write("b.json", "{}");
	EXPECT_EQ(list.List(a), registry);
	EXPECT_EQ(list.List(b), registry + 1);
	// The same file by other paths.
	EXPECT_EQ(list.List(folder.Path() + "/./a.json"), registry);
	// For a folder at /tmp/x this spells /tmp/x/../x/a.json, out of the folder and back in by its
	// own name.
	EXPECT_EQ(list.List(folder.Path() + "/../" + folder.Path().substr(folder.Path().rfind('/') + 1) + "/a.json"),
			  registry);
	EXPECT_EQ(list.List(b), registry + 1);
	EXPECT_EQ(list.Count(), registry + 2);
	EXPECT_EQ(list.Documents(), (std::vector<std::string>{a, b})) << "as first written";
	EXPECT_TRUE(list.IsDocument(registry));
	EXPECT_EQ(list.Name(registry), DocumentScene::Caption(a));
}

TEST(SceneList, AnEntryMakesItsSceneAndADocumentThatCannotBeReadSaysWhy)
{
	SceneList list;
	std::unique_ptr<::Test> scene(list.Make(0, nullptr));
	ASSERT_NE(scene, nullptr);
	EXPECT_NE(scene->GetWorld(), nullptr);

	// Listing does not need the file to exist; the failure shows only when the scene is made.
	const int index = list.List("no such world.json");
	std::string notice;
	EXPECT_EQ(list.Make(index, &notice), nullptr);
	EXPECT_NE(notice.find("no such world.json"), std::string::npos) << notice;
}
