// Saving the running world: the file a typed name stands for, and what the save says it wrote
// or why it wrote nothing.
#include "scene/Test.h"
#include "shell/WorldSave.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(WorldSave, ANameWithoutAnExtensionIsAJsonDocument)
{
	const struct
	{
		const char* name;
		const char* path;
	} cases[] = {
		{"pair", "pair.json"},
		{"one.world", "one.world"},
		{"v1.2/pair", "v1.2/pair.json"},
		{"v1.2/pair.txt", "v1.2/pair.txt"},
		{"", ""},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(WorldSave::PathFor(c.name), c.path) << c.name;
	}
}

TEST(WorldSave, TheSaveSaysWhatItWroteOrWhyNothing)
{
	::Test scene;
	b2BodyDef def;
	def.type = b2_dynamicBody;
	b2Body* crate = scene.GetWorld()->CreateBody(&def);
	b2PolygonShape box;
	box.SetAsBox(0.5f, 0.5f);
	crate->CreateFixture(&box, 1.0f);
	scene.NameBody(crate, "crate");

	TempFolder folder;
	const std::string path = folder.File("one.json");
	std::string message;
	ASSERT_TRUE(WorldSave::Write(scene, path, true, &message)) << message;
	// The crate alone: the scene's origin body is scaffolding.
	EXPECT_EQ(message, "Saved 1 body and 0 joints to " + path);
	EXPECT_NE(TempFolder::Read(path).find("\"crate\""), std::string::npos) << "the body's name is saved";

	const std::string missing = folder.File("no such folder/one.json");
	EXPECT_FALSE(WorldSave::Write(scene, missing, true, &message));
	EXPECT_EQ(message.rfind("Could not save " + missing + ": ", 0), 0u) << message;
	EXPECT_FALSE(std::filesystem::exists(missing));
}
