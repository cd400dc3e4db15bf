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

// The line is read once: what the program is to do, and what each part of it is given (the
// documents to the shell, the window library's options to it alone, the session's options).
TEST(CommandLineArguments, DocumentsHelpAndUnknownOptions)
{
	struct Case
	{
		std::vector<const char*> arguments;
		CommandLine::Action action;
		// The documents for e_run, the reason for e_usageError.
		std::vector<std::string> documents;
		const char* error;
		std::vector<std::string> windowOptions;
	};
	const Case cases[] = {
		{{}, CommandLine::e_run, {}, "", {}},
		{{"a.json", "b/c.json"}, CommandLine::e_run, {"a.json", "b/c.json"}, "", {}},
		{{"a.json", "--help", "-x"}, CommandLine::e_help, {}, "", {}},
		{{"a.json", "-x"}, CommandLine::e_usageError, {}, "unknown option -x", {}},
		{{"--record"}, CommandLine::e_usageError, {}, "--record needs a value", {}},
		{{"-"}, CommandLine::e_usageError, {}, "unknown option -", {}},
		{{"--", "-odd.json", "--help"}, CommandLine::e_run, {"-odd.json", "--help"}, "", {}},
		// The window library's options are its own, values and all, and only before "--".
		{{"-geometry", "640x480", "a.json", "-iconic", "--", "-sync"}, CommandLine::e_run, {"a.json", "-sync"}, "",
		 {"-geometry", "640x480", "-iconic"}},
		{{"-display", "--record", "r.jsonl"}, CommandLine::e_run, {}, "", {"-display"}},
		// Help wins over every fault, even where it stands as an option's value.
		{{"--picture-at", "x", "--record", "--help"}, CommandLine::e_help, {}, "", {}},
		{{"--record", "--", "--help"}, CommandLine::e_help, {}, "", {}},
		// A fault of a value goes before options that do not go together, and those before
		// an unknown option, wherever each stands.
		{{"-x", "--headless", "--picture-at", "0"}, CommandLine::e_usageError, {},
		 "--picture-at takes a frame number from 1, not \"0\"", {}},
		{{"-x", "--record", "a", "--replay", "b"}, CommandLine::e_usageError, {}, "--record and --replay exclude each other",
		 {}},
		{{"--replay", "r.jsonl", "--picture-at", "3", "--headless"}, CommandLine::e_usageError, {},
		 "--picture-at cannot be used with --headless: nothing is drawn", {}},
		// A headless replay has no window library to take its options.
		{{"--replay", "r.jsonl", "--headless", "-geometry", "1x1"}, CommandLine::e_usageError, {},
		 "unknown option -geometry", {}},
		{{"--replay", "r.jsonl", "--headless", "-sync", "-y"}, CommandLine::e_usageError, {}, "unknown option -y", {}},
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
		EXPECT_EQ(line.action, c.action);
		EXPECT_EQ(line.error, c.error);
		if (c.action == CommandLine::e_run)
		{
			EXPECT_EQ(line.documents, c.documents);
			EXPECT_EQ(line.windowOptions, c.windowOptions);
		}
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		const int status = line.Report();
		std::string out = testing::internal::GetCapturedStdout();
		std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ(status, c.action == CommandLine::e_run ? -1 : c.action == CommandLine::e_help ? 0 : 2);
		EXPECT_EQ(out.find("usage: testbed") == 0, c.action == CommandLine::e_help);
		if (c.action == CommandLine::e_usageError)
		{
			EXPECT_EQ(err, "testbed: " + std::string(c.error) + "\n" + CommandLine::Usage());
		}
		else
		{
			EXPECT_EQ(err, "");
		}
	}
}

// A replay opens the documents its recording carries; the line that opens documents is as the
// command line would have it.
TEST(CommandLineArguments, AReplayRefusesDocumentsOfItsOwn)
{
	char program[] = "testbed", replay[] = "--replay", path[] = "r.jsonl", document[] = "ball.json";
	char* withDocument[] = {program, replay, path, document};
	testing::internal::CaptureStderr();
	EXPECT_EQ(CommandLine::Parse(4, withDocument).RefuseReplayDocuments(), 2);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "testbed: a replay opens the documents of its recording, not ball.json\n");
	EXPECT_EQ(CommandLine::Parse(3, withDocument).RefuseReplayDocuments(), -1);
	char* recording[] = {program, document};
	EXPECT_EQ(CommandLine::Parse(2, recording).RefuseReplayDocuments(), -1) << "no replay";

	const CommandLine opening = CommandLine::Opening({"-odd.json", "b.json"});
	EXPECT_EQ(opening.action, CommandLine::e_run);
	EXPECT_EQ(opening.documents, (std::vector<std::string>{"-odd.json", "b.json"}));
	EXPECT_TRUE(opening.windowOptions.empty() && opening.replayPath.empty() && opening.recordPath.empty());
}

// The usage lists each of the program's options once, on a line of its own.
TEST(CommandLineArguments, TheUsageListsEachOptionOnce)
{
	const std::string usage = CommandLine::Usage();
	for (const char* option : {"--help", "--record", "--replay", "--headless", "--picture-at", "--plot", "--ui-scale"})
	{
		const std::string line = "\n  " + std::string(option) + " ";
		const size_t first = usage.find(line);
		EXPECT_NE(first, std::string::npos) << option;
		EXPECT_EQ(usage.find(line, first + 1), std::string::npos) << option << " is listed twice";
	}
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
