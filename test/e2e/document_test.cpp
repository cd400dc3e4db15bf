// Scene documents in the real program: started with documents on its command line, saving
// with Ctrl+S, and a malformed document that leaves it running.
#include "RunningProgram.h"
#include "TempFolder.h"

#include <filesystem>

using e2e::Pause;
using e2e::Snapshot;

namespace
{
// A static slab and one ball above it.
const char* const kBall =
	"{\"gravity\":{\"x\":0,\"y\":-10},\"autoClearForces\":true,\"body\":["
	"{\"type\":0,\"position\":{\"x\":100,\"y\":40},\"fixture\":[{\"polygon\":{\"vertices\":"
	"{\"x\":[-10,10,10,-10],\"y\":[-1,-1,1,1]}}}]},"
	"{\"type\":2,\"awake\":true,\"position\":{\"x\":100,\"y\":50},\"fixture\":[{\"density\":1,\"circle\":{\"radius\":1}}]}]}";

// Each test starts the program itself, in a folder of its own with its documents.
class DocumentProgram : public e2e::Program
{
protected:
	void SetUp() override {}

	// The foot of the drawing area, where notices appear.
	Snapshot NoticeLine()
	{
		XWindowAttributes attributes;
		XGetWindowAttributes(m_display, m_window, &attributes);
		return Snapshot(m_display, m_window, 0, attributes.height - 22, 400, 20);
	}

	std::string Output() const { return TempFolder::Read(m_folder.File("output.txt")); }

	TempFolder m_folder;
};

// Runs the program to its end without a window, its output streams into the two files, as
// the program is started everywhere here (with the environment of the tests, sanitizer
// preloads included); its exit status.
int RunToEnd(const std::vector<std::string>& arguments, bool withDisplay, const std::string& out,
			 const std::string& err)
{
	std::string program = TESTBED_PROGRAM;
	std::vector<char*> argv = {const_cast<char*>(program.c_str())};
	for (const std::string& argument : arguments)
	{
		argv.push_back(const_cast<char*>(argument.c_str()));
	}
	argv.push_back(nullptr);
	pid_t pid = fork();
	if (pid == 0)
	{
		prctl(PR_SET_PDEATHSIG, SIGKILL);
		if (!withDisplay)
		{
			unsetenv("DISPLAY");
		}
		if (freopen(out.c_str(), "w", stdout) == nullptr || freopen(err.c_str(), "w", stderr) == nullptr)
		{
			_exit(125);
		}
		execv(program.c_str(), argv.data());
		_exit(127);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FirstLine(const std::string& text)
{
	return text.substr(0, text.find('\n'));
}
}

TEST_F(DocumentProgram, StartsWithADocumentSavesWithCtrlSAndSurvivesAMalformedOne)
{
	m_folder.Write("ball.json", kBall);
	m_folder.Write("broken.json", "{ \"body\": [ {\"type\": 2, ");
	Start(m_folder.Path(), {"ball.json", "broken.json"}, m_folder.File("output.txt"));
	ASSERT_TRUE(Alive());
	Snapshot ball = Caption();
	EXPECT_GT(ball.TextPixels(), 20) << "the caption names the document";
	EXPECT_GT(NoticeLine().TextPixels(), 20) << "a notice says it opened";

	// Ctrl+S saves the running world under the scene's name.
	Key("ctrl+s");
	Pause(300);
	const std::string saved = m_folder.File("ball_json.json");
	ASSERT_TRUE(std::filesystem::exists(saved));
	EXPECT_NE(TempFolder::Read(saved).find("\"circle\""), std::string::npos);
	EXPECT_NE(Output().find("Saved 2 bodies and 0 joints to ball_json.json\n"), std::string::npos) << Output();

	// ] passes over the next listed document, which cannot be parsed, to the first scene.
	Key("bracketright");
	Pause(300);
	EXPECT_TRUE(Alive());
	EXPECT_FALSE(Caption() == ball) << "the broken document is passed over";
	EXPECT_GT(NoticeLine().TextPixels(), 20);
	EXPECT_NE(Output().find("Failed to parse broken.json\n"), std::string::npos) << Output();

	// The saved file opens in the same program.
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	Start(m_folder.Path(), {"ball_json.json"}, m_folder.File("output.txt"));
	EXPECT_TRUE(Alive());
	EXPECT_GT(Caption().TextPixels(), 20);
	EXPECT_EQ(Output().find("Could not open"), std::string::npos) << Output();
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

// In a 640 x 480 window the open Document section runs past the foot of the panel, which
// scrolls: wheeled to its end, the section's last rows are at fixed places.
TEST_F(DocumentProgram, ThePanelsDocumentSectionOpensAListedFileAndSavesTheWorld)
{
	m_folder.Write("ball.json", kBall);
	m_folder.Write("other.json", kBall);
	Start(m_folder.Path(), {"-geometry", "640x480", "ball.json"}, m_folder.File("output.txt"));
	Snapshot ball = Caption();
	// The "Scene" header below Quit closes that section, which is open at start; the
	// "Document" header follows it; then the panel wheeled to its end.
	e2e::Shell("xdotool mousemove --window " + m_id + " 528 457 click 1");
	Pause(300);
	e2e::Shell("xdotool mousemove --window " + m_id + " 528 475 click 1");
	Pause(300);
	e2e::Shell("xdotool mousemove --window " + m_id + " 528 300 click 5 click 5 click 5 click 5 click 5 click 5");
	Pause(300);

	// The last of the working directory's documents: "other.json".
	e2e::Shell("xdotool mousemove --window " + m_id + " 450 468 click 1");
	Pause(300);
	EXPECT_FALSE(Caption() == ball) << "the caption names the opened document";

	// "Save world" writes it under the name that followed the new scene.
	e2e::Shell("xdotool mousemove --window " + m_id + " 571 401 click 1");
	Pause(300);
	EXPECT_TRUE(std::filesystem::exists(m_folder.File("other_json.json")));
	EXPECT_NE(Output().find("Saved 2 bodies and 0 joints to other_json.json\n"), std::string::npos) << Output();
	EXPECT_TRUE(Alive());
}

// Ctrl+S while the file name is being typed saves to the name as typed so far.
TEST_F(DocumentProgram, CtrlSSavesFromTheFileNameFieldToTheNameTyped)
{
	m_folder.Write("ball.json", kBall);
	m_folder.Write("other.json", kBall);
	Start(m_folder.Path(), {"-geometry", "640x480", "ball.json"}, m_folder.File("output.txt"));
	// As above: the Document section opened and the panel wheeled to its end.
	e2e::Shell("xdotool mousemove --window " + m_id + " 528 457 click 1");
	Pause(300);
	e2e::Shell("xdotool mousemove --window " + m_id + " 528 475 click 1");
	Pause(300);
	e2e::Shell("xdotool mousemove --window " + m_id + " 528 300 click 5 click 5 click 5 click 5 click 5 click 5");
	Pause(300);
	// The file-name field, above Open and Save world, clicked past the end of its text.
	e2e::Shell("xdotool mousemove --window " + m_id + " 600 378 click 1");
	Pause(300);
	e2e::Shell("xdotool type --window " + m_id + " --delay 1 typed.json");
	Pause(300);
	Key("ctrl+s");
	Pause(500);
	const std::string savedTo = "Saved 2 bodies and 0 joints to ";
	const size_t at = Output().find(savedTo);
	ASSERT_NE(at, std::string::npos) << Output();
	const std::string name = FirstLine(Output().substr(at + savedTo.size()));
	EXPECT_EQ(name, "ball_json.jsontyped.json") << "the name as typed so far";
	EXPECT_TRUE(std::filesystem::exists(m_folder.File(name)));
	EXPECT_FALSE(std::filesystem::exists(m_folder.File("ball_json.json"))) << Output();
	EXPECT_TRUE(Alive());
}

TEST(DocumentCommandLine, HelpExitsWithZeroAndAnUnknownOptionWithTwo)
{
	ASSERT_TRUE(e2e::PrivateXServer::Start());
	TempFolder folder;
	const std::string out = folder.File("out.txt"), err = folder.File("err.txt");
	// Help needs no display.
	EXPECT_EQ(RunToEnd({"--help"}, false, out, err), 0);
	EXPECT_EQ(FirstLine(TempFolder::Read(out)), "usage: testbed [window options] [--] [FILE.json ...]");
	EXPECT_EQ(TempFolder::Read(err), "");

	EXPECT_EQ(RunToEnd({"--frobnicate", "ball.json"}, true, out, err), 2);
	EXPECT_EQ(TempFolder::Read(out), "");
	EXPECT_EQ(FirstLine(TempFolder::Read(err)), "testbed: unknown option --frobnicate");
	EXPECT_NE(TempFolder::Read(err).find("usage: testbed"), std::string::npos);

	// Unknown options are told without a display too, past the window library's own, which
	// are left to it: -geometry's value is not taken for a document.
	const std::vector<std::vector<std::string>> unknown = {
		{"-x"}, {"--frobnicate"}, {"-geometry", "640x480", "-iconic", "-y", "ball.json"}, {"-sync", "-display", ":0", "-z"}};
	for (const std::vector<std::string>& arguments : unknown)
	{
		SCOPED_TRACE(arguments.back());
		EXPECT_EQ(RunToEnd(arguments, false, out, err), 2);
		EXPECT_EQ(FirstLine(TempFolder::Read(err)).rfind("testbed: unknown option -", 0), 0u) << TempFolder::Read(err);
	}
	// A window option alone still needs the display.
	EXPECT_EQ(RunToEnd({"-geometry", "640x480"}, false, out, err), 1);
	EXPECT_EQ(TempFolder::Read(err).find("unknown option"), std::string::npos) << TempFolder::Read(err);
}

// With standard output going to a file, what the reader says about the car race's track is
// there while the program still runs, not only once it has ended.
TEST_F(DocumentProgram, TheReadersMessagesReachAFileAsTheyAreWritten)
{
	std::string withBadJoint = kBall;
	withBadJoint.insert(withBadJoint.size() - 1, ",\"joint\":[{\"type\":\"revolute\",\"bodyA\":1,\"bodyB\":1}]");
	m_folder.Write("racetrack.json", withBadJoint);
	Start(m_folder.Path(), {}, m_folder.File("output.txt"));
	// The car race, sixth in the list.
	for (int i = 0; i < 5; ++i)
	{
		Key("bracketright");
	}
	EXPECT_TRUE(e2e::WaitUntil([&] { return Output().find("Joint 0 (revolute) skipped") != std::string::npos; }, 5000))
		<< Output();
	EXPECT_TRUE(Alive());
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}
