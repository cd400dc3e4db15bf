/*
 * Turns a recording's text into a Recording, line by line, and stops at the first line that breaks
 * a rule. ReadText runs the loop: it limits the line's size, tries a direct read for documents,
 * and otherwise parses the line and hands it to ReadHeader, ReadFrame or ReadDocument. Events go
 * down through ReadEvent and ReadMember, which take names and ranges from tables. A failed check
 * leaves its reason in m_reason, and ReadText puts the name and line before it in m_error. The
 * header has to come first, because it sets m_version and m_listed, by which later events are
 * judged.
 */
#include "session/RecordingReader.h"

#include "base/RandomSequence.h"
#include "base/SettingsField.h"
#include "base/ShownText.h"
#include "document/InputFile.h"
#include "document/JsonText.h"
#include "scenes/RunOption.h"
#include "scenes/SceneEntry.h"
#include "scenes/document/DocumentScene.h"
#include "session/WorldDigest.h"
#include "shell/EventType.h"
#include "shell/WorldEdit.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace
{
bool KnownScene(const std::string& name)
{
	for (int i = 0; i < CountScenes(); ++i)
	{
		if (name == sceneTable[i].name)
		{
			return true;
		}
	}
	return false;
}

// The first line of a message.
std::string FirstLine(const std::string& text)
{
	// Without a newline find gives npos, and substr then takes the whole text.
	return text.substr(0, text.find('\n'));
}

// A line of nothing but blanks, which the reader passes over.
bool Blank(const char* begin, const char* end)
{
	for (const char* c = begin; c < end; ++c)
	{
		// The carriage return counts as blank, so an empty line ending in CR LF is passed over
		// too.
		if (*c != ' ' && *c != '\t' && *c != '\r')
		{
			return false;
		}
	}
	return true;
}

// A string as the writer quotes it, from its opening quote at: only the escapes it writes
// (\", \\, \b, \f, \n, \r, \t and \u00XX for the other control characters), every other byte as it
// stands. Decoded into text at its length, at once, and at moved past it; false for any other
// string, which the parser is left to read.
bool UnquoteAsWritten(const char*& at, const char* end, std::string* text)
{
	// Two passes: the first checks the whole string and counts its decoded bytes, the second
	// decodes. Until the first has succeeded neither at nor text is touched.
	if (at == end || *at != '"')
	{
		return false;
	}
	// The two arrays run in parallel: the letter after the backslash at one index of kEscaped
	// stands for the byte at the same index of kMeant, as n and the newline do at index 4.
	static const char kEscaped[] = "\"\\bfnrt";
	static const char kMeant[] = "\"\\\b\f\n\r\t";
	// Counts decoded bytes, one per plain byte or escape: a, b, backslash, n are four bytes in the
	// line and count as 3.
	size_t length = 0;
	const char* c = at + 1;
	for (; c < end && *c != '"'; ++c, ++length)
	{
		const unsigned char u = static_cast<unsigned char>(*c);
		if (u < 0x20)
		{
			return false;
		}
		if (u != '\\')
		{
			continue;
		}
		// The test for a zero byte is needed because strchr also finds the terminator of kEscaped.
		if (c + 1 < end && c[1] != '\0' && std::strchr(kEscaped, c[1]) != nullptr)
		{
			++c;
		}
		else if (end - c >= 6 && c[1] == 'u' && c[2] == '0' && c[3] == '0' && (c[4] == '0' || c[4] == '1') &&
				 std::isxdigit(static_cast<unsigned char>(c[5])))
		{
			// Moves from the backslash to the last of the six characters; the loop's own step then
			// passes it.
			c += 5;
		}
		else
		{
			return false;
		}
	}
	// The line ended before a closing quote.
	if (c == end)
	{
		return false;
	}
	text->clear();
	text->reserve(length);
	// No checks against end are needed here: the first pass found the closing quote and saw that
	// every escape is complete.
	for (c = at + 1; *c != '"'; ++c)
	{
		const char* run = c;
		while (*c != '"' && *c != '\\')
		{
			++c;
		}
		// Plain bytes are copied a run at a time, up to the next escape or the closing quote.
		text->append(run, c);
		if (*c == '"')
		{
			break;
		}
		if (c[1] == 'u')
		{
			text->push_back(static_cast<char>(std::stoi(std::string(c + 4, 2), nullptr, 16)));
			c += 5;
		}
		else
		{
			text->push_back(kMeant[std::strchr(kEscaped, c[1]) - kEscaped]);
			++c;
		}
	}
	at = c + 1;
	return true;
}

// Whether the text at at starts with word, moving past it.
bool Literal(const char*& at, const char* end, const char* word)
{
	const size_t length = std::strlen(word);
	// The length is compared first, so that memcmp does not read past end.
	if (static_cast<size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
	{
		return false;
	}
	at += length;
	return true;
}

// A document's line exactly as the writer lays it out, {"document":...,"text":...}, read without
// parsing it into values: its text, carried whole, is large. Any other line is the parser's.
bool DocumentAsWritten(const char* at, const char* end, CarriedDocument* document)
{
	// A refusal may come after part of the document is filled in; at is this function's own copy,
	// so the caller can still parse the line from its start, and must then drop what document
	// holds.
	if (!Literal(at, end, "{\"document\":") || !UnquoteAsWritten(at, end, &document->name))
	{
		return false;
	}
	if (Literal(at, end, ",\"unread\":"))
	{
		document->read = false;
		// The closing brace must be the line's last byte; even a trailing blank sends the line to
		// the parser.
		return UnquoteAsWritten(at, end, &document->why) && Literal(at, end, "}") && at == end;
	}
	// Literal moves on only when it matches, so a line without this member goes straight on to its
	// text and counts as one that parses.
	document->parses = !Literal(at, end, ",\"parses\":false");
	return Literal(at, end, ",\"text\":") && UnquoteAsWritten(at, end, &document->text) && Literal(at, end, "}") &&
		   at == end;
}

// How many JSON values the text holds, counted without parsing it: a comma outside strings
// stands between two, and a container that is not empty holds one more than its commas
// tell. Counting stops past limit.
size_t CountValues(const char* text, size_t size, size_t limit)
{
	// Starts at 1 for the outermost value. {"a":[1,2]} gives 1, then 2 at the brace, 3 at the
	// bracket and 4 at the comma: the object, the list and its two numbers.
	size_t values = 1;
	bool inString = false;
	for (size_t i = 0; i < size && values <= limit; ++i)
	{
		char c = text[i];
		if (inString)
		{
			// An escaped character never ends the string.
			i += c == '\\' ? 1 : 0;
			// After an escape c is still the backslash, so the string goes on even when the
			// character skipped was a quote.
			inString = c != '"';
		}
		else if (c == '"')
		{
			inString = true;
		}
		else if (c == ',')
		{
			++values;
		}
		else if (c == '[' || c == '{')
		{
			size_t next = i + 1;
			while (next < size && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r'))
			{
				++next;
			}
			// Blanks were skipped first, so that "[ ]" counts as empty and adds nothing.
			values += next < size && text[next] != ']' && text[next] != '}' ? 1 : 0;
		}
	}
	return values;
}
}

bool RecordingReader::Fail(const std::string& reason)
{
	// Returning false lets a caller refuse in one expression, as in "return check || Fail(why)".
	m_reason = reason;
	return false;
}

bool RecordingReader::IntMember(const Json::Value& value, const char* member, int low, int high,
								int* result)
{
	// The value has to be an object, which callers check beforehand: jsoncpp looks up a name only
	// in an object or a null. A name that is not there yields a null value, so an absent member
	// and an explicit null are reported alike.
	const Json::Value& field = value[member];
	if (field.isNull())
	{
		return Fail(std::string("\"") + member + "\" is missing");
	}
	if (!field.isInt())
	{
		return Fail(std::string("\"") + member + "\" is not a whole number");
	}
	int number = field.asInt();
	// The result is written only after the range check; on failure it keeps what it had.
	if (number < low || number > high)
	{
		return Fail(std::string("\"") + member + "\" is " + std::to_string(number) + ", outside " +
					std::to_string(low) + " to " + std::to_string(high));
	}
	*result = number;
	return true;
}

bool RecordingReader::BoolMember(const Json::Value& value, const char* member, bool* result)
{
	const Json::Value& field = value[member];
	// An absent member is null, not a bool, and so is refused here as well.
	if (!field.isBool())
	{
		return Fail(std::string("\"") + member + "\" is not true or false");
	}
	*result = field.asBool();
	return true;
}

bool RecordingReader::StringMember(const Json::Value& value, const char* member, std::string* result)
{
	const Json::Value& field = value[member];
	if (!field.isString())
	{
		return Fail(std::string("\"") + member + "\" is not a string");
	}
	*result = field.asString();
	return true;
}

bool RecordingReader::ReadHeader(const Json::Value& value, RecordingHeader* header)
{
	// The object test must stay first, since the lookups after it need an object.
	if (!value.isObject() || !value["recording"].isString() ||
		value["recording"].asString() != Recording::kTag)
	{
		return Fail("not a recording: its first line is no recording header");
	}
	const Json::Value& version = value["version"];
	if (!version.isInt() || version.asInt() < ShellRules::kOldest || version.asInt() > Recording::kFormatVersion)
	{
		// The version may be any JSON value at all, even a long list, so the message shows just
		// its first line, cut to a fixed length.
		const std::string shown = ShownText::Cut(FirstLine(version.toStyledString()), ShownText::kQuotedLength);
		return Fail("unknown recording version " + shown + " (this program reads versions " +
					std::to_string(ShellRules::kOldest) + " to " + std::to_string(Recording::kFormatVersion) + ")");
	}
	header->version = version.asInt();
	// Kept for ReadEvent, which refuses event types newer than the recording.
	m_version = header->version;
	// The version is read before this because it decides whether the header must have a panel.
	if (ShellRules{header->version}.RecordsThePanel() && !ReadPanel(value["panel"], header))
	{
		return false;
	}
	if (!StringMember(value, "program", &header->program))
	{
		return false;
	}
	const Json::Value& window = value["window"];
	if (!window.isObject())
	{
		return Fail("\"window\" is not an object");
	}
	if (!IntMember(window, "width", 1, EventType::kMaxWindowSize, &header->windowWidth) ||
		!IntMember(window, "height", 1, EventType::kMaxWindowSize, &header->windowHeight))
	{
		return false;
	}
	const Json::Value& documents = value["documents"];
	if (!documents.isArray())
	{
		return Fail("\"documents\" is not a list of file names");
	}
	for (const Json::Value& document : documents)
	{
		if (!document.isString() || document.asString().empty())
		{
			return Fail("\"documents\" is not a list of file names");
		}
		header->documents.push_back(document.asString());
	}
	if (!StringMember(value, "scene", &header->scene))
	{
		return false;
	}
	// A session started on documents starts on the first one listed, or on the registry's
	// first scene when that document could not be built.
	if (header->documents.empty() ? !KnownScene(header->scene)
								  : header->scene != DocumentScene::Caption(header->documents.front()) &&
										header->scene != sceneTable[0].name)
	{
		return Fail("unknown scene " + ShownText::Quoted(header->scene));
	}
	// The length of the scene list, registry and documents together, which bounds every list index
	// in later events: 10 scenes and 2 documents give 12, so indexes run from 0 to 11.
	m_listed = CountScenes() + static_cast<int>(header->documents.size());
	const Json::Value& random = value["random"];
	if (!random.isUInt64() || random.asUInt64() > RandomSequence::kMaxDraws)
	{
		return Fail("\"random\" is not a draw count from 0 to " + std::to_string(RandomSequence::kMaxDraws));
	}
	header->randomDraws = random.asUInt64();

	const Json::Value& settings = value["settings"];
	if (!settings.isObject())
	{
		return Fail("\"settings\" is not an object");
	}
	const Json::Value& center = settings["cameraCenter"];
	// The comparisons are negated as a whole, so a NaN, for which <= is false, is refused too.
	if (!center.isArray() || center.size() != 2 || !center[0].isNumeric() || !center[1].isNumeric() ||
		!(std::fabs(center[0].asDouble()) <= kMaxCameraCoordinate) ||
		!(std::fabs(center[1].asDouble()) <= kMaxCameraCoordinate))
	{
		return Fail("\"cameraCenter\" is not a pair of numbers within 1e7");
	}
	header->settings.cameraCenter.Set(center[0].asFloat(), center[1].asFloat());
	// The table ends at a row without a name. A whole row is stored through its field pointer, any
	// other through real.
	for (const SettingsField* row = settingsFields; row->name != nullptr; ++row)
	{
		if (row->IsWhole())
		{
			if (!IntMember(settings, row->name, row->low, row->high, &(header->settings.*(row->field))))
			{
				return false;
			}
			continue;
		}
		const Json::Value& number = settings[row->name];
		if (!number.isNumeric() || !(number.asDouble() >= row->low && number.asDouble() <= row->high))
		{
			return Fail(std::string("the settings' \"") + row->name + "\" is not a number from " +
						std::to_string(row->low) + " to " + std::to_string(row->high));
		}
		header->settings.*(row->real) = number.asFloat();
	}

	for (int i = 0; i < runOptionCount; ++i)
	{
		const RunOption& option = runOptions[i];
		// An option without a group lies in the header itself, already known to be an object, so
		// the message below is built only when there is a group name.
		const Json::Value& group = option.group != nullptr ? value[option.group] : value;
		if (!group.isObject())
		{
			return Fail(std::string("\"") + option.group + "\" is not an object");
		}
		int number = 0;
		bool on = false;
		if (option.isSwitch ? !BoolMember(group, option.name, &on)
							: !IntMember(group, option.name, option.low, option.high, &number))
		{
			return false;
		}
		// One value is pushed per row, in table order, so options[i] belongs to runOptions[i]; a
		// switch is kept as 1 or 0.
		header->options.push_back(option.isSwitch ? (on ? 1 : 0) : number);
	}
	return true;
}

bool RecordingReader::ReadPanel(const Json::Value& value, RecordingHeader* header)
{
	if (!value.isObject())
	{
		return Fail("\"panel\" is not an object");
	}
	// The scale by the rule of the scale event's, the width and shown as the panel event's.
	const EventType& scaleRow = EventType::Of(SessionEvent::e_scale);
	const EventType& panelRow = EventType::Of(SessionEvent::e_panel);
	// ReadMember looks a value up by the name in the event's row, so the panel's scale is put
	// under that name in an object of its own.
	Json::Value scale(Json::objectValue);
	scale[scaleRow.members[0].name] = value["scale"];
	// A scratch event: ReadMember can only write into one, and the three results are copied to the
	// header once all have been accepted.
	SessionEvent panel;
	if (!ReadMember(scale, scaleRow.members[0], &panel) || !ReadMember(value, panelRow.members[0], &panel) ||
		!ReadMember(value, panelRow.members[1], &panel))
	{
		return false;
	}
	header->uiScale = static_cast<float>(panel.value);
	header->panelWidth = panel.width;
	header->panelShown = panel.on;
	return true;
}

bool RecordingReader::ReadObject(const Json::Value& value, bool noneAllowed, SessionEvent* event)
{
	std::string object;
	if (!StringMember(value, "object", &object))
	{
		return false;
	}
	// Whether "no object" is an acceptable answer depends on the event: e_anyObject members allow
	// it, e_object members do not.
	if (!SessionEvent::ObjectNamed(object, &event->object) || (!noneAllowed && event->object == SessionEvent::e_noObject))
	{
		return Fail("unknown object " + ShownText::Quoted(object));
	}
	// Indexes are held to a general limit only; there is no world here to count bodies or joints
	// in.
	const int most = EventType::kMaxObjectIndex;
	switch (event->object)
	{
	case SessionEvent::e_bodyObject:
		return IntMember(value, "body", 0, most, &event->index);
	case SessionEvent::e_fixtureObject:
		// A fixture needs two numbers: its body goes into index, its own place on that body into
		// part.
		return IntMember(value, "body", 0, most, &event->index) && IntMember(value, "fixture", 0, most, &event->part);
	case SessionEvent::e_jointObject:
		return IntMember(value, "joint", 0, most, &event->index);
	default:
		return true;
	}
}

bool RecordingReader::ReadEdit(const Json::Value& value, SessionEvent* event)
{
	if (!StringMember(value, "field", &event->name))
	{
		return false;
	}
	// The field is looked up by the kind of object, so the event's object has to be read before
	// its edit.
	const EditField* field = WorldEdit::Find(event->object, event->name);
	if (field == nullptr)
	{
		return Fail("unknown field " + ShownText::Quoted(event->name) + " of a " + SessionEvent::ObjectName(event->object));
	}
	// Text has no range to check; numbers go on to WorldEdit's own range for the field.
	if (field->kind == EditField::e_text)
	{
		return StringMember(value, "text", &event->text);
	}
	const Json::Value& number = value["value"];
	if (!number.isNumeric())
	{
		return Fail("the value of field " + event->name + " is not a number");
	}
	event->value = number.asDouble();
	std::string why;
	return WorldEdit::InRange(*field, event->value, &why) || Fail("the edit's " + why);
}

bool RecordingReader::ReadSetting(const Json::Value& number, SessionEvent* event)
{
	// Relies on the caller having filled in the event's name and value; number is passed along for
	// the whole-number test and the message.
	const SettingsField* field = SettingsField::Find(event->name);
	if (field == nullptr)
	{
		return Fail("unknown setting " + ShownText::Quoted(event->name));
	}
	// A whole field takes a whole number; Hertz any within its range.
	if ((field->IsWhole() && !number.isInt()) || !(event->value >= field->low && event->value <= field->high))
	{
		return Fail("setting " + event->name + " is " + FirstLine(number.toStyledString()) + ", outside " +
					std::to_string(field->low) + " to " + std::to_string(field->high));
	}
	return true;
}

bool RecordingReader::ReadMember(const Json::Value& value, const EventMember& member, SessionEvent* event)
{
	// The row says which kind of value to expect, under what name, and, by a pointer to member,
	// where in the event it goes.
	switch (member.kind)
	{
	case EventMember::e_int:
		return IntMember(value, member.name, static_cast<int>(member.low), static_cast<int>(member.high),
						 &(event->*member.whole));
	case EventMember::e_listIndex:
		// The last index is one less than the list's length, which ReadHeader must have set.
		return IntMember(value, member.name, 0, m_listed - 1, &(event->*member.whole));
	case EventMember::e_bool:
		return BoolMember(value, member.name, &(event->*member.flag));
	case EventMember::e_text:
		return StringMember(value, member.name, &(event->*member.text));
	case EventMember::e_amount:
	{
		const Json::Value& number = value[member.name];
		if (!number.isNumeric() || !(number.asDouble() >= member.low && number.asDouble() <= member.high))
		{
			char range[64];
			snprintf(range, sizeof(range), "%g to %g", member.low, member.high);
			return Fail(std::string("the ") + member.what + " is not a number from " + range);
		}
		event->*member.number = number.asDouble();
		return true;
	}
	case EventMember::e_number:
	case EventMember::e_setting:
	{
		// The member it is the value of (the setting, the tunable) is read before it.
		const Json::Value& number = value[member.name];
		// A setting's limits depend on which setting it is, so here its range is left open and
		// ReadSetting applies the limits of its row.
		const double low = member.kind == EventMember::e_number ? member.low : -HUGE_VAL;
		const double high = member.kind == EventMember::e_number ? member.high : HUGE_VAL;
		if (!number.isNumeric() || !(number.asDouble() >= low && number.asDouble() <= high))
		{
			return Fail(std::string("the value of ") + member.what + " " + ShownText::Quoted(event->name) +
						" is not a number");
		}
		// Stored before ReadSetting runs, since that checks the value held in the event.
		event->*member.number = number.asDouble();
		return member.kind == EventMember::e_number || ReadSetting(number, event);
	}
	case EventMember::e_object:
	case EventMember::e_anyObject:
		return ReadObject(value, member.kind == EventMember::e_anyObject, event);
	case EventMember::e_edit:
		return ReadEdit(value, event);
	}
	// Every case above returns, so only a kind without a case comes here.
	return false;
}

bool RecordingReader::ReadEvent(const Json::Value& value, SessionEvent* event)
{
	if (!value.isObject())
	{
		return Fail("an event is not an object");
	}
	std::string name;
	if (!StringMember(value, "type", &name))
	{
		return false;
	}
	const EventType* type = EventType::Named(name);
	if (type == nullptr)
	{
		return Fail("unknown event " + ShownText::Quoted(name));
	}
	// A type that came in with version 2 is refused in a version 1 recording.
	if (type->since > m_version)
	{
		return Fail("a " + name + " event in a recording of version " + std::to_string(m_version));
	}
	event->type = type->type;
	// Members are read in the table's order, and some lean on earlier ones: a setting's value
	// needs its name, an edit its object.
	for (const EventMember& member : type->members)
	{
		if (!ReadMember(value, member, event))
		{
			return false;
		}
	}
	std::string why;
	// Rules that span several members are left to the type's own check, which runs when all are
	// filled in; a type without one is accepted as it is.
	return type->check == nullptr || type->check(*event, &m_listed, &why) || Fail(why);
}

bool RecordingReader::ReadEvents(const Json::Value& value, const char* member,
								 std::vector<SessionEvent>* events)
{
	const Json::Value& list = value[member];
	// An absent list means that there were no events, and events stays empty.
	if (list.isNull())
	{
		return true;
	}
	if (!list.isArray())
	{
		return Fail(std::string("\"") + member + "\" is not a list of events");
	}
	events->resize(list.size());
	for (Json::ArrayIndex i = 0; i < list.size(); ++i)
	{
		if (!ReadEvent(list[i], &(*events)[i]))
		{
			return false;
		}
	}
	return true;
}

bool RecordingReader::ReadFrame(const Json::Value& value, int expected, RecordedFrame* frame)
{
	const Json::Value& number = value["frame"];
	if (!number.isInt())
	{
		return Fail("\"frame\" is not a whole number");
	}
	// Numbers must run 1, 2, 3 and on without a gap or a repeat, as expected is one more than the
	// frames already held.
	if (number.asInt() != expected)
	{
		return Fail("frame " + std::to_string(number.asInt()) + " where frame " + std::to_string(expected) +
					" was expected");
	}
	frame->number = expected;
	const Json::Value& last = value["last"];
	if (!last.isNull() && !last.isBool())
	{
		return Fail("\"last\" is not true or false");
	}
	// An absent "last" is null, which jsoncpp turns into false.
	frame->last = last.asBool();
	frame->stepped = true;
	// Only a last frame has to say whether it stepped; every other frame is taken to have done so.
	if (frame->last && !BoolMember(value, "step", &frame->stepped))
	{
		return false;
	}
	// Only a frame the program crashed in ends without a digest.
	frame->hasDigest = !frame->last || value.isMember("digest");
	// For a frame that is not the last, an absent digest fails in StringMember.
	if (frame->hasDigest)
	{
		std::string digest;
		if (!StringMember(value, "digest", &digest))
		{
			return false;
		}
		if (!WorldDigest::Parse(digest, &frame->digest))
		{
			return Fail("the digest " + ShownText::Quoted(digest) + " is not 16 hexadecimal digits");
		}
	}
	if (!ReadEvents(value, "input", &frame->input) || !ReadEvents(value, "panel", &frame->panel))
	{
		return false;
	}
	if (!frame->stepped && !frame->panel.empty())
	{
		return Fail("panel changes in a frame that ended before its step");
	}
	return true;
}

bool RecordingReader::ReadDocument(const Json::Value& value, Recording* recording)
{
	CarriedDocument document;
	if (!StringMember(value, "document", &document.name))
	{
		return false;
	}
	// When "unread" is present it decides: a text beside it is not looked at.
	if (value.isMember("unread"))
	{
		document.read = false;
		if (!StringMember(value, "unread", &document.why))
		{
			return false;
		}
	}
	else
	{
		if (!StringMember(value, "text", &document.text))
		{
			return false;
		}
		const Json::Value& parses = value["parses"];
		if (!parses.isNull() && !parses.isBool())
		{
			return Fail("\"parses\" is not true or false");
		}
		// Absent means true, so the text will have to parse in AddDocument.
		document.parses = parses.isNull() || parses.asBool();
	}
	return AddDocument(std::move(document), recording);
}

bool RecordingReader::AddDocument(CarriedDocument document, Recording* recording)
{
	std::string reason;
	// Only a text that claims to parse is put to the test; an unread document, or one marked as
	// broken, is carried as it is.
	if (document.read && document.parses && !Recording::DocumentParses(document.text, &reason))
	{
		return Fail("the carried document " + ShownText::Quoted(document.name) + " does not parse: " + reason);
	}
	// Moved, not copied, because a document's text can be large.
	recording->documents.push_back(std::move(document));
	return true;
}

bool RecordingReader::ReadFile(const std::string& path, Recording* recording)
{
	std::string text, why;
	if (!InputFile::Read(path, &text, &why))
	{
		*recording = Recording();
		// The recording, the error and the notice are all set here too, so that nothing from an
		// earlier read remains when ReadText is not reached.
		m_error = path + ": cannot be read: " + why;
		m_notice.clear();
		return false;
	}
	return ReadText(text, path, recording);
}

bool RecordingReader::ReadText(const std::string& text, const std::string& name, Recording* recording)
{
	*recording = Recording();
	// The reader can be used again: each call starts from an empty recording. After a failure the
	// recording may still hold the records before the bad line.
	m_error.clear();
	m_notice.clear();

	size_t start = 0;
	int lineNumber = 0;
	bool headerRead = false;
	bool ended = false;
	while (start < text.size())
	{
		size_t end = text.find('\n', start);
		// Whether the line ended in a newline; the last line may not, and then may be cut short.
		bool whole = end != std::string::npos;
		if (!whole)
		{
			end = text.size();
		}
		// Blank lines are counted as well, so the number in a message matches the file.
		++lineNumber;
		const char* begin = text.data() + start;
		const char* finish = text.data() + end;
		// Set before any continue below; after a last line without a newline it lies past the
		// text's size, which ends the loop.
		start = end + 1;

		if (Blank(begin, finish))
		{
			continue;
		}

		std::string where = name + ":" + std::to_string(lineNumber) + ": ";
		// Done before parsing, so that no more values than the limit are ever built from one line.
		// A document's text is a single string and counts as one, whatever its length.
		if (CountValues(begin, static_cast<size_t>(finish - begin), kMaxLineValues) > kMaxLineValues)
		{
			m_error = where + "more than " + std::to_string(kMaxLineValues) + " JSON values in one line";
			return false;
		}
		CarriedDocument asWritten;
		// Not tried on the first line, which has to be the header.
		if (headerRead && DocumentAsWritten(begin, finish, &asWritten))
		{
			if (!AddDocument(std::move(asWritten), recording))
			{
				m_error = where + m_reason;
				return false;
			}
			continue;
		}
		Json::Value value;
		JsonComplaint complaint;
		if (!JsonText::Parse(begin, finish, JsonText::e_strict, &value, &complaint))
		{
			// Only a last line without its newline, after a good header, is forgiven: the result
			// is true, with a notice. With 41 frames held it says "up to frame 41". A last line
			// that parses is read like any other, newline or not.
			if (!whole && headerRead)
			{
				// The recording program stopped while writing this line.
				m_notice = where + "the recording is cut off in the middle of this line; replaying up to frame " +
						   std::to_string(recording->frames.size());
				return true;
			}
			m_error = where + (headerRead ? "not a JSON record: " : "not a recording: ") + complaint.Phrase(false);
			return false;
		}

		bool good;
		if (!headerRead)
		{
			good = ReadHeader(value, &recording->header);
			headerRead = true;
		}
		else if (!value.isObject())
		{
			good = Fail("a record is not a JSON object");
		}
		else if (value.isMember("frame"))
		{
			// Documents may still follow the last frame; only another frame is refused.
			if (ended)
			{
				good = Fail("a frame follows the session's last frame");
			}
			else
			{
				RecordedFrame frame;
				good = ReadFrame(value, static_cast<int>(recording->frames.size()) + 1, &frame);
				// From here on further frames are refused. A recording that never sets this is
				// accepted too.
				ended = frame.last;
				recording->frames.push_back(std::move(frame));
			}
		}
		else if (value.isMember("document"))
		{
			good = ReadDocument(value, recording);
		}
		else
		{
			good = Fail("a record that is neither a frame nor a document");
		}
		if (!good)
		{
			m_error = where + m_reason;
			return false;
		}
	}
	// Reached with no header only when the text is empty or all its lines are blank.
	if (!headerRead)
	{
		m_error = name + ":1: not a recording: the file is empty";
		return false;
	}
	return true;
}
