// Selections and edits in recorded sessions: a session with edits replays to the same
// worlds, a selection made in a replay only looks and lasts through a seek, and the recording
// reader refuses an edit it could not make.
#include "base/RandomSequence.h"
#include "base/WorldIndex.h"
#include "document/Tavrel.h"
#include "scene/Test.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/RecordingWriter.h"
#include "session/SessionRecorder.h"
#include "session/SessionReplayer.h"
#include "session/WindowReplay.h"
#include "session/WorldDigest.h"
#include "shell/CommandLine.h"
#include "shell/Shell.h"

#include "support/CoutCapture.h"
#include "support/ReplayFrames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The folder is made on the first call and lasts until the program ends, so a recording written
// early in a test can still be read later in it. The tests share it, so each recording needs a
// file name of its own.
TempFolder& Folder()
{
	static TempFolder folder;
	return folder;
}

// The tests rest on what this document holds: a body named box at index 1 with a fixture 0, a body
// named ball, and a joint 0 that swings the ball. Changing the example can break them.
std::string Example()
{
	return TempFolder::Read(std::string(TESTBED_SOURCE_DIR) + "/doc/example.json");
}

// The window pixel over a world point.
void PixelOf(const Shell& shell, const b2Vec2& p, int* x, int* y)
{
	// The view is measured by mapping three pixels. 100 pixels are used rather than one so that
	// rounding counts for less. If 100 pixels span 10 units, a point 2 units right of the origin
	// is at 100 * 2 / 10 = 20. The division carries the sign, so an axis that runs against the
	// world's comes out right too. A turned view would need the other components as well.
	const b2Vec2 origin = shell.PixelToWorld(0, 0);
	const b2Vec2 across = shell.PixelToWorld(100, 0) - origin;
	const b2Vec2 down = shell.PixelToWorld(0, 100) - origin;
	*x = static_cast<int>(std::lround(100.0f * (p.x - origin.x) / across.x));
	*y = static_cast<int>(std::lround(100.0f * (p.y - origin.y) / down.y));
}

// The scene must have a name table, since GetNames is used unchecked; scenes opened from a
// document have one. The body is looked up on each call, so no pointer is held across a rebuilt
// world.
b2Body* Named(const Shell& shell, const char* name)
{
	return shell.GetScene()->GetNames()->findBody(name);
}

// Selections and edits address a body by its index, which still means something in a replayed
// world where the pointers differ.
int IndexOf(const Shell& shell, b2Body* body)
{
	return BodyIndex(shell.GetScene()->GetWorld(), body);
}

// Names are compared rather than pointers because the recorded and the replayed session have
// different worlds.
std::string SelectedName(const Shell& shell)
{
	b2Body* body = shell.GetScene()->GetSelectedBody();
	return body != nullptr ? shell.GetScene()->GetNames()->bodyName(body) : "none";
}

// Counts an event whether it came before the step, as input, or after it, from the panel.
int EventsOf(const Recording& recording, SessionEvent::Type type)
{
	int count = 0;
	for (const RecordedFrame& frame : recording.frames)
	{
		// The braced list holds pointers, so neither vector is copied.
		for (const std::vector<SessionEvent>* events : {&frame.input, &frame.panel})
		{
			for (const SessionEvent& event : *events)
			{
				count += event.type == type ? 1 : 0;
			}
		}
	}
	return count;
}

// A failed read is reported with the reader's message, but the test goes on with whatever the
// recording then holds: ASSERT_TRUE cannot be used in a function that returns a value.
Recording ReadRecording(const std::string& path)
{
	Recording recording;
	RecordingReader reader;
	EXPECT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	return recording;
}

// A session on the example document in which frame's panel turn (after the step) does what the
// function does; what the user clicks goes before the step. The digest of every frame's end.
std::vector<uint64_t> RecordSession(const std::string& path, int frames,
									void (*input)(Shell&, int), void (*panel)(Shell&, int))
{
	const std::string document = Folder().Write("example.json", Example());
	// The random sequence is put to a fixed point so that earlier tests do not shift this session.
	// Its position is read before the shell exists, as making or opening a scene may draw from it.
	RandomSequence::Restore(0);
	uint64_t draws = RandomSequence::Draws();
	SessionRecorder recorder;
	Shell shell;
	shell.TakeArguments(CommandLine::Opening({document}));
	// Recording begins once the document is open and before the first frame, so that the start
	// describes the opened scene and frame 1 is already recorded.
	EXPECT_TRUE(recorder.Start(&shell, path, SessionRecorder::StartOf(shell, draws)));
	std::vector<uint64_t> digests;
	// Frames count from 1 and digests from 0: frame 100 is digests[99]. The digest is taken after
	// the panel's turn, so it includes that frame's edits.
	for (int frame = 1; frame <= frames; ++frame)
	{
		input(shell, frame);
		shell.StepScene();
		panel(shell, frame);
		shell.SwitchToChosenScene();
		digests.push_back(WorldDigest::Of(*shell.GetScene()->GetWorld()));
	}
	// Callers read the file as soon as this returns, so the recorder has to be finished first.
	recorder.Finish();
	return digests;
}

// Press and release fall on the same pixel, because a press that travels far counts as a drag and
// selects nothing. The last argument is Shift, which would fire a bomb instead.
void Click(Shell& shell, b2Body* body)
{
	int x, y;
	PixelOf(shell, body->GetWorldCenter(), &x, &y);
	shell.MouseButton(kMouseLeft, kMouseDown, x, y, false);
	shell.MouseButton(kMouseLeft, kMouseUp, x, y, false);
}
}

TEST(EditedSessions, ReplayToTheSameWorldsAndSelections)
{
	const std::string path = Folder().File("edited.jsonl");
	// Both lambdas capture nothing, which lets them convert to the plain function pointers
	// RecordSession takes. Whatever they need they look up in the shell on each call.
	auto input = [](Shell& shell, int frame) {
		if (frame == 5)
		{
			// A click is recorded as mouse input and not as a select event, which is why it is
			// missing from the three selects counted below. The replay has to arrive at the
			// selection by itself.
			Click(shell, Named(shell, "box"));
		}
		else if (frame == 50)
		{
			shell.KeyPressed(kKeyEscape);
		}
	};
	auto panel = [](Shell& shell, int frame) {
		// The index means something up to the rename at frame 10. Afterwards no body is called
		// box, so the later cases look for crate.
		const int box = IndexOf(shell, Named(shell, "box"));
		switch (frame)
		{
		case 10:
			shell.Edit(SessionEvent::e_fixtureObject, box, 0, "density", 3.0);
			shell.Edit(SessionEvent::e_bodyObject, box, 0, "linearVelocity-x", 6.0);
			// A rename is recorded as an edit of the field "name", so this frame adds three edits.
			shell.RenameBody(box, "crate");
			break;
		case 20:
			// The hinge: the ball it swings becomes the selection, in the middle of the view.
			shell.Select(SessionEvent::e_jointObject, 0, 0, true);
			shell.Edit(SessionEvent::e_jointObject, 0, 0, "enableMotor", 1);
			shell.Edit(SessionEvent::e_jointObject, 0, 0, "maxMotorTorque", 50);
			shell.Edit(SessionEvent::e_jointObject, 0, 0, "motorSpeed", -3);
			break;
		case 30:
			shell.Edit(SessionEvent::e_bodyObject, IndexOf(shell, Named(shell, "crate")), 0, "type", b2_staticBody);
			break;
		case 60:
			// Esc cleared the selection at frame 50, so this one starts from nothing and has to
			// hold until frame 90.
			shell.Select(SessionEvent::e_bodyObject, IndexOf(shell, Named(shell, "crate")), 0, false);
			break;
		default:
			break;
		}
	};
	const std::vector<uint64_t> digests = RecordSession(path, 90, input, panel);

	Recording recording = ReadRecording(path);
	// Three edits at frame 10, three at frame 20 and one at frame 30 make seven.
	EXPECT_EQ(EventsOf(recording, SessionEvent::e_edit), 7);
	// The outline's two choices and Esc's.
	EXPECT_EQ(EventsOf(recording, SessionEvent::e_select), 3);
	const std::string text = TempFolder::Read(path);
	// The raw text is checked, so a change of the written format shows even if the reader would
	// follow it. Keys stand in alphabetical order without spaces.
	EXPECT_NE(text.find("{\"body\":1,\"field\":\"density\",\"fixture\":0,\"object\":\"fixture\",\"type\":\"edit\",\"value\":3.0}"),
			  std::string::npos);
	// A name is carried in "text", where numeric fields use "value".
	EXPECT_NE(text.find("{\"body\":1,\"field\":\"name\",\"object\":\"body\",\"text\":\"crate\",\"type\":\"edit\"}"),
			  std::string::npos);
	EXPECT_NE(text.find("{\"centre\":false,\"object\":\"none\",\"type\":\"select\"}"), std::string::npos)
		<< "Esc clears the selection";

	// The replay runs in a shell of its own, built from the recording alone, and is sampled after
	// each frame, at the same point where RecordSession took its digests.
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	std::vector<uint64_t> replayed;
	std::vector<std::string> selected;
	while (replayer.PlayFrame(shell.get()))
	{
		replayed.push_back(WorldDigest::Of(*shell->GetScene()->GetWorld()));
		selected.push_back(SelectedName(*shell));
	}
	// Frames count from 1, so 0 means that no frame diverged.
	EXPECT_EQ(replayer.GetDivergedFrame(), 0);
	EXPECT_EQ(replayed, digests);
	// Frame n is at index n - 1: the click at frame 5 is at 4, the hinge at 19, Esc at 49 and the
	// last frame at 89.
	EXPECT_EQ(selected[4], "box") << "the click";
	EXPECT_EQ(selected[19], "ball") << "the hinge chosen";
	EXPECT_EQ(selected[49], "none") << "Esc";
	EXPECT_EQ(selected[89], "crate");
	EXPECT_FALSE(shell->QuitRequested()) << "Esc cleared the selection, and did not quit";
	EXPECT_EQ(Named(*shell, "crate")->GetType(), b2_staticBody);
}

namespace
{
// Goes forward and does nothing if the frame is already reached. The replay must be playing, since
// the loop ends when its frame number gets there.
void PlayTo(ReplayWindow& window, int frame)
{
	while (window.Replay().GetFrame() < frame)
	{
		window.Frame();
	}
}
}

// Selecting in a replay only looks: the replay plays on, and a seek keeps the selection on its
// body wherever that body is there.
TEST(EditedSessions, ASelectionInAReplayLooksAndLastsThroughSeeks)
{
	const std::string path = Folder().File("bombs.jsonl");
	const std::vector<uint64_t> digests = RecordSession(
		path, 120,
		[](Shell& shell, int frame) {
			if (frame == 60)
			{
				shell.KeyPressed(' ');
			}
		},
		[](Shell&, int) {});
	Recording recording = ReadRecording(path);
	ReplayWindow window(recording);
	WindowReplay& replay = window.Replay();
	// Frame 80 lies past the bomb's launch at 60, so the seek to 30 crosses it backwards and the
	// one to 100 crosses it again.
	PlayTo(window, 80);
	int x, y;
	PixelOf(window.GetShell(), Named(window.GetShell(), "ball")->GetWorldCenter(), &x, &y);
	// Selecting directly avoids the press of a real click, which would also grab the ball.
	window.GetShell().SelectAt(x, y);
	EXPECT_TRUE(replay.IsReplaying());
	EXPECT_EQ(SelectedName(window.GetShell()), "ball");

	// Back to before the bomb, and on past where it was: the ball is there all along.
	window.SeekAndWait(30);
	ASSERT_EQ(replay.GetFrame(), 30);
	EXPECT_EQ(SelectedName(window.GetShell()), "ball");
	window.SeekAndWait(100);
	// The shell is fetched again after the seeks and the frame below, so the test does not count
	// on one Shell outliving them.
	Shell* shell = &window.GetShell();
	EXPECT_EQ(SelectedName(*shell), "ball");
	// The digest equals that of frame 100 as recorded, so neither the selection nor the seeks
	// changed the world.
	EXPECT_EQ(WorldDigest::Of(*shell->GetScene()->GetWorld()), digests[99]);

	// The bomb, fired at frame 60, is not there at frame 40.
	b2Body* bomb = shell->GetScene()->GetBomb();
	ASSERT_NE(bomb, nullptr);
	shell->Select(SessionEvent::e_bodyObject, IndexOf(*shell, bomb), 0, false);
	// Frame 70 is still after the launch, so the bomb exists and the selection has a body to stay
	// on.
	window.SeekAndWait(70);
	shell = &window.GetShell();
	EXPECT_EQ(shell->GetScene()->GetSelectedBody(), shell->GetScene()->GetBomb()) << "the same bomb";
	window.SeekAndWait(40);
	shell = &window.GetShell();
	EXPECT_EQ(shell->GetScene()->GetSelectedBody(), nullptr);
	EXPECT_TRUE(replay.IsReplaying());

	// Esc with a selection clears it and plays on; an edit is the user's taking over.
	shell->Select(SessionEvent::e_bodyObject, IndexOf(*shell, Named(*shell, "box")), 0, false);
	// Esc quits when nothing is selected, so the box is selected first.
	shell->KeyPressed(kKeyEscape);
	EXPECT_TRUE(replay.IsReplaying());
	EXPECT_FALSE(shell->QuitRequested());
	// One more frame gives the replay the chance to notice a divergence, had Esc caused one.
	window.Frame();
	shell = &window.GetShell();
	EXPECT_EQ(replay.GetDivergedFrame(), 0);
	shell->Edit(SessionEvent::e_bodyObject, IndexOf(*shell, Named(*shell, "box")), 0, "angle", 1.0);
	EXPECT_FALSE(replay.IsReplaying());
}

namespace
{
// The header of a recording of the Explosions scene in a window of 800 x 600.
RecordingHeader ExplosionsHeader()
{
	RecordingHeader header;
	// Taken from the running program, so the header needs no change when the version does.
	header.program = Recording::ProgramVersion();
	header.windowWidth = 800;
	header.windowHeight = 600;
	header.scene = "Explosions";
	header.options = {0, 32, 0, 0};
	return header;
}

std::string RecordingWith(const std::string& event)
{
	return RecordingWriter::HeaderLine(ExplosionsHeader()) + "\n{\"digest\":\"0000000000000000\",\"frame\":1,\"panel\":[" + event +
		   "]}\n";
}
}

TEST(EditRecordings, TheReaderRefusesAnEditItCouldNotMake)
{
	struct Case
	{
		const char* event;
		const char* error;
	};
	// The cases cover indexes out of range or not whole, fields and objects that do not exist,
	// values of the wrong kind or size, and a select without "centre". A field is looked up
	// together with its object: "density" exists on a fixture, yet is unknown on a body.
	const Case cases[] = {
		{R"({"type":"edit","object":"body","body":-1,"field":"angle","value":1})",
		 "\"body\" is -1, outside 0 to 16777216"},
		{R"({"type":"edit","object":"fixture","body":2,"fixture":16777217,"field":"density","value":1})",
		 "\"fixture\" is 16777217, outside 0 to 16777216"},
		{R"({"type":"edit","object":"joint","joint":"3","field":"motorSpeed","value":1})",
		 "\"joint\" is not a whole number"},
		{R"({"type":"edit","object":"body","body":0,"field":"densty","value":1})",
		 "unknown field \"densty\" of a body"},
		{R"({"type":"edit","object":"body","body":0,"field":"density","value":1})",
		 "unknown field \"density\" of a body"},
		{R"({"type":"edit","object":"shape","body":0,"field":"angle","value":1})", "unknown object \"shape\""},
		{R"({"type":"edit","object":"none","field":"angle","value":1})", "unknown object \"none\""},
		{R"({"type":"edit","object":"body","body":0,"field":"angle","value":1e39})",
		 "the edit's angle is 1e+39, outside -1e+18 to 1e+18"},
		{R"({"type":"edit","object":"body","body":0,"field":"position-x","value":1.0000001e18})",
		 "the edit's position-x is 1.0000001e+18, outside -1e+18 to 1e+18"},
		// No spring this stiff keeps the solver's products finite, whatever the bodies' masses.
		{R"({"type":"edit","object":"joint","joint":2,"field":"frequency","value":9e17})",
		 "the edit's frequency is 9e+17, outside 0 to 2.25e+17"},
		// JSON holds no infinity: its parser refuses one too large for a double.
		{R"({"type":"edit","object":"body","body":0,"field":"angle","value":1e999})", "not a JSON record"},
		{R"({"type":"edit","object":"body","body":0,"field":"angle","value":"NaN"})",
		 "the value of field angle is not a number"},
		{R"({"type":"edit","object":"fixture","body":0,"fixture":0,"field":"density","value":-2})",
		 "the edit's density is -2, outside 0 to "},
		{R"({"type":"edit","object":"body","body":0,"field":"type","value":0.5})",
		 "the edit's type is 0.5, not a whole number"},
		{R"({"type":"edit","object":"body","body":0,"field":"name","value":1})", "\"text\" is not a string"},
		{R"({"type":"select","object":"joint","joint":1})", "\"centre\" is not true or false"},
	};
	for (const Case& c : cases)
	{
		Recording recording;
		// A fresh reader for each case keeps an earlier error from passing for this one.
		RecordingReader reader;
		EXPECT_FALSE(reader.ReadText(RecordingWith(c.event), "bad.jsonl", &recording)) << c.event;
		const std::string expected = std::string("bad.jsonl:2: ") + c.error;
		// Only the start of the message is compared, which lets the density case leave out its
		// upper bound. A message shorter than expected fails the comparison.
		EXPECT_EQ(reader.GetError().substr(0, expected.size()), expected) << c.event;
	}
}

// A frequency within the field's range may still be too stiff for the bodies' masses: the
// replay refuses the edit as the panel would, and says so.
TEST(EditRecordings, AReplayRefusesAnEditTheWorldCannotTakeAndSaysWhy)
{
	// 1e17 is below the field's limit of 2.25e17, so the reader takes it and the refusal is left
	// to the replay, which knows the masses.
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadText(
		RecordingWith(R"({"type":"edit","object":"joint","joint":2,"field":"frequency","value":1e17})"), "stiff.jsonl",
		&recording))
		<< reader.GetError();
	// Capturing begins before the shell is started, so the exact comparison below also shows that
	// nothing else was printed.
	CoutCapture out;
	SessionReplayer replayer(recording);
	std::unique_ptr<Shell> shell = replayer.StartShell();
	// PlayFrame still returns true: a refused edit does not end the replay.
	ASSERT_TRUE(replayer.PlayFrame(shell.get()));
	const std::string said = "Frame 1: a recorded edit is refused: the spring would be too stiff for the bodies' "
							 "masses: a stiffness beyond 1e+18 overflows the solver's products";
	EXPECT_EQ(out.Text(), said + "\n");
	EXPECT_EQ(shell->Notice(), said);
	// The type is asserted before the cast, so a change to the scene's joints stops the test here.
	// A stiffness of exactly 0 shows that nothing of the edit was applied.
	b2Joint* joint = JointAt(shell->GetScene()->GetWorld(), 2);
	ASSERT_EQ(joint->GetType(), e_distanceJoint);
	EXPECT_EQ(static_cast<b2DistanceJoint*>(joint)->GetStiffness(), 0.0f);
}

TEST(EditRecordings, SelectsAndEditsAreWrittenAndReadBackWhole)
{
	std::vector<SessionEvent> events(6);
	events[0].type = SessionEvent::e_select;
	events[0].object = SessionEvent::e_fixtureObject;
	events[0].index = 7;
	events[0].part = 2;
	events[0].centre = true;
	// The other members keep their defaults, so this is a select with no object filled in.
	events[1].type = SessionEvent::e_select;
	events[2].type = SessionEvent::e_edit;
	events[2].object = SessionEvent::e_jointObject;
	events[2].index = 4;
	events[2].name = "lowerLimit";
	// -0.1f has no exact short decimal form, so the exact comparison below fails if digits are
	// lost in writing.
	events[2].value = -0.1f;
	events[3].type = SessionEvent::e_edit;
	events[3].object = SessionEvent::e_bodyObject;
	events[3].index = 0;
	events[3].name = "name";
	// The quotes have to be escaped in the JSON and restored by the reader.
	events[3].text = "the \"crate\"";
	events[4].type = SessionEvent::e_edit;
	events[4].object = SessionEvent::e_fixtureObject;
	events[4].index = 3;
	events[4].part = 1;
	events[4].name = "filter-maskBits";
	events[4].value = 0xFF00;
	events[5].type = SessionEvent::e_edit;
	events[5].object = SessionEvent::e_bodyObject;
	events[5].index = 12;
	events[5].name = "position-y";
	// As a float this is slightly less than 1e18, so it sits at the edge of the range the reader
	// accepts without crossing it.
	events[5].value = 1e18f;

	RecordedFrame frame;
	frame.number = 1;
	frame.panel = events;
	const std::string text = RecordingWriter::HeaderLine(ExplosionsHeader()) + "\n" + RecordingWriter::FrameLine(frame) + "\n";
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadText(text, "good.jsonl", &recording)) << reader.GetError();
	ASSERT_EQ(recording.frames.size(), 1u);
	const std::vector<SessionEvent>& read = recording.frames[0].panel;
	// The sizes must agree before the loop indexes both lists.
	ASSERT_EQ(read.size(), events.size());
	for (size_t i = 0; i < events.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(read[i].type, events[i].type);
		EXPECT_EQ(read[i].object, events[i].object);
		EXPECT_EQ(read[i].index, events[i].index);
		EXPECT_EQ(read[i].part, events[i].part);
		EXPECT_EQ(read[i].name, events[i].name);
		EXPECT_EQ(read[i].value, events[i].value);
		EXPECT_EQ(read[i].text, events[i].text);
		EXPECT_EQ(read[i].centre, events[i].centre);
	}
}
