// Recorded sessions with the real program: a session recorded in the window while driven
// with real key and mouse events replays headless (no X server at all) to the same final
// world, bit for bit, and in the window without diverging; a changed, cut or foreign
// recording ends with its own status and one line that says why.
#include "RunningProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// One folder for the files of this file's tests, removed at exit.
TempFolder& Folder()
{
	static TempFolder folder;
	return folder;
}

const std::string kProgram = TESTBED_PROGRAM;
const std::string kFolder = kProgram.substr(0, kProgram.rfind('/'));

std::string ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream file(path, std::ios::binary);
	file << text;
}

// The testbed started in its build folder with the arguments; its output goes to files.
class Launch
{
public:
	Launch(const std::vector<std::string>& arguments, bool withDisplay, const std::string& name)
		: m_out(Folder().File(name + ".out")), m_err(Folder().File(name + ".err"))
	{
		m_pid = fork();
		if (m_pid == 0)
		{
			prctl(PR_SET_PDEATHSIG, SIGKILL);
			if (chdir(kFolder.c_str()) != 0)
			{
				_exit(126);
			}
			if (!withDisplay)
			{
				unsetenv("DISPLAY");
			}
			int out = open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			int err = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			dup2(out, 1);
			dup2(err, 2);
			std::vector<char*> argv;
			argv.push_back(const_cast<char*>(kProgram.c_str()));
			for (const std::string& argument : arguments)
			{
				argv.push_back(const_cast<char*>(argument.c_str()));
			}
			argv.push_back(nullptr);
			execv(kProgram.c_str(), argv.data());
			_exit(127);
		}
	}

	~Launch()
	{
		if (m_pid > 0 && !m_exited)
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
		}
	}

	// Waits up to the given seconds; the exit status, or -1. The signal that ended it goes
	// to signal when asked for, and is a failure otherwise.
	int Wait(int seconds = 30, int* signal = nullptr)
	{
		for (int i = 0; i < seconds * 20; ++i)
		{
			int status = 0;
			if (waitpid(m_pid, &status, WNOHANG) == m_pid)
			{
				m_exited = true;
				if (signal != nullptr)
				{
					*signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
				}
				else
				{
					EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
				}
				return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
			}
			e2e::Pause(50);
		}
		return -1;
	}

	std::string Window()
	{
		return e2e::Shell("timeout 60 xdotool search --sync --onlyvisible --pid " + std::to_string(m_pid) +
				   " --name 'Box2D' 2>/dev/null | head -n 1");
	}

	std::string Out() const { return ReadFile(m_out); }
	std::string Err() const { return ReadFile(m_err); }
	pid_t Pid() const { return m_pid; }

private:
	std::string m_out;
	std::string m_err;
	pid_t m_pid = -1;
	bool m_exited = false;
};

// The digest on the program's "world digest: " line, or "".
std::string FinalDigest(const std::string& output)
{
	size_t at = output.rfind("world digest: ");
	return at == std::string::npos ? "" : output.substr(at + 14, 16);
}

// One session recorded by the real program for all the tests below.
class RecordedSession : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		ASSERT_NE(getenv("DISPLAY"), nullptr) << "the end-to-end tests need an X server";
		s_path = Folder().File("e2e-session.jsonl");
		Launch program({"--record", s_path}, true, "e2e-record");
		std::string id = program.Window();
		ASSERT_FALSE(id.empty()) << "no window appeared";
		auto x = [&](const std::string& arguments) {
			e2e::Shell("xdotool " + arguments);
			e2e::Pause(120);
		};
		x("windowfocus --sync " + id);
		x("mousemove --window " + id + " 200 300");
		// Explosions: its keys, a blast, a random bomb, a drag through the debris, a bomb
		// aimed with Shift, the wheel and a pan key; then the next scene and its own drag.
		x("key a");
		x("key w key w key s");
		x("key b");
		x("key space");
		x("mousemove --window " + id + " 210 400 mousedown 1");
		x("mousemove --window " + id + " 240 360");
		x("mousemove --window " + id + " 260 330 mouseup 1");
		x("mousemove --window " + id + " 150 150 keydown shift mousedown 1");
		x("mousemove --window " + id + " 120 180");
		x("mouseup 1 keyup shift");
		x("click 4");
		x("key Left");
		x("key bracketright");
		x("key q");
		x("key Escape");
		ASSERT_EQ(program.Wait(), 0) << program.Err();
		s_digest = FinalDigest(program.Out());
		ASSERT_EQ(s_digest.size(), 16u) << program.Out();
	}

	static std::string s_path;
	static std::string s_digest;
};

std::string RecordedSession::s_path;
std::string RecordedSession::s_digest;
}

TEST_F(RecordedSession, ReplaysHeadlessWithoutAnXServerToTheSameWorld)
{
	std::string text = ReadFile(s_path);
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
	std::string picture = kFolder + "/Explosions-000040.png";
	std::remove(picture.c_str());
	Launch replay({"--replay", s_path, "--picture-at", "40"}, true, "e2e-window");
	std::string id = replay.Window();
	ASSERT_FALSE(id.empty());
	// The session lasted a few seconds; the replay hands over at its end.
	size_t frames = 0;
	for (size_t at = ReadFile(s_path).find("\"frame\""); at != std::string::npos;
		 at = ReadFile(s_path).find("\"frame\"", at + 1))
	{
		++frames;
	}
	e2e::Pause(static_cast<int>(frames) * 16 + 1500);
	e2e::Shell("xdotool windowfocus --sync " + id);
	e2e::Shell("xdotool key Escape");
	EXPECT_EQ(replay.Wait(), 0);
	EXPECT_EQ(replay.Out().find("diverged"), std::string::npos) << replay.Out();
	EXPECT_NE(replay.Out().find("picture written: Explosions-000040.png"), std::string::npos) << replay.Out();
	EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG");
	std::remove(picture.c_str());
}

TEST_F(RecordedSession, AReplayTakesNoDocumentsOfItsOwn)
{
	Launch replay({"--replay", s_path, "ball.json"}, true, "e2e-replay-documents");
	EXPECT_EQ(replay.Wait(), 2);
	EXPECT_EQ(replay.Err(), "testbed: a replay opens the documents of its recording, not ball.json\n");
}

TEST_F(RecordedSession, AChangedCutOrForeignRecordingSaysWhy)
{
	const std::string text = ReadFile(s_path);
	const std::string changed = Folder().File("e2e-changed.jsonl");

	// A digest changed in frame 30: the replay names it and ends with status 3.
	size_t at = text.find("\"frame\":30");
	ASSERT_NE(at, std::string::npos);
	size_t digest = text.find("\"digest\":\"", text.rfind('\n', at)) + 10;
	std::string altered = text;
	altered[digest] = altered[digest] == '0' ? '1' : '0';
	WriteFile(changed, altered);
	Launch diverged({"--replay", changed, "--headless"}, false, "e2e-diverged");
	EXPECT_EQ(diverged.Wait(), 3);
	EXPECT_EQ(diverged.Out().substr(0, 28), "replay diverged at frame 30\n") << diverged.Out();
	EXPECT_EQ(FinalDigest(diverged.Out()), s_digest) << "it carries on";

	// Cut in the middle of a line: replayed up to the frame before, and said so.
	size_t cut = text.find('\n', text.size() / 2) + 20;
	WriteFile(changed, text.substr(0, cut));
	Launch truncated({"--replay", changed, "--headless"}, false, "e2e-cut");
	EXPECT_EQ(truncated.Wait(), 0) << truncated.Err();
	EXPECT_NE(truncated.Out().find("the recording is cut off in the middle of this line; replaying up to frame"),
			  std::string::npos)
		<< truncated.Out();

	WriteFile(changed, "{\"bodies\": []}\n");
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

TEST(RecordingProgram, ThatCrashesLeavesARecordingThatReplaysUpToTheCrash)
{
	const std::string path = Folder().File("e2e-crashed.jsonl");
	Launch program({"--record", path}, true, "e2e-crash");
	std::string id = program.Window();
	ASSERT_FALSE(id.empty());
	e2e::Shell("xdotool windowfocus --sync " + id);
	e2e::Shell("xdotool key space");
	e2e::Pause(300);
	// What a failed assertion does: abort.
	kill(program.Pid(), SIGABRT);
	int signal = 0;
	program.Wait(30, &signal);
	EXPECT_EQ(signal, SIGABRT) << "the runtime's handling follows the recording's";

	std::string text = ReadFile(path);
	ASSERT_FALSE(text.empty());
	EXPECT_EQ(text.back(), '\n');
	std::string lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
	EXPECT_NE(lastLine.find("\"last\":true"), std::string::npos) << lastLine;
	EXPECT_EQ(lastLine.find("\"digest\""), std::string::npos) << "the frame it crashed in has no end";
	EXPECT_NE(text.find("{\"key\":32,\"type\":\"key\"}"), std::string::npos) << "the bomb is recorded";

	Launch replay({"--replay", path, "--headless"}, false, "e2e-crash-replay");
	EXPECT_EQ(replay.Wait(), 0) << replay.Out() << replay.Err();
	EXPECT_EQ(replay.Out().find("diverged"), std::string::npos) << replay.Out();
}

TEST(Pictures, CtrlPWritesTheWorldAreaInTheWorkingDirectory)
{
	Launch program({}, true, "e2e-picture");
	std::string id = program.Window();
	ASSERT_FALSE(id.empty());
	e2e::Shell("xdotool windowfocus --sync " + id);
	e2e::Pause(300);
	e2e::Shell("xdotool key ctrl+p");
	e2e::Pause(400);
	e2e::Shell("xdotool key Escape");
	EXPECT_EQ(program.Wait(), 0);

	std::string out = program.Out();
	const std::string line = "picture written: ";
	size_t at = out.find(line);
	ASSERT_NE(at, std::string::npos) << out;
	std::string name = out.substr(at + line.size(), out.find('\n', at) - at - line.size());
	EXPECT_EQ(name.rfind("Explosions-", 0), 0u) << name;
	EXPECT_EQ(name.size(), std::string("Explosions-000000.png").size()) << name;
	std::string picture = kFolder + "/" + name;
	EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG");
	std::remove(picture.c_str());
	EXPECT_EQ(out.find("world digest: "), out.rfind('\n', out.size() - 2) + 1) << "the digest line comes last";
}

TEST_F(RecordedSession, PPausesTheReplayInTheWindowAndAnyOtherKeyTakesItOver)
{
	Launch replay({"--replay", s_path}, true, "e2e-steer");
	std::string id = replay.Window();
	ASSERT_FALSE(id.empty());
	e2e::Shell("xdotool windowfocus --sync " + id);
	e2e::Shell("xdotool key p");
	// A second is some 60 frames.
	e2e::Pause(1000);
	e2e::Shell("xdotool key p");
	e2e::Pause(1000);
	e2e::Shell("xdotool key x");
	e2e::Pause(300);
	e2e::Shell("xdotool key Escape");
	EXPECT_EQ(replay.Wait(), 0);

	const std::string out = replay.Out();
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
	const std::string text = ReadFile(s_path);
	const int frames = static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
	EXPECT_LT(ended, frames);
	EXPECT_NE(out.find(" of " + std::to_string(frames) + ":"), std::string::npos) << out;
	EXPECT_EQ(out.find("diverged"), std::string::npos) << out;
}

// A file that is no recording is refused with status 2 and one line, whatever it is: nested
// deeper than the parser goes, a pipe no one writes to, a device without end, a folder.
TEST(BadRecordingFiles, AreRefusedNeitherWaitedForNorCrashedOn)
{
	const std::string deep = Folder().File("e2e-deep.jsonl");
	WriteFile(deep, std::string(1000, '['));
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
		EXPECT_EQ(replay.Wait(10), 2) << c.path;
		const std::string err = replay.Err();
		EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
		EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
	}

	// In the window the program starts as usual, with the reason shown.
	Launch window({"--replay", deep}, true, "e2e-bad-file-window");
	std::string id = window.Window();
	ASSERT_FALSE(id.empty()) << window.Err();
	e2e::Shell("xdotool windowfocus --sync " + id);
	e2e::Shell("xdotool key Escape");
	EXPECT_EQ(window.Wait(), 0);
	EXPECT_EQ(window.Err().rfind(deep + ":1: not a recording: ", 0), 0u) << window.Err();
}

// A document nested deeper than the parser goes, recorded from the start: the session runs
// (it cannot start on that document) and its recording replays.
TEST(RecordingProgram, CarriesADeeplyNestedDocumentAndReplaysIt)
{
	const std::string deep = Folder().File("e2e-deep.json");
	WriteFile(deep, "{\"body\":" + std::string(1000, '['));
	const std::string path = Folder().File("e2e-deep-document.jsonl");
	Launch program({"--record", path, deep}, true, "e2e-deep-record");
	std::string id = program.Window();
	ASSERT_FALSE(id.empty()) << program.Err();
	e2e::Shell("xdotool windowfocus --sync " + id);
	e2e::Pause(300);
	e2e::Shell("xdotool key Escape");
	EXPECT_EQ(program.Wait(), 0) << program.Err();
	EXPECT_NE(ReadFile(path).find("\"parses\":false"), std::string::npos);

	Launch replay({"--replay", path, "--headless"}, false, "e2e-deep-replay");
	EXPECT_EQ(replay.Wait(), 0) << replay.Err();
	EXPECT_EQ(replay.Out().find("diverged"), std::string::npos) << replay.Out();
}

// The disk fills up while the session is recorded: it is said on standard error as soon as
// it happens, the session goes on, and the program ends with status 2.
TEST(RecordingProgram, OntoAFullDiskSaysSoAtOnceAndEndsWithStatusTwo)
{
	const std::string small = Folder().File("e2e-small-disk");
	ASSERT_TRUE(std::filesystem::create_directory(small));
	if (mount("testbed-small", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k") != 0)
	{
		GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
	}
	const std::string path = small + "/session.jsonl";
	{
		Launch program({"--record", path}, true, "e2e-full-disk");
		std::string id = program.Window();
		EXPECT_FALSE(id.empty());
		const std::string said = path + ": writing failed: No space left on device\n";
		EXPECT_TRUE(e2e::WaitUntil([&] { return program.Err() == said; }, 30000)) << program.Err();
		e2e::Shell("xdotool windowfocus --sync " + id);
		e2e::Shell("xdotool key Escape");
		EXPECT_EQ(program.Wait(), 2);
		EXPECT_EQ(program.Err(), said) << "said once";
	}
	umount2(small.c_str(), MNT_DETACH);
}
