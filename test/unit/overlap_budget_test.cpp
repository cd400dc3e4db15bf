// Fixtures heaped on one another at the start: their overlapping bounds are counted as the
// first step's broad phase finds them, up to the budget, and a document past the budget is not
// built, whichever way it is opened, its replay included; the running scene runs on.
#include "base/RandomSequence.h"
#include "document/OverlapBudget.h"
#include "document/Tavrel.h"
#include "scene/Test.h"
#include "session/RecordingReader.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WorldDigest.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "support/CoutCapture.h"
#include "support/DocumentWorlds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Boxes of a metre on top of one another, a millimetre apart, asleep in mid-air: every pair of
// them overlaps.
std::string Heap(int boxes)
{
	std::string bodies;
	for (int i = 0; i < boxes; ++i)
	{
		char body[256];
		snprintf(body, sizeof(body),
				 "%s{\"type\":2,\"position\":{\"x\":%g,\"y\":%g},\"massData-mass\":1,\"massData-I\":0.17,"
				 "\"fixture\":[{\"density\":1,\"friction\":0.5,"
				 "\"polygon\":{\"vertices\":{\"x\":[-0.5,0.5,0.5,-0.5],\"y\":[-0.5,-0.5,0.5,0.5]}}}]}",
				 i > 0 ? "," : "", 0.001 * (i % 10), 10.0 + 0.001 * (i / 10));
		bodies += body;
	}
	return "{\"gravity\":{\"x\":0,\"y\":-10},\"autoClearForces\":true,\"body\":[" + bodies + "]}";
}

// A thousand and one boxes in one spot: 500,500 pairs, just past the budget.
const int kPastBudget = 1001;

const std::string kRefusal = "its fixtures' bounds overlap in more than 500000 pairs at the start, past the budget "
							 "of 500000 pairs (some 500 bytes a pair in each step)";

b2Body* AddStaticBox(b2World* world, b2Vec2 position)
{
	b2Body* body = AddBody(world, b2_staticBody, position);
	b2PolygonShape box;
	box.SetAsBox(0.5f, 0.5f);
	body->CreateFixture(&box, 0.0f);
	return body;
}
}

TEST(OverlapBudget, CountsThePairsTheFirstStepFinds)
{
	struct Case
	{
		const char* what;
		std::function<void(b2World*)> build;
		int pairs;
		// The contacts the first step makes of them: fewer where bodies do not collide.
		int contacts;
	};
	const Case cases[] = {
		{"three boxes in one spot",
		 [](b2World* w) {
			 for (int i = 0; i < 3; ++i)
			 {
				 AddBox(w, b2Vec2(0.0f, 0.1f * i), 0.5f, 0.5f);
			 }
		 },
		 3, 3},
		{"boxes 0.15 m apart, within the broad phase's margins",
		 [](b2World* w) {
			 AddBox(w, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
			 AddBox(w, b2Vec2(1.15f, 0.0f), 0.5f, 0.5f);
		 },
		 1, 1},
		{"boxes 0.25 m apart",
		 [](b2World* w) {
			 AddBox(w, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
			 AddBox(w, b2Vec2(1.25f, 0.0f), 0.5f, 0.5f);
		 },
		 0, 0},
		{"a disabled box in a heap of three",
		 [](b2World* w) {
			 AddBox(w, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
			 AddBox(w, b2Vec2(0.0f, 0.1f), 0.5f, 0.5f);
			 AddBox(w, b2Vec2(0.0f, 0.2f), 0.5f, 0.5f)->SetEnabled(false);
		 },
		 1, 1},
		{"two static boxes on one another, and a box on them",
		 [](b2World* w) {
			 AddStaticBox(w, b2Vec2(0.0f, 0.0f));
			 AddStaticBox(w, b2Vec2(0.2f, 0.0f));
			 AddBox(w, b2Vec2(0.0f, 0.9f), 0.5f, 0.5f);
		 },
		 3, 2},
		{"a chain folded onto itself: four edges of one body",
		 [](b2World* w) {
			 const b2Vec2 points[] = {b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 0.01f), b2Vec2(1.0f, 0.01f),
									  b2Vec2(0.0f, 0.02f)};
			 b2ChainShape chain;
			 chain.CreateChain(points, 5, b2Vec2(-1.0f, 0.0f), b2Vec2(-1.0f, 0.02f));
			 AddBody(w, b2_staticBody, b2Vec2(0.0f, 0.0f))->CreateFixture(&chain, 0.0f);
		 },
		 6, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		b2World world(b2Vec2(0.0f, -10.0f));
		c.build(&world);
		EXPECT_EQ(OverlapBudget::CountPairs(world), c.pairs);
		world.Step(1.0f / 60.0f, 8, 3);
		EXPECT_EQ(world.GetContactCount(), c.contacts);
	}
}

TEST(OverlapBudget, CountingStopsPastTheLimit)
{
	b2World world(b2Vec2(0.0f, -10.0f));
	for (int i = 0; i < 200; ++i)
	{
		AddBox(&world, b2Vec2(0.0f, 0.001f * i), 0.5f, 0.5f);
	}
	EXPECT_EQ(OverlapBudget::CountPairs(world), 19900);
	EXPECT_EQ(OverlapBudget::CountPairs(world, 19900), 19900);
	EXPECT_EQ(OverlapBudget::CountPairs(world, 19899), 19900);
	EXPECT_EQ(OverlapBudget::CountPairs(world, 1000), 1001);
	EXPECT_EQ(OverlapBudget::CountPairs(world, 0), 1);
}

// A thousand boxes in one spot is 499,500 pairs and within the budget; one more is past it, and
// the reader builds nothing of it and says why, before it looks at what the bodies touch.
TEST(OverlapBudget, TheReaderBuildsNoWorldPastTheBudget)
{
	Tavrel reader(false);
	{
		CoutCapture out;
		std::unique_ptr<b2World> world(reader.loadFromString(Heap(1000)));
		ASSERT_NE(world, nullptr);
		EXPECT_EQ(world->GetBodyCount(), 1000);
		EXPECT_EQ(reader.lastRead().refused, "");
		EXPECT_NE(out.Text().find("starts asleep in mid-air"), std::string::npos);
	}
	CoutCapture out;
	EXPECT_EQ(reader.loadFromString(Heap(kPastBudget)), nullptr);
	EXPECT_EQ(reader.lastRead().refused, kRefusal);
	EXPECT_EQ(reader.lastRead().failure, "");
	EXPECT_EQ(out.Text(), "World not built: " + kRefusal + ".\n") << "nothing said of the bodies past the refusal";
}

// The panel's Open, the command line, [ and ], and a restart after the file changed: each
// refuses the heap with the same notice and leaves the scene that ran before running.
TEST(OverlapBudget, EveryWayOfOpeningADocumentRefusesTheHeap)
{
	TempFolder folder;
	const std::string heap = folder.Write("heap.json", Heap(kPastBudget));
	const std::string notice = "Could not open heap.json: " + kRefusal;
	CoutCapture out;

	Shell shell;
	shell.TakeArguments(CommandLine::Opening({heap}));
	EXPECT_EQ(shell.Notice(), notice) << "from the command line";
	EXPECT_EQ(shell.GetSceneIndex(), 0);
	EXPECT_EQ(shell.GetSceneCount(), CountScenes() + 1) << "listed, to be mended";

	::Test* running = shell.GetScene();
	EXPECT_FALSE(shell.OpenDocument(heap));
	EXPECT_EQ(shell.Notice(), notice) << "from the panel";
	EXPECT_EQ(shell.GetScene(), running);

	// ] passes over it to the first scene.
	shell.ChooseScene(CountScenes() - 1);
	shell.SwitchToChosenScene();
	shell.KeyPressed(']');
	shell.SwitchToChosenScene();
	EXPECT_EQ(shell.Notice(), notice) << "with ]";
	EXPECT_EQ(shell.GetSceneIndex(), 0);

	const std::string light = folder.Write("light.json", Heap(2));
	ASSERT_TRUE(shell.OpenDocument(light));
	running = shell.GetScene();
	const int bodies = running->GetWorld()->GetBodyCount();
	folder.Write("light.json", Heap(kPastBudget));
	shell.PressButton(Shell::e_restartButton);
	EXPECT_EQ(shell.Notice(), "Could not open light.json: " + kRefusal) << "on restart";
	EXPECT_EQ(shell.GetScene(), running);
	shell.StepScene();
	EXPECT_EQ(shell.GetScene()->GetWorld()->GetBodyCount(), bodies) << "the world that ran goes on";
}

// The recording carries the heap's text as the session read it; its replay refuses it the same
// way and replays every frame to the recorded digest.
TEST(OverlapBudget, AReplayRefusesTheHeapItCarriesAsTheSessionDid)
{
	TempFolder folder;
	const std::string heap = folder.Write("heap.json", Heap(kPastBudget));
	const std::string path = folder.File("heap.jsonl");
	CoutCapture out;
	std::vector<uint64_t> digests;
	{
		RandomSequence::Restore(0);
		uint64_t draws = RandomSequence::Draws();
		SessionRecorder recorder;
		Shell shell;
		ASSERT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)));
		for (int frame = 1; frame <= 20; ++frame)
		{
			shell.StepScene();
			if (frame == 5)
			{
				EXPECT_FALSE(shell.OpenDocument(heap));
			}
			shell.SwitchToChosenScene();
			digests.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
		}
		recorder.Finish();
	}
	std::remove(heap.c_str());

	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	ASSERT_EQ(recording.documents.size(), 1u);
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	std::vector<uint64_t> replayed;
	while (replayer.PlayFrame(shell.get()))
	{
		replayed.push_back(WorldDigest::Of(*shell->GetScene()->GetWorld()));
		if (replayer.GetNextFrame() == 6)
		{
			EXPECT_EQ(shell->Notice(), "Could not open heap.json: " + kRefusal);
		}
	}
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	EXPECT_EQ(replayed, digests);
	EXPECT_EQ(shell->GetSceneIndex(), 0);
}
