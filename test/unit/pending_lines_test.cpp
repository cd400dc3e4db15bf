// Lines on their way to a recording: a writer thread hands them to the file in order, round
// and round a small buffer; a crash writes out what that thread has not, then the crash line,
// so that the file holds every line once, in order, however the crash falls between the two.
#include "session/CrashRecord.h"
#include "session/PendingLines.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
std::string Line(int i)
{
	return "{\"frame\":" + std::to_string(i) + "}\n";
}

std::string Lines(int first, int last)
{
	std::string text;
	for (int i = first; i <= last; ++i)
	{
		text += Line(i);
	}
	return text;
}

// The appender waits for room, as the recording's writer does.
void Append(PendingLines& pending, const std::string& line)
{
	while (!pending.Append(line.data(), line.size()))
	{
		std::this_thread::yield();
	}
}

TEST(PendingLines, AWriterThreadWritesEveryLineOnceInOrderRoundASmallBuffer)
{
	TempFolder folder;
	const std::string path = folder.File("lines.jsonl");
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	ASSERT_GE(fd, 0);
	// Room for a few lines only: the appender waits for the writer again and again.
	PendingLines pending(40);
	std::atomic<bool> done{false};
	std::thread writer([&] {
		while (!done.load() || !pending.IsEmpty())
		{
			EXPECT_TRUE(pending.WriteOut(fd));
		}
	});
	for (int i = 1; i <= 3000; ++i)
	{
		Append(pending, Line(i));
	}
	done.store(true);
	writer.join();
	close(fd);
	EXPECT_EQ(TempFolder::Read(path), Lines(1, 3000));
	// A line longer than the buffer never fits.
	const std::string longLine(41, 'x');
	EXPECT_FALSE(pending.Append(longLine.data(), longLine.size()));
}

// In a child that crashes: lines appended while a writer thread writes them out, then an
// abort at any moment. What reaches the file is every line appended, once, then the crash
// line.
TEST(PendingLines, ACrashWritesOutWhatTheWriterHasNotThenTheCrashLine)
{
	TempFolder folder;
	for (int lines : {0, 1, 700, 5000})
	{
		const std::string path = folder.File("crashed-" + std::to_string(lines) + ".jsonl");
		pid_t child = fork();
		if (child == 0)
		{
			int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			PendingLines pending(256);
			std::atomic<bool> stop{false};
			// A writer that is slow to come round, as the recording's sleeps between turns.
			std::thread writer([&] {
				while (!stop.load())
				{
					pending.WriteOut(fd);
					std::this_thread::sleep_for(std::chrono::microseconds(50));
				}
			});
			CrashRecord::Arm(fd, &pending);
			// The handler ends the line with whether the step began.
			const std::string crash = "{\"frame\":" + std::to_string(lines + 1) + ",\"last\":true";
			CrashRecord::Set(crash.data(), crash.size());
			CrashRecord::SetStepped(true);
			for (int i = 1; i <= lines; ++i)
			{
				Append(pending, Line(i));
			}
			raise(SIGABRT);
			_exit(0);
		}
		ASSERT_GT(child, 0);
		int status = 0;
		waitpid(child, &status, 0);
		ASSERT_TRUE(WIFSIGNALED(status)) << "the child crashed";
		EXPECT_EQ(WTERMSIG(status), SIGABRT);
		EXPECT_EQ(TempFolder::Read(path),
				  Lines(1, lines) + "{\"frame\":" + std::to_string(lines + 1) + ",\"last\":true,\"step\":true}\n")
			<< lines << " lines";
	}
}
}
