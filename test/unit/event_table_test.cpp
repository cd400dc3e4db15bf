// The event table: every type of event has its row, and an event of each type is written,
// read back and made again on the shell as it was told, so that a type cannot be added to
// one of the three and not to the others.
#include "base/SettingsField.h"
#include "scenes/SceneEntry.h"
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/RecordingWriter.h"
#include "shell/EventType.h"
#include "shell/SceneList.h"
#include "shell/Shell.h"
#include "shell/ShellObserver.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace
{
// Every member of an event, to compare two whole.
auto Members(const SessionEvent& e)
{
	// The tie holds references, so both events must outlive the comparison. A member added to
	// SessionEvent has to be added here too, or a difference in it goes unseen. Floating values
	// are compared exactly.
	return std::tie(e.type, e.key, e.button, e.state, e.x, e.y, e.shift, e.direction, e.width, e.height, e.index,
					e.name, e.value, e.on, e.object, e.part, e.text, e.centre);
}

// Keeps a copy of each event the shell tells, in order; the frame callbacks do nothing because
// only the events matter here.
struct Told : ShellObserver
{
	void Received(const SessionEvent& event) override { events.push_back(event); }
	void FrameStarting() override {}
	void SceneStepped() override {}
	void FrameEnded() override {}
	std::vector<SessionEvent> events;
};

// Members not set afterwards keep the defaults of SessionEvent. They matter even when the type has
// no use for them, since the round trip compares every member listed in Members.
SessionEvent Event(SessionEvent::Type type)
{
	SessionEvent event;
	event.type = type;
	return event;
}

// An event and how a recording holds it, as it always has.
struct Sample
{
	SessionEvent event;
	// The event's JSON object alone, with its keys in alphabetical order; the test puts the rest
	// of the frame's line around it.
	const char* line;
};

// An event of every type, as a shell that has just started on the first scene tells it; the
// setting and the edit twice, for their two ways.
std::vector<Sample> OneOfEach()
{
	std::vector<Sample> events;
	// Keys are written as character codes, so 'p' becomes 112.
	events.push_back({SessionEvent::Key(SessionEvent::e_key, 'p'),
					  "{\"key\":112,\"type\":\"key\"}"});
	events.push_back({SessionEvent::Key(SessionEvent::e_special, kKeyHome),
					  "{\"key\":106,\"type\":\"special\"}"});
	events.push_back({SessionEvent::Key(SessionEvent::e_release, 'a'),
					  "{\"key\":97,\"type\":\"release\"}"});
	SessionEvent mouse = Event(SessionEvent::e_mouse);
	mouse.button = kMouseRight;
	mouse.state = kMouseDown;
	// The negative y checks that the sign survives; the pressed state is 0 and must still appear
	// in the line.
	mouse.x = 300;
	mouse.y = -20;
	mouse.shift = true;
	events.push_back({mouse,
					  "{\"button\":2,\"shift\":true,\"state\":0,\"type\":\"mouse\",\"x\":300,\"y\":-20}"});
	SessionEvent drag = Event(SessionEvent::e_drag);
	drag.x = 310;
	drag.y = 205;
	events.push_back({drag,
					  "{\"type\":\"drag\",\"x\":310,\"y\":205}"});
	SessionEvent wheel = Event(SessionEvent::e_wheel);
	wheel.direction = 1;
	events.push_back({wheel,
					  "{\"direction\":1,\"type\":\"wheel\"}"});
	SessionEvent size = Event(SessionEvent::e_size);
	size.width = 800;
	size.height = 600;
	events.push_back({size,
					  "{\"height\":600,\"type\":\"size\",\"width\":800}"});
	events.push_back({SessionEvent::Named(SessionEvent::e_set, kHertzField, 41.5),
					  "{\"name\":\"hertz\",\"type\":\"set\",\"value\":41.5}"});
	// Given as the whole number 12 but written as 12.0, since the value is held as a floating
	// number.
	events.push_back({SessionEvent::Named(SessionEvent::e_set, "velocityIterations", 12),
					  "{\"name\":\"velocityIterations\",\"type\":\"set\",\"value\":12.0}"});
	// Both index and name are recorded, so moving or renaming the fourth row of sceneTable breaks
	// this sample.
	SessionEvent scene = SessionEvent::Named(SessionEvent::e_scene, sceneTable[3].name);
	scene.index = 3;
	events.push_back({scene,
					  "{\"index\":3,\"name\":\"One-way walls example\",\"type\":\"scene\"}"});
	events.push_back({SessionEvent::Named(SessionEvent::e_button, "Single Step"),
					  "{\"name\":\"Single Step\",\"type\":\"button\"}"});
	// An open that names no existing document must still be told once.
	events.push_back({SessionEvent::Named(SessionEvent::e_open, "no such world.json"),
					  "{\"name\":\"no such world.json\",\"type\":\"open\"}"});
	events.push_back({SessionEvent::Named(SessionEvent::e_save, SceneList::DocumentNameFor(sceneTable[0].name)),
					  "{\"name\":\"Explosions.json\",\"type\":\"save\"}"});
	events.push_back({SessionEvent::Named(SessionEvent::e_tune, "Force scale", 2.5),
					  "{\"name\":\"Force scale\",\"type\":\"tune\",\"value\":2.5}"});
	events.push_back({SessionEvent::Named(SessionEvent::e_fileName, "my world"),
					  "{\"name\":\"my world\",\"type\":\"fileName\"}"});
	SessionEvent floats = Event(SessionEvent::e_floats);
	// The same member, on, is written under a different key by type: "readable" here, "on" for a
	// plot and "shown" for the panel.
	floats.on = true;
	events.push_back({floats,
					  "{\"readable\":true,\"type\":\"floats\"}"});
	SessionEvent plot = SessionEvent::Named(SessionEvent::e_plot, "body speed");
	plot.on = true;
	events.push_back({plot,
					  "{\"name\":\"body speed\",\"on\":true,\"type\":\"plot\"}"});
	SessionEvent select = Event(SessionEvent::e_select);
	select.object = SessionEvent::e_bodyObject;
	// For a body, the index is written under the key "body", beside the kind of object.
	select.index = 1;
	select.centre = true;
	events.push_back({select,
					  "{\"body\":1,\"centre\":true,\"object\":\"body\",\"type\":\"select\"}"});
	// An edit writes its name as "field", where the other named events write "name".
	SessionEvent edit = SessionEvent::Named(SessionEvent::e_edit, "angularDamping", 0.25);
	edit.object = SessionEvent::e_bodyObject;
	edit.index = 1;
	events.push_back({edit,
					  "{\"body\":1,\"field\":\"angularDamping\",\"object\":\"body\",\"type\":\"edit\",\"value\":0.25}"});
	SessionEvent rename = SessionEvent::Named(SessionEvent::e_edit, "name");
	rename.object = SessionEvent::e_bodyObject;
	rename.index = 1;
	// A text edit carries "text" and no "value". The quotes inside the text check the escaping
	// both ways.
	rename.text = "the \"crate\"";
	events.push_back({rename,
					  "{\"body\":1,\"field\":\"name\",\"object\":\"body\",\"text\":\"the \\\"crate\\\"\",\"type\":\"edit\"}"});
	SessionEvent scale = Event(SessionEvent::e_scale);
	scale.value = 1.5;
	events.push_back({scale,
					  "{\"type\":\"scale\",\"value\":1.5}"});
	SessionEvent panel = Event(SessionEvent::e_panel);
	panel.width = 300;
	// False must be written out as well, not left out as a default.
	panel.on = false;
	events.push_back({panel,
					  "{\"shown\":false,\"type\":\"panel\",\"width\":300}"});
	return events;
}

RecordingHeader FirstSceneHeader()
{
	RecordingHeader header;
	header.program = Recording::ProgramVersion();
	header.windowWidth = Shell::kStartWidth;
	header.windowHeight = Shell::kStartHeight;
	header.scene = sceneTable[0].name;
	header.options = {0, 32, 0, 0};
	return header;
}
}

TEST(EventTable, EveryTypeHasItsRowAndASampleHere)
{
	// A set, because two of the types have two samples each.
	std::set<int> sampled;
	for (const Sample& sample : OneOfEach())
	{
		sampled.insert(sample.event.type);
	}
	// Relies on the types being numbered from 0 to e_typeCount - 1 without gaps.
	for (int i = 0; i < SessionEvent::e_typeCount; ++i)
	{
		const auto type = static_cast<SessionEvent::Type>(i);
		const EventType& row = EventType::Of(type);
		// Fatal, because the checks below pass the name on and print it.
		ASSERT_NE(row.name, nullptr) << "type " << i << " has no row";
		EXPECT_EQ(row.type, type) << row.name << " is out of its place";
		// Compares addresses: the lookup must give this very row, so two rows sharing a name would
		// fail for one of them.
		EXPECT_EQ(EventType::Named(row.name), &row) << row.name;
		EXPECT_NE(row.apply, nullptr) << row.name;
		EXPECT_FALSE(row.members.empty()) << row.name;
		EXPECT_EQ(sampled.count(i), 1u) << row.name << " needs an event in OneOfEach";
	}
	EXPECT_EQ(EventType::Named("teleport"), nullptr);
}

TEST(EventTable, EveryTypeIsWrittenAsAlwaysReadAndMadeAgainAsItWasTold)
{
	for (const Sample& sample : OneOfEach())
	{
		const SessionEvent& event = sample.event;
		const char* name = EventType::Of(event.type).name;
		RecordedFrame frame;
		frame.number = 1;
		frame.panel = {event};
		const std::string line = RecordingWriter::FrameLine(frame);
		// The digest is not set on the frame and comes out as sixteen zeros.
		EXPECT_EQ(line, std::string("{\"digest\":\"0000000000000000\",\"frame\":1,\"panel\":[") + sample.line + "]}");
		const std::string text = RecordingWriter::HeaderLine(FirstSceneHeader()) + "\n" + line + "\n";
		Recording recording;
		RecordingReader reader;
		ASSERT_TRUE(reader.ReadText(text, "every.jsonl", &recording)) << reader.GetError();
		ASSERT_EQ(recording.frames.size(), 1u);
		ASSERT_EQ(recording.frames[0].panel.size(), 1u) << name;
		const SessionEvent& read = recording.frames[0].panel[0];
		EXPECT_TRUE(Members(read) == Members(event)) << name << " reads back otherwise: " << text;

		// A shell of its own for each, so that what one changes another does not meet.
		Shell shell;
		// Must come before Apply, as one of the samples is a save.
		shell.SetSavesDocuments(false);
		Told told;
		// Attached only after the shell is built, so that nothing told during its construction is
		// counted.
		shell.SetObserver(&told);
		// Applies the event as read, not the sample, so the last comparison covers the whole way
		// from writing to telling.
		shell.Apply(read);
		// Exactly one: none would mean the call does not tell its event, two that a replay would
		// record it twice.
		ASSERT_EQ(told.events.size(), 1u) << name << " is not made again by the call that tells it";
		EXPECT_TRUE(Members(told.events[0]) == Members(event)) << name << " is made again otherwise";
	}
}
