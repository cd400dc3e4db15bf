// A recorded session meets faults from outside: a document nested too deep for the parser is
// carried as a broken one (and a session that could not start on it replays), and a recording that can no longer be written (a full disk) is
// said at once, on standard error and in the window's notice, and fails the run at quit.
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/SessionRecording.h"
#include "session/SessionReplayer.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "support/CoutCapture.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <vector>

namespace
{
// The program's start and frames as the window glue drives a session that records, without
// a window.
class RecordingWindowSession
{
public:
	explicit RecordingWindowSession(const std::string& path, const std::vector<std::string>& documents = {})
		: m_recording(path), m_shell(new Shell)
	{
		CoutCapture out;
		m_shell->TakeArguments(CommandLine::Opening(documents));
		m_started = m_recording.Start(m_shell.get());
	}

	bool Started() const { return m_started; }
	Shell* GetShell() const { return m_shell.get(); }

	void Frame()
	{
		m_shell->StepScene();
		m_shell->SwitchToChosenScene();
		m_recording.TellIfFailed(m_shell.get());
	}

	// Until the writer thread has handed the frames to the file, or failed to; a writer that
	// has not within seconds fails the test.
	bool WaitUntilWritten()
	{
		const bool written = m_recording.WaitUntilWritten(std::chrono::seconds(10));
		EXPECT_TRUE(written) << "the recording's writer thread did not write its lines within 10 seconds";
		return written;
	}

	// The program's exit status.
	int Quit() { return m_recording.Finish(m_shell.get()); }

private:
	SessionRecording m_recording;
	std::unique_ptr<Shell> m_shell;
	bool m_started = false;
};

// A file system of a few kilobytes mounted on a folder, for as long as it lives; where
// mounting is not allowed, Mounted is false.
class SmallDisk
{
public:
	explicit SmallDisk(const std::string& folder) : m_folder(folder)
	{
		m_mounted = mount("testbed-small", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8k") == 0;
	}
	~SmallDisk()
	{
		if (m_mounted)
		{
			umount2(m_folder.c_str(), MNT_DETACH);
		}
	}
	bool Mounted() const { return m_mounted; }

private:
	std::string m_folder;
	bool m_mounted = false;
};

// Records frames, each in the file before the next, until the frame after a failed write says
// so; a thousand frames are many times what the file can take. The standard error of that.
std::string RecordUntilTheWritingFails(RecordingWindowSession* session, const std::string& path)
{
	testing::internal::CaptureStderr();
	for (int frame = 0; frame < 1000 && session->GetShell()->Notice().empty(); ++frame)
	{
		session->Frame();
		if (!session->WaitUntilWritten())
		{
			break;
		}
	}
	std::string errors = testing::internal::GetCapturedStderr();
	EXPECT_EQ(session->GetShell()->Notice().rfind(path + ": writing failed: ", 0), 0u) << session->GetShell()->Notice();
	EXPECT_EQ(errors, session->GetShell()->Notice() + "\n") << "said once, as it happens";
	return errors;
}
}

// The document is read before the recording is created (named on the command line) and
// again when the panel opens it: both times it is carried as it was, as one that does not
// parse, and the session goes on.
TEST(RecordingSessionFaults, ADocumentNestedTooDeepIsCarriedAsABrokenOne)
{
	TempFolder folder;
	const std::string deep = "{\"body\":" + std::string(1000, '[');
	const std::string document = folder.Write("deep.json", deep);
	const std::string path = folder.File("deep.jsonl");
	{
		RecordingWindowSession session(path, {document});
		ASSERT_TRUE(session.Started());
		session.Frame();
		CoutCapture out;
		EXPECT_FALSE(session.GetShell()->OpenDocument(document));
		session.Frame();
		EXPECT_EQ(session.Quit(), 0);
	}
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	ASSERT_EQ(recording.documents.size(), 2u);
	for (const CarriedDocument& carried : recording.documents)
	{
		EXPECT_EQ(carried.text, deep);
		EXPECT_FALSE(carried.parses);
	}
	// The session ran the registry's first scene, and so does its replay.
	SessionReplayer replayer(recording);
	CoutCapture out;
	std::unique_ptr<Shell> shell = replayer.StartShell();
	while (replayer.PlayFrame(shell.get()))
	{
	}
	EXPECT_EQ(replayer.GetNextFrame(), 3);
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
}

TEST(RecordingSessionFaults, ARecordingThatFillsTheDiskIsSaidAtOnceAndFailsTheRun)
{
	TempFolder folder;
	{
		RecordingWindowSession whole(folder.File("whole.jsonl"));
		ASSERT_TRUE(whole.Started());
		whole.Frame();
		EXPECT_EQ(whole.Quit(), 0) << "a recording written whole";
	}

	SmallDisk disk(folder.Path());
	if (!disk.Mounted())
	{
		GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
	}
	const std::string path = folder.File("full.jsonl");
	RecordingWindowSession session(path);
	ASSERT_TRUE(session.Started());
	EXPECT_EQ(RecordUntilTheWritingFails(&session, path), path + ": writing failed: No space left on device\n");
	EXPECT_EQ(session.Quit(), 2);
	// What was written replays up to the frame the disk filled in.
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	EXPECT_GT(recording.frames.size(), 10u);
}

// A file size limit fails the writes as a full disk does, where no disk can be mounted.
TEST(RecordingSessionFaults, ARecordingThatReachesTheFileSizeLimitFailsTheRun)
{
	TempFolder folder;
	const std::string path = folder.File("limited.jsonl");
	RecordingWindowSession session(path);
	ASSERT_TRUE(session.Started());
	FileSizeLimit limit(4096);
	ASSERT_TRUE(limit.IsSet());
	std::string errors = RecordUntilTheWritingFails(&session, path);
	int status = session.Quit();
	limit.Lift();
	EXPECT_EQ(errors, path + ": writing failed: File too large\n");
	EXPECT_EQ(status, 2);
}
