// Plots: the store keeps the last rows of the chosen signals, the shell samples them once per
// frame that stepped (so pause stops them and a single step adds one), the choices are
// recorded and replayed, and a headless replay writes every frame's row as CSV, refusing a
// name no scene plots.
#include "base/RandomSequence.h"
#include "scene/BodyQuantity.h"
#include "scene/PlotStore.h"
#include "scenes/hovercar/vantor_HovercarSuspension.h"
#include "session/HeadlessReplay.h"
#include "session/RecordingReader.h"
#include "session/RecordingWriter.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// These tests follow plotted signals from the store to a CSV file. PlotStore is first sampled by
// hand, then through a Shell, which adds a row after each frame that steps. A recorded session is
// then replayed in a second Shell, and the CSV of both must match. The headless tests run a
// recording from disk and read the file it writes, and the command line tests check which
// arguments lead there. The hovercar scene, at this index, supplies the signals, and scene changes
// take effect only at SwitchToChosenScene.
const int kHovercar = 6;

std::string ReadFile(const std::string& path)
{
	std::ifstream file(path);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream stream(text);
	for (std::string line; std::getline(stream, line);)
	{
		lines.push_back(line);
	}
	return lines;
}

// A shell running the hovercar from its first frame.
void ChooseHovercar(Shell& shell)
{
	shell.ChooseScene(kHovercar);
	// ChooseScene only notes the choice; this call makes the scene, so the caller's next step is
	// the hovercar's first.
	shell.SwitchToChosenScene();
}
}

TEST(PlotStore, KeepsTheLastRowsAndGivesALateSignalNoEarlierValues)
{
	vantor_HovercarSuspension scene;
	// Room for three rows, so sampling frames 1 to 5 leaves 3, 4 and 5, with frame 3 as row 0.
	PlotStore plots(3);
	plots.Choose("Spring force", true);
	for (int frame = 1; frame <= 5; ++frame)
	{
		if (frame == 4)
		{
			// Chosen before frame 4 is sampled, so the rows already kept have no value for it. The
			// comma and quotes in the name put the CSV escaping to the test.
			plots.Choose("Signal, \"quoted\"", true);
		}
		plots.Sample(frame, scene, nullptr);
	}
	ASSERT_EQ(plots.GetRowCount(), 3);
	EXPECT_EQ(plots.GetFrame(0), 3);
	EXPECT_EQ(plots.GetFrame(2), 5);
	EXPECT_TRUE(std::isnan(plots.GetValue(1, 0))) << "chosen after frame 3";
	// A name the scene has no signal of gives no values at all.
	EXPECT_TRUE(std::isnan(plots.GetValue(1, 2)));
	// A name with a comma or quotes is wrapped in quotes and its own are doubled. A missing value
	// is an empty cell, hence the trailing commas. The spring force is 0 because the scene is
	// never stepped.
	EXPECT_EQ(Lines(plots.ToCsv()), (std::vector<std::string>{"frame,Spring force,\"Signal, \"\"quoted\"\"\"", "3,0,",
																"4,0,", "5,0,"}));
	plots.Choose("Spring force", false);
	EXPECT_EQ(plots.GetNames(), std::vector<std::string>{"Signal, \"quoted\""});
	// The rows stay as long as one signal is still chosen.
	EXPECT_EQ(plots.GetRowCount(), 3);

	// The last signal off: nothing is kept, and the next one starts afresh.
	plots.Choose("Signal, \"quoted\"", false);
	EXPECT_EQ(plots.GetRowCount(), 0);
	plots.Choose("Spring force", true);
	plots.Sample(6, scene, nullptr);
	ASSERT_EQ(plots.GetRowCount(), 1);
	// Frame 6 alone: rows 3 to 5 did not come back with the signal.
	EXPECT_EQ(plots.GetFrame(0), 6);
}

TEST(PlotStore, ReadsTheBodysQuantities)
{
	b2World world(b2Vec2(0.0f, -10.0f));
	b2BodyDef bd;
	bd.type = b2_dynamicBody;
	bd.position.Set(1.0f, 2.0f);
	bd.angle = 0.5f;
	b2Body* body = world.CreateBody(&bd);
	b2PolygonShape box;
	// Off the origin: the spin's energy is about the centre of mass all the same.
	box.SetAsBox(1.0f, 0.5f, b2Vec2(3.0f, 0.0f), 0.0f);
	body->CreateFixture(&box, 2.0f);
	body->SetLinearVelocity(b2Vec2(3.0f, 4.0f));
	body->SetAngularVelocity(2.0f);
	// Density 2 times the area of a 2 x 1 box.
	const float mass = 4.0f;
	// For a box about its centre, mass * (width squared + height squared) / 12 = 4 * 5 / 12, about
	// 1.667.
	const float inertia = mass * (4.0f + 1.0f) / 12.0f;
	// In the order of bodyQuantities. The speed is the length of (3, 4), which is 5, and the
	// position is the body's origin, not its centre of mass. The energy is 50 from moving plus
	// about 3.33 from spinning.
	const float expected[] = {5.0f, 1.0f, 2.0f, 0.5f, 2.0f, 0.5f * mass * 25.0f + 0.5f * inertia * 4.0f};
	ASSERT_EQ(bodyQuantityCount, 6);
	for (int i = 0; i < bodyQuantityCount; ++i)
	{
		EXPECT_NEAR(bodyQuantities[i].read(body), expected[i], 1e-4f) << bodyQuantities[i].name;
	}
}

namespace
{
// A body's index among the world's bodies in the order they were made, as a selection names it.
int IndexOf(const b2World* world, const b2Body* body)
{
	int fromHead = 0;
	// Box2D puts a new body at the head of the list, so the count from the head runs from newest
	// to oldest and is turned round below: with 5 bodies, the one after the head is 5 - 1 - 1 = 3.
	// The body must belong to this world, as the loop ends only on finding it.
	for (const b2Body* b = world->GetBodyList(); b != body; b = b->GetNext())
	{
		++fromHead;
	}
	return world->GetBodyCount() - 1 - fromHead;
}
}

TEST(ShellPlots, SampleOncePerSteppedFrameOfThePlottedBody)
{
	Shell shell;
	ChooseHovercar(shell);
	// The order of choosing gives the index used in GetValue: 0 for the height, 1 for the body's
	// y.
	shell.PlotSignal("Height above ground", true);
	shell.PlotSignal("Body y", true);
	shell.PlotSignal(PlotStore::kStepTime, true);
	// The body plotted is the one selected.
	EXPECT_EQ(shell.PlottedBody(), nullptr);
	const b2Body* car = static_cast<vantor_HovercarSuspension*>(shell.GetScene())->GetCarBody();
	shell.Select(SessionEvent::e_bodyObject, IndexOf(shell.GetScene()->GetWorld(), car), 0, false);
	EXPECT_EQ(shell.PlottedBody(), car);

	for (int i = 0; i < 10; ++i)
	{
		shell.StepScene();
	}
	const PlotStore& plots = shell.GetPlots();
	ASSERT_EQ(plots.GetRowCount(), 10);
	// The row is taken after the step, so the last one equals where the car is now.
	EXPECT_EQ(plots.GetValue(1, 9), car->GetPosition().y);
	EXPECT_TRUE(std::isnan(plots.GetValue(0, 0))) << "out of reach as it starts";

	// Paused frames add nothing; a single step adds one row, numbered by the frame.
	shell.PressButton(Shell::e_pauseButton);
	for (int i = 0; i < 5; ++i)
	{
		shell.StepScene();
	}
	EXPECT_EQ(plots.GetRowCount(), 10);
	shell.PressButton(Shell::e_singleStepButton);
	shell.StepScene();
	// The single step is spent by the call before, so this frame is paused again and adds no row.
	shell.StepScene();
	ASSERT_EQ(plots.GetRowCount(), 11);
	// Paused frames still count: 10 stepped, 5 paused, then the single step is frame 16.
	EXPECT_EQ(plots.GetFrame(10), 16);

	// Without a selection there are no body quantities.
	shell.Select(SessionEvent::e_noObject, 0, 0, false);
	// A second press ends the pause, so the next frame is sampled, now with no body selected.
	shell.PressButton(Shell::e_pauseButton);
	shell.StepScene();
	EXPECT_TRUE(std::isnan(plots.GetValue(1, plots.GetRowCount() - 1)));

	// At most so many signals at once.
	for (int i = 0; i < 2 * PlotStore::kMaxSignals; ++i)
	{
		shell.PlotSignal("signal " + std::to_string(i), true);
	}
	EXPECT_EQ(static_cast<int>(plots.GetNames().size()), PlotStore::kMaxSignals);
}

TEST(ShellPlots, AReplayPlotsWhatTheSessionPlotted)
{
	TempFolder folder;
	const std::string path = folder.File("plots.jsonl");
	std::string recorded;
	{
		// The random sequence is shared by the whole process, so it is set back here, whatever
		// earlier tests drew, and its count goes into the header.
		RandomSequence::Restore(0);
		uint64_t draws = RandomSequence::Draws();
		SessionRecorder recorder;
		Shell shell;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)));
		for (int frame = 1; frame <= 120; ++frame)
		{
			shell.StepScene();
			if (frame == 1)
			{
				shell.ChooseScene(kHovercar);
			}
			else if (frame == 2)
			{
				shell.PlotSignal("Height above ground", true);
				shell.PlotSignal("Body x", true);
				// Selected in frame 2, not in frame 1, because the switch comes at the end of a
				// frame: in frame 1 the index would still name a body of the old scene.
				shell.Select(SessionEvent::e_bodyObject, 3, 0, false);
			}
			else if (frame == 80)
			{
				// Another signal remains, so the rows are kept, but the CSV compared at the end
				// has no column for this one.
				shell.PlotSignal("Body x", false);
			}
			shell.SwitchToChosenScene();
		}
		recorded = shell.GetPlots().ToCsv();
		recorder.Finish();
	}
	const std::string text = ReadFile(path);
	EXPECT_NE(text.find("{\"name\":\"Height above ground\",\"on\":true,\"type\":\"plot\"}"), std::string::npos);
	EXPECT_NE(text.find("\"type\":\"select\""), std::string::npos);

	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	while (replayer.PlayFrame(shell.get()))
	{
	}
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	ASSERT_NE(shell->PlottedBody(), nullptr);
	EXPECT_EQ(IndexOf(shell->GetScene()->GetWorld(), shell->PlottedBody()), 3);
	EXPECT_EQ(shell->GetPlots().ToCsv(), recorded);
	// The signals are chosen after the step of frame 2, so rows run from frame 3 to 120: 118 rows
	// and the header.
	EXPECT_EQ(Lines(recorded).size(), 119u) << "the header and a row per frame from the second";
}

TEST(ShellPlots, RecordingsRefuseBadPlotEvents)
{
	struct Case
	{
		const char* event;
		const char* reason;
	};
	const Case cases[] = {
		{"{\"type\":\"plot\",\"name\":\"Body x\"}", "\"on\" is not true or false"},
		{"{\"type\":\"plot\",\"name\":\"\",\"on\":true}", "a plot without a signal name"},
		{"{\"type\":\"plot\",\"on\":false}", "\"name\" is not a string"},
	};
	Shell shell;
	const std::string header = RecordingWriter::HeaderLine(SessionRecorder::StartOf(shell, 0));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.event);
		const std::string text = header + "\n{\"digest\":\"0000000000000000\",\"frame\":1,\"panel\":[" + c.event + "]}\n";
		Recording recording;
		RecordingReader reader;
		EXPECT_FALSE(reader.ReadText(text, "r.jsonl", &recording));
		EXPECT_EQ(reader.GetError(), std::string("r.jsonl:2: ") + c.reason);
	}
}

TEST(HeadlessPlot, WritesEveryFramesRowAndRefusesAnUnknownName)
{
	TempFolder folder;
	const std::string path = folder.File("session.jsonl");
	{
		RandomSequence::Restore(0);
		uint64_t draws = RandomSequence::Draws();
		SessionRecorder recorder;
		Shell shell;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)));
		shell.ChooseScene(kHovercar);
		for (int frame = 1; frame <= 50; ++frame)
		{
			shell.StepScene();
			if (frame == 20)
			{
				// Pressed after frame 20 has stepped, so frames 21 to 50 are recorded but add no
				// row.
				shell.PressButton(Shell::e_pauseButton);
			}
			shell.SwitchToChosenScene();
		}
		recorder.Finish();
	}
	const std::string csv = folder.File("plot.csv");
	EXPECT_EQ(HeadlessReplay::Run(path, csv, {"Spring force", "Body y"}), HeadlessReplay::kReplayed);
	const std::vector<std::string> lines = Lines(ReadFile(csv));
	ASSERT_EQ(lines.size(), 21u) << "the header and the 20 frames that stepped";
	EXPECT_EQ(lines[0], "frame,Spring force,Body y");
	EXPECT_EQ(lines[1].substr(0, 2), "1,");
	EXPECT_EQ(lines[20].substr(0, 3), "20,");

	const std::string other = folder.File("other.csv");
	testing::internal::CaptureStderr();
	// One known name does not save the run: a single unknown one refuses it before the output file
	// is created.
	EXPECT_EQ(HeadlessReplay::Run(path, other, {"Body y", "Spring"}), HeadlessReplay::kBadRecording);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "testbed: no scene plots a signal named \"Spring\"\n");
	EXPECT_FALSE(std::ifstream(other).good()) << "nothing written";

	// A name from outside is said on one line and cut short.
	testing::internal::CaptureStderr();
	EXPECT_EQ(HeadlessReplay::Run(path, other, {"Spring\nforce" + std::string(100000, 'x')}),
			  HeadlessReplay::kBadRecording);
	// The newline becomes a question mark and the name is cut to 40 characters: 12 for the start
	// and 28 of the x's, then the dots.
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
			  "testbed: no scene plots a signal named \"Spring?force" + std::string(28, 'x') + "...\"\n");
}

TEST(HeadlessPlot, TheOptionTakesAFileAndNamesWithAHeadlessReplay)
{
	struct Case
	{
		std::vector<const char*> arguments;
		const char* error;
	};
	// The names end at the next option, so in the third row the second --headless is not taken as
	// a signal. An empty file name is reported ahead of a missing --headless. The last row shows
	// the 40-character cut again, for a number.
	const Case cases[] = {
		{{"--replay", "r.jsonl", "--plot", "p.csv", "Body x", "Spring force", "--headless"}, ""},
		{{"--replay", "r.jsonl", "--headless", "--plot", "p.csv"}, "--plot needs a file and at least one signal name"},
		{{"--replay", "r.jsonl", "--headless", "--plot", "p.csv", "--headless"},
		 "--plot needs a file and at least one signal name"},
		{{"--replay", "r.jsonl", "--plot", "p.csv", "Body x"}, "--plot needs --replay and --headless"},
		{{"--replay", "r.jsonl", "--headless", "--plot", "", "Step time"}, "--plot needs a file, not an empty name"},
		{{"--replay", "r.jsonl", "--plot", "", "Step time"}, "--plot needs a file, not an empty name"},
		{{"--replay", "r.jsonl", "--picture-at", "12\n34567890123456789012345678901234567890"},
		 "--picture-at takes a frame number from 1, not \"12?3456789012345678901234567890123456789...\""},
	};
	for (const Case& c : cases)
	{
		// Parse takes arguments as main gets them: the program's name first, and pointers to char
		// that are not const.
		std::vector<char*> argv = {const_cast<char*>("testbed")};
		for (const char* argument : c.arguments)
		{
			argv.push_back(const_cast<char*>(argument));
		}
		const CommandLine line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
		EXPECT_EQ(line.error, c.error);
		EXPECT_EQ(line.action == CommandLine::e_run, std::string(c.error).empty());
		if (line.action == CommandLine::e_run)
		{
			EXPECT_EQ(line.plotPath, "p.csv");
			EXPECT_EQ(line.plotNames, (std::vector<std::string>{"Body x", "Spring force"}));
			// The signal names must not be taken for documents to open as well.
			EXPECT_TRUE(line.documents.empty());
		}
	}
}
