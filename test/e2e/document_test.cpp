// Scene documents in the real program: started with documents on its command line, saving
// with Ctrl+S, and a malformed document that leaves it running.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <filesystem>

using e2e::Snapshot;
using e2e::WaitUntil;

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
	Snapshot NoticeLine() { return Snapshot(m_display, m_window, 0, WindowHeight() - 22, 400, 20); }

	std::string Output() const { return TempFolder::Read(m_folder.File("output.txt")); }

	bool Said(const std::string& line) const { return e2e::Contains(Output(), line); }

	// In a 640 x 480 window the open Document section runs past the foot of the panel, which
	// scrolls: wheeled to its end, the section's last rows are at fixed places, above the
	// closed headers that follow it (kHeadersBelow). The "Scene" header below Quit closes that
	// section, which is open at start; the "Document" header follows it, then the closed
	// "Inspect" and "Outline" headers and the "Keys" header, below the foot: the panel wheeled
	// down a step shows them, and the last closes its section. Wheeled back to its top, the
	// Document header opens its section; then the panel is wheeled to its end.
	void OpenDocumentSection()
	{
		Xdo(At(528, 457) + "click 1");
		ASSERT_TRUE(WaitUntil([&] { return HeaderAt(475); })) << "the Document header moved up";
		ASSERT_TRUE(CaughtUp());
		Xdo(At(528, 300) + "click 5");
		std::vector<int> headers;
		ASSERT_TRUE(WaitUntil([&] {
			headers = Headers();
			return headers.size() == 5;
		})) << "the Keys header came into view";
		Xdo(At(528, headers.back()) + "click 1");
		ASSERT_TRUE(WaitUntil([&] { return Headers() != headers; })) << "the Keys section closed";
		Xdo(At(528, 300) + "click 4 click 4 click 4");
		ASSERT_TRUE(WaitUntil([&] { return HeaderAt(475); })) << "the panel is back at its top";
		// The scroll bar follows the panel's contents a frame later.
		ASSERT_TRUE(CaughtUp());
		const Snapshot closed = ScrollBar();
		Xdo(At(528, 475) + "click 1");
		ASSERT_TRUE(WaitUntil([&] { return ScrollBar() != closed; })) << "the Document section opened";
		Xdo(At(528, 300) + "click 5 click 5 click 5 click 5 click 5 click 5");
		// The scroll bar's grab reaches the foot of its track only at the end.
		ASSERT_TRUE(WaitUntil([&] { return ((ScrollBar().At(0, WindowHeight() - 8) >> 16) & 0xFF) > 0x30; }))
			<< "the panel did not scroll to its end";
	}

	// Inspect, Outline and Keys below the Document section.
	static constexpr int kHeadersBelow = 3 * 18;

	// The rows where the panel's headers are drawn, top to bottom.
	std::vector<int> Headers()
	{
		std::vector<int> rows;
		for (int y = 0; y < WindowHeight(); ++y)
		{
			if (HeaderAt(y) && (rows.empty() || rows.back() < y - 12))
			{
				rows.push_back(y + 4);
			}
		}
		return rows;
	}

	// The panel's scroll bar, a column of pixels.
	Snapshot ScrollBar() { return Snapshot(m_display, m_window, WindowWidth() - 8, 0, 1, WindowHeight()); }

	// A section's header, a blue band with its white arrow at the left, is drawn across the
	// row y of the panel.
	bool HeaderAt(int y)
	{
		const int left = WindowWidth() - e2e::kPanelWidth;
		const Snapshot band(m_display, m_window, left + 195, y, 1, 1);
		const int red = (band.At(0, 0) >> 16) & 0xFF, blue = band.At(0, 0) & 0xFF;
		const Snapshot arrow(m_display, m_window, left + 8, y - 6, 16, 12);
		return blue >= 60 && blue - red >= 35 &&
			   arrow.Count([](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }) > 0;
	}

	TempFolder m_folder;
};

// Runs the program in the folder to its end, its output streams into the two files; its exit
// status.
int RunToEnd(const TempFolder& folder, const std::vector<std::string>& arguments, bool withDisplay,
			 const std::string& out, const std::string& err)
{
	e2e::Process program;
	program.Start(folder.Path(), arguments, out, err, withDisplay);
	return program.Wait();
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
	EXPECT_TRUE(WaitUntil([&] { return NoticeLine().TextPixels() > 20; })) << "a notice says it opened";

	// Ctrl+S saves the running world under the scene's name.
	Key("ctrl+s");
	EXPECT_TRUE(WaitUntil([&] { return Said("Saved 2 bodies and 0 joints to ball_json.json\n"); })) << Output();
	const std::string saved = m_folder.File("ball_json.json");
	ASSERT_TRUE(std::filesystem::exists(saved));
	EXPECT_NE(TempFolder::Read(saved).find("\"circle\""), std::string::npos);

	// ] passes over the next listed document, which cannot be parsed, to the first scene, and
	// the notice says why in place of the saving's, drawn by the frames after the save.
	ASSERT_TRUE(CaughtUp());
	const Snapshot savedNotice = NoticeLine();
	Key("bracketright");
	EXPECT_TRUE(WaitUntil([&] { return Said("Failed to parse broken.json\n"); })) << Output();
	EXPECT_TRUE(WaitUntil([&] { return NoticeLine() != savedNotice && NoticeLine().TextPixels() > 20; }));
	EXPECT_TRUE(Alive());
	EXPECT_FALSE(Caption() == ball) << "the broken document is passed over";

	// The saved file opens in the same program.
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	Start(m_folder.Path(), {"ball_json.json"}, m_folder.File("output.txt"));
	EXPECT_TRUE(Alive());
	EXPECT_GT(Caption().TextPixels(), 20);
	EXPECT_FALSE(Said("Could not open")) << Output();
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(DocumentProgram, ThePanelsDocumentSectionOpensAListedFileAndSavesTheWorld)
{
	m_folder.Write("ball.json", kBall);
	m_folder.Write("other.json", kBall);
	Start(m_folder.Path(), {"-geometry", "640x480", "ball.json"}, m_folder.File("output.txt"));
	Snapshot ball = Caption();
	OpenDocumentSection();

	// The last of the working directory's documents: "other.json".
	Xdo(At(450, 468 - kHeadersBelow) + "click 1");
	EXPECT_TRUE(WaitUntil([&] { return Caption() != ball; })) << "the caption names the opened document";

	// "Save world" writes it under the name that followed the new scene.
	Xdo(At(571, 401 - kHeadersBelow) + "click 1");
	EXPECT_TRUE(WaitUntil([&] { return Said("Saved 2 bodies and 0 joints to other_json.json\n"); })) << Output();
	EXPECT_TRUE(std::filesystem::exists(m_folder.File("other_json.json")));
	EXPECT_TRUE(Alive());
}

// Ctrl+S while the file name is being typed saves to the name as typed so far.
TEST_F(DocumentProgram, CtrlSSavesFromTheFileNameFieldToTheNameTyped)
{
	m_folder.Write("ball.json", kBall);
	m_folder.Write("other.json", kBall);
	Start(m_folder.Path(), {"-geometry", "640x480", "ball.json"}, m_folder.File("output.txt"));
	OpenDocumentSection();
	// The file-name field, above Open and Save world, clicked past the end of its text: the
	// text cursor is drawn there once it is being edited, and the text typed after it.
	const e2e::Box field = {425, 370 - kHeadersBelow, 200, 18};
	const Snapshot idle = Region(field);
	auto white = [&] {
		return Region(field).Count([](int r, int g, int b) { return r == 255 && g == 255 && b == 255; });
	};
	const int idleText = white();
	Xdo(At(600, 378 - kHeadersBelow) + "click 1");
	ASSERT_TRUE(WaitUntil([&] { return Region(field) != idle; })) << "the field is not being edited";
	Xdo("type --window @ --delay 1 typed.json");
	// Ten characters more than the cursor alone.
	ASSERT_TRUE(WaitUntil([&] { return white() > idleText + 40; })) << "the typing is not drawn";
	Key("ctrl+s");
	const std::string savedTo = "Saved 2 bodies and 0 joints to ";
	// The whole line, name and all.
	std::string name;
	ASSERT_TRUE(WaitUntil([&] {
		const std::string output = Output();
		const size_t at = output.find(savedTo);
		name = at == std::string::npos ? "" : output.substr(at + savedTo.size());
		return e2e::Contains(name, "\n");
	})) << Output();
	name = FirstLine(name);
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
	EXPECT_EQ(RunToEnd(folder, {"--help"}, false, out, err), 0);
	EXPECT_EQ(FirstLine(TempFolder::Read(out)), "usage: testbed [window options] [--] [FILE.json ...]");
	EXPECT_EQ(TempFolder::Read(err), "");

	EXPECT_EQ(RunToEnd(folder, {"--frobnicate", "ball.json"}, true, out, err), 2);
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
		EXPECT_EQ(RunToEnd(folder, arguments, false, out, err), 2);
		EXPECT_EQ(FirstLine(TempFolder::Read(err)).rfind("testbed: unknown option -", 0), 0u) << TempFolder::Read(err);
	}
	// A window option alone still needs the display.
	EXPECT_EQ(RunToEnd(folder, {"-geometry", "640x480"}, false, out, err), 1);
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
	EXPECT_TRUE(WaitUntil([&] { return Said("Joint 0 (revolute) skipped"); })) << Output();
	EXPECT_TRUE(Alive());
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
}
