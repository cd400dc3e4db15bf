// The recording format: what the writer writes the reader gives back whole, and every kind
// of bad recording is refused with one line naming the file, the line and the reason.
#include "session/Recording.h"
#include "session/RecordingReader.h"
#include "session/RecordingWriter.h"
#include "session/WorldDigest.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// One folder for the files of this file's tests, removed at exit.
TempFolder& Folder()
{
	// Made on first use and shared by the tests of this file, so each test needs file names of its
	// own.
	static TempFolder folder;
	return folder;
}

// A header with values unlike one another, so that two members swapped on the way would show. The
// scene has to be one that the reader knows, as it refuses a header with an unknown scene.
RecordingHeader SomeHeader()
{
	RecordingHeader header;
	header.program = Recording::ProgramVersion();
	header.windowWidth = 800;
	header.windowHeight = 600;
	header.settings.velocityIterations = 17;
	header.settings.showContactPoints = 1;
	// Neither 0.1, -3.3 nor the 33.3 below has an exact binary form, so a writer that printed too
	// few digits would give back a different float.
	header.settings.cameraCenter.Set(0.1f, -3.3f);
	header.settings.hertz = 33.3f;
	header.scene = "Conveyor belts";
	header.randomDraws = 12345;
	// The explosions' method, rays and pause after a blast; the arrows' pictures.
	header.options = {2, 96, 1, 0};
	return header;
}

// One frame with two events of input and two of the panel. The input holds a key and a mouse
// event, the panel a changed setting and a pressed button.
RecordedFrame SomeFrame(int number)
{
	RecordedFrame frame;
	frame.number = number;
	SessionEvent key;
	key.type = SessionEvent::e_key;
	key.key = 'a';
	SessionEvent mouse;
	mouse.type = SessionEvent::e_mouse;
	mouse.button = 2;
	mouse.state = 1;
	// Negative on purpose: a mouse position may lie outside the window, and the sign has to
	// survive.
	mouse.x = -5;
	mouse.y = 700;
	mouse.shift = true;
	SessionEvent hertz;
	hertz.type = SessionEvent::e_set;
	hertz.name = "hertz";
	hertz.value = 41.7f;
	SessionEvent button;
	button.type = SessionEvent::e_button;
	button.name = "Single Step";
	frame.input = {key, mouse};
	frame.panel = {hertz, button};
	// Above the largest signed 64-bit number and too long for a double to hold exactly, so it
	// comes back whole only if it is carried as digits. Adding the number gives each frame a
	// digest of its own.
	frame.digest = 0xfedcba9876543210ull + number;
	return frame;
}

// Puts a line end after each line, the last one included. The header and frame lines come from the
// writer's functions without one.
std::string Lines(const std::vector<std::string>& lines)
{
	std::string text;
	for (const std::string& line : lines)
	{
		text += line + "\n";
	}
	return text;
}

std::string Header()
{
	return RecordingWriter::HeaderLine(SomeHeader());
}

// A whole frame line as the writer would print it, which the tests below cut, repeat or put out of
// order.
std::string Frame(int number)
{
	return RecordingWriter::FrameLine(SomeFrame(number));
}

// The header with one member's text replaced.
std::string HeaderWith(const std::string& from, const std::string& to)
{
	std::string header = Header();
	// The text must match what the writer prints, character for character. If the format changes,
	// this check fails and names the member, instead of leaving a case to test an unchanged
	// header.
	size_t at = header.find(from);
	EXPECT_NE(at, std::string::npos) << from;
	// Only the first match is replaced. Without a match the header goes back unchanged, because
	// replace at npos would throw.
	return at == std::string::npos ? header : header.replace(at, from.size(), to);
}
}

TEST(RecordingFormat, WhatIsWrittenReadsBackWhole)
{
	std::string path = Folder().File("roundtrip.jsonl");
	// Two million and some characters (2 * 1048576) inside a well-formed document, so that its
	// length is the only unusual thing about it.
	const std::string largeText = "{ \"pad\": \"" + std::string(2 << 20, 'x') + "\" }";
	{
		RecordingWriter writer;
		ASSERT_TRUE(writer.Open(path, SomeHeader())) << writer.GetError();
		CarriedDocument track;
		track.name = "racetrack.json";
		// A Latin-1 name: carried byte for byte, not as UTF-8.
		track.text = "{ \"name\": \"caf\xe9\", \"bodies\": [] } // a comment\n";
		writer.WriteDocument(track);
		CarriedDocument broken;
		broken.name = "broken.json";
		broken.text = "{ \"bodies\": [";
		// The flag goes into the recording with the text. It lets the reader accept a carried
		// document that does not parse, which it would otherwise refuse.
		broken.parses = false;
		writer.WriteDocument(broken);
		CarriedDocument missing;
		missing.name = "missing.json";
		// For a document that could not be read there is no text to carry, only the reason.
		missing.read = false;
		missing.why = "No such file or directory";
		writer.WriteDocument(missing);
		writer.WriteFrame(SomeFrame(1));
		// Opened mid-session, and longer than the lines waiting for the file can hold: it
		// still comes between the frames it was written between.
		CarriedDocument large;
		large.name = "large.json";
		large.text = largeText;
		writer.WriteDocument(large);
		writer.WriteFrame(SomeFrame(2));
		// Closing comes before the checks: the lines are written by a thread, and only after this
		// is the whole file sure to be there.
		writer.Close();
		EXPECT_EQ(writer.GetError(), "");
	}
	const std::string text = TempFolder::Read(path);
	// If the name were missing, npos would pass the first comparison below but fail the second, so
	// the pair also proves that the document was written.
	const size_t largeAt = text.find("large.json");
	EXPECT_LT(text.find("\"frame\":1"), largeAt);
	EXPECT_GT(text.find("\"frame\":2"), largeAt);
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();

	const RecordingHeader& header = recording.header;
	RecordingHeader expected = SomeHeader();
	EXPECT_EQ(header.program, expected.program);
	EXPECT_EQ(header.windowWidth, 800);
	EXPECT_EQ(header.windowHeight, 600);
	EXPECT_EQ(header.settings.velocityIterations, 17);
	EXPECT_EQ(header.settings.showContactPoints, 1);
	EXPECT_EQ(header.settings.cameraCenter.x, expected.settings.cameraCenter.x);
	EXPECT_EQ(header.settings.cameraCenter.y, expected.settings.cameraCenter.y);
	EXPECT_EQ(header.settings.hertz, 33.3f) << "floats come back to the bit";
	EXPECT_EQ(header.scene, "Conveyor belts");
	EXPECT_EQ(header.randomDraws, 12345u);
	EXPECT_EQ(header.options, expected.options);

	ASSERT_EQ(recording.frames.size(), 2u);
	// The second frame is the one written after the large document, so it also shows that the
	// reader carried on properly behind that long line.
	const RecordedFrame& frame = recording.frames[1];
	EXPECT_EQ(frame.number, 2);
	EXPECT_EQ(frame.digest, SomeFrame(2).digest);
	ASSERT_EQ(frame.input.size(), 2u);
	EXPECT_EQ(frame.input[0].key, 'a');
	EXPECT_EQ(frame.input[1].type, SessionEvent::e_mouse);
	EXPECT_EQ(frame.input[1].button, 2);
	EXPECT_EQ(frame.input[1].state, 1);
	EXPECT_EQ(frame.input[1].x, -5);
	EXPECT_EQ(frame.input[1].y, 700);
	EXPECT_TRUE(frame.input[1].shift);
	ASSERT_EQ(frame.panel.size(), 2u);
	// The value is held in a wider type than the setting, and the cast brings it back to the float
	// that was recorded.
	EXPECT_EQ(static_cast<float>(frame.panel[0].value), 41.7f);
	EXPECT_EQ(frame.panel[1].name, "Single Step");
	ASSERT_EQ(recording.documents.size(), 4u);
	// Documents are listed apart from the frames, in the order written, which puts the large one
	// fourth although a frame came before it.
	EXPECT_EQ(recording.documents[3].text, largeText);
	EXPECT_EQ(recording.documents[0].name, "racetrack.json");
	EXPECT_EQ(recording.documents[0].text, "{ \"name\": \"caf\xe9\", \"bodies\": [] } // a comment\n");
	EXPECT_TRUE(recording.documents[0].parses);
	EXPECT_EQ(recording.documents[1].text, "{ \"bodies\": [") << "a broken document read is carried as it was";
	EXPECT_FALSE(recording.documents[1].parses);
	EXPECT_FALSE(recording.documents[2].read);
	EXPECT_EQ(recording.documents[2].why, "No such file or directory");
}

// A carried document's line is laid out without building its value tree, as jsoncpp's compact
// writer lays the tree out, and read back without parsing it as a whole, as jsoncpp parses it:
// both byte for byte, whatever bytes the text holds.
TEST(RecordingFormat, DocumentLinesAreTheCompactWritersAndReadAsTheParserReadsThem)
{
	std::string everyByte;
	for (int c = 0; c < 256; ++c)
	{
		everyByte += static_cast<char>(c);
	}
	const std::string texts[] = {"", "{ \"body\": [] } // a comment\n", "quote \" backslash \\ slash / tab \t",
								 everyByte, "caf\xe9 \xff\xfe half \xe2\x82", std::string(70000, '\n') + "end"};
	std::vector<CarriedDocument> documents;
	for (const std::string& text : texts)
	{
		// As the recorder carries it.
		CarriedDocument document;
		document.name = "a \"b\".json";
		document.text = text;
		std::string reason;
		document.parses = Recording::DocumentParses(text, &reason);
		documents.push_back(document);
	}
	CarriedDocument unread;
	unread.name = "missing\x01.json";
	unread.read = false;
	unread.why = "not \"read\"";
	documents.push_back(unread);

	Json::StreamWriterBuilder compact;
	compact["indentation"] = "";
	compact["precision"] = 17;
	compact["emitUTF8"] = true;
	for (const CarriedDocument& document : documents)
	{
		Json::Value value(Json::objectValue);
		value["document"] = document.name;
		if (document.read)
		{
			value["text"] = document.text;
			if (!document.parses)
			{
				value["parses"] = false;
			}
		}
		else
		{
			value["unread"] = document.why;
		}
		const std::string line = RecordingWriter::DocumentLine(document);
		ASSERT_EQ(line, Json::writeString(compact, value));

		// Read as written, and as the parser reads the same line laid out otherwise.
		Recording asWritten, parsed;
		RecordingReader reader;
		ASSERT_TRUE(reader.ReadText(Lines({Header(), line}), "written.jsonl", &asWritten)) << reader.GetError();
		ASSERT_TRUE(reader.ReadText(Lines({Header(), "{ " + line.substr(1)}), "parsed.jsonl", &parsed))
			<< reader.GetError();
		ASSERT_EQ(asWritten.documents.size(), 1u);
		ASSERT_EQ(parsed.documents.size(), 1u);
		for (const CarriedDocument& read : {asWritten.documents[0], parsed.documents[0]})
		{
			EXPECT_EQ(read.name, document.name);
			EXPECT_EQ(read.read, document.read);
			EXPECT_EQ(read.text, document.text);
			EXPECT_EQ(read.parses, document.parses);
			EXPECT_EQ(read.why, document.why);
		}
	}

	// Escapes the writer does not write are the parser's to read.
	Recording recording;
	RecordingReader reader;
	ASSERT_TRUE(reader.ReadText(Lines({Header(), "{\"document\":\"\\u00e9\",\"text\":\"{\\/*\\u0041*\\/}\"}"}),
								"escapes.jsonl", &recording))
		<< reader.GetError();
	ASSERT_EQ(recording.documents.size(), 1u);
	EXPECT_EQ(recording.documents[0].name, "\xc3\xa9");
	EXPECT_EQ(recording.documents[0].text, "{/*A*/}");
	// A document said to parse that does not is refused, whichever way its line is read.
	for (const std::string& line : {std::string("{\"document\":\"x.json\",\"text\":\"{\"}"),
									std::string("{ \"document\":\"x.json\",\"text\":\"{\"}")})
	{
		EXPECT_FALSE(reader.ReadText(Lines({Header(), line}), "broken.jsonl", &recording));
		EXPECT_EQ(reader.GetError().rfind("broken.jsonl:2: the carried document \"x.json\" does not parse: ", 0), 0u)
			<< reader.GetError();
	}
}

TEST(RecordingFormat, AFileOfThatNameIsReplacedOnlyByAWholeRecording)
{
	std::string path = Folder().File("replaced.jsonl");
	{
		std::ofstream old(path);
		old << "an older recording\n";
	}
	RecordingWriter writer;
	ASSERT_TRUE(writer.Open(path, SomeHeader()));
	// The header is already there, flushed, before any frame.
	Recording recording;
	RecordingReader reader;
	EXPECT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	EXPECT_TRUE(recording.frames.empty());
	// Each frame reaches the file at once, by the writer's own thread, without waiting for
	// the next or for the file to close.
	writer.WriteFrame(SomeFrame(1));
	ASSERT_TRUE(writer.WaitUntilWritten(std::chrono::seconds(10))) << "the writer thread did not write the frame";
	EXPECT_TRUE(writer.GetError().empty()) << writer.GetError();
	EXPECT_TRUE(reader.ReadFile(path, &recording)) << reader.GetError();
	EXPECT_EQ(recording.frames.size(), 1u);
	writer.Close();

	RecordingWriter nowhere;
	EXPECT_FALSE(nowhere.Open(Folder().File("no-such-folder/a.jsonl"), SomeHeader()));
	EXPECT_NE(nowhere.GetError().find("no-such-folder/a.jsonl: cannot be written"), std::string::npos)
		<< nowhere.GetError();
}

TEST(RecordingFormat, ARecordingCutOffMidLineReplaysUpToItsLastWholeFrame)
{
	std::string whole = Lines({Header(), Frame(1), Frame(2)});
	std::string third = Frame(3);
	Recording recording;
	RecordingReader reader;
	// A cut-off last line is no error: the read succeeds and only leaves a notice. The broken
	// lines in the next test do have their line ends, and those are refused.
	ASSERT_TRUE(reader.ReadText(whole + third.substr(0, third.size() / 2), "cut.jsonl", &recording))
		<< reader.GetError();
	EXPECT_EQ(recording.frames.size(), 2u);
	EXPECT_EQ(reader.GetNotice(), "cut.jsonl:4: the recording is cut off in the middle of this line; "
								  "replaying up to frame 2");

	// A last line without its line end that is whole is read.
	ASSERT_TRUE(reader.ReadText(whole + third, "whole.jsonl", &recording));
	// Three and not five: the same recording and reader are used a second time, and each read
	// starts both the frames and the notice afresh.
	EXPECT_EQ(recording.frames.size(), 3u);
	EXPECT_EQ(reader.GetNotice(), "");
}

TEST(RecordingFormat, BadRecordingsAreRefusedWithTheFileLineAndReason)
{
	const std::string header = Header();
	const struct
	{
		std::string text;
		std::string error;
	} cases[] = {
		{"", "bad.jsonl:1: not a recording: the file is empty"},
		{"{\"bodies\": []}\n", "bad.jsonl:1: not a recording: its first line is no recording header"},
		{"PNG\x89\x01\x02\n", "bad.jsonl:1: not a recording: "},
		{"[1, 2]\n", "bad.jsonl:1: not a recording: its first line is no recording header"},
		{HeaderWith("\"version\":2", "\"version\":3") + "\n", "bad.jsonl:1: unknown recording version 3"},
		{HeaderWith("\"scene\":\"Conveyor belts\"", "\"scene\":\"Pinball\"") + "\n",
		 "bad.jsonl:1: unknown scene \"Pinball\""},
		{HeaderWith("\"velocityIterations\":17", "\"velocityIterations\":501") + "\n",
		 "bad.jsonl:1: \"velocityIterations\" is 501, outside 1 to 500"},
		{HeaderWith("\"velocityIterations\":17", "\"velocityIterations\":1.5") + "\n",
		 "bad.jsonl:1: \"velocityIterations\" is not a whole number"},
		{HeaderWith("\"showShapes\":1", "\"showShapes\":2") + "\n", "bad.jsonl:1: \"showShapes\" is 2, outside 0 to 1"},
		{HeaderWith("\"random\":12345", "\"random\":-1") + "\n", "bad.jsonl:1: \"random\" is not a draw count"},
		{HeaderWith("\"width\":800", "\"width\":0") + "\n", "bad.jsonl:1: \"width\" is 0, outside 1 to 16384"},
		{HeaderWith("\"cameraCenter\":[", "\"cameraCenter\":[1e30,") + "\n", "bad.jsonl:1: \"cameraCenter\" is not"},
		{Lines({header, Frame(1), Frame(3)}), "bad.jsonl:3: frame 3 where frame 2 was expected"},
		{Lines({header, Frame(2)}), "bad.jsonl:2: frame 2 where frame 1 was expected"},
		{Lines({header, Frame(1), Frame(1)}), "bad.jsonl:3: frame 1 where frame 2 was expected"},
		{Lines({header, "{\"frame\":1,\"digest\":\"12\"}"}), "bad.jsonl:2: the digest \"12\" is not 16"},
		{Lines({header, "{\"frame\":1}"}), "bad.jsonl:2: \"digest\" is not a string"},
		{Lines({header, "{\"frame\":1,\"digest\":\"12\\n3456789012345678901234567890123456789012345\"}"}),
		 "bad.jsonl:2: the digest \"12?3456789012345678901234567890123456789...\" is not 16"},
		{Lines({header, "{\"frame\":1,\"input\":[{\"type\":\"teleport\"}],\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: unknown event \"teleport\""},
		{Lines({header, "{\"frame\":1,\"input\":{\"type\":\"key\"},\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: \"input\" is not a list of events"},
		{Lines({header, "{\"frame\":1,\"input\":[7],\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: an event is not an object"},
		{Lines({header, "{\"frame\":1,\"input\":[{\"type\":\"key\",\"key\":300}],\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: \"key\" is 300, outside 0 to 255"},
		{Lines({header, "{\"frame\":1,\"input\":[{\"type\":\"mouse\",\"button\":0,\"state\":0,\"x\":1,"
						"\"y\":2}],\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: \"shift\" is not true or false"},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"set\",\"name\":\"hertz\",\"value\":1000}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: setting hertz is 1000, outside 5 to 200"},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"set\",\"name\":\"gravity\",\"value\":1}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: unknown setting \"gravity\""},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"set\",\"name\":\"positionIterations\",\"value\":-1}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: setting positionIterations is -1, outside 0 to 100"},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"scene\",\"index\":2,\"name\":\"Pinball\"}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: unknown scene \"Pinball\" at 2"},
		// Ten scenes and no document opened yet.
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"scene\",\"index\":10,\"name\":\"a.json\"}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: \"index\" is 10, outside 0 to 9"},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"tune\",\"name\":\"ride height\",\"value\":\"high\"}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: the value of tunable \"ride height\" is not a number"},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"open\",\"name\":\"\"}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: an open without a file name"},
		{HeaderWith("\"documents\":[]", "\"documents\":[\"a.json\"]") + "\n", "bad.jsonl:1: unknown scene \"Conveyor belts\""},
		{HeaderWith("\"documents\":[]", "\"documents\":[7]") + "\n", "bad.jsonl:1: \"documents\" is not a list of file names"},
		{Lines({header, "{\"frame\":1,\"panel\":[{\"type\":\"button\",\"name\":\"Explode\"}],"
						"\"digest\":\"0000000000000000\"}"}),
		 "bad.jsonl:2: unknown button \"Explode\""},
		{Lines({header, "{\"frame\":1,\"last\":true,\"step\":false,\"digest\":\"0000000000000000\"}", Frame(2)}),
		 "bad.jsonl:3: a frame follows the session's last frame"},
		{Lines({header, "{\"frame\":1,\"last\":true}"}), "bad.jsonl:2: \"step\" is not true or false"},
		{Lines({header, "{\"frame\":1,\"last\":true,\"step\":false,\"panel\":[{\"type\":\"button\",\"name\":\"Quit\"}]}"}),
		 "bad.jsonl:2: panel changes in a frame that ended before its step"},
		{Lines({header, "{\"document\":\"racetrack.json\",\"text\":\"{ \\\"bodies\\\": [ }\"}"}),
		 "bad.jsonl:2: the carried document \"racetrack.json\" does not parse: "},
		{Lines({header, "{\"document\":\"racetrack.json\",\"text\":\"[]\"}"}),
		 "bad.jsonl:2: the carried document \"racetrack.json\" does not parse: its root is not a JSON object"},
		{Lines({header, "{\"document\":\"racetrack.json\"}"}), "bad.jsonl:2: \"text\" is not a string"},
		{Lines({header, "{\"frame\":1,\"digest\":\"0000000000000000\"", Frame(2)}),
		 "bad.jsonl:2: not a JSON record: column 39: Missing ',' or '}' in object declaration"},
		{Lines({header, "{\"frame\":1,\"digest\":\"0000000000000000\"} x"}), "bad.jsonl:2: not a JSON record: "},
		{Lines({header, "{\"frame\":1,\"frame\":1,\"digest\":\"0000000000000000\"}"}), "bad.jsonl:2: not a JSON record: "},
		{Lines({header, "\"frame\""}), "bad.jsonl:2: not a JSON record: column 1: "},
		{Lines({header, "[1]"}), "bad.jsonl:2: a record is not a JSON object"},
		{Lines({header, "{\"time\":3}"}), "bad.jsonl:2: a record that is neither a frame nor a document"},
		{Lines({header, "", Frame(1), "{}"}), "bad.jsonl:4: a record that is neither a frame nor a document"},
		// Nesting deeper than the parser's stack limit is refused like any other fault.
		{std::string(1000, '['), "bad.jsonl:1: not a recording: "},
		{Lines({header, "{\"frame\":1,\"input\":" + std::string(1000, '[')}), "bad.jsonl:2: not a JSON record: "},
		{Lines({header, "{\"document\":\"deep.json\",\"text\":\"{\\\"a\\\":" + std::string(1000, '[') + "\"}"}),
		 "bad.jsonl:2: the carried document \"deep.json\" does not parse: "},
	};
	for (const auto& c : cases)
	{
		Recording recording;
		RecordingReader reader;
		EXPECT_FALSE(reader.ReadText(c.text, "bad.jsonl", &recording)) << c.text;
		EXPECT_EQ(reader.GetError().substr(0, c.error.size()), c.error) << c.text;
		EXPECT_EQ(reader.GetError().find('\n'), std::string::npos) << "one line: " << reader.GetError();
	}

}

// A recording is read whole before it is checked: what is not a regular file (a folder reads
// nothing, a device or a pipe may never end) or is larger than 256 MB is refused unread, as a
// document is.
TEST(RecordingFormat, OnlyARegularFileOfAtMost256MBIsRead)
{
	// A folder of its own: the pipe stays until it goes, and a repeated run makes it again.
	TempFolder folder;
	std::string pipe = folder.File("pipe.jsonl");
	ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
	std::string huge = folder.File("huge.jsonl");
	{
		std::ofstream file(huge);
		file << Header() << "\n";
	}
	// Sparse: it takes no room on the disk.
	std::filesystem::resize_file(huge, 256ull * 1024 * 1024 + 1);
	const struct
	{
		std::string path;
		std::string why;
	} cases[] = {
		{folder.File("no-such-recording.jsonl"), "No such file or directory"},
		{folder.Path(), "Is a directory"},
		{pipe, "not a regular file"},
		{"/dev/zero", "not a regular file"},
		{huge, "larger than 256 MB"},
	};
	for (const auto& c : cases)
	{
		Recording recording;
		RecordingReader reader;
		EXPECT_FALSE(reader.ReadFile(c.path, &recording)) << c.path;
		EXPECT_EQ(reader.GetError(), c.path + ": cannot be read: " + c.why);
	}
}

namespace
{
// A frame of that many drag events.
std::string DragFrame(int events)
{
	std::string line = "{\"digest\":\"0000000000000000\",\"frame\":1,\"input\":[";
	// An event is 31 characters long and its comma makes 32, so the text is built without growing
	// again. For three million events that is 96 MB.
	line.reserve(line.size() + 32 * static_cast<size_t>(events));
	for (int i = 0; i < events; ++i)
	{
		// The comma goes before each event except the first, because JSON allows none after the
		// last.
		line += i == 0 ? "" : ",";
		line += "{\"type\":\"drag\",\"x\":123,\"y\":456}";
	}
	return line + "]}";
}
}

// Parsed, a line takes a hundred bytes and more for each value it holds: a line of more
// values than any recorded frame holds is refused before it is parsed.
TEST(RecordingFormat, ALineOfMoreValuesThanAnyFrameHoldsIsRefusedUnparsed)
{
	// The frame, its three members and four values for each event.
	const int fitting = static_cast<int>(RecordingReader::kMaxLineValues - 4) / 4;
	Recording recording;
	RecordingReader reader;
	// With a limit of 250000 values, 62499 events fit: 4 + 4 * 62499 is exactly 250000. One event
	// more makes 250004, and the line is refused. An event counts as four because the object
	// itself is a value beside its type, x and y.
	ASSERT_TRUE(reader.ReadText(Lines({Header(), DragFrame(fitting)}), "big.jsonl", &recording)) << reader.GetError();
	EXPECT_EQ(recording.frames[0].input.size(), static_cast<size_t>(fitting));
	EXPECT_FALSE(reader.ReadText(Lines({Header(), DragFrame(fitting + 1)}), "big.jsonl", &recording));
	EXPECT_EQ(reader.GetError(), "big.jsonl:2: more than 250000 JSON values in one line");
	// Commas, brackets and braces in strings are text, not values.
	std::string text = "{\"document\":\"a.json\",\"text\":\"{\\\"a\\\":[" + std::string(300000, ',') + "0]}\"}";
	// Still refused, since a list of bare commas is no JSON and the carried document does not
	// parse. What counts is the reason: the error must not be the one about too many values.
	EXPECT_FALSE(reader.ReadText(Lines({Header(), text}), "big.jsonl", &recording));
	EXPECT_EQ(reader.GetError().find("more than"), std::string::npos) << reader.GetError();

	// What refusing unparsed saves: a file of three million drag events in one frame, read in
	// a process of its own so that its peak is its own.
	const std::string big = Lines({Header(), DragFrame(3000000)});
	// The text is built before the fork, so the child shares it from the start and its peak grows
	// only by what the reader itself takes.
	pid_t child = fork();
	if (child == 0)
	{
		RecordingReader childReader;
		Recording childRecording;
		// Exit code 0 stands for refused, 1 for wrongly accepted. _exit skips the destructors of
		// static objects; a plain exit would have the child remove the folder that the parent's
		// tests still use.
		_exit(childReader.ReadText(big, "big.jsonl", &childRecording) ? 1 : 0);
	}
	int status = 0;
	rusage usage;
	// wait4 reports the memory of this one child, where getrusage for children would give the
	// largest of all those waited for so far.
	ASSERT_EQ(wait4(child, &status, 0, &usage), child);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused";
	// The parent's own peak is the base, and twice the text is allowed on top, about 192 MB.
	// Parsing would go far beyond that: three million events are twelve million values, at a
	// hundred bytes and more each.
	rusage own;
	getrusage(RUSAGE_SELF, &own);
	// ru_maxrss is in kilobytes; the child starts with this process's pages.
	EXPECT_LT(usage.ru_maxrss * 1024.0, own.ru_maxrss * 1024.0 + 2.0 * big.size())
		<< "a peak of " << usage.ru_maxrss / 1024 << " MB for " << big.size() / (1024 * 1024) << " MB of text";
}

// The fuzzer starts from these recordings: one the reader refuses would leave it guessing the
// format from nothing. Inputs that once ended the reader are kept beside them, named
// "refused-...", and are refused with one line.
TEST(RecordingFormat, TheFuzzersSeedsAreRecordingsOfThisBuild)
{
	// Counts the recordings that were accepted. Without it the test would pass on a folder that
	// holds no seeds at all.
	int seeds = 0;
	for (const auto& entry : std::filesystem::directory_iterator(std::string(TESTBED_SOURCE_DIR) + "/fuzz/recording-corpus"))
	{
		Recording recording;
		RecordingReader reader;
		// Looking for the prefix backwards from position 0 can match only there, so this asks
		// whether the name starts with it.
		if (entry.path().filename().string().rfind("refused-", 0) == 0)
		{
			EXPECT_FALSE(reader.ReadFile(entry.path().string(), &recording)) << entry.path();
			EXPECT_EQ(reader.GetError().find('\n'), std::string::npos) << reader.GetError();
			// Refused inputs do not count as seeds.
			continue;
		}
		EXPECT_TRUE(reader.ReadFile(entry.path().string(), &recording)) << reader.GetError();
		// A recording with a header and hardly any frames would read well too, but would show the
		// fuzzer little of the format.
		EXPECT_GT(recording.frames.size(), 60u) << entry.path();
		++seeds;
	}
	EXPECT_GT(seeds, 0);
}

TEST(WorldDigestTest, TellsWorldsApartByEveryBodyState)
{
	// Builds a world of two bodies, or more with extra, side by side one unit apart, and gives its
	// digest. The bodies have no shapes and the world is never stepped, so the digest depends only
	// on the state set here.
	auto world = [](float x, float angularVelocity, int extra) {
		std::unique_ptr<b2World> w(new b2World(b2Vec2(0.0f, -10.0f)));
		for (int i = 0; i < 2 + extra; ++i)
		{
			b2BodyDef def;
			def.type = b2_dynamicBody;
			def.position.Set(x + i, 1.0f);
			def.angularVelocity = angularVelocity;
			w->CreateBody(&def);
		}
		// The world is gone once this returns; the digest is a plain number and does not need it.
		return WorldDigest::Of(*w);
	};
	uint64_t digest = world(1.0f, 0.5f, 0);
	// Two worlds built alike, at different places in memory, must agree, so nothing like an
	// address may enter the digest.
	EXPECT_EQ(world(1.0f, 0.5f, 0), digest);
	// Only the first body really moves: for the second, adding 1 rounds the tiny difference away
	// and gives exactly 2 again. One changed bit in one body is thus enough.
	EXPECT_NE(world(std::nextafter(1.0f, 2.0f), 0.5f, 0), digest) << "one bit of a position";
	EXPECT_NE(world(1.0f, std::nextafter(0.5f, 1.0f), 0), digest) << "one bit of a spin";
	EXPECT_NE(world(1.0f, 0.5f, 1), digest) << "one body more";
	// -0 and +0 are different bit patterns, but the same state: the digest is of the bits.
	EXPECT_NE(world(1.0f, -0.0f, 0), world(1.0f, 0.0f, 0));

	// Always sixteen digits in lower case, with the leading zero kept; Parse insists on that
	// length.
	EXPECT_EQ(WorldDigest::Format(0x0123456789abcdefull), "0123456789abcdef");
	uint64_t parsed = 0;
	// Capital letters are read as well, although Format never writes them.
	EXPECT_TRUE(WorldDigest::Parse("0123456789ABCDEF", &parsed));
	EXPECT_EQ(parsed, 0x0123456789abcdefull);
	// Besides the empty text, these are one digit short, one too long, a letter past f, and a
	// minus sign that brings the length to sixteen. The C library's number functions would accept
	// the sign, so the length alone is not check enough.
	for (const char* bad : {"", "0123456789abcde", "0123456789abcdefa", "0123456789abcdeg", "-123456789abcdef"})
	{
		EXPECT_FALSE(WorldDigest::Parse(bad, &parsed)) << bad;
	}
}
