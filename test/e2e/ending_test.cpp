// Every way the program ends goes one way: the recording ends with the frame in progress, the
// final world's digest is printed (or, when a step was under way, why there is none), and the
// exit status says which end it was: 0 asked to quit, 1 the window or the X server lost, 128 and
// the signal's number after a signal. Each end is tried while a session is recorded, and the
// recording then replays headless to the world the program printed.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace
{
using e2e::Contains;

TempFolder& Folder()
{
	static TempFolder folder;
	return folder;
}

// Boxes of a metre on top of one another in a pen a little wider than six of them: seven
// hundred make each step take seconds.
std::string HeavyDocument()
{
	std::string bodies = "{\"type\":0,\"position\":{\"x\":0,\"y\":0},\"fixture\":[";
	const float walls[4][4] = {{0, -2, 3, 0.5f}, {0, 4, 3, 0.5f}, {-3, 1, 0.5f, 3}, {3, 1, 0.5f, 3}};
	for (int i = 0; i < 4; ++i)
	{
		const float* w = walls[i];
		char fixture[256];
		snprintf(fixture, sizeof(fixture),
				 "%s{\"friction\":0.5,\"polygon\":{\"vertices\":{\"x\":[%g,%g,%g,%g],\"y\":[%g,%g,%g,%g]}}}",
				 i > 0 ? "," : "", w[0] - w[2], w[0] + w[2], w[0] + w[2], w[0] - w[2], w[1] - w[3], w[1] - w[3],
				 w[1] + w[3], w[1] + w[3]);
		bodies += fixture;
	}
	bodies += "]}";
	for (int i = 0; i < 700; ++i)
	{
		char body[256];
		snprintf(body, sizeof(body),
				 ",{\"type\":2,\"awake\":true,\"position\":{\"x\":%g,\"y\":%g},\"fixture\":[{\"density\":1,"
				 "\"friction\":0.5,\"polygon\":{\"vertices\":{\"x\":[-0.5,0.5,0.5,-0.5],\"y\":[-0.5,-0.5,0.5,0.5]}}}]}",
				 0.001 * (i % 10), 1.0 + 0.001 * (i / 10));
		bodies += body;
	}
	return "{\"gravity\":{\"x\":0,\"y\":-10},\"autoClearForces\":true,\"body\":[" + bodies + "]}";
}

// The program's last line of a kind, without its end of line; empty when there is none.
std::string LastLine(const std::string& text, const std::string& start)
{
	const size_t at = text.rfind(start);
	if (at == std::string::npos)
	{
		return "";
	}
	const size_t end = text.find('\n', at);
	return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Another X server, for the end in which the server goes.
class DoomedXServer
{
public:
	DoomedXServer()
	{
		int fds[2];
		if (pipe(fds) != 0)
		{
			return;
		}
		m_pid = fork();
		if (m_pid == 0)
		{
			prctl(PR_SET_PDEATHSIG, SIGKILL);
			close(fds[0]);
			int null = open("/dev/null", O_WRONLY);
			dup2(null, 1);
			dup2(null, 2);
			unsetenv("LD_PRELOAD");
			const std::string fd = std::to_string(fds[1]);
			execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
				   "-noreset", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(fds[1]);
		pollfd ready = {fds[0], POLLIN, 0};
		char c;
		while (m_pid > 0 && poll(&ready, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
		{
			m_display += c;
		}
		close(fds[0]);
	}
	~DoomedXServer() { Kill(); }

	// ":N", or empty when the server did not start.
	std::string Display() const { return m_display.empty() ? "" : ":" + m_display; }
	void Kill()
	{
		if (m_pid > 0)
		{
			kill(m_pid, SIGKILL);
			waitpid(m_pid, nullptr, 0);
			m_pid = -1;
		}
	}

private:
	pid_t m_pid = -1;
	std::string m_display;
};

class Ending : public e2e::Program
{
protected:
	void SetUp() override { ASSERT_TRUE(e2e::PrivateXServer::Start()) << "no X server could be started (Xvfb)"; }

	// Records a session of a few frames with a bomb in it, its window found.
	void Record(const std::string& name, const std::vector<std::string>& more = {})
	{
		m_name = name;
		m_path = Folder().File(name + ".jsonl");
		std::vector<std::string> arguments = {"--record", m_path};
		arguments.insert(arguments.end(), more.begin(), more.end());
		Start(Folder().Path(), arguments, Folder().File(name + ".out"), Folder().File(name + ".err"));
	}

	// Waits until the recording holds a frame with the bomb's key, and one after it.
	void Bombed()
	{
		Key("space");
		ASSERT_TRUE(e2e::WaitUntil([&] { return Contains(TempFolder::Read(m_path), "{\"key\":32,\"type\":\"key\"}"); }))
			<< "the bomb was not recorded";
		const size_t frames = Frames();
		ASSERT_TRUE(e2e::WaitUntil([&] { return Frames() > frames; })) << "the recording stopped growing";
	}

	size_t Frames() const
	{
		const std::string text = TempFolder::Read(m_path);
		return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
	}

	// The program ended with the status; it said its digest, or why there is none, and its
	// recording replays headless to that world. Whether the end came during a step.
	bool Ended(int status)
	{
		int signal = 0;
		EXPECT_EQ(m_process.Wait(&signal), status) << m_name << ": " << Err();
		EXPECT_EQ(signal, 0) << m_name << " was ended by the signal itself";
		const std::string digest = LastLine(Out(), "world digest: ");
		EXPECT_FALSE(digest.empty()) << m_name << ": no digest line in " << Out();
		const bool duringStep = digest == "world digest: none, the program ended during a step";

		const std::string text = TempFolder::Read(m_path);
		EXPECT_FALSE(text.empty() || text.back() != '\n') << m_name << ": the recording's last line is cut";
		const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
		if (duringStep)
		{
			EXPECT_TRUE(Contains(last, "\"last\":true") && Contains(last, "\"step\":true")) << m_name << ": " << last;
		}

		e2e::Process replay;
		replay.Start(Folder().Path(), {"--replay", m_path, "--headless"}, Folder().File(m_name + "-replay.out"),
					 Folder().File(m_name + "-replay.err"), false);
		EXPECT_EQ(replay.Wait(), 0) << m_name << ": " << replay.Out() << replay.Err();
		EXPECT_FALSE(Contains(replay.Out(), "diverged")) << m_name << ": " << replay.Out();
		if (!duringStep)
		{
			EXPECT_EQ(LastLine(replay.Out(), "world digest: "), digest) << m_name << ": the replay ends elsewhere";
		}
		return duringStep;
	}

	std::string Out() const { return m_process.Out(); }
	std::string Err() const { return m_process.Err(); }

	std::string m_name;
	std::string m_path;
};

// The ends a user or the desktop chooses, between steps.
TEST_F(Ending, EveryEndBetweenStepsKeepsTheRecordingAndSaysItsStatus)
{
	struct Case
	{
		const char* name;
		std::function<void()> end;
		int status;
	};
	const std::vector<Case> cases = {
		{"esc", [this] { Key("Escape"); }, 0},
		{"quit", [this] { Xdo(At(FindPanel().buttons.at(3)) + "click 1"); }, 0},
		{"close-box",
		 [this] {
			 // What a window manager sends when the user clicks the window's close box.
			 XEvent event = {};
			 event.xclient.type = ClientMessage;
			 event.xclient.window = m_window;
			 event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
			 event.xclient.format = 32;
			 event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
			 event.xclient.data.l[1] = CurrentTime;
			 XSendEvent(m_display, m_window, False, NoEventMask, &event);
			 XFlush(m_display);
		 },
		 0},
		{"windowclose", [this] { e2e::Shell("xdotool windowclose " + m_id); }, 1},
		{"sigterm", [this] { kill(m_process.Pid(), SIGTERM); }, 128 + SIGTERM},
		{"sigint", [this] { kill(m_process.Pid(), SIGINT); }, 128 + SIGINT},
		{"sighup", [this] { kill(m_process.Pid(), SIGHUP); }, 128 + SIGHUP},
	};
	for (const Case& c : cases)
	{
		Record(c.name);
		Bombed();
		c.end();
		Ended(c.status);
		if (c.status == 0)
		{
			EXPECT_TRUE(Err().empty()) << c.name << ": " << Err();
		}
	}
}

// The X server goes while the program records: status 1, and the recording replays.
TEST_F(Ending, TheXServerGoneEndsWithStatusOne)
{
	DoomedXServer server;
	ASSERT_FALSE(server.Display().empty()) << "no X server could be started (Xvfb)";
	m_name = "server-gone";
	m_path = Folder().File("server-gone.jsonl");
	const std::string display = getenv("DISPLAY");
	setenv("DISPLAY", server.Display().c_str(), 1);
	m_process.Start(Folder().Path(), {"--record", m_path}, Folder().File("server-gone.out"),
					Folder().File("server-gone.err"));
	setenv("DISPLAY", display.c_str(), 1);
	ASSERT_TRUE(e2e::WaitUntil([&] { return Frames() > 30; })) << "the recording did not grow";
	server.Kill();
	Ended(1);
	EXPECT_TRUE(Contains(Err(), "testbed: the window is lost")) << Err();
}

// A signal during a long first step: the program ends at once, as Esc does then, and the
// recording holds the frame in progress, which its replay steps.
TEST_F(Ending, ASignalDuringALongStepEndsAtOnceWithTheFrameInProgress)
{
	Folder().Write("heavy.json", HeavyDocument());
	Record("long-step", {"heavy.json"});
	// The notice of the long step, at the foot of the drawing area.
	ASSERT_TRUE(e2e::WaitUntil(
		[&] { return e2e::Snapshot(m_display, m_window, 0, WindowHeight() - 34, 600, 14).TextPixels() > 200; }))
		<< "no notice of the long step";
	kill(m_process.Pid(), SIGTERM);
	EXPECT_TRUE(Ended(128 + SIGTERM)) << "the end waited for the step";
}
}
