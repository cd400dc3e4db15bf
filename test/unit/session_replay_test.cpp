// Recorded sessions: a session recorded through the shell's own path replays bit for bit,
// frame by frame, for every scene; a changed recording is caught at the frame it changed.
#include "base/RandomSequence.h"
#include "scene/Test.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/ScriptedSession.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WindowReplay.h"
#include "session/WorldDigest.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

#include "support/ReplayFrames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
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

struct RecordedRun
{
	std::string path;
	std::vector<uint64_t> digests;
	bool grabbed = false;
	bool bombFlying = false;
};

// Records the scripted session of the scene; the digest of every frame's end is kept.
// Other tests seed the runtime's generator themselves, which the program never does: unless
// told otherwise the session starts from a state the sequence can name.
RecordedRun RecordScript(int scene, bool fromNamedState = true)
{
	RecordedRun run;
	run.path = Folder().File("session-" + std::to_string(scene) + ".jsonl");
	SessionScript script(scene);
	if (fromNamedState)
	{
		RandomSequence::Restore(5 + scene);
	}
	uint64_t draws = RandomSequence::Draws();
	SessionRecorder recorder;
	Shell shell;
	EXPECT_TRUE(recorder.Start(&shell, run.path, SessionRecorder::StartOf(shell, draws))) << recorder.GetError();
	for (int frame = 1; frame <= script.FrameCount(); ++frame)
	{
		script.Frame(frame, &shell);
		run.digests.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
		if (frame == script.GrabFrame())
		{
			run.grabbed = shell.GetScene()->GetGrabJoint() != nullptr;
		}
		if (frame == script.BombFrame())
		{
			run.bombFlying = shell.GetScene()->GetBomb() != nullptr;
		}
	}
	recorder.Finish();
	EXPECT_EQ(recorder.GetError(), "");
	return run;
}

Recording ReadRecording(const std::string& path)
{
	Recording recording;
	RecordingReader reader;
	EXPECT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	EXPECT_EQ(reader.GetNotice(), "");
	return recording;
}

// Replays the recording; returns the digest of every frame.
std::vector<uint64_t> Replay(const Recording& recording, int* divergedFrame)
{
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	std::vector<uint64_t> digests;
	while (replayer.PlayFrame(shell.get()))
	{
		digests.push_back(WorldDigest::Of(*shell->GetScene()->GetWorld()));
	}
	*divergedFrame = replayer.GetDivergedFrame();
	return digests;
}

bool HasEvent(const std::vector<SessionEvent>& events, SessionEvent::Type type, int key = -1)
{
	for (const SessionEvent& event : events)
	{
		if (event.type == type && (key < 0 || event.key == key))
		{
			return true;
		}
	}
	return false;
}

class SceneSession : public ::testing::TestWithParam<int>
{
};
}

TEST_P(SceneSession, ReplaysBitForBitFrameByFrame)
{
	const int scene = GetParam();
	SessionScript script(scene);
	RecordedRun run = RecordScript(scene);
	EXPECT_TRUE(run.grabbed) << "the scripted drag holds a body";
	EXPECT_TRUE(run.bombFlying) << "space fired a bomb";

	Recording recording = ReadRecording(run.path);
	ASSERT_EQ(recording.frames.size(), run.digests.size());
	for (size_t i = 0; i < run.digests.size(); ++i)
	{
		ASSERT_EQ(recording.frames[i].digest, run.digests[i]) << "recorded digest of frame " << i + 1;
	}
	// Each of the scene's keys is in the recording, pressed and released.
	for (const char* key = SceneKeys(scene); *key != '\0'; ++key)
	{
		int frame = 10 + SessionScript::kKeyFrames * static_cast<int>(key - SceneKeys(scene));
		EXPECT_TRUE(HasEvent(recording.frames[frame - 1].input, SessionEvent::e_key, *key)) << *key;
		EXPECT_TRUE(HasEvent(recording.frames[frame - 1 + SessionScript::kKeyFrames / 2].input,
							 SessionEvent::e_release, *key))
			<< *key;
	}

	// A scene with tunable constants has its first one moved in the panel.
	std::unique_ptr<::Test> probe(sceneTable[scene].create());
	if (!probe->Tunables().empty())
	{
		const std::vector<SessionEvent>& tuned = recording.frames[script.TuneFrame() - 1].panel;
		ASSERT_EQ(tuned.size(), 1u);
		EXPECT_EQ(tuned[0].type, SessionEvent::e_tune);
		EXPECT_EQ(tuned[0].name, probe->Tunables().front().GetName());
		EXPECT_TRUE(HasEvent(recording.frames[script.TuneFrame() + 1].panel, SessionEvent::e_tune)) << "and reset";
	}
	probe.reset();

	int diverged = -1;
	std::vector<uint64_t> replayed = Replay(recording, &diverged);
	EXPECT_EQ(diverged, 0);
	ASSERT_EQ(replayed.size(), run.digests.size());
	for (size_t i = 0; i < replayed.size(); ++i)
	{
		ASSERT_EQ(replayed[i], run.digests[i]) << "frame " << i + 1;
	}
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneSession, ::testing::Range(0, 10),
						 [](const ::testing::TestParamInfo<int>& info) {
							 std::string name = sceneTable[info.param].name;
							 std::string id;
							 for (char c : name)
							 {
								 id += isalnum(static_cast<unsigned char>(c)) ? c : '_';
							 }
							 return id;
						 });

TEST(SessionRecording, PanelChangesAndButtonsAreRecordedOnceAfterTheStep)
{
	SessionScript script(1);
	Recording recording = ReadRecording(RecordScript(1).path);

	const RecordedFrame& chosen = recording.frames[0];
	ASSERT_EQ(chosen.panel.size(), 1u);
	EXPECT_EQ(chosen.panel[0].type, SessionEvent::e_scene);
	EXPECT_EQ(chosen.panel[0].name, "Buoyancy");

	const RecordedFrame& settings = recording.frames[script.SettingsFrame() - 1];
	ASSERT_EQ(settings.panel.size(), 2u);
	EXPECT_EQ(settings.panel[0].name, "velocityIterations");
	EXPECT_EQ(settings.panel[0].value, 12.0);
	EXPECT_EQ(settings.panel[1].name, "hertz");
	EXPECT_EQ(settings.panel[1].value, 30.0);
	EXPECT_TRUE(settings.input.empty());

	// A button is one event: the pause it makes is not recorded again as a setting.
	const RecordedFrame& pause = recording.frames[script.PauseFrame() - 1];
	ASSERT_EQ(pause.panel.size(), 1u);
	EXPECT_EQ(pause.panel[0].type, SessionEvent::e_button);
	EXPECT_EQ(pause.panel[0].name, "Pause");
}

TEST(SessionRecording, AnAlteredRecordingDivergesAtTheAlteredFrame)
{
	SessionScript script(0);
	Recording recording = ReadRecording(RecordScript(0).path);
	int diverged = -1;
	Replay(recording, &diverged);
	ASSERT_EQ(diverged, 0);

	// Without the random bomb the world differs from that frame on.
	std::vector<SessionEvent>& input = recording.frames[script.BombFrame() - 1].input;
	ASSERT_TRUE(HasEvent(input, SessionEvent::e_key, ' '));
	input.clear();
	Replay(recording, &diverged);
	EXPECT_EQ(diverged, script.BombFrame());
}

TEST(SessionRecording, TheRandomSequenceIsPutBackWhereTheSessionStarted)
{
	// A session started after other draws replays only if the sequence is restored.
	RandomSequence::Restore(0);
	RandomUnitFloat();
	RandomUnitFloat();
	RecordedRun run = RecordScript(0, false);
	for (int i = 0; i < 7; ++i)
	{
		RandomUnitFloat();
	}
	int diverged = -1;
	Replay(ReadRecording(run.path), &diverged);
	EXPECT_EQ(diverged, 0);
}

TEST(SessionRecording, EscEndsTheSessionWithItsInputAsTheLastFrame)
{
	std::string path = Folder().File("session-esc.jsonl");
	RandomSequence::Restore(0);
	uint64_t draws = RandomSequence::Draws();
	Shell shell;
	SessionRecorder recorder;
	ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)));
	for (int frame = 1; frame <= 3; ++frame)
	{
		shell.StepScene();
		shell.SwitchToChosenScene();
	}
	shell.KeyPressed(' ');
	shell.KeyPressed(27);
	ASSERT_TRUE(shell.QuitRequested());
	uint64_t final = WorldDigest::Of(*shell.GetScene()->GetWorld());
	recorder.Finish();

	Recording recording = ReadRecording(path);
	ASSERT_EQ(recording.frames.size(), 4u);
	EXPECT_TRUE(recording.frames[3].last);
	EXPECT_EQ(recording.frames[3].input.size(), 2u);
	int diverged = -1;
	std::vector<uint64_t> digests = Replay(recording, &diverged);
	EXPECT_EQ(diverged, 0);
	EXPECT_EQ(digests.back(), final) << "the bomb of the last input is in the final world";
}

TEST(SessionRecording, TheCarRaceReplaysTheTrackItCarriesNotTheFile)
{
	const int carRace = 5;
	ASSERT_STREQ(sceneTable[carRace].name, "Top-down car race");
	Recording recording = ReadRecording(RecordScript(carRace).path);
	ASSERT_EQ(recording.documents.size(), 2u) << "the track, read when the race starts and restarts";
	for (const CarriedDocument& document : recording.documents)
	{
		EXPECT_EQ(document.name, "racetrack.json");
		EXPECT_TRUE(document.read);
		EXPECT_TRUE(document.parses);
		EXPECT_NE(document.text.find("barrel"), std::string::npos);
	}
	int diverged = -1;
	Replay(recording, &diverged);
	ASSERT_EQ(diverged, 0);

	// The track file is still there, but the replay reads what the recording says.
	recording.documents[0].read = false;
	Replay(recording, &diverged);
	EXPECT_EQ(diverged, 1) << "the race starts without its track at the end of frame 1";
}

// A session started where there is no track (the race finds it beside the program) carries
// the track by the name the race asked for, and replays from any folder to the same digests.
TEST(SessionRecording, TheTrackIsCarriedByItsNameWhereverTheProgramFoundIt)
{
	const int carRace = 5;
	TempFolder elsewhere;
	const std::string here = std::filesystem::current_path().string();
	ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
	RecordedRun run = RecordScript(carRace);
	ASSERT_EQ(chdir(here.c_str()), 0);
	Recording recording = ReadRecording(run.path);
	ASSERT_FALSE(recording.documents.empty());
	for (const CarriedDocument& document : recording.documents)
	{
		EXPECT_EQ(document.name, "racetrack.json");
		EXPECT_TRUE(document.read);
	}
	int diverged = -1;
	EXPECT_EQ(Replay(recording, &diverged), run.digests);
	EXPECT_EQ(diverged, 0);
}

namespace
{
uint64_t DigestOf(const Shell* shell)
{
	return WorldDigest::Of(*shell->GetScene()->GetWorld());
}
}

TEST(WindowReplayTest, PausesStepsAndSeeksBothWaysWithoutLeavingTheRecording)
{
	RecordedRun run = RecordScript(7);
	Recording recording = ReadRecording(run.path);
	ReplayWindow window(recording);
	WindowReplay& replay = window.Replay();
	for (int i = 0; i < 50; ++i)
	{
		window.Frame();
	}
	EXPECT_EQ(replay.GetFrame(), 50);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[49]);

	// Paused, frames show the world as it stands; Single Step plays one and stays paused.
	replay.TogglePause();
	window.Frame();
	window.Frame();
	EXPECT_EQ(replay.GetFrame(), 50);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[49]);
	replay.StepOnce();
	window.Frame();
	window.Frame();
	EXPECT_EQ(replay.GetFrame(), 51);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[50]);
	// The panel's own Pause button steers the replay, not the replayed settings.
	window.Frame([](Shell&, WindowReplay& r) { r.TogglePause(); });
	EXPECT_TRUE(replay.IsReplaying());
	EXPECT_EQ(window.GetShell().GetSettings().paused, 0);
	window.Frame();
	EXPECT_EQ(replay.GetFrame(), 52) << "resumed";

	// Back, then forward past where it was: the frame that takes the slider up, then the seek.
	replay.SeekTo(20);
	window.Frame();
	window.Frame();
	EXPECT_FALSE(replay.IsSeeking());
	EXPECT_EQ(replay.GetFrame(), 20);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[19]);
	replay.SeekTo(150);
	window.Frame();
	window.Frame();
	EXPECT_EQ(replay.GetFrame(), 150);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[149]);
	window.Frame();
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[150]);
	EXPECT_TRUE(replay.IsReplaying());
	EXPECT_EQ(replay.GetDivergedFrame(), 0);

	// A setting the user changes takes the scene over at that frame.
	window.Frame([](Shell& s, WindowReplay&) { s.SetSetting(*SettingsField::Find("velocityIterations"), 40); });
	EXPECT_FALSE(replay.IsReplaying());
	int frame = replay.GetFrame();
	window.Frame();
	EXPECT_EQ(replay.GetFrame(), frame);
	EXPECT_EQ(window.GetShell().GetSettings().velocityIterations, 40);
}

// A seek forward goes on from the frame shown, on the same shell, replaying only the frames
// between; one back starts again on a new shell. Each slice replays up to its deadline, at
// least one frame, and the window's thread may do what it likes between slices.
TEST(WindowReplayTest, SeeksForwardFromTheFrameShownAndBackFromTheStartInSlices)
{
	RecordedRun run = RecordScript(4);
	Recording recording = ReadRecording(run.path);
	ReplayWindow window(recording);
	WindowReplay& replay = window.Replay();
	ASSERT_GE(recording.frames.size(), 130u);
	for (int i = 0; i < 60; ++i)
	{
		window.Frame();
	}
	replay.SeekTo(120);
	window.Frame();
	ASSERT_TRUE(replay.IsSeeking());
	const Shell* before = &window.GetShell();
	int slices = 0;
	while (replay.IsSeeking())
	{
		// A deadline already past: one frame a slice.
		window.Frame(nullptr, std::chrono::steady_clock::now());
		++slices;
	}
	EXPECT_EQ(&window.GetShell(), before) << "a seek forward keeps the shell it goes on from";
	EXPECT_EQ(replay.GetSeekFrames(), 59) << "frames 62 to 120, not from the start";
	EXPECT_EQ(replay.GetSeekFramesDone(), 59);
	EXPECT_EQ(slices, 59);
	EXPECT_EQ(replay.GetFrame(), 120);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[119]);

	// The slider is taken up at the end of a frame: a seek back starts again from before the
	// first frame.
	replay.SeekTo(30);
	window.Frame();
	ASSERT_TRUE(replay.IsSeeking());
	EXPECT_EQ(replay.GetFrame(), 0) << "a seek back starts again";
	EXPECT_EQ(replay.GetSeekFrames(), 30);
	while (replay.IsSeeking())
	{
		window.Frame();
	}
	EXPECT_EQ(replay.GetFrame(), 30);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[29]);
	EXPECT_TRUE(replay.IsReplaying());
	EXPECT_EQ(replay.GetDivergedFrame(), 0);
}

// What the user does while a seek back runs is not lost: Pause holds once the seek ends, the
// slider moved again takes the seek where it points now, and a key hands the scene over at
// the frame the seek reached, the key reaching the scene.
TEST(WindowReplayTest, InputDuringASeekBackTakesEffect)
{
	RecordedRun run = RecordScript(2);
	Recording recording = ReadRecording(run.path);
	ReplayWindow window(recording);
	WindowReplay& replay = window.Replay();
	for (int i = 0; i < 120; ++i)
	{
		window.Frame();
	}
	testing::internal::CaptureStdout();
	replay.SeekTo(40);
	window.Frame();
	ASSERT_TRUE(replay.IsSeeking());
	const auto oneFrame = [] { return std::chrono::steady_clock::now(); };
	for (int i = 0; i < 5; ++i)
	{
		window.Frame(nullptr, oneFrame());
	}
	replay.TogglePause();
	// The slider dragged on: back past where the seek has got to is a new start.
	replay.SeekTo(3);
	window.Frame(nullptr, oneFrame());
	ASSERT_TRUE(replay.IsSeeking());
	window.Frame(nullptr, oneFrame());
	replay.SeekTo(25);
	while (replay.IsSeeking())
	{
		window.Frame(nullptr, oneFrame());
	}
	EXPECT_EQ(replay.GetFrame(), 25);
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[24]);
	EXPECT_TRUE(replay.IsPaused());
	// The seek's end is said once, where it ended, and not where the slider took it on from.
	const std::string said = testing::internal::GetCapturedStdout();
	const std::string ended = "Replay seek ended at frame ";
	EXPECT_EQ(said.find(ended), said.rfind(ended)) << said;
	EXPECT_NE(said.find(ended + "25\n"), std::string::npos) << said;
	window.Frame();
	EXPECT_EQ(replay.GetFrame(), 25) << "paused";

	// A key while seeking: the replay ends where the seek got to and the key is the scene's.
	replay.TogglePause();
	replay.SeekTo(90);
	window.Frame();
	for (int i = 0; i < 10; ++i)
	{
		window.Frame(nullptr, oneFrame());
	}
	const int reached = replay.GetFrame();
	window.GetShell().KeyPressed('p');
	EXPECT_FALSE(replay.IsReplaying());
	EXPECT_FALSE(replay.IsSeeking());
	EXPECT_EQ(DigestOf(&window.GetShell()), run.digests[reached - 1]);
	EXPECT_EQ(window.GetShell().GetSettings().paused, 1) << "the key reached the scene";
}

TEST(WindowReplayTest, TheUserTakesOverAtTheEndWhereTheSessionQuit)
{
	RecordedRun run = RecordScript(9);
	Recording recording = ReadRecording(run.path);
	// The recorded session ended with the Quit button.
	SessionEvent quit;
	quit.type = SessionEvent::e_button;
	quit.name = "Quit";
	recording.frames.back().panel.push_back(quit);
	ReplayWindow window(recording);
	while (window.Replay().IsReplaying())
	{
		window.Frame();
	}
	EXPECT_EQ(window.Replay().GetFrame(), static_cast<int>(recording.frames.size()));
	EXPECT_FALSE(window.GetShell().QuitRequested()) << "the replay hands over instead of ending the program";
}

// A recording that ends while its user drags a body: the replay hands the scene over with
// the body let go, not held by a button nobody presses.
TEST(WindowReplayTest, TakingOverInTheMiddleOfADragLetsTheBodyGo)
{
	const int scene = 7;
	SessionScript script(scene);
	std::string path = Folder().File("session-mid-drag.jsonl");
	{
		SessionRecorder recorder;
		Shell shell;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, RandomSequence::Draws())));
		for (int frame = 1; frame <= script.GrabFrame() + 3; ++frame)
		{
			script.Frame(frame, &shell);
		}
		ASSERT_NE(shell.GetScene()->GetGrabJoint(), nullptr) << "the recording ends with the body held";
		recorder.Finish();
	}
	Recording recording = ReadRecording(path);
	ReplayWindow window(recording);
	while (window.Replay().IsReplaying())
	{
		window.Frame();
	}
	EXPECT_EQ(window.GetShell().GetScene()->GetGrabJoint(), nullptr);
}

TEST(SessionRecordingDeathTest, ACrashLeavesItsFrameInTheRecordingAndTheReplayStepsIt)
{
	std::string path = Folder().File("session-crash.jsonl");
	auto crashInFrameFour = [&]() {
		SessionRecorder recorder;
		Shell shell;
		recorder.Start(&shell, path, SessionRecorder::StartOf(shell, RandomSequence::Draws()));
		for (int frame = 1; frame <= 3; ++frame)
		{
			shell.StepScene();
			shell.SwitchToChosenScene();
		}
		shell.KeyPressed(' ');
		// As a failed assertion of the physics library ends the program inside a step.
		shell.StepScene();
		std::abort();
	};
	EXPECT_DEATH(crashInFrameFour(), "");

	Recording recording = ReadRecording(path);
	ASSERT_EQ(recording.frames.size(), 4u);
	const RecordedFrame& crashed = recording.frames[3];
	EXPECT_TRUE(crashed.last);
	EXPECT_TRUE(crashed.stepped);
	EXPECT_FALSE(crashed.hasDigest);
	EXPECT_TRUE(HasEvent(crashed.input, SessionEvent::e_key, ' '));

	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	while (replayer.PlayFrame(shell.get()))
	{
	}
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	ASSERT_NE(shell->GetScene()->GetBomb(), nullptr);
	EXPECT_EQ(shell->GetScene()->GetStepsTaken(), 4) << "the frame the session crashed in is stepped too";
}

TEST(SessionRecording, DocumentsOfTheSessionReplayFromTheRecordingAndAreNotSavedAgain)
{
	TempFolder folder;
	const std::string text = TempFolder::Read(std::string(TESTBED_SOURCE_DIR) + "/fuzz/corpus/small_commented.json");
	ASSERT_FALSE(text.empty());
	const std::string first = folder.Write("first.json", text);
	const std::string second = folder.Write("second.json", text);
	const std::string saved = folder.File("saved.json");
	const std::string path = folder.File("documents.jsonl");

	std::vector<uint64_t> digests;
	{
		RandomSequence::Restore(0);
		uint64_t draws = RandomSequence::Draws();
		SessionRecorder recorder;
		Shell shell;
		shell.TakeArguments(CommandLine::Opening({first}));
		ASSERT_EQ(shell.SceneName(shell.GetSceneIndex()), "first.json");
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)));
		for (int frame = 1; frame <= 60; ++frame)
		{
			if (frame % 7 == 0)
			{
				shell.KeyPressed(' ');
			}
			shell.StepScene();
			if (frame == 10)
			{
				EXPECT_TRUE(shell.OpenDocument(second));
			}
			else if (frame == 20)
			{
				shell.ChooseScene(CountScenes());
			}
			else if (frame == 30)
			{
				shell.SetDocumentName(saved);
				EXPECT_TRUE(shell.SaveWorld());
			}
			else if (frame == 40)
			{
				shell.ChooseScene(CountScenes() + 1);
			}
			shell.SwitchToChosenScene();
			digests.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
		}
		recorder.Finish();
	}
	ASSERT_EQ(std::remove(saved.c_str()), 0) << "the recorded session saved its world";
	// The replay needs none of the files.
	std::remove(first.c_str());
	std::remove(second.c_str());

	Recording recording = ReadRecording(path);
	ASSERT_EQ(recording.header.documents, std::vector<std::string>{first});
	EXPECT_EQ(recording.header.scene, "first.json");
	EXPECT_TRUE(HasEvent(recording.frames[9].panel, SessionEvent::e_open));
	EXPECT_EQ(recording.frames[9].panel.size(), 1u) << "the open is not recorded again as a scene choice";
	ASSERT_EQ(recording.frames[19].panel.size(), 1u);
	EXPECT_EQ(recording.frames[19].panel[0].index, CountScenes());
	EXPECT_EQ(recording.frames[19].panel[0].name, "first.json");
	EXPECT_TRUE(HasEvent(recording.frames[29].panel, SessionEvent::e_save));
	// The first document read twice (at the start and when chosen again), the second twice.
	EXPECT_EQ(recording.documents.size(), 4u);

	int diverged = -1;
	std::vector<uint64_t> replayed = Replay(recording, &diverged);
	EXPECT_EQ(diverged, 0);
	EXPECT_EQ(replayed, digests);
	FILE* again = std::fopen(saved.c_str(), "r");
	EXPECT_EQ(again, nullptr) << "a replay saves nothing";
	if (again != nullptr)
	{
		std::fclose(again);
	}
}
