// The shell's rules that changed between builds (ShellRules): an edit that takes a dynamic
// body's mass away is refused, a key tap shorter than a step is held for one step, and a
// choice in the outline holds the view against a scene that follows a body; a recording of an
// older version replays by the rules it was made under.
#include "base/RandomSequence.h"
#include "base/WorldIndex.h"
#include "scene/Test.h"
#include "scenes/car/TopdownCar.h"
#include "scenes/car/vantor_TopdownCarRaceTrack.h"
#include "scenes/oneway/vantor_OneWayWalls_demo.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WorldDigest.h"
#include "shell/CommandLine.h"
#include "shell/SceneList.h"
#include "shell/Shell.h"
#include "shell/WindowCodes.h"
#include "shell/WorldEdit.h"

#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
TempFolder& Folder()
{
	static TempFolder folder;
	return folder;
}

ShellRules Version(int version)
{
	ShellRules rules;
	rules.version = version;
	return rules;
}

// Chooses the scene, which runs from the end of the frame.
void ChooseScene(Shell& shell, const std::string& scene)
{
	for (int i = 0; i < shell.GetSceneCount(); ++i)
	{
		if (shell.SceneName(i) == scene)
		{
			shell.ChooseScene(i);
			return;
		}
	}
	ADD_FAILURE() << "no scene " << scene;
}

void RunScene(Shell& shell, const std::string& scene)
{
	ChooseScene(shell, scene);
	shell.SwitchToChosenScene();
}

void Frames(Shell& shell, int count)
{
	for (int i = 0; i < count; ++i)
	{
		shell.StepScene();
		shell.SwitchToChosenScene();
	}
}

b2Body* Named(const Shell& shell, const char* name)
{
	return shell.GetScene()->GetNames()->findBody(name);
}

int IndexOf(const Shell& shell, const b2Body* body)
{
	return BodyIndex(shell.GetScene()->GetWorld(), body);
}

Recording ReadRecording(const std::string& path)
{
	Recording recording;
	RecordingReader reader;
	EXPECT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	return recording;
}

// Records frames of a shell made by the rules of that version, the scene chosen in the first;
// before each frame's step the function acts as the user.
Recording RecordUnder(int version, const std::string& scene, int frames, void (*input)(Shell&, int))
{
	const std::string path = Folder().File(SceneList::PlainName(scene) + "-v" + std::to_string(version) + ".jsonl");
	RandomSequence::Restore(0);
	Shell shell;
	shell.SetRules(Version(version));
	RecordingHeader header = SessionRecorder::StartOf(shell, RandomSequence::Draws());
	header.version = version;
	SessionRecorder recorder;
	EXPECT_TRUE(recorder.Start(&shell, path, header));
	for (int frame = 1; frame <= frames; ++frame)
	{
		if (frame == 1)
		{
			ChooseScene(shell, scene);
		}
		input(shell, frame);
		shell.StepScene();
		shell.SwitchToChosenScene();
	}
	recorder.Finish();
	return ReadRecording(path);
}

// The replay's last world, and the frame it diverged at (0 for none).
int Replay(const Recording& recording, std::unique_ptr<Shell>* last = nullptr)
{
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	while (replayer.PlayFrame(shell.get()))
	{
	}
	if (last != nullptr)
	{
		*last = std::move(shell);
	}
	return replayer.GetDivergedFrame();
}

// A body of the fixtures' densities (boxes of 1 m; an edge for density -1), of the type.
b2Body* BodyOf(b2World* world, b2BodyType type, std::initializer_list<float> densities)
{
	b2Body* body = AddBody(world, type, b2Vec2(0.0f, 0.0f));
	for (float density : densities)
	{
		b2PolygonShape box;
		box.SetAsBox(0.5f, 0.5f);
		b2EdgeShape edge;
		edge.SetTwoSided(b2Vec2(-1.0f, 0.0f), b2Vec2(1.0f, 0.0f));
		body->CreateFixture(density < 0.0f ? static_cast<b2Shape*>(&edge) : &box, b2Max(density, 0.0f));
	}
	return body;
}
}

// What takes a dynamic body's mass away, and what leaves it be.
TEST(MasslessEdits, AreRefusedWhereTheyTakeTheMassAway)
{
	struct Case
	{
		const char* what;
		b2BodyType type;
		std::initializer_list<float> densities;
		const char* field;
		float value;
		bool taken;
	};
	const Case cases[] = {
		{"its only fixture's density to 0", b2_dynamicBody, {1.0f}, "density", 0.0f, false},
		{"one of two fixtures' density to 0", b2_dynamicBody, {1.0f, 2.0f}, "density", 0.0f, true},
		{"a density above 0", b2_dynamicBody, {1.0f}, "density", 0.5f, true},
		{"a static box's density to 0", b2_staticBody, {1.0f}, "density", 0.0f, true},
		{"a static edge made dynamic", b2_staticBody, {-1.0f}, "type", b2_dynamicBody, false},
		{"a static box of density 0 made dynamic", b2_staticBody, {0.0f}, "type", b2_dynamicBody, false},
		{"a static box made dynamic", b2_staticBody, {1.0f}, "type", b2_dynamicBody, true},
		// Without mass already: an edit keeps it as the document made it.
		{"a dynamic edge's density", b2_dynamicBody, {-1.0f}, "density", 0.0f, true},
	};
	for (const Case& c : cases)
	{
		b2World world(b2Vec2(0.0f, -10.0f));
		b2Body* body = BodyOf(&world, c.type, c.densities);
		EditTarget target;
		target.body = body;
		const bool isDensity = std::string(c.field) == "density";
		target.fixture = isDensity ? body->GetFixtureList() : nullptr;
		const EditField* field =
			WorldEdit::Find(isDensity ? SessionEvent::e_fixtureObject : SessionEvent::e_bodyObject, c.field);
		ASSERT_NE(field, nullptr);
		std::string why;
		EXPECT_EQ(WorldEdit::Check(*field, target, c.value, &why), c.taken) << c.what << ": " << why;
		if (!c.taken)
		{
			EXPECT_NE(why.find("the body would have no mass"), std::string::npos) << c.what << ": " << why;
			EXPECT_TRUE(WorldEdit::Check(*field, target, c.value, nullptr, Version(1))) << c.what << ", first rules";
		}
	}
}

// The tall pole of Explosions, its density set to 0 in the field: refused, and it keeps its
// mass. A recording of the first version that made that edit replays it as it was taken.
TEST(MasslessEdits, TheShellRefusesThemAndAnOlderRecordingKeepsThem)
{
	RandomSequence::Restore(0);
	Shell shell;
	b2Body* pole = nullptr;
	float tallest = 0.0f;
	for (b2Body* b = shell.GetScene()->GetWorld()->GetBodyList(); b; b = b->GetNext())
	{
		b2AABB box = b->GetFixtureList() != nullptr ? b->GetFixtureList()->GetAABB(0) : b2AABB();
		if (b->GetType() == b2_dynamicBody && b->GetFixtureList() != nullptr &&
			box.upperBound.y - box.lowerBound.y > tallest)
		{
			tallest = box.upperBound.y - box.lowerBound.y;
			pole = b;
		}
	}
	ASSERT_NE(pole, nullptr);
	const float mass = pole->GetMass();
	std::string why;
	EXPECT_FALSE(shell.Edit(SessionEvent::e_fixtureObject, IndexOf(shell, pole), 0, "density", 0.0, &why));
	EXPECT_NE(why.find("no mass"), std::string::npos) << why;
	EXPECT_EQ(pole->GetMass(), mass);

	auto weightless = [](Shell& shell, int frame) {
		if (frame == 5)
		{
			EXPECT_TRUE(shell.Edit(SessionEvent::e_fixtureObject, IndexOf(shell, Named(shell, "box")), 0, "density", 0.0));
		}
	};
	const std::string document = Folder().Write("example.json",
												TempFolder::Read(std::string(TESTBED_SOURCE_DIR) + "/doc/example.json"));
	Recording older;
	{
		RandomSequence::Restore(0);
		// Watching before the document is read, so that the recording carries it.
		SessionRecorder recorder;
		Shell recorded;
		recorded.SetRules(Version(1));
		recorded.TakeArguments(CommandLine::Opening({document}));
		RecordingHeader header = SessionRecorder::StartOf(recorded, RandomSequence::Draws());
		header.version = 1;
		const std::string path = Folder().File("weightless.jsonl");
		ASSERT_TRUE(recorder.Start(&recorded, path, header));
		for (int frame = 1; frame <= 40; ++frame)
		{
			weightless(recorded, frame);
			recorded.StepScene();
			recorded.SwitchToChosenScene();
		}
		recorder.Finish();
		older = ReadRecording(path);
	}
	ASSERT_EQ(older.header.version, 1);
	std::unique_ptr<Shell> replayed;
	EXPECT_EQ(Replay(older, &replayed), 0);
	EXPECT_EQ(Named(*replayed, "box")->GetMass(), 0.0f) << "the first rules take the edit";

	// The same session as the newest rules replay it: the edit is refused and said.
	Recording newer = older;
	newer.header.version = ShellRules::kNewest;
	CoutCapture out;
	EXPECT_NE(Replay(newer, &replayed), 0);
	EXPECT_GT(Named(*replayed, "box")->GetMass(), 0.0f);
	EXPECT_NE(out.Text().find("a recorded edit is refused: the body would have no mass"), std::string::npos)
		<< out.Text();
}

// A tap of w between two steps, in the one-way walls example: the player jumps, live and in
// the replay; a first-version recording of the same tap replays without the jump.
TEST(KeyTaps, ATapBetweenTwoStepsIsHeldForOneStep)
{
	auto tap = [](Shell& shell, int frame) {
		if (frame == 60)
		{
			shell.KeyPressed('w');
			shell.KeyReleased('w');
		}
	};
	auto risen = [](const Shell& shell) {
		const auto* scene = dynamic_cast<const vantor_OneWayWalls_demo*>(shell.GetScene());
		return scene != nullptr ? scene->GetPlayerBody()->GetLinearVelocity().y : -1.0f;
	};
	for (int version : {1, ShellRules::kNewest})
	{
		const Recording recording = RecordUnder(version, "One-way walls example", 62, tap);
		std::unique_ptr<Shell> shell;
		EXPECT_EQ(Replay(recording, &shell), 0) << "version " << version;
		if (version == 1)
		{
			EXPECT_LE(risen(*shell), 0.5f) << "the first rules drop the tap";
		}
		else
		{
			EXPECT_GT(risen(*shell), 5.0f) << "jumped";
		}
	}

	// A key pressed again before the step stays held after it.
	auto walk = [](bool tapFirst) {
		RandomSequence::Restore(0);
		Shell shell;
		RunScene(shell, "One-way walls example");
		Frames(shell, 60);
		if (tapFirst)
		{
			shell.KeyPressed('d');
			shell.KeyReleased('d');
		}
		shell.KeyPressed('d');
		Frames(shell, 20);
		return dynamic_cast<const vantor_OneWayWalls_demo*>(shell.GetScene())->GetPlayerBody()->GetPosition().x;
	};
	EXPECT_EQ(walk(true), walk(false));
}

// A barrel chosen in the outline of the car race: the view goes to it and stays, paused or
// running, until Home gives the view back to the car. The first rules let the car take it.
TEST(OutlineChoices, HoldTheViewAgainstAFollowingScene)
{
	for (int version : {1, ShellRules::kNewest})
	{
		RandomSequence::Restore(0);
		Shell shell;
		shell.SetRules(Version(version));
		RunScene(shell, "Top-down car race");
		Frames(shell, 5);
		b2Body* barrel = Named(shell, "barrel");
		ASSERT_NE(barrel, nullptr);
		shell.Select(SessionEvent::e_bodyObject, IndexOf(shell, barrel), 0, true);
		const b2Vec2 chosen = shell.GetSettings().cameraCenter;
		EXPECT_LT(b2Distance(chosen, barrel->GetWorldCenter()), 1.0f);
		Frames(shell, 60);
		shell.KeyPressed('p');
		Frames(shell, 60);
		const float away = b2Distance(shell.GetSettings().cameraCenter, chosen);
		if (version == 1)
		{
			EXPECT_GT(away, 5.0f) << "followed the car";
			continue;
		}
		EXPECT_EQ(away, 0.0f) << "stayed on the barrel";
		shell.SpecialKeyPressed(kKeyHome);
		shell.KeyPressed('p');
		Frames(shell, 60);
		const auto* race = dynamic_cast<const vantor_TopdownCarRaceTrack*>(shell.GetScene());
		ASSERT_NE(race, nullptr);
		EXPECT_LT(b2Distance(shell.GetSettings().cameraCenter, race->GetCar()->GetChassis()->GetPosition()), 2.0f)
			<< "following the car again after Home";
	}
}

// l arms the measure tool; under the first rules it went to the scene, so that a recording
// with an l and then a drag still grabs as it did.
TEST(MeasureKey, ArmsTheToolOnlyUnderTheNewRules)
{
	for (int version : {1, ShellRules::kNewest})
	{
		RandomSequence::Restore(0);
		Shell shell;
		shell.SetRules(Version(version));
		shell.KeyPressed('l');
		EXPECT_EQ(shell.GetMeasure().IsArmed(), version != 1) << "version " << version;
	}
}
