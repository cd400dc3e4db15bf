#include "session/RecordingWriter.h"

#include "base/SettingsField.h"
#include "scenes/RunOption.h"
#include "session/PendingLines.h"
#include "session/WorldDigest.h"
#include "shell/EventType.h"
#include "shell/WorldEdit.h"

#include <json/json.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{
// Room for a second of frames with events on their way to the file; a longer line (a
// document) waits until the lines before it are out.
const size_t kPendingCapacity = 1 << 20;
// How often the writer thread hands the lines to the file.
const std::chrono::milliseconds kWriteInterval(2);

// The length of the text quoted as below.
size_t QuotedLength(const std::string& text)
{
	size_t length = text.size() + 2;
	for (char c : text)
	{
		const unsigned char u = static_cast<unsigned char>(c);
		length += u == '"' || u == '\\' || u == '\b' || u == '\f' || u == '\n' || u == '\r' || u == '\t' ? 1
				  : u < 0x20																   ? 5
																							   : 0;
	}
	return length;
}

// A text quoted as the compact writer quotes it, bytes passing through: the quote, the
// backslash and the control characters escaped, everything else as it stands.
void AppendQuoted(const std::string& text, std::string& line)
{
	static const char kHex[] = "0123456789abcdef";
	line += '"';
	const char* run = text.data();
	const char* end = run + text.size();
	for (const char* c = run; c != end; ++c)
	{
		const unsigned char u = static_cast<unsigned char>(*c);
		if (u >= 0x20 && u != '"' && u != '\\')
		{
			continue;
		}
		line.append(run, c);
		run = c + 1;
		switch (u)
		{
		case '"':
			line += "\\\"";
			break;
		case '\\':
			line += "\\\\";
			break;
		case '\b':
			line += "\\b";
			break;
		case '\f':
			line += "\\f";
			break;
		case '\n':
			line += "\\n";
			break;
		case '\r':
			line += "\\r";
			break;
		case '\t':
			line += "\\t";
			break;
		default:
			line += "\\u00";
			line += kHex[u >> 4];
			line += kHex[u & 0xf];
			break;
		}
	}
	line.append(run, end);
	line += '"';
}

// Gives one line without a newline at its end. The empty indentation is essential, since the
// reader splits the file at newlines; those inside a text are written as escapes.
std::string Compact(const Json::Value& value)
{
	Json::StreamWriterBuilder builder;
	builder["indentation"] = "";
	// Seventeen significant digits give every float and double back exactly.
	builder["precision"] = 17;
	// Texts pass through byte for byte: a document in another encoding than UTF-8 is carried
	// as it was read, not with its bytes replaced.
	builder["emitUTF8"] = true;
	return Json::writeString(builder, value);
}

// What a select or an edit is about.
void ObjectMembers(const SessionEvent& event, Json::Value& value)
{
	value["object"] = SessionEvent::ObjectName(event.object);
	switch (event.object)
	{
	case SessionEvent::e_bodyObject:
		value["body"] = event.index;
		break;
	case SessionEvent::e_fixtureObject:
		value["body"] = event.index;
		value["fixture"] = event.part;
		break;
	case SessionEvent::e_jointObject:
		value["joint"] = event.index;
		break;
	case SessionEvent::e_noObject:
	case SessionEvent::e_objectCount:
		break;
	}
}

void MemberValue(const SessionEvent& event, const EventMember& member, Json::Value& value)
{
	switch (member.kind)
	{
	case EventMember::e_int:
	case EventMember::e_listIndex:
		value[member.name] = event.*member.whole;
		break;
	case EventMember::e_bool:
		value[member.name] = event.*member.flag;
		break;
	case EventMember::e_text:
		value[member.name] = event.*member.text;
		break;
	case EventMember::e_number:
	case EventMember::e_amount:
	case EventMember::e_setting:
		value[member.name] = event.*member.number;
		break;
	case EventMember::e_object:
	case EventMember::e_anyObject:
		ObjectMembers(event, value);
		break;
	case EventMember::e_edit:
	{
		value["field"] = event.name;
		const EditField* field = WorldEdit::Find(event.object, event.name);
		if (field != nullptr && field->kind == EditField::e_text)
		{
			value["text"] = event.text;
		}
		else
		{
			value["value"] = event.value;
		}
		break;
	}
	}
}

// An event as its row of the event table lays it out.
Json::Value EventValue(const SessionEvent& event)
{
	const EventType& type = EventType::Of(event.type);
	Json::Value value(Json::objectValue);
	value["type"] = type.name;
	for (const EventMember& member : type.members)
	{
		MemberValue(event, member, value);
	}
	return value;
}

Json::Value EventList(const std::vector<SessionEvent>& events)
{
	Json::Value list(Json::arrayValue);
	for (const SessionEvent& event : events)
	{
		list.append(EventValue(event));
	}
	return list;
}
}

RecordingWriter::RecordingWriter() = default;

RecordingWriter::~RecordingWriter()
{
	Close();
}

std::string RecordingWriter::HeaderLine(const RecordingHeader& header)
{
	Json::Value value(Json::objectValue);
	value["recording"] = Recording::kTag;
	value["version"] = header.version;
	value["program"] = header.program;
	value["window"]["width"] = header.windowWidth;
	value["window"]["height"] = header.windowHeight;
	value["documents"] = Json::Value(Json::arrayValue);
	for (const std::string& document : header.documents)
	{
		value["documents"].append(document);
	}
	if (ShellRules{header.version}.RecordsThePanel())
	{
		value["panel"]["scale"] = header.uiScale;
		value["panel"]["width"] = header.panelWidth;
		value["panel"]["shown"] = header.panelShown;
	}
	value["scene"] = header.scene;
	value["random"] = Json::UInt64(header.randomDraws);

	Json::Value& settings = value["settings"];
	settings["cameraCenter"].append(header.settings.cameraCenter.x);
	settings["cameraCenter"].append(header.settings.cameraCenter.y);
	for (const SettingsField* row = settingsFields; row->name != nullptr; ++row)
	{
		settings[row->name] = row->IsWhole() ? Json::Value(header.settings.*(row->field))
											 : Json::Value(header.settings.*(row->real));
	}

	for (int i = 0; i < runOptionCount && i < static_cast<int>(header.options.size()); ++i)
	{
		const RunOption& option = runOptions[i];
		Json::Value& place = option.group != nullptr ? value[option.group][option.name] : value[option.name];
		place = option.isSwitch ? Json::Value(header.options[i] != 0) : Json::Value(header.options[i]);
	}
	return Compact(value);
}

std::string RecordingWriter::DocumentLine(const CarriedDocument& document)
{
	return DocumentLine(document, document.text, false);
}

std::string RecordingWriter::DocumentLine(const CarriedDocument& document, const std::string& text, bool withEnd)
{
	// As the compact writer lays out the object, its members in the order of their names,
	// without building it: a document's text is carried whole and may be large.
	std::string line;
	// Made at its length at once: a copy on the way would double it.
	line.reserve(QuotedLength(document.name) + QuotedLength(document.read ? text : document.why) + 48);
	line += "{\"document\":";
	AppendQuoted(document.name, line);
	if (document.read)
	{
		line += document.parses ? ",\"text\":" : ",\"parses\":false,\"text\":";
		AppendQuoted(text, line);
	}
	else
	{
		line += ",\"unread\":";
		AppendQuoted(document.why, line);
	}
	line += withEnd ? "}\n" : "}";
	return line;
}

// Writes the whole line with its newline into a buffer of kPlainFrameCapacity bytes and returns
// its length, or 0 when the frame has events or the line does not fit. Frame 7 with digest 0x1f
// gives {"digest":"000000000000001f","frame":7} and a newline, 40 bytes.
size_t RecordingWriter::PlainFrameLine(const RecordedFrame& frame, char* line)
{
	if (!frame.input.empty() || !frame.panel.empty())
	{
		return 0;
	}
	// Most frames: laid out as the value tree of FrameLine would be, without building one or
	// taking any memory.
	const char* last = !frame.last ? "" : frame.stepped ? ",\"last\":true,\"step\":true" : ",\"last\":true,\"step\":false";
	int size = frame.hasDigest ? snprintf(line, kPlainFrameCapacity, "{\"digest\":\"%016" PRIx64 "\",\"frame\":%d%s}\n",
										  frame.digest, frame.number, last)
							   : snprintf(line, kPlainFrameCapacity, "{\"frame\":%d%s}\n", frame.number, last);
	// A result as large as the capacity or larger means snprintf cut the line short; 0 then sends
	// the caller to the slower way.
	return size > 0 && size < static_cast<int>(kPlainFrameCapacity) ? static_cast<size_t>(size) : 0;
}

std::string RecordingWriter::FrameLine(const RecordedFrame& frame)
{
	char plain[kPlainFrameCapacity];
	if (size_t size = PlainFrameLine(frame, plain))
	{
		// Leaves off the newline, which WriteLine adds to a string.
		return std::string(plain, size - 1);
	}
	Json::Value value(Json::objectValue);
	value["frame"] = frame.number;
	if (!frame.input.empty())
	{
		value["input"] = EventList(frame.input);
	}
	if (!frame.panel.empty())
	{
		value["panel"] = EventList(frame.panel);
	}
	if (frame.last)
	{
		value["last"] = true;
		value["step"] = frame.stepped;
	}
	if (frame.hasDigest)
	{
		value["digest"] = WorldDigest::Format(frame.digest);
	}
	return Compact(value);
}

bool RecordingWriter::Open(const std::string& path, const RecordingHeader& header)
{
	// An earlier thread still uses m_file and m_pending, so it has to be joined before either is
	// touched.
	Close();
	m_pending.reset();
	m_error.clear();
	m_path = path;
	// The file takes the place of one of that name once the header is on the disk.
	if (!m_file.Create(path) || !m_file.Write(HeaderLine(header) + "\n") || !m_file.Commit())
	{
		m_error = path + ": cannot be written: " + m_file.GetError();
		m_file.Close();
		return false;
	}
	// The header is out; the other lines go by the writer thread.
	m_pending.reset(new PendingLines(kPendingCapacity));
	// Needs no lock, as no writer thread runs at this point. Both have to be reset before the
	// thread starts, or it could stop at once.
	m_stop = false;
	m_failure.clear();
	m_thread = std::thread([this] { WriteOut(); });
	return true;
}

void RecordingWriter::WriteOut()
{
	const int fd = m_file.Descriptor();
	std::unique_lock<std::mutex> lock(m_mutex);
	while (!m_stop)
	{
		m_wake.wait_for(lock, kWriteInterval);
		lock.unlock();
		const bool written = m_pending->WriteOut(fd);
		const int error = errno;
		lock.lock();
		if (!written && m_failure.empty())
		{
			m_failure = m_path + ": writing failed: " + std::strerror(error);
		}
		m_turned.notify_all();
	}
}

bool RecordingWriter::WaitUntilWritten(std::chrono::milliseconds timeout)
{
	if (m_thread.joinable())
	{
		std::unique_lock<std::mutex> lock(m_mutex);
		if (!m_turned.wait_for(lock, timeout, [this] { return m_pending->IsEmpty() || !m_failure.empty(); }))
		{
			return false;
		}
	}
	TakeFailure();
	return true;
}

// Called on the recording side, which alone writes m_error; the thread reports through m_failure.
// An error already noted is kept.
void RecordingWriter::TakeFailure()
{
	std::lock_guard<std::mutex> lock(m_mutex);
	if (m_error.empty())
	{
		m_error = m_failure;
	}
}

int RecordingWriter::FileDescriptor() const
{
	return m_file.Descriptor();
}

void RecordingWriter::WriteDocument(const CarriedDocument& document)
{
	WriteDocument(document, document.text);
}

void RecordingWriter::WriteDocument(const CarriedDocument& document, const std::string& text)
{
	const std::string line = DocumentLine(document, text, true);
	WriteLine(line.data(), line.size());
}

void RecordingWriter::WriteFrame(const RecordedFrame& frame)
{
	char plain[kPlainFrameCapacity];
	if (size_t size = PlainFrameLine(frame, plain))
	{
		WriteLine(plain, size);
		return;
	}
	WriteLine(FrameLine(frame));
}

void RecordingWriter::WriteLine(const std::string& line)
{
	const std::string withEnd = line + "\n";
	WriteLine(withEnd.data(), withEnd.size());
}

void RecordingWriter::WriteLine(const char* line, size_t size)
{
	// After an Open that failed the file is closed, so this also keeps a null m_pending from being
	// used.
	if (!m_file.IsOpen() || !m_error.empty())
	{
		return;
	}
	TakeFailure();
	while (m_error.empty() && !m_pending->Append(line, size))
	{
		// Waiting cannot help a line longer than the whole store. It still waits until the store
		// is empty, or it would overtake earlier lines.
		if (size > m_pending->GetCapacity() && m_pending->IsEmpty())
		{
			// Too long to wait in line: written at once, the lines before it being out.
			if (!m_file.Write(line, size))
			{
				m_error = m_path + ": " + m_file.GetError();
			}
			return;
		}
		// The store is full, so the caller waits for the thread to make room. The failure is
		// fetched on each round because a thread that cannot write may never do so, and this loop
		// would not end.
		std::this_thread::sleep_for(std::chrono::microseconds(200));
		TakeFailure();
	}
}

// May be called again or without an Open: a joined thread and a closed file are passed over. The
// first error is kept throughout.
void RecordingWriter::Close()
{
	if (m_thread.joinable())
	{
		{
			std::lock_guard<std::mutex> lock(m_mutex);
			m_stop = true;
		}
		m_wake.notify_one();
		// The join has to come before the last write below, so that one thread alone empties
		// m_pending and the lines stay in order.
		m_thread.join();
		TakeFailure();
		// What the thread had not yet written.
		if (!m_pending->WriteOut(m_file.Descriptor()) && m_error.empty())
		{
			m_error = m_path + ": writing failed: " + std::strerror(errno);
		}
	}
	if (m_file.IsOpen() && !m_file.Close() && m_error.empty())
	{
		m_error = m_path + ": " + m_file.GetError();
	}
}
