// Reading documents through the program's one source, and the program's own arguments.
#include "document/DocumentSource.h"
#include "document/Tavrel.h"
#include "scenes/car/vantor_TopdownCarRaceTrack.h"
#include "shell/CommandLine.h"
#include "support/CoutCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

namespace
{
const char* const kOneBody = "{\"gravity\":{\"x\":0,\"y\":-10},\"body\":[{\"type\":2,\"position\":{\"x\":1,\"y\":2}}]}";

// Puts the file system back after a test that replaces it.
class SourceHooks : public ::testing::Test
{
protected:
	void TearDown() override
	{
		DocumentSource::SetProvider(nullptr);
		DocumentSource::SetObserver(nullptr);
	}
	TempFolder m_folder;
};
}

TEST_F(SourceHooks, ReadsRegularFilesAndSaysWhyOthersCannotBeRead)
{
	DocumentText text;
	std::string why;
	std::string path = m_folder.Write("one.json", kOneBody);
	ASSERT_TRUE(DocumentSource::Read(path, &text, &why));
	EXPECT_EQ(text.Get(), kOneBody);
	EXPECT_TRUE(why.empty());

	std::string empty = m_folder.Write("empty.json", "");
	EXPECT_TRUE(DocumentSource::Read(empty, &text, &why));
	EXPECT_EQ(text.Get(), "");

	struct Case
	{
		std::string path;
		const char* why;
	};
	// A device or a pipe could be read for ever; a folder reads nothing.
	const Case refused[] = {{m_folder.File("missing.json"), "No such file or directory"},
							{m_folder.Path(), "Is a directory"},
							{"/dev/zero", "not a regular file"},
							{path + "/inside.json", "Not a directory"}};
	for (const Case& c : refused)
	{
		text.Own() = "stale";
		EXPECT_FALSE(DocumentSource::Read(c.path, &text, &why)) << c.path;
		EXPECT_EQ(why, c.why) << c.path;
		EXPECT_EQ(text.Get(), "") << c.path;
	}
}

TEST_F(SourceHooks, LoadPrintsTheReadersMessagesNamingTheFile)
{
	Tavrel reader(false);
	std::string missing = m_folder.File("missing.json");
	{
		CoutCapture out;
		EXPECT_EQ(DocumentSource::Load(reader, missing), nullptr);
		EXPECT_EQ(out.Text(), "Could not open file " + missing + " for reading\n");
	}
	std::string broken = m_folder.Write("broken.json", "{\"body\": [");
	{
		CoutCapture out;
		EXPECT_EQ(DocumentSource::Load(reader, broken), nullptr);
		EXPECT_EQ(out.Text().rfind("Failed to parse " + broken + "\n", 0), 0u) << out.Text();
	}
	std::unique_ptr<b2World> world(DocumentSource::Load(reader, m_folder.Write("one.json", kOneBody)));
	ASSERT_NE(world, nullptr);
	ASSERT_EQ(world->GetBodyCount(), 1);
	EXPECT_EQ(world->GetBodyList()->GetPosition(), b2Vec2(1.0f, 2.0f));
}

TEST_F(SourceHooks, AProviderAnswersInsteadOfTheFilesAndAnObserverHearsEveryRead)
{
	std::string path = m_folder.Write("one.json", "not this one");
	std::vector<std::string> heard;
	DocumentSource::SetObserver([&](const std::string& p, bool succeeded, const std::string& text) {
		heard.push_back(p + (succeeded ? " read " : " failed ") + text);
	});
	DocumentSource::SetProvider([&](const std::string& p, DocumentText* text, std::string* why) {
		if (p == path)
		{
			text->Own() = kOneBody;
			return true;
		}
		*why = "not recorded";
		return false;
	});

	Tavrel reader(false);
	std::unique_ptr<b2World> world(DocumentSource::Load(reader, path));
	ASSERT_NE(world, nullptr);
	EXPECT_EQ(world->GetBodyCount(), 1);
	DocumentText text;
	std::string why;
	// The provider's answer stands even where a file exists.
	EXPECT_FALSE(DocumentSource::Read("/etc/hostname", &text, &why));
	EXPECT_EQ(why, "not recorded");
	ASSERT_EQ(heard.size(), 2u);
	EXPECT_EQ(heard[0], path + " read " + kOneBody);
	EXPECT_EQ(heard[1], "/etc/hostname failed ");
}

TEST_F(SourceHooks, ProgramDocumentsAreLookedForHereThenBesideTheProgramThenInTheDataFolder)
{
	std::vector<std::string> paths = DocumentSource::ProgramDocumentPaths("track.json");
	ASSERT_EQ(paths.size(), 3u);
	EXPECT_EQ(paths[0], "track.json");
	// This test program's folder.
	EXPECT_EQ(paths[1], std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/track.json");
	EXPECT_EQ(paths[2], std::string(TESTBED_DATA_DIR) + "/track.json");
	EXPECT_EQ(DocumentSource::ProgramDocumentPaths("some/track.json"), std::vector<std::string>{"some/track.json"});

	// A provider (a replay's) is asked once, by the name, wherever the recording program
	// found the document; the message names the document as it was asked for.
	std::vector<std::string> asked;
	DocumentSource::SetProvider([&](const std::string& p, DocumentText* text, std::string*) {
		asked.push_back(p);
		text->Own() = kOneBody;
		return true;
	});
	Tavrel reader(false);
	std::unique_ptr<b2World> world(DocumentSource::LoadProgramDocument(reader, "track.json"));
	EXPECT_NE(world, nullptr);
	EXPECT_EQ(asked, std::vector<std::string>{"track.json"});

	DocumentSource::SetProvider([](const std::string&, DocumentText*, std::string*) { return false; });
	CoutCapture out;
	EXPECT_EQ(DocumentSource::LoadProgramDocument(reader, "track.json"), nullptr);
	EXPECT_EQ(out.Text(), "Could not open file track.json for reading\n");
}

TEST(CommandLineArguments, DocumentsHelpAndUnknownOptions)
{
	struct Case
	{
		std::vector<const char*> arguments;
		CommandLine::Action action;
		std::vector<std::string> documents;
		int status;
	};
	const Case cases[] = {
		{{}, CommandLine::e_run, {}, -1},
		{{"a.json", "b/c.json"}, CommandLine::e_run, {"a.json", "b/c.json"}, -1},
		{{"a.json", "--help", "-x"}, CommandLine::e_help, {}, 0},
		{{"a.json", "-x"}, CommandLine::e_usageError, {}, 2},
		{{"--record"}, CommandLine::e_usageError, {}, 2},
		{{"-"}, CommandLine::e_usageError, {}, 2},
		{{"--", "-odd.json", "--help"}, CommandLine::e_run, {"-odd.json", "--help"}, -1},
	};
	for (const Case& c : cases)
	{
		std::vector<char*> argv = {const_cast<char*>("testbed")};
		std::string shown;
		for (const char* a : c.arguments)
		{
			argv.push_back(const_cast<char*>(a));
			shown += std::string(a) + " ";
		}
		SCOPED_TRACE(shown);
		CommandLine line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
		EXPECT_EQ(line.m_action, c.action);
		if (c.action == CommandLine::e_run)
		{
			EXPECT_EQ(line.m_documents, c.documents);
		}
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		EXPECT_EQ(line.Report(), c.status);
		std::string out = testing::internal::GetCapturedStdout();
		std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ(out.find("usage: testbed") == 0, c.action == CommandLine::e_help);
		EXPECT_EQ(err.find("usage: testbed") != std::string::npos, c.action == CommandLine::e_usageError);
	}

	char program[] = "testbed", help[] = "--help", end[] = "--", late[] = "--headless";
	char* before[] = {program, help};
	char* after[] = {program, end, late};
	EXPECT_TRUE(CommandLine::Has(2, before, "--help"));
	EXPECT_FALSE(CommandLine::Has(3, after, "--headless"));
}

// Started from another folder, the race still finds its track: the build puts a copy
// beside the programs, this test program included. The read is heard by the name the scene
// asked for, so that a recording carries it under that name and its replay finds it by that
// name from any folder and any copy of the program.
TEST_F(SourceHooks, TheCarRaceFindsItsTrackBesideTheProgramFromAnyFolder)
{
	std::vector<std::string> read;
	DocumentSource::SetObserver([&](const std::string& p, bool succeeded, const std::string&) {
		if (succeeded)
		{
			read.push_back(p);
		}
	});
	std::string previous = std::filesystem::current_path().string();
	ASSERT_EQ(chdir(m_folder.Path().c_str()), 0);
	testing::internal::CaptureStdout();
	std::unique_ptr<vantor_TopdownCarRaceTrack> scene(new vantor_TopdownCarRaceTrack);
	std::string output = testing::internal::GetCapturedStdout();
	ASSERT_EQ(chdir(previous.c_str()), 0);

	EXPECT_EQ(output.find("Could not open"), std::string::npos) << output;
	ASSERT_EQ(read.size(), 1u);
	EXPECT_EQ(read[0], "racetrack.json");
	// The track's barrels are held by their ground friction.
	int frictionJoints = 0;
	for (b2Joint* j = scene->GetWorld()->GetJointList(); j != nullptr; j = j->GetNext())
	{
		frictionJoints += j->GetType() == e_frictionJoint ? 1 : 0;
	}
	EXPECT_GT(frictionJoints, 0);
	ASSERT_NE(scene->GetNames(), nullptr);
	EXPECT_NE(scene->GetNames()->findBody("barrel"), nullptr);
}
