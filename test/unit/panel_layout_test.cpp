// The world area beside the panel: the UI scale, the panel's width and hiding it decide where
// a click lands in the world, so they are recorded and a replay lays the window out alike; a
// recording made before the panel could change keeps the panel it had.
#include "scene/DrawList.h"
#include "scene/Test.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WorldDigest.h"
#include "shell/EventType.h"
#include "shell/PanelLayout.h"
#include "shell/Shell.h"
#include "shell/WindowCodes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// These tests check how the UI scale, the panel's width and hiding it divide the window, and that
// a replay divides it alike. The direct tests set up a Shell and read its camera and panel
// columns. The recording tests drive a Shell under a SessionRecorder, then read the file back and
// play it, comparing a digest of the world after each frame. A first-version recording is made by
// editing the header of a new one. The last tests check that start views and on-screen text fit
// the world area that is left.
TEST(PanelLayout, TheWorldAreaIsWhatThePanelLeaves)
{
	struct Case
	{
		const char* what;
		int windowWidth;
		float scale;
		int dragged;
		bool shown;
		bool fixed;
		int worldWidth;
	};
	// The two capped rows fit a share of 45 percent of the window, rounded down: 460.8 gives 460
	// columns at 1024, and 420 gives 189. The fixed panel ignores that share and keeps its 220.
	const Case cases[] = {
		{"at the start", 1024, 1.0f, 0, true, false, 1024 - 220},
		{"at scale 2", 2048, 2.0f, 0, true, false, 2048 - 440},
		{"hidden", 1024, 1.0f, 0, false, false, 1024},
		{"dragged wider", 1024, 1.0f, 300, true, false, 1024 - 300},
		{"dragged past the share", 1024, 1.0f, 900, true, false, 1024 - 460},
		{"in a small window", 420, 1.0f, 0, true, false, 420 - 189},
		{"of a first-version recording in a small window", 420, 1.0f, 0, true, true, 420 - 220},
	};
	for (const Case& c : cases)
	{
		Shell shell;
		if (c.fixed)
		{
			shell.UseFixedPanel();
		}
		shell.Reshape(c.windowWidth, 300);
		shell.SetUiScale(c.scale);
		// A dragged width of 0 stands for no drag: the shell gets back the width it already has,
		// so such a row changes only whether the panel is shown.
		shell.SetPanel(c.dragged > 0 ? c.dragged : shell.GetPanelWidth(), c.shown);
		EXPECT_EQ(shell.GetCamera().m_viewportWidth, c.worldWidth) << c.what;
		EXPECT_EQ(shell.PanelColumns(), c.windowWidth - c.worldWidth) << c.what;
	}
}

TEST(PanelLayout, TheScaleStaysInItsRangeAndWidensThePanel)
{
	Shell shell;
	// Wide enough that the window's share does not cap the widths checked below.
	shell.Reshape(3000, 2000);
	shell.SetUiScale(1.5f);
	EXPECT_EQ(shell.GetPanelWidth(), 330);
	shell.SetUiScale(100.0f);
	EXPECT_EQ(shell.GetUiScale(), PanelLayout::kGreatestScale);
	shell.SetUiScale(0.0f);
	EXPECT_EQ(shell.GetUiScale(), PanelLayout::kLeastScale);
	// 220 at half scale. The trip through the greatest scale left no trace in the width.
	EXPECT_EQ(shell.GetPanelWidth(), 110);
}

namespace
{
// A session in Explosions that changes the panel between bombs aimed and fired from the
// same pixels: each bomb starts where its pixel is in the world as the panel then leaves it.
std::vector<uint64_t> RecordPanelSession(const std::string& path)
{
	SessionRecorder recorder;
	Shell shell;
	// Set before the recorder starts, so 1.25 and 275 (220 * 1.25) go into the header, while the
	// changes in the loop below become events.
	shell.StartPanel(1.25f, 275, true);
	EXPECT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, 0))) << recorder.GetError();
	std::vector<uint64_t> digests;
	for (int frame = 1; frame <= 60; ++frame)
	{
		switch (frame)
		{
		case 5:
			shell.SetUiScale(2.0f);
			break;
		case 20:
			shell.SetPanel(500, true);
			break;
		case 35:
			shell.SetPanel(500, false);
			break;
		}
		// Presses fall on frames 8, 23, 38 and 53, each after a panel change at 5, 20 or 35, so a
		// bomb is aimed under every layout and two with the panel hidden.
		if (frame % 15 == 8)
		{
			shell.MouseButton(kMouseLeft, kMouseDown, 400, 200, true);
			shell.MouseDragged(380, 220);
		}
		shell.StepScene();
		// The release comes after the step of the following frame, so the aim is held through two
		// steps before the bomb is let go.
		if (frame % 15 == 9)
		{
			shell.MouseButton(kMouseLeft, kMouseUp, 380, 220, true);
		}
		shell.SwitchToChosenScene();
		// Taken after the switch, through a freshly fetched scene, since switching may replace the
		// one that was stepped. ReplayFile takes its digests at the same point, once a frame is
		// over.
		digests.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
	}
	recorder.Finish();
	return digests;
}

// Plays a recording to its end and returns one digest per frame. The world's width is read before
// the first frame, so it shows the layout the header gives, not one that a later event made.
std::vector<uint64_t> ReplayFile(const std::string& path, int* diverged, int* worldWidth)
{
	Recording recording;
	RecordingReader reader;
	EXPECT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	*worldWidth = shell->GetCamera().m_viewportWidth;
	std::vector<uint64_t> digests;
	while (replayer.PlayFrame(shell.get()))
	{
		digests.push_back(WorldDigest::Of(*shell->GetScene()->GetWorld()));
	}
	*diverged = replayer.GetDivergedFrame();
	return digests;
}

// A file that cannot be opened gives an empty string, so it is the callers' searches that fail.
std::string TextOf(const std::string& path)
{
	std::ifstream file(path);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}
}

TEST(PanelLayout, TheScaleAndThePanelAreRecordedAndReplayAlike)
{
	TempFolder folder;
	const std::string path = folder.File("panel.jsonl");
	const std::vector<uint64_t> recorded = RecordPanelSession(path);
	const std::string text = TextOf(path);
	// The match is exact: keys in alphabetical order and no spaces. 1.25 has an exact binary form,
	// so it prints without stray digits.
	EXPECT_NE(text.find("\"panel\":{\"scale\":1.25,\"shown\":true,\"width\":275}"), std::string::npos) << text.substr(0, 400);
	EXPECT_NE(text.find("{\"type\":\"scale\",\"value\":2"), std::string::npos);
	// The event holds the 500 asked for, not the 460 that the share allows in a window of 1024.
	EXPECT_NE(text.find("{\"shown\":false,\"type\":\"panel\",\"width\":500}"), std::string::npos);

	// Starts at -1 so that the 0 expected below, meaning no divergence, must have come from the
	// replayer.
	int diverged = -1;
	int worldWidth = 0;
	EXPECT_EQ(ReplayFile(path, &diverged, &worldWidth), recorded);
	EXPECT_EQ(diverged, 0);
	EXPECT_EQ(worldWidth, Shell::kStartWidth - 275);
}

TEST(PanelLayout, AFirstVersionRecordingKeepsItsFixedPanelAndRefusesPanelEvents)
{
	TempFolder folder;
	const std::string path = folder.File("old.jsonl");
	RecordPanelSession(path);
	std::string text = TextOf(path);
	const std::string header = text.substr(0, text.find('\n'));
	std::string old = header;
	// The counts are the lengths of the texts replaced: 11 characters for the version here, 12 for
	// the width below.
	old.replace(old.find("\"version\":2"), 11, "\"version\":1");
	// Cuts from the panel's key through the brace and comma that close its object. This relies on
	// the object holding no nested one and on another key following it.
	old.erase(old.find("\"panel\":"), old.find("},", old.find("\"panel\":")) + 2 - old.find("\"panel\":"));
	// The window of a first-version session that the panel's share would narrow.
	old.replace(old.find("\"width\":1024"), 12, "\"width\":420");
	{
		std::ofstream file(folder.File("first.jsonl"));
		// No frame is played in this test, so the digest is never compared.
		file << old << "\n{\"digest\":\"0000000000000000\",\"frame\":1}\n";
	}
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(folder.File("first.jsonl"), &recording)) << reader.GetError();
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	EXPECT_EQ(shell->GetCamera().m_viewportWidth, 420 - Shell::kPanelWidth);

	{
		std::ofstream file(folder.File("mixed.jsonl"));
		// The same first-version header, now with a scale event. The reader must refuse the file
		// as a whole, not skip the event.
		file << old << "\n{\"digest\":\"0000000000000000\",\"frame\":1,\"input\":[{\"type\":\"scale\",\"value\":2}]}\n";
	}
	EXPECT_FALSE(reader.ReadFile(folder.File("mixed.jsonl"), &recording));
	EXPECT_NE(reader.GetError().find("a scale event in a recording of version 1"), std::string::npos) << reader.GetError();
}

// The widths a session's panel events hold stay within what the reader takes, however the
// scale changed a width dragged wide in a wide window, or narrow in a narrow one.
TEST(PanelLayout, APanelWidthTheScaleChangedStillReadsBack)
{
	struct Case
	{
		const char* what;
		int windowWidth;
		float draggedAt;
		int dragged;
		float scaledTo;
	};
	// The least scale is a half and the greatest at least 2, so the width changes by a factor of
	// four or more: 7000 would grow to 28000 or beyond, and 1 would shrink to a quarter of a
	// column or less.
	const Case cases[] = {
		{"wide, then scaled up", EventType::kMaxWindowSize, PanelLayout::kLeastScale, 7000, PanelLayout::kGreatestScale},
		{"narrow, then scaled down", 4, PanelLayout::kGreatestScale, 1, PanelLayout::kLeastScale},
	};
	for (const Case& c : cases)
	{
		TempFolder folder;
		const std::string path = folder.File("panel.jsonl");
		{
			SessionRecorder recorder;
			Shell shell;
			shell.Reshape(c.windowWidth, 600);
			// Started after the window is sized, so the header has that size and the changes that
			// follow are events.
			ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, 0))) << recorder.GetError();
			shell.SetUiScale(c.draggedAt);
			shell.SetPanel(c.dragged, true);
			shell.SetUiScale(c.scaledTo);
			// Tab, as the window hides the panel.
			shell.SetPanel(shell.GetPanelWidth(), false);
			shell.StepScene();
			shell.SwitchToChosenScene();
			recorder.Finish();
		}
		Recording recording;
		RecordingReader reader;
		EXPECT_TRUE(reader.ReadFile(path, &recording)) << c.what << ": " << reader.GetError();
	}
}

namespace
{
// The world rectangle the view shows.
b2AABB Shown(const Shell& shell)
{
	b2AABB box;
	shell.GetCamera().Bounds(shell.GetSettings().cameraCenter, &box.lowerBound, &box.upperBound);
	return box;
}

bool Holds(const b2AABB& outer, const b2AABB& inner)
{
	// A thousandth of the inner height, to absorb float rounding: 0.04 for a view 40 high.
	const float slack = 1e-3f * (inner.upperBound.y - inner.lowerBound.y);
	return outer.lowerBound.x <= inner.lowerBound.x + slack && outer.lowerBound.y <= inner.lowerBound.y + slack &&
		   outer.upperBound.x >= inner.upperBound.x - slack && outer.upperBound.y >= inner.upperBound.y - slack;
}
}

TEST(PanelLayout, EveryStartViewFitsTheWorldAreaWhateverItsShape)
{
	struct Window
	{
		int width;
		int height;
		bool hidden;
	};
	// 700 x 1400 is far taller than wide and 2400 x 600 far wider than tall, so either side can be
	// the tight one.
	const Window windows[] = {{1280, 1000, false}, {640, 480, false}, {420, 300, false}, {700, 1400, true}, {2400, 600, false}};
	Shell shell;
	for (int scene = 0; scene < shell.GetSceneCount(); ++scene)
	{
		// Back to the start window and panel for each scene, since the last window of the previous
		// scene is still set and would spoil the reference view.
		shell.Reshape(Shell::kStartWidth, Shell::kStartHeight);
		shell.SetPanel(Shell::kPanelWidth, true);
		shell.ChooseScene(scene);
		shell.SwitchToChosenScene();
		const b2AABB made = Shown(shell);
		for (const Window& window : windows)
		{
			shell.Reshape(window.width, window.height);
			shell.SetPanel(shell.GetPanelWidth(), !window.hidden);
			EXPECT_TRUE(Holds(Shown(shell), made)) << shell.SceneName(scene) << " at " << window.width << " x " << window.height;
			// As high as it was made, or as wide: not farther out than it must.
			const b2AABB shown = Shown(shell);
			const float tall = (shown.upperBound.y - shown.lowerBound.y) / (made.upperBound.y - made.lowerBound.y);
			const float wide = (shown.upperBound.x - shown.lowerBound.x) / (made.upperBound.x - made.lowerBound.x);
			// One ratio has to be 1. A view made 80 x 60 and shown as 160 x 60 gives 1 and 2,
			// which passes; shown as 160 x 120 it would hold the old view too, but both ratios are
			// 2.
			EXPECT_NEAR(b2Min(tall, wide), 1.0f, 1e-3f) << shell.SceneName(scene);
		}
	}
}

TEST(PanelLayout, AZoomOfTheUsersOwnOutlastsANewWindowAndAFirstVersionViewStaysAsItWas)
{
	Shell zoomed;
	zoomed.KeyPressed('x');
	const float zoom = zoomed.GetCamera().m_zoom;
	zoomed.Reshape(420, 300);
	// Fitting the start view to this window would have changed the zoom, as Home does next.
	EXPECT_EQ(zoomed.GetCamera().m_zoom, zoom);
	zoomed.SpecialKeyPressed(kKeyHome);
	EXPECT_GT(zoomed.GetCamera().m_zoom, 1.0f) << "Home gives the start view fitted to the window";

	Shell first;
	first.UseFixedPanel();
	first.Reshape(420, 300);
	EXPECT_EQ(first.GetCamera().m_zoom, first.GetScene()->GetStartZoom());
}

TEST(PanelLayout, TheWorldsTextGrowsWithTheScaleWithinTheWorldArea)
{
	for (float scale : {1.0f, 2.0f})
	{
		Shell shell;
		shell.StartPanel(scale, static_cast<int>(Shell::kPanelWidth * scale), true);
		const int width = static_cast<int>(Shell::kStartWidth * scale);
		const int height = static_cast<int>(Shell::kStartHeight * scale);
		shell.Reshape(width, height);
		DrawList list;
		shell.SetDrawTarget(&list);
		// The run of 150 letters has no space to break at, while the words after it do.
		shell.ShowNotice(std::string(150, 'n') + " a notice that wraps in the world area at any scale");
		shell.StepScene();
		const int worldWidth = width - shell.PanelColumns();
		int labels = 0;
		int lowest = 0;
		for (const DrawList::Stretch& stretch : list.EndedStretches())
		{
			if (!stretch.labelled)
			{
				continue;
			}
			++labels;
			EXPECT_EQ(stretch.view.textScale, scale);
			// Label positions and character widths are in unscaled units, so the sum is multiplied
			// by the scale before it is compared with window pixels. At scale 2 the limit is 2048
			// - 440 = 1608.
			const float right = scale * static_cast<float>(stretch.label.x + DebugDraw::kCharAdvance * static_cast<int>(stretch.label.text.size()));
			EXPECT_LE(right, static_cast<float>(worldWidth)) << stretch.label.text << " at scale " << scale;
			lowest = b2Max(lowest, static_cast<int>(scale * static_cast<float>(stretch.label.y)));
		}
		// Without labels the loop above would check nothing and pass.
		EXPECT_GT(labels, 3);
		// The notice's last line at the foot of the window, not below it nor halfway up.
		EXPECT_LE(lowest, height);
		EXPECT_GT(lowest, height - 20 * scale) << "at scale " << scale;
		// The list is destroyed before the shell, which was declared first, so the shell must drop
		// its pointer to it here.
		shell.SetDrawTarget(nullptr);
	}
}
