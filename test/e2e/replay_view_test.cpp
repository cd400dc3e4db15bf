// What a replay in the window draws: the world as the session drew it, frame for frame. A
// session driven with real input (zoom, pan, a drag, a resize, a scene switch) takes a
// picture with Ctrl+P; its replay takes one of the same frame with --picture-at, and the two
// agree pixel for pixel but for the notice lines at the foot. A paused replay still shows the
// scene's help lines, and a window too small to be seen still runs its frames.
#include "e2e/RunningProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using e2e::Contains;
using e2e::WaitUntil;

namespace
{
// A picture's pixels, rows from the top, RGB.
struct Picture
{
	int width = 0;
	int height = 0;
	std::vector<unsigned char> rgb;

	explicit Picture(const std::string& path)
	{
		int channels = 0;
		unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
		if (pixels != nullptr)
		{
			rgb.assign(pixels, pixels + width * height * 3);
			stbi_image_free(pixels);
		}
	}

	// Pixels that differ from the other picture's above the foot's rows.
	int DifferencesAbove(const Picture& other, int footRows) const
	{
		int differences = 0;
		for (int y = 0; y < height - footRows; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				const size_t at = 3 * (static_cast<size_t>(y) * width + x);
				differences += std::equal(&rgb[at], &rgb[at] + 3, &other.rgb[at]) ? 0 : 1;
			}
		}
		return differences;
	}

	// Pixels of the text colour (0.9, 0.6, 0.6) in the rows of the top left where the scene's help lines
	// are, below the caption.
	int TextInHelpLines() const
	{
		int text = 0;
		for (int y = 20; y < 80 && y < height; ++y)
		{
			for (int x = 0; x < 300 && x < width; ++x)
			{
				const size_t at = 3 * (static_cast<size_t>(y) * width + x);
				text += rgb[at] > 200 && std::abs(rgb[at + 1] - 153) < 8 && std::abs(rgb[at + 2] - 153) < 8 ? 1 : 0;
			}
		}
		return text;
	}
};

// The program in a folder of its own, where its recordings and pictures land.
class ReplayView : public e2e::Program
{
protected:
	void SetUp() override {}

	void Open(const std::vector<std::string>& arguments, const std::string& name)
	{
		Start(m_folder.Path(), arguments, m_folder.File(name + ".out"), m_folder.File(name + ".err"));
		m_name = name;
	}

	std::string Out() const { return TempFolder::Read(m_folder.File(m_name + ".out")); }

	// The name of the n-th picture the program has said it wrote, once it has said so.
	std::string PictureWritten(int n = 1)
	{
		std::string name;
		WaitUntil([&] {
			const std::string out = Out();
			size_t at = 0;
			for (int i = 0; i < n; ++i)
			{
				at = out.find("picture written: ", i == 0 ? 0 : at + 1);
				if (at == std::string::npos)
				{
					return false;
				}
			}
			const size_t end = out.find('\n', at);
			name = end == std::string::npos ? "" : out.substr(at + 17, end - at - 17);
			return !name.empty();
		});
		return name;
	}

	// The frame number in a picture's name, "Explosions-000512.png".
	static int FrameOf(const std::string& picture)
	{
		const size_t dash = picture.rfind('-');
		return dash == std::string::npos ? 0 : std::atoi(picture.c_str() + dash + 1);
	}

	TempFolder m_folder;
	std::string m_name;
};
}

TEST_F(ReplayView, AReplayDrawsWhatTheSessionDrew)
{
	const std::string recording = m_folder.File("view.jsonl");
	Open({"--record", recording}, "view-record");
	ASSERT_FALSE(HasFatalFailure());
	// A picture after a hundred frames of no input at all.
	auto lines = [&] {
		const std::string text = TempFolder::Read(recording);
		return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
	};
	ASSERT_TRUE(WaitUntil([&] { return lines() > 100; }));
	Key("ctrl+p");
	const std::string idle = PictureWritten();
	ASSERT_FALSE(idle.empty()) << Out();
	// Zoom in by key and by the wheel, pan by key and with the right button, drag a body of
	// the debris, then the next scene with the window made smaller, and its own view moved.
	Key("x");
	Key("x");
	Xdo(At(300, 300) + "click 4 click 4");
	Key("Left");
	Xdo(At(300, 300) + "mousedown 3");
	Xdo(At(340, 280) + "mouseup 3");
	ASSERT_TRUE(CaughtUp());
	Xdo(At(210, 400) + "mousedown 1");
	Xdo(At(260, 330));
	Xdo(At(280, 320) + "mouseup 1");
	Key("bracketright");
	Xdo("windowsize --sync @ 900 600");
	ASSERT_TRUE(WaitUntil([&] { return WindowWidth() == 900 && WindowHeight() == 600; }));
	ASSERT_TRUE(CaughtUp());
	Key("z");
	Key("Up");
	ASSERT_TRUE(CaughtUp());
	Key("ctrl+p");
	const std::string live = PictureWritten(2);
	ASSERT_FALSE(live.empty()) << Out();
	ASSERT_TRUE(CaughtUp());
	Key("Escape");
	ASSERT_EQ(WaitForExit(), 0);
	for (const std::string& picture : {idle, live})
	{
		std::filesystem::rename(m_folder.File(picture), m_folder.File("live-" + picture));
	}

	ASSERT_GT(FrameOf(idle), 0) << idle;
	ASSERT_GT(FrameOf(live), FrameOf(idle)) << live;
	Open({"--replay", recording, "--picture-at", std::to_string(FrameOf(idle)), "--picture-at",
		  std::to_string(FrameOf(live))},
		 "view-replay");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_EQ(PictureWritten(1), idle) << Out();
	ASSERT_EQ(PictureWritten(2), live) << Out();
	ASSERT_TRUE(WaitUntil([&] { return Contains(Out(), "Replay ended at frame "); })) << Out();
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_FALSE(Contains(Out(), "diverged")) << Out();

	for (const std::string& picture : {idle, live})
	{
		SCOPED_TRACE(picture);
		const Picture a(m_folder.File("live-" + picture));
		const Picture b(m_folder.File(picture));
		ASSERT_GT(a.width, 0);
		ASSERT_EQ(a.width, b.width);
		ASSERT_EQ(a.height, b.height);
		// The notices and the replay's own lines are drawn at the foot.
		EXPECT_EQ(a.DifferencesAbove(b, 50), 0);
	}
}

// Paused, a replay shows the world as it stands with the scene's help lines, as the frame
// that played drew them.
TEST_F(ReplayView, APausedReplayStillShowsTheScenesHelpLines)
{
	const std::string recording = m_folder.File("pause.jsonl");
	Open({"--record", recording}, "pause-record");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(CaughtUp());
	ASSERT_TRUE(CaughtUp());
	// Ten seconds of frames to replay, so that the replay still plays when p comes: the
	// replay paces its frames as the session did, and the test's start of the window takes
	// its time on a busy machine. A replay that ended before p would hand the scene over.
	auto lines = [&] {
		const std::string text = TempFolder::Read(recording);
		return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
	};
	ASSERT_TRUE(WaitUntil([&] { return lines() > 600; })) << "frames recorded: " << lines() - 1;
	Key("Escape");
	ASSERT_EQ(WaitForExit(), 0);

	Open({"--replay", recording}, "pause-replay");
	ASSERT_FALSE(HasFatalFailure());
	Key("p");
	ASSERT_TRUE(WaitUntil([&] { return Contains(Out(), "Replay paused at frame "); })) << Out();
	ASSERT_TRUE(CaughtUp());
	Key("ctrl+p");
	const std::string picture = PictureWritten();
	ASSERT_FALSE(picture.empty()) << Out();
	EXPECT_FALSE(Contains(Out(), "Replay ended")) << "a picture does not end the replay";
	Key("Escape");
	EXPECT_EQ(WaitForExit(), 0);
	EXPECT_GT(Picture(m_folder.File(picture)).TextInHelpLines(), 200) << "the help lines are drawn";
}

// A window of 1 x 1, which the window library never redraws, still runs its frames: its
// recording grows by a line a frame.
TEST_F(ReplayView, AWindowTooSmallToBeSeenStillRunsItsFrames)
{
	const std::string recording = m_folder.File("tiny.jsonl");
	e2e::Process program;
	ASSERT_TRUE(e2e::PrivateXServer::Start());
	program.Start(m_folder.Path(), {"-geometry", "1x1", "--record", recording}, m_folder.File("tiny.out"),
				  m_folder.File("tiny.err"));
	auto lines = [&] {
		const std::string text = TempFolder::Read(recording);
		return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
	};
	EXPECT_TRUE(WaitUntil([&] { return lines() > 60; })) << "frames recorded: " << lines() - 1;
	program.Kill();
}
