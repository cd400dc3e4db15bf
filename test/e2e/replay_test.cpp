// Recorded sessions with the real program: a session recorded in the window while driven
// with real key and mouse events replays headless (no X server at all) to the same final
// world, bit for bit, and in the window without diverging; a changed, cut or foreign
// recording ends with its own status and one line that says why.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

using e2e::Contains;
using e2e::Process;
using e2e::WaitUntil;

namespace
{
// One folder for the files of this file's tests, removed at exit; the programs run in it, so
// that the pictures they take land there too.
TempFolder& Folder()
{
	static TempFolder folder;
	return folder;
}

// A run of the program in the folder, its output streams into files named after the run.
class Launch : public Process
{
public:
	Launch(const std::vector<std::string>& arguments, bool withDisplay, const std::string& name)
	{
		Start(Folder().Path(), arguments, Folder().File(name + ".out"), Folder().File(name + ".err"), withDisplay);
	}
};

// The digest on the program's "world digest: " line, or "".
std::string FinalDigest(const std::string& output)
{
	size_t at = output.rfind("world digest: ");
	return at == std::string::npos ? "" : output.substr(at + 14, 16);
}

// The lines of a recording: its header and one for each frame the program has ended.
int Lines(const std::string& path)
{
	const std::string text = TempFolder::Read(path);
	return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The program in its window, started by each test with the arguments it needs.
class ReplayWindow : public e2e::Program
{
protected:
	void SetUp() override { ASSERT_TRUE(e2e::PrivateXServer::Start()) << "no X server could be started (Xvfb)"; }

	void Open(const std::vector<std::string>& arguments, const std::string& name)
	{
		Start(Folder().Path(), arguments, Folder().File(name + ".out"), Folder().File(name + ".err"));
	}

	std::string Out() const { return m_process.Out(); }
	bool Said(const std::string& words) const { return Contains(Out(), words); }
};

// One session recorded by the real program for all the tests below, by the first of them.
class RecordedSession : public ReplayWindow
{
protected:
	void SetUp() override
	{
		ReplayWindow::SetUp();
		if (!s_tried)
		{
			s_tried = true;
			Record();
		}
		ASSERT_EQ(s_digest.size(), 16u) << "no session was recorded";
	}

	void Record()
	{
		s_path = Folder().File("e2e-session.jsonl");
		Open({"--record", s_path}, "e2e-record");
		if (HasFatalFailure())
		{
			return;
		}
		// Each action, then some frames of the program's own before the next: the recording
		// ends a line with each frame.
		auto x = [&](const std::string& commands) {
			const int lines = Lines(s_path);
			Xdo(commands);
			EXPECT_TRUE(WaitUntil([&] { return !Alive() || Lines(s_path) >= lines + 8; }))
				<< "the recording stopped growing";
		};
		// Explosions: its keys, a blast, a random bomb, a drag through the debris, a bomb
		// aimed with Shift, the wheel and a pan key; then the next scene and its own drag.
		x("key a");
		x("key w key w key s");
		x("key b");
		x("key space");
		x(At(210, 400) + "mousedown 1");
		x(At(240, 360));
		x(At(260, 330) + "mouseup 1");
		x(At(150, 150) + "keydown shift mousedown 1");
		x(At(120, 180));
		x("mouseup 1 keyup shift");
		x("click 4");
		x("key Left");
		x("key bracketright");
		x("key q");
		Key("Escape");
		ASSERT_EQ(WaitForExit(), 0);
		s_digest = FinalDigest(Out());
		ASSERT_EQ(s_digest.size(), 16u) << Out();
	}

	static bool s_tried;
	static std::string s_path;
	static std::string s_digest;
};

bool RecordedSession::s_tried = false;
std::string RecordedSession::s_path;
std::string RecordedSession::s_digest;

class RecordingProgram : public ReplayWindow
{
};

class Pictures : public ReplayWindow
{
};
}

TEST_F(RecordedSession, ReplaysHeadlessWithoutAnXServerToTheSameWorld)
{
	std::string text = TempFolder::Read(s_path);
	EXPECT_NE(text.find("{\"key\":98,\"type\":\"key\"}"), std::string::npos) << "b is recorded";
	EXPECT_NE(text.find("\"shift\":true"), std::string::npos) << "the aimed bomb is recorded";
	EXPECT_NE(text.find("\"type\":\"drag\""), std::string::npos);
	EXPECT_NE(text.find("\"type\":\"wheel\""), std::string::npos);
	// Esc ends the recording: its frame is the last, stepped or not (the window library may
	// still draw a frame once it has been asked to leave).
	const std::string lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
	EXPECT_NE(lastLine.find("{\"key\":27,\"type\":\"key\"}"), std::string::npos) << lastLine;

	Launch replay({"--replay", s_path, "--headless"}, false, "e2e-headless");
	EXPECT_EQ(replay.Wait(), 0) << replay.Out() << replay.Err();
	EXPECT_EQ(replay.Out(), "world digest: " + s_digest + "\n");
}

TEST_F(RecordedSession, ReplaysInTheWindowWithoutDivergingAndTakesItsPicture)
{
	Open({"--replay", s_path, "--picture-at", "40"}, "e2e-window");
	// The replay hands over at its end; then Esc quits.
	EXPECT_TRUE(WaitUntil([&] { return Said("Replay ended at frame "); })) << Out();
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_FALSE(Said("diverged")) << Out();
	EXPECT_TRUE(Said("picture written: Explosions-000040.png")) << Out();
	EXPECT_EQ(TempFolder::Read(Folder().File("Explosions-000040.png")).substr(1, 3), "PNG");
}

TEST_F(RecordedSession, AReplayTakesNoDocumentsOfItsOwn)
{
	Launch replay({"--replay", s_path, "ball.json"}, true, "e2e-replay-documents");
	EXPECT_EQ(replay.Wait(), 2);
	EXPECT_EQ(replay.Err(), "testbed: a replay opens the documents of its recording, not ball.json\n");
}

TEST_F(RecordedSession, AChangedCutOrForeignRecordingSaysWhy)
{
	const std::string text = TempFolder::Read(s_path);

	// A digest changed in frame 30: the replay names it and ends with status 3.
	size_t at = text.find("\"frame\":30");
	ASSERT_NE(at, std::string::npos);
	size_t digest = text.find("\"digest\":\"", text.rfind('\n', at)) + 10;
	std::string altered = text;
	altered[digest] = altered[digest] == '0' ? '1' : '0';
	const std::string changed = Folder().Write("e2e-changed.jsonl", altered);
	Launch diverged({"--replay", changed, "--headless"}, false, "e2e-diverged");
	EXPECT_EQ(diverged.Wait(), 3);
	EXPECT_EQ(diverged.Out().substr(0, 28), "replay diverged at frame 30\n") << diverged.Out();
	EXPECT_EQ(FinalDigest(diverged.Out()), s_digest) << "it carries on";

	// Cut in the middle of a line: replayed up to the frame before, and said so.
	size_t cut = text.find('\n', text.size() / 2) + 20;
	Folder().Write("e2e-changed.jsonl", text.substr(0, cut));
	Launch truncated({"--replay", changed, "--headless"}, false, "e2e-cut");
	EXPECT_EQ(truncated.Wait(), 0) << truncated.Err();
	EXPECT_NE(truncated.Out().find("the recording is cut off in the middle of this line; replaying up to frame"),
			  std::string::npos)
		<< truncated.Out();

	Folder().Write("e2e-changed.jsonl", "{\"bodies\": []}\n");
	Launch foreign({"--replay", changed, "--headless"}, false, "e2e-foreign");
	EXPECT_EQ(foreign.Wait(), 2);
	EXPECT_EQ(foreign.Err(), changed + ":1: not a recording: its first line is no recording header\n");
	EXPECT_EQ(foreign.Out(), "");
}

TEST(ReplayOptions, ThatDoNotGoTogetherAreRefusedWithTheUsage)
{
	Launch help({"--help"}, false, "e2e-help");
	EXPECT_EQ(help.Wait(), 0);
	for (const char* option : {"--record FILE", "--replay FILE", "--headless", "--picture-at FRAME"})
	{
		EXPECT_NE(help.Out().find(option), std::string::npos) << option << " in\n" << help.Out();
	}

	const std::vector<std::vector<std::string>> cases = {
		{"--record", "a.jsonl", "--replay", "b.jsonl"},
		{"--headless"},
		{"--replay", "b.jsonl", "--headless", "--picture-at", "5"},
		{"--picture-at", "5"},
		{"--replay", "b.jsonl", "--picture-at", "0"},
		{"--replay"},
		{"--replay", "b.jsonl", "--headless", "--frobnicate"},
		{"--replay", "b.jsonl", "--headless", "--plot", "", "Step time"},
	};
	for (const auto& arguments : cases)
	{
		Launch program(arguments, false, "e2e-options");
		EXPECT_EQ(program.Wait(), 2) << arguments[0];
		EXPECT_NE(program.Err().find("usage:"), std::string::npos) << program.Err();
	}

	Launch documents({"--replay", "b.jsonl", "--headless", "ball.json"}, false, "e2e-options");
	EXPECT_EQ(documents.Wait(), 2);
	EXPECT_EQ(documents.Err(), "testbed: a replay opens the documents of its recording, not ball.json\n");
}

TEST_F(RecordingProgram, ThatCrashesLeavesARecordingThatReplaysUpToTheCrash)
{
	const std::string path = Folder().File("e2e-crashed.jsonl");
	Open({"--record", path}, "e2e-crash");
	Key("space");
	// The bomb's key is in a frame the program has ended.
	EXPECT_TRUE(WaitUntil([&] { return Contains(TempFolder::Read(path), "{\"key\":32,\"type\":\"key\"}"); }))
		<< "the bomb is recorded";
	// What a failed assertion does: abort.
	kill(m_process.Pid(), SIGABRT);
	int signal = 0;
	m_process.Wait(&signal);
	EXPECT_EQ(signal, SIGABRT) << "the runtime's handling follows the recording's";

	std::string text = TempFolder::Read(path);
	ASSERT_FALSE(text.empty());
	EXPECT_EQ(text.back(), '\n');
	std::string lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
	EXPECT_NE(lastLine.find("\"last\":true"), std::string::npos) << lastLine;
	EXPECT_EQ(lastLine.find("\"digest\""), std::string::npos) << "the frame it crashed in has no end";

	Launch replay({"--replay", path, "--headless"}, false, "e2e-crash-replay");
	EXPECT_EQ(replay.Wait(), 0) << replay.Out() << replay.Err();
	EXPECT_EQ(replay.Out().find("diverged"), std::string::npos) << replay.Out();
}

TEST_F(Pictures, CtrlPWritesTheWorldAreaInTheWorkingDirectory)
{
	Open({}, "e2e-picture");
	Key("ctrl+p");
	const std::string line = "picture written: ";
	std::string name;
	ASSERT_TRUE(WaitUntil([&] {
		const std::string out = Out();
		const size_t at = out.find(line);
		const size_t end = at == std::string::npos ? at : out.find('\n', at);
		name = end == std::string::npos ? "" : out.substr(at + line.size(), end - at - line.size());
		return !name.empty();
	})) << Out();
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);

	const std::string out = Out();
	EXPECT_EQ(name.rfind("Explosions-", 0), 0u) << name;
	EXPECT_EQ(name.size(), std::string("Explosions-000000.png").size()) << name;
	EXPECT_EQ(TempFolder::Read(Folder().File(name)).substr(1, 3), "PNG");
	EXPECT_EQ(out.find("world digest: "), out.rfind('\n', out.size() - 2) + 1) << "the digest line comes last";
}

TEST_F(RecordedSession, PPausesTheReplayInTheWindowAndAnyOtherKeyTakesItOver)
{
	Open({"--replay", s_path}, "e2e-steer");
	// Each frame the replay plays shows its number on the world's bottom lines: frames seen to
	// play.
	auto bottomLine = [&] { return e2e::Snapshot(m_display, m_window, 0, WindowHeight() - 40, 400, 38); };
	auto framesPlay = [&](int count) {
		e2e::Snapshot shown = bottomLine();
		int seen = 0;
		return WaitUntil([&] {
			e2e::Snapshot now = bottomLine();
			seen += now != shown ? 1 : 0;
			shown = now;
			return seen >= count;
		}, e2e::kPatience);
	};
	Key("p");
	ASSERT_TRUE(WaitUntil([&] { return Said("Replay paused at frame "); })) << Out();
	// No frame is to play while paused: a second, some 60 frames, and frames drawn in it.
	e2e::Pause(1000);
	ASSERT_TRUE(CaughtUp());
	Key("p");
	ASSERT_TRUE(WaitUntil([&] { return Said("Replay resumed at frame "); })) << Out();
	// Some frames seen to play may be missed between two looks, never counted twice.
	EXPECT_TRUE(framesPlay(35)) << "the replay does not play on";
	Key("x");
	ASSERT_TRUE(WaitUntil([&] { return Said("Replay ended at frame "); })) << Out();
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);

	const std::string out = Out();
	auto frameAfter = [&](const std::string& words) {
		size_t at = out.find(words);
		EXPECT_NE(at, std::string::npos) << words << " in\n" << out;
		return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + words.size());
	};
	int paused = frameAfter("Replay paused at frame ");
	int resumed = frameAfter("Replay resumed at frame ");
	int ended = frameAfter("Replay ended at frame ");
	EXPECT_EQ(resumed, paused) << "no frame plays while paused";
	EXPECT_GT(ended, resumed + 30) << "it plays on once resumed, until x takes it over";
	// Every line but the header is a frame.
	const std::string text = TempFolder::Read(s_path);
	const int frames = static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
	EXPECT_LT(ended, frames);
	EXPECT_NE(out.find(" of " + std::to_string(frames) + ":"), std::string::npos) << out;
	EXPECT_EQ(out.find("diverged"), std::string::npos) << out;
}

// A file that is no recording is refused with status 2 and one line, whatever it is: nested
// deeper than the parser goes, a pipe no one writes to, a device without end, a folder.
TEST(BadRecordingFiles, AreRefusedNeitherWaitedForNorCrashedOn)
{
	const std::string deep = Folder().Write("e2e-deep.jsonl", std::string(1000, '['));
	const std::string pipe = Folder().File("e2e-pipe.jsonl");
	ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
	const struct
	{
		std::string path;
		std::string error;
	} cases[] = {
		{deep, deep + ":1: not a recording: "},
		{pipe, pipe + ": cannot be read: not a regular file"},
		{"/dev/zero", "/dev/zero: cannot be read: not a regular file"},
		{Folder().Path(), Folder().Path() + ": cannot be read: Is a directory"},
	};
	for (const auto& c : cases)
	{
		Launch replay({"--replay", c.path, "--headless"}, false, "e2e-bad-file");
		EXPECT_EQ(replay.Wait(), 2) << c.path;
		const std::string err = replay.Err();
		EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
		EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
	}
}

// In the window a recording that cannot be replayed is said, and the program starts as usual.
TEST_F(RecordingProgram, ABadRecordingInTheWindowIsSaidAndTheProgramRunsOn)
{
	const std::string deep = Folder().Write("e2e-deep-window.jsonl", std::string(1000, '['));
	Open({"--replay", deep}, "e2e-bad-file-window");
	ASSERT_FALSE(HasFatalFailure());
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_EQ(m_process.Err().rfind(deep + ":1: not a recording: ", 0), 0u) << m_process.Err();
}

// A document nested deeper than the parser goes, recorded from the start: the session runs
// (it cannot start on that document) and its recording replays.
TEST_F(RecordingProgram, CarriesADeeplyNestedDocumentAndReplaysIt)
{
	const std::string deep = Folder().Write("e2e-deep.json", "{\"body\":" + std::string(1000, '['));
	const std::string path = Folder().File("e2e-deep-document.jsonl");
	Open({"--record", path, deep}, "e2e-deep-record");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(CaughtUp());
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0) << m_process.Err();
	EXPECT_TRUE(Contains(TempFolder::Read(path), "\"parses\":false"));

	Launch replay({"--replay", path, "--headless"}, false, "e2e-deep-replay");
	EXPECT_EQ(replay.Wait(), 0) << replay.Err();
	EXPECT_FALSE(Contains(replay.Out(), "diverged")) << replay.Out();
}

// The disk fills up while the session is recorded: it is said on standard error as soon as
// it happens, the session goes on, and the program ends with status 2.
TEST_F(RecordingProgram, OntoAFullDiskSaysSoAtOnceAndEndsWithStatusTwo)
{
	const std::string small = Folder().File("e2e-small-disk");
	ASSERT_TRUE(std::filesystem::create_directory(small));
	if (mount("testbed-small", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k") != 0)
	{
		GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
	}
	const std::string path = small + "/session.jsonl";
	Open({"--record", path}, "e2e-full-disk");
	if (!HasFatalFailure())
	{
		const std::string said = path + ": writing failed: No space left on device\n";
		EXPECT_TRUE(WaitUntil([&] { return m_process.Err() == said; })) << m_process.Err();
		Key("Escape");
		EXPECT_EQ(WaitForExit(), 2);
		EXPECT_EQ(m_process.Err(), said) << "said once";
	}
	umount2(small.c_str(), MNT_DETACH);
}
