// Reads a recording and checks all of it before anything is replayed: a recording is outside
// input. A file that is not a recording, of an unknown version, with frames out of order, an
// unknown scene, event or setting, a value out of range or a carried document that does not
// parse is refused with one line naming the file, the line and the reason. As a document, only
// a regular file of at most 256 MB is read (see InputFile); its lines are parsed one at a time,
// none holding more values than a frame does, so that the reader takes a few times the file's
// size at most. A file cut off in the middle of its last line (the recording program crashed
// while writing it) is read up to its last whole frame, with a notice that says so.
#ifndef RECORDING_READER_H
#define RECORDING_READER_H

#include "session/Recording.h"
#include "shell/EventType.h"

#include <json/json.h>

#include <cstddef>
#include <string>

class RecordingReader
{
public:
	// How far from the origin the recorded camera centre may lie.
	static constexpr float kMaxCameraCoordinate = 1e7f;
	// A line holding more JSON values is refused before it is parsed: the parser's tree takes
	// a hundred bytes and more for each, and no recorded frame comes near (a frame of fewer
	// than 35,000 events always stays below).
	static constexpr size_t kMaxLineValues = 250000;

	// False, with the reason in GetError, for a file that cannot be replayed.
	bool ReadFile(const std::string& path, Recording* recording);
	// The same for the text of a recording; name stands for the file in the messages.
	bool ReadText(const std::string& text, const std::string& name, Recording* recording);

	const std::string& GetError() const { return m_error; }
	// Set when the last line was cut off and left out.
	const std::string& GetNotice() const { return m_notice; }

private:
	bool ReadHeader(const Json::Value& value, RecordingHeader* header);
	bool ReadFrame(const Json::Value& value, int expected, RecordedFrame* frame);
	bool ReadEvents(const Json::Value& value, const char* member, std::vector<SessionEvent>* events);
	// An event as its row of the event table says: its type, each member, then the row's check.
	bool ReadEvent(const Json::Value& value, SessionEvent* event);
	bool ReadMember(const Json::Value& value, const EventMember& member, SessionEvent* event);
	// The object a select (which may name none) or an edit is about, and its indices.
	bool ReadObject(const Json::Value& value, bool noneAllowed, SessionEvent* event);
	// An edit's field and its value or text, once its object is read.
	// The header's "panel": the UI scale, the panel's width and whether it is shown.
	bool ReadPanel(const Json::Value& value, RecordingHeader* header);
	bool ReadEdit(const Json::Value& value, SessionEvent* event);
	// A setting's value, in the range of the setting the event names.
	bool ReadSetting(const Json::Value& number, SessionEvent* event);
	bool ReadDocument(const Json::Value& value, Recording* recording);
	// A document read from its line, once it is checked.
	bool AddDocument(CarriedDocument document, Recording* recording);

	// Helpers that leave the reason in m_reason and return false.
	bool Fail(const std::string& reason);
	bool IntMember(const Json::Value& value, const char* member, int low, int high, int* result);
	bool BoolMember(const Json::Value& value, const char* member, bool* result);
	bool StringMember(const Json::Value& value, const char* member, std::string* result);

	std::string m_reason;
	// How many scenes the session's list may hold so far: the registry's, the documents it
	// started with and those opened since.
	int m_listed = 0;
	// The version of the recording being read: the first has no panel events.
	int m_version = 0;
	std::string m_error;
	std::string m_notice;
};

#endif
