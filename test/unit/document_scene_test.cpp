// Scene documents in the program: opened as scenes from files, listed after the ten
// scenes, read again on restart, framed by the camera, and survived when they are bad.
#include "document/Tavrel.h"
#include "scene/Test.h"
#include "scenes/document/DocumentScene.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"
#include "support/CoutCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A dynamic ball at (x, y) for each entry, above a static slab from x 90 to 110 at y 40.
std::string Balls(const std::vector<b2Vec2>& balls)
{
	// The slab is body 0: centred at (100, 40) with half sizes 10 and 1, it spans x 90 to 110 and
	// y 39 to 41. The expected camera bounds and drop heights in the tests are worked out from
	// these numbers.
	std::string bodies =
		"{\"type\":0,\"position\":{\"x\":100,\"y\":40},\"fixture\":[{\"friction\":0.5,\"polygon\":{\"vertices\":"
		"{\"x\":[-10,10,10,-10],\"y\":[-1,-1,1,1]}}}]}";
	for (const b2Vec2& p : balls)
	{
		// The comma leads each entry, so an empty list still gives valid JSON with the slab alone.
		// Mass 3.14 and inertia 1.57 are those of a disc of radius 1 and density 1 (pi, and half
		// of mass times radius squared). Mass data, "awake" and friction are all written out
		// because leaving one out earns a note, and tests expect the bare notice "Opened
		// balls.json".
		bodies += ",{\"type\":2,\"awake\":true,\"position\":{\"x\":" + std::to_string(p.x) + ",\"y\":" +
				  std::to_string(p.y) + "},\"massData-mass\":3.14,\"massData-I\":1.57,\"fixture\":[{\"density\":1,\"friction\":0.5,"
				  "\"circle\":{\"radius\":1}}]}";
	}
	return "{\"gravity\":{\"x\":0,\"y\":-10},\"autoClearForces\":true,\"body\":[" + bodies + "]}";
}

class DocumentScenes : public ::testing::Test
{
protected:
	// Opens the document, keeping the reader's lines out of the test output.
	bool Open(const std::string& path)
	{
		CoutCapture out;
		bool opened = m_shell.OpenDocument(path);
		m_output = out.Text();
		return opened;
	}
	void Frames(int count)
	{
		for (int i = 0; i < count; ++i)
		{
			m_shell.StepScene();
		}
	}
	// The reader's lines as printed: each names the file it is about.
	std::string About(const std::string& path, const std::string& lines)
	{
		std::string named;
		for (size_t at = 0; at < lines.size();)
		{
			const size_t end = lines.find('\n', at);
			named += path + ": " + lines.substr(at, end - at + 1);
			at = end == std::string::npos ? lines.size() : end + 1;
		}
		return named;
	}

	TempFolder m_folder;
	Shell m_shell;
	std::string m_output;
};

// The borders count as inside, so a view that ends exactly at a fixture's edge still passes.
bool Inside(const b2Vec2& p, const b2Vec2& lower, const b2Vec2& upper)
{
	return p.x >= lower.x && p.x <= upper.x && p.y >= lower.y && p.y <= upper.y;
}
}

TEST_F(DocumentScenes, AFileOpensAsASceneListedAfterTheTenWithEveryBaseOperation)
{
	std::string path = m_folder.Write("balls.json", Balls({b2Vec2(95.0f, 50.0f), b2Vec2(105.0f, 45.0f)}));
	ASSERT_TRUE(Open(path));
	// The ten scenes hold indices 0 to 9, so the first document takes 10 and brings the count to
	// 11.
	EXPECT_EQ(m_shell.GetSceneCount(), 11);
	EXPECT_EQ(m_shell.GetSceneIndex(), 10);
	EXPECT_EQ(m_shell.GetChosenIndex(), 10);
	EXPECT_EQ(m_shell.SceneName(10), "balls.json");
	EXPECT_EQ(m_shell.Notice(), "Opened balls.json");

	// The document's three bodies and the base's origin body, under the document's gravity.
	b2World* world = m_shell.GetScene()->GetWorld();
	EXPECT_EQ(world->GetBodyCount(), 4);
	EXPECT_EQ(world->GetGravity(), b2Vec2(0.0f, -10.0f));

	std::vector<std::string> lines;
	m_shell.GetScene()->GetDraw().SetTextLog(&lines);
	m_shell.StepScene();
	// The draw object was given the address of a local vector. It is detached here so that the
	// many frames stepped below neither add to the log nor write to it once the vector is gone.
	m_shell.GetScene()->GetDraw().SetTextLog(nullptr);
	EXPECT_NE(std::find(lines.begin(), lines.end(), "balls.json"), lines.end()) << "the caption";
	EXPECT_NE(std::find(lines.begin(), lines.end(), "Opened balls.json"), lines.end()) << "the notice";

	// The ball can be dragged, and a bomb dropped, as in any scene.
	b2Body* ball = nullptr;
	// The ball placed at x 95 is the only dynamic body left of 100: the other was placed at 105
	// and the slab is static.
	for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext())
	{
		if (b->GetType() == b2_dynamicBody && b->GetPosition().x < 100.0f)
		{
			ball = b;
		}
	}
	ASSERT_NE(ball, nullptr);
	m_shell.GetScene()->MousePressed(ball->GetPosition());
	ASSERT_NE(m_shell.GetScene()->GetGrabJoint(), nullptr);
	m_shell.GetScene()->MouseMoved(ball->GetPosition() + b2Vec2(0.0f, 10.0f));
	Frames(30);
	// The ball started at y 50 and gravity alone would take it down towards the slab, so a height
	// above 50 can only come from the drag.
	EXPECT_GT(ball->GetPosition().y, 50.0f) << "dragged up";
	m_shell.GetScene()->MouseReleased(ball->GetPosition());
	m_shell.KeyPressed(' ');
	EXPECT_NE(m_shell.GetScene()->GetBomb(), nullptr);

	// Paused, nothing moves.
	m_shell.KeyPressed('p');
	// Released high above the slab, the ball would fall during five running frames, which makes an
	// exactly equal position a real test of the pause.
	b2Vec2 before = ball->GetPosition();
	Frames(5);
	EXPECT_EQ(ball->GetPosition(), before);
}

TEST_F(DocumentScenes, RestartReadsTheFileAgainAndKeepsTheView)
{
	std::string path = m_folder.Write("balls.json", Balls({b2Vec2(95.0f, 50.0f)}));
	ASSERT_TRUE(Open(path));
	EXPECT_EQ(m_shell.GetScene()->GetWorld()->GetBodyCount(), 3);

	// The author edits the file and presses r.
	m_folder.Write("balls.json", Balls({b2Vec2(95.0f, 50.0f), b2Vec2(100.0f, 50.0f), b2Vec2(105.0f, 50.0f)}));
	m_shell.SpecialKeyPressed(kKeyLeft);
	const b2Vec2 center = m_shell.GetSettings().cameraCenter;
	m_shell.KeyPressed('r');
	EXPECT_EQ(m_shell.GetScene()->GetWorld()->GetBodyCount(), 5);
	EXPECT_EQ(m_shell.GetSceneIndex(), 10);
	EXPECT_EQ(m_shell.GetSettings().cameraCenter, center);

	// Broken in the editor, the file no longer builds: the running world stays.
	::Test* running = m_shell.GetScene();
	m_folder.Write("balls.json", "{\"body\": [");
	CoutCapture out;
	m_shell.PressButton(Shell::e_restartButton);
	EXPECT_EQ(m_shell.GetScene(), running);
	EXPECT_EQ(m_shell.Notice().rfind("balls.json is not a scene document: Line 1, Column ", 0), 0u) << m_shell.Notice();
	EXPECT_EQ(out.Text().rfind("Failed to parse " + path + "\n", 0), 0u) << out.Text();
}

TEST_F(DocumentScenes, TheCameraFramesEveryFixtureAndAnEmptyWorldKeepsTheDefaultView)
{
	struct Case
	{
		const char* name;
		std::string text;
		b2Vec2 lower, upper;
	};
	// Far from the default view, a wide slab, and a tall column of balls.
	const Case cases[] = {
		{"far.json", Balls({b2Vec2(95.0f, 50.0f)}), b2Vec2(90.0f, 39.0f), b2Vec2(110.0f, 51.0f)},
		{"tall.json", Balls({b2Vec2(100.0f, 200.0f), b2Vec2(100.0f, 400.0f)}), b2Vec2(90.0f, 39.0f),
		 b2Vec2(110.0f, 401.0f)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ASSERT_TRUE(Open(m_folder.Write(c.name, c.text)));
		b2Vec2 topLeft = m_shell.PixelToWorld(0, 0);
		b2Vec2 bottomRight = m_shell.PixelToWorld(m_shell.GetCamera().m_viewportWidth, m_shell.GetCamera().m_viewportHeight);
		b2Vec2 lower(topLeft.x, bottomRight.y), upper(bottomRight.x, topLeft.y);
		EXPECT_TRUE(Inside(c.lower, lower, upper) && Inside(c.upper, lower, upper))
			<< "view " << lower.x << ", " << lower.y << " to " << upper.x << ", " << upper.y;
		// Framed, not lost in a view far larger than the world.
		float shownHeight = upper.y - lower.y;
		float shownWidth = upper.x - lower.x;
		EXPECT_TRUE(shownHeight < 1.5f * (c.upper.y - c.lower.y) || shownWidth < 1.5f * (c.upper.x - c.lower.x));

		// Home returns to the fitted view.
		b2Vec2 fitted = m_shell.GetSettings().cameraCenter;
		m_shell.SpecialKeyPressed(kKeyLeft);
		m_shell.KeyPressed('z');
		m_shell.SpecialKeyPressed(kKeyHome);
		EXPECT_EQ(m_shell.GetSettings().cameraCenter, fitted);
	}

	ASSERT_TRUE(Open(m_folder.Write("empty.json", "{}")));
	EXPECT_EQ(m_shell.Notice(), "Opened empty.json: an empty world");
	EXPECT_EQ(m_shell.GetSettings().cameraCenter, b2Vec2(0.0f, 20.0f));
	EXPECT_EQ(m_shell.GetCamera().m_zoom, 1.0f);
}

TEST_F(DocumentScenes, TheListRunsThroughTheTenThenTheDocumentsAndReopensAListedOne)
{
	std::string a = m_folder.Write("a.json", Balls({b2Vec2(95.0f, 50.0f)}));
	std::string b = m_folder.Write("b.json", Balls({}));
	ASSERT_TRUE(Open(a));
	ASSERT_TRUE(Open(b));
	EXPECT_EQ(m_shell.GetSceneCount(), 12);
	EXPECT_EQ(m_shell.SceneName(11), "b.json");

	m_shell.KeyPressed(']');
	m_shell.SwitchToChosenScene();
	EXPECT_EQ(m_shell.SceneName(m_shell.GetSceneIndex()), "Explosions");
	m_shell.KeyPressed('[');
	m_shell.SwitchToChosenScene();
	EXPECT_EQ(m_shell.SceneName(m_shell.GetSceneIndex()), "b.json");
	m_shell.KeyPressed('[');
	m_shell.SwitchToChosenScene();
	EXPECT_EQ(m_shell.SceneName(m_shell.GetSceneIndex()), "a.json");

	// Opening a listed file again, by another path to it, switches to it and reads it anew.
	m_folder.Write("a.json", Balls({b2Vec2(95.0f, 50.0f), b2Vec2(105.0f, 50.0f)}));
	m_shell.ChooseScene(3);
	m_shell.SwitchToChosenScene();
	ASSERT_TRUE(Open(m_folder.Path() + "/./a.json"));
	EXPECT_EQ(m_shell.GetSceneCount(), 12);
	EXPECT_EQ(m_shell.GetSceneIndex(), 10);
	EXPECT_EQ(m_shell.GetScene()->GetWorld()->GetBodyCount(), 4);

	// A listed file that broke meanwhile is not switched to.
	m_folder.Write("b.json", "nonsense");
	m_shell.ChooseScene(11);
	CoutCapture out;
	m_shell.SwitchToChosenScene();
	EXPECT_EQ(m_shell.GetSceneIndex(), 10);
	EXPECT_EQ(m_shell.GetChosenIndex(), 10);
	EXPECT_EQ(m_shell.Notice().rfind("b.json is not a scene document: ", 0), 0u);

	// The brackets pass over it both ways at one press, saying each time why it failed.
	const struct
	{
		unsigned char key;
		int running;
		bool failed;
	} steps[] = {{']', 0, false}, {'[', 10, true}, {'[', 9, false}, {']', 10, false}, {']', 0, true}};
	for (const auto& step : steps)
	{
		SCOPED_TRACE(step.key);
		m_shell.ShowNotice("");
		m_shell.KeyPressed(step.key);
		m_shell.SwitchToChosenScene();
		EXPECT_EQ(m_shell.GetSceneIndex(), step.running);
		EXPECT_EQ(m_shell.GetChosenIndex(), step.running);
		EXPECT_EQ(m_shell.Notice().rfind("b.json is not a scene document: ", 0) == 0, step.failed) << m_shell.Notice();
		// The document the brackets came to is announced, after what failed on the way.
		EXPECT_EQ(m_shell.Notice().find("Opened a.json") != std::string::npos, step.running == 10) << m_shell.Notice();
	}
	EXPECT_EQ(m_shell.GetSceneCount(), 12) << "a document that fails stays listed";
}

TEST_F(DocumentScenes, BadDocumentsLeaveTheRunningSceneRunningWithANotice)
{
	struct Case
	{
		const char* name;
		// Null means that the file is never written, which is the case of a missing document.
		const char* text;
		bool opens;
		// Compared as a prefix, so the notice may go on after this text.
		std::string notice;
	};
	// Parser columns count from 1: in broken.json the stray closing brace is the eleventh
	// character, hence column 11. A polygon of two points cannot be built. In twopoint.json the
	// circle beside it survives, so the world opens with one part skipped; in nothing.json it was
	// the only fixture, and the notice says so, yet the document still opens.
	const Case cases[] = {
		{"missing.json", nullptr, false, "Could not open " + m_folder.File("missing.json") + ": No such file or directory"},
		{"broken.json", "{\"body\": [}", false, "broken.json is not a scene document: Line 1, Column 11: Syntax error: value, object or array expected."},
		{"list.json", "[1, 2]", false, "list.json is not a scene document: The root value is not a JSON object."},
		{"twopoint.json",
		 "{\"body\":[{\"type\":2,\"fixture\":[{\"polygon\":{\"vertices\":{\"x\":[0,1],\"y\":[0,0]}}},{\"circle\":{\"radius\":1}}]}]}",
		 true, "Opened twopoint.json: 1 part skipped"},
		{"nothing.json", "{\"body\":[{\"fixture\":[{\"polygon\":{\"vertices\":{\"x\":[0,1],\"y\":[0,0]}}}]}]}", true,
		 "Opened nothing.json: nothing could be built, 1 part skipped"},
		{"blank.json", "", false, "blank.json is not a scene document: Line 1, Column 1: Syntax error: value, object or array expected."},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::string path = c.text != nullptr ? m_folder.Write(c.name, c.text) : m_folder.File(c.name);
		// Each case starts from scene 0, so a failed document must leave index 0 and the very same
		// scene object running, whatever the case before it did.
		m_shell.ChooseScene(0);
		m_shell.SwitchToChosenScene();
		::Test* running = m_shell.GetScene();
		int listed = m_shell.GetSceneCount();

		EXPECT_EQ(Open(path), c.opens);
		EXPECT_EQ(m_shell.Notice().rfind(c.notice, 0), 0u) << m_shell.Notice();
		if (c.text == nullptr)
		{
			EXPECT_EQ(m_output, "Could not open file " + path + " for reading\n") << "one line, once";
		}
		if (c.opens)
		{
			// The earlier scene may be gone by now, so its pointer is only compared and never
			// followed.
			EXPECT_NE(m_shell.GetScene(), running);
			EXPECT_EQ(m_shell.GetSceneCount(), listed + 1);
		}
		else
		{
			EXPECT_EQ(m_shell.GetScene(), running);
			EXPECT_EQ(m_shell.GetSceneCount(), listed + 1) << "a document that fails stays listed, to be mended";
			EXPECT_EQ(m_shell.GetSceneIndex(), 0);
		}
		// Steps whichever scene is now current, so a document that opened with parts missing and a
		// scene that outlived a failure are both shown to run.
		Frames(3);
	}
	// The notice goes after about five seconds of frames.
	Frames(Shell::kNoticeFrames);
	EXPECT_EQ(m_shell.Notice(), "");
}

// A floor, and a box resting awake on it: what the documents below add to is sound and quiet.
const char* const kFloor =
	"{\"type\":0,\"fixture\":[{\"friction\":0.5,\"edge\":{\"vertex1\":{\"x\":-10},\"vertex2\":{\"x\":10}}}]}";
// A unit square centred at y 0.5, so its underside lies exactly on the floor at y 0. The inertia
// 0.17 is roughly 1 * (1 + 1) / 12 for mass 1. Like the floor it states its friction, and with
// "awake" and mass data written too, it adds no note of its own to the counts.
const char* const kBox =
	"{\"type\":2,\"awake\":true,\"position\":{\"y\":0.5},\"massData-mass\":1,\"massData-I\":0.17,"
	"\"fixture\":[{\"density\":1,\"friction\":0.5,\"polygon\":{\"vertices\":{\"x\":[-0.5,0.5,0.5,-0.5],"
	"\"y\":[-0.5,-0.5,0.5,0.5]}}}]}";

// One row of the tables below. Both texts are compared whole, so an extra, missing or reordered
// line fails the case.
struct Said
{
	const char* what;
	std::string world;	// members of the world object beside gravity
	std::string notice;	// after "Opened case.json"
	std::string printed;	// everything the reader prints
};

// The gravity text goes into the JSON as it stands, which lets a test pass a value that the reader
// has to refuse. The comma before the other members appears only when there are some.
std::string Document(const std::string& world, const char* gravity = "{\"y\":-10}")
{
	return std::string("{\"gravity\":") + gravity + ",\"autoClearForces\":true" + (world.empty() ? "" : ",") + world + "}";
}

// Every part the reader leaves out or reads as its default is counted in the notice and
// named, with why, on standard output; a number that does not fit a float is out of range.
TEST_F(DocumentScenes, EveryPartLeftOutOrChangedIsCountedAndSaid)
{
	const std::string two = std::string("\"body\":[") + kFloor + "," + kBox + "]";
	auto joint = [&two](const std::string& members) { return two + ",\"joint\":[{" + members + "}]"; };
	auto radius = [](const std::string& r)
	{
		return std::string("\"body\":[") + kFloor + ",{\"type\":2,\"awake\":true,\"massData-mass\":1,"
			   "\"fixture\":[{\"friction\":0.5,\"circle\":{\"radius\":" + r + "}}]}]";
	};
	const Said cases[] = {
		{"negative body index", joint("\"type\":\"weld\",\"bodyA\":-1,\"bodyB\":1"), ": 1 part skipped",
		 "Joint 0 (weld) skipped: its bodyA, -1, is not the index of a body.\n"},
		{"body index past the bodies", joint("\"type\":\"weld\",\"bodyA\":0,\"bodyB\":2"), ": 1 part skipped",
		 "Joint 0 (weld) skipped: its bodyB, 2, is not the index of a body.\n"},
		{"missing body index and no body 0", "\"joint\":[{\"type\":\"weld\",\"bodyB\":0}]",
		 ": nothing could be built, 1 part skipped", "Joint 0 (weld) skipped: it has no bodyA, and there is no body 0.\n"},
		{"body index of a body after a null",
		 std::string("\"body\":[") + kFloor + "," + kBox + ",null," + kBox + "],\"joint\":[{\"type\":\"weld\",\"bodyA\":1,\"bodyB\":3}]",
		 ": 2 parts skipped",
		 "Body 3 skipped: it comes after a null, which ends the array.\n"
		 "Joint 0 (weld) skipped: its bodyB, 3, is not the index of a body.\n"},
		{"unknown joint type", joint("\"type\":\"revolut\",\"bodyA\":0,\"bodyB\":1"), ": 1 part skipped",
		 "Joint 0 (revolut) skipped: \"revolut\" is not a joint type.\n"},
		{"joint without a type", joint("\"bodyA\":0,\"bodyB\":1"), ": 1 part skipped", "Joint 0 skipped: it has no type.\n"},
		{"body index in words", joint("\"type\":\"weld\",\"bodyA\":\"one\",\"bodyB\":1"), ": 1 part skipped",
		 "Joint 0 (weld) skipped: its bodyA is not a body index.\n"},
		{"body index with a fraction", joint("\"type\":\"weld\",\"bodyA\":0,\"bodyB\":1.5"), ": 1 part skipped",
		 "Joint 0 (weld) skipped: its bodyB is not a body index.\n"},
		{"body index beyond an int", joint("\"type\":\"weld\",\"bodyA\":4294967296,\"bodyB\":1"), ": 1 part skipped",
		 "Joint 0 (weld) skipped: its bodyA is not a body index.\n"},
		{"body of type 7", std::string("\"body\":[") + kFloor + "," + kBox + ",{\"type\":7}]", ": 1 part skipped",
		 "\"type\" of body 2 skipped: it is not a whole number from 0 to 2.\n"},
		{"radius beyond a float", radius("1e39"), ": 1 part skipped", "Fixture 0 of body 1 skipped: its size is out of range.\n"},
		{"radius not a number", radius("\"7FC00000\""), ": 1 part skipped",
		 "Fixture 0 of body 1 skipped: its size is out of range.\n"},
		{"infinite radius", radius("\"7F800000\""), ": 1 part skipped",
		 "Fixture 0 of body 1 skipped: its size is out of range.\n"},
		{"radius beyond the library's range", radius("1e38"), ": 1 part skipped",
		 "Fixture 0 of body 1 skipped: its size is out of range.\n"},
	};
	for (const Said& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string path = m_folder.Write("case.json", Document(c.world));
		ASSERT_TRUE(Open(path));
		EXPECT_EQ(m_shell.Notice(), "Opened case.json" + c.notice);
		EXPECT_EQ(m_output, About(path, c.printed));
	}

	// Gravity beyond a float reads as none.
	const std::string path = m_folder.Write("case.json", Document(two, "{\"y\":1e308}"));
	ASSERT_TRUE(Open(path));
	EXPECT_EQ(m_shell.Notice(), "Opened case.json: 1 part skipped");
	EXPECT_EQ(m_output, path + ": \"gravity\" skipped: its y is out of range.\n");
	EXPECT_EQ(m_shell.GetScene()->GetWorld()->GetGravity(), b2Vec2(0.0f, 0.0f));
}

// What a hand-written document probably did not mean is noted, and the notes summed in the
// notice, without changing what is read.
TEST_F(DocumentScenes, WhatADocumentProbablyDidNotMeanIsNoted)
{
	const std::string floor = std::string("\"body\":[") + kFloor;
	const std::string dynamic = ",{\"type\":2,\"massData-mass\":1,\"massData-I\":0.17,";
	const std::string box = "\"fixture\":[{\"density\":1,\"friction\":0.5,\"polygon\":{\"vertices\":"
							"{\"x\":[-0.5,0.5,0.5,-0.5],\"y\":[-0.5,-0.5,0.5,0.5]}}}]";
	const std::string hinge = "\"joint\":[{\"type\":\"revolute\",\"bodyA\":1,\"bodyB\":2,\"anchorA\":{\"x\":0.5}}]";
	const std::string noMass =
		"Note: body 1 is dynamic but has no mass data (\"massData-mass\", \"massData-I\"): it gets mass 1 and does not "
		"turn, whatever its fixtures' density.\n";
	const std::string asleep1 =
		"Note: body 1 starts asleep in mid-air: without \"awake\": true it hangs there until something wakes it.\n";
	const std::string asleep2 =
		"Note: body 2 starts asleep in mid-air: without \"awake\": true it hangs there until something wakes it.\n";
	const std::string frictionless =
		"Note: fixture 0 of body 1 has no \"friction\": it reads as 0, and its contacts have no friction.\n";
	const Said cases[] = {
		{"dynamic body without mass data", floor + ",{\"type\":2,\"awake\":true,\"position\":{\"y\":0.5}," + box + "}]",
		 ": 1 note", noMass},
		{"asleep in mid-air", floor + dynamic + "\"position\":{\"y\":5}," + box + "}]", ": 1 note", asleep1},
		{"asleep on the floor", floor + dynamic + "\"position\":{\"y\":0.5}," + box + "}]", "", ""},
		{"asleep on a box on the floor",
		 floor + dynamic + "\"position\":{\"y\":0.5}," + box + "}" + dynamic + "\"position\":{\"y\":1.5}," + box + "}]", "",
		 ""},
		{"asleep against an awake body in mid-air",
		 floor + dynamic + "\"position\":{\"y\":5}," + box + "}" + dynamic + "\"awake\":true,\"position\":{\"y\":6}," +
			 box + "}]",
		 "", ""},
		{"two asleep in mid-air, hinged together",
		 floor + dynamic + "\"position\":{\"y\":5}," + box + "}" + dynamic + "\"position\":{\"x\":1,\"y\":5}," + box +
			 "}]," + hinge,
		 ": 2 notes", asleep1 + asleep2},
		{"asleep without gravity to pull it", floor + ",{\"type\":2,\"massData-mass\":1,\"gravityScale\":0,"
		 "\"position\":{\"y\":5}," + box + "}]", "", ""},
		{"asleep as the document says", floor + dynamic + "\"awake\":false,\"position\":{\"y\":5}," + box + "}]", "", ""},
		{"fixture without friction", floor + dynamic + "\"awake\":true,\"fixture\":[{\"circle\":{\"radius\":1}}]}]",
		 ": 1 note", frictionless},
		{"sensor or friction 0 as written", floor + dynamic + "\"awake\":true,\"fixture\":[{\"sensor\":true,"
		 "\"circle\":{\"radius\":1}},{\"friction\":0,\"circle\":{\"radius\":1}}]}]", "", ""},
		{"all three, and a part skipped",
		 floor + ",{\"type\":2,\"position\":{\"y\":5},\"angle\":[1],\"fixture\":[{\"circle\":{\"radius\":1}}]}]",
		 ": 1 part skipped, 3 notes",
		 "\"angle\" of body 1 skipped: it is not a number.\n" + frictionless + noMass + asleep1},
		{"one of each", floor + ",{\"type\":2,\"awake\":true,\"angle\":[1],\"fixture\":[{\"friction\":1,"
		 "\"circle\":{\"radius\":1}}]}]", ": 1 part skipped, 1 note", "\"angle\" of body 1 skipped: it is not a number.\n" + noMass},
		{"distance joint without a length",
		 floor + dynamic + "\"awake\":true,\"position\":{\"y\":0.5}," + box + "}],\"joint\":[{\"type\":\"distance\","
		 "\"bodyA\":0,\"bodyB\":1,\"anchorA\":{\"y\":3}},{\"type\":\"distance\",\"bodyA\":0,\"bodyB\":1,\"length\":0}]",
		 ": 1 note",
		 "Note: joint 0 (distance) has no \"length\": it reads as 0, and the joint pulls its anchors together.\n"},
		{"an empty world with a note", "\"body\":[{\"type\":2,\"awake\":true}]", ": an empty world, 1 note",
		 "Note: body 0 is dynamic but has no mass data (\"massData-mass\", \"massData-I\"): it gets mass 1 and does not "
		 "turn, whatever its fixtures' density.\n"},
	};
	for (const Said& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string path = m_folder.Write("case.json", Document(c.world));
		ASSERT_TRUE(Open(path));
		EXPECT_EQ(m_shell.Notice(), "Opened case.json" + c.notice);
		EXPECT_EQ(m_output, About(path, c.printed));
	}

	// A note changes nothing: the body asleep in mid-air hangs there.
	ASSERT_TRUE(Open(m_folder.Write("case.json", Document(cases[1].world))));
	Frames(60);
	b2Body* body = m_shell.GetScene()->GetWorld()->GetBodyList();
	while (body->GetType() != b2_dynamicBody)
	{
		body = body->GetNext();
	}
	EXPECT_EQ(body->GetPosition().y, 5.0f);
}

TEST_F(DocumentScenes, TheCommandLineListsDocumentsAndOpensTheFirst)
{
	std::string a = m_folder.Write("a.json", Balls({}));
	std::string b = m_folder.Write("b.json", Balls({b2Vec2(95.0f, 50.0f)}));
	CoutCapture out;
	m_shell.TakeArguments(CommandLine::Opening({a, b}));
	EXPECT_EQ(m_shell.GetSceneCount(), 12);
	EXPECT_EQ(m_shell.GetSceneIndex(), 10);
	EXPECT_EQ(m_shell.GetScene()->GetWorld()->GetBodyCount(), 2);
	EXPECT_EQ(m_shell.SceneName(11), "b.json");
}

// The example that comes with the format's description opens without a word and runs: the
// box falls and comes to rest on the floor, and the ball swings down and up past the hinge.
TEST_F(DocumentScenes, TheFormatsExampleRuns)
{
	ASSERT_TRUE(Open(std::string(TESTBED_SOURCE_DIR) + "/doc/example.json"));
	EXPECT_EQ(m_shell.Notice(), "Opened example.json");
	EXPECT_EQ(m_output, "");

	const NameStore& names = *m_shell.GetScene()->GetNames();
	b2Body* box = names.findBody("box");
	b2Body* ball = names.findBody("ball");
	ASSERT_NE(box, nullptr);
	ASSERT_NE(ball, nullptr);
	const b2Vec2 hinge(4.0f, 6.0f);
	float leftmost = ball->GetPosition().x;
	float lowest = ball->GetPosition().y;
	float stretch = 0.0f;
	for (int i = 0; i < 180; ++i)
	{
		m_shell.StepScene();
		leftmost = b2Min(leftmost, ball->GetPosition().x);
		lowest = b2Min(lowest, ball->GetPosition().y);
		stretch = b2Max(stretch, b2Abs(b2Distance(ball->GetPosition(), hinge) - 3.0f));
	}
	EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.02f) << "on the floor";
	EXPECT_NEAR(box->GetAngle(), 0.0f, 0.01f);
	EXPECT_LT(box->GetLinearVelocity().Length(), 0.01f) << "at rest";
	EXPECT_NEAR(lowest, 3.0f, 0.05f) << "straight below the hinge";
	EXPECT_LT(leftmost, 2.0f) << "up the far side";
	EXPECT_LT(stretch, 0.02f) << "on the hinge";
}

// Every seed of the reader's fuzzer, opened through the program's own path, stepped,
// poked and restarted.
TEST_F(DocumentScenes, TheFuzzerSeedsAreSurvived)
{
	std::vector<std::string> seeds;
	for (const auto& entry : std::filesystem::directory_iterator(std::string(TESTBED_SOURCE_DIR) + "/fuzz/corpus"))
	{
		seeds.push_back(entry.path().string());
	}
	// Without this an empty folder would let the test pass having tried nothing.
	ASSERT_FALSE(seeds.empty());
	// Directory iteration has no set order, and one shell carries its state from seed to seed, so
	// sorting makes a failure repeatable.
	std::sort(seeds.begin(), seeds.end());
	for (const std::string& seed : seeds)
	{
		SCOPED_TRACE(seed);
		CoutCapture out;
		// The result is left unchecked because a seed may well be refused; the pokes and steps
		// below then act on the scene that was kept.
		m_shell.OpenDocument(seed);
		// Grabs whatever lies at this point, if anything, and holds it through the thirty frames
		// with the bomb, so a joint to the mouse is also at work on the odd world.
		m_shell.GetScene()->MousePressed(b2Vec2(0.5f, 0.5f));
		m_shell.KeyPressed(' ');
		Frames(30);
		m_shell.GetScene()->MouseReleased(b2Vec2(0.5f, 0.5f));
		m_shell.PressButton(Shell::e_restartButton);
		Frames(5);
		for (b2Body* b = m_shell.GetScene()->GetWorld()->GetBodyList(); b != nullptr; b = b->GetNext())
		{
			// IsValid is false for a NaN or an infinity, so a simulation that blew up is caught
			// even if nothing crashed.
			EXPECT_TRUE(b->GetPosition().IsValid());
		}
	}
}
