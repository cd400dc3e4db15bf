#include "document/JsonStream.h"

#include "document/ReadProgress.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <unordered_set>
#include <vector>

namespace
{
// Numbers reach the events as their text, converted here as jsoncpp converts them.
const unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseNumbersAsStringsFlag;

// How often the progress is told, in bytes of text.
const size_t kProgressStep = 64 * 1024;

// The keys of one open object, so far: a key twice ends the pass. Keys are compared by a 64-bit
// hash, since a false match only sends the text to jsoncpp.
class ObjectKeys
{
public:
	void Clear()
	{
		m_few.clear();
		m_many.clear();
	}
	// False when the key was there already.
	bool Add(const char* text, size_t length)
	{
		uint64_t hash = 14695981039346656037ull;
		for (size_t i = 0; i < length; ++i)
		{
			hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
		}
		if (!m_many.empty())
		{
			return m_many.insert(hash).second;
		}
		if (std::find(m_few.begin(), m_few.end(), hash) != m_few.end())
		{
			return false;
		}
		m_few.push_back(hash);
		if (m_few.size() == kFew)
		{
			m_many.insert(m_few.begin(), m_few.end());
		}
		return true;
	}

private:
	// Up to this many keys are looked through, more are hashed.
	static constexpr size_t kFew = 24;
	std::vector<uint64_t> m_few;
	std::unordered_set<uint64_t> m_many;
};

// A real number's text as jsoncpp reads it: the double nearest to it (jsoncpp's stream
// extraction rounds as strtod in the C locale does), or false for one too large for a double,
// which jsoncpp refuses.
bool RealOf(const char* text, size_t length, double& d)
{
	const std::from_chars_result read = std::from_chars(text, text + length, d);
	if (read.ec == std::errc() && read.ptr == text + length)
	{
		return true;
	}
	// Out of range: an underflow reads as strtod gives it, an overflow is refused.
	static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
	const std::string copy(text, length);
	char* end = nullptr;
	d = strtod_l(copy.c_str(), &end, c);
	return end == copy.c_str() + length && std::isfinite(d);
}

// Whether the text holds a carriage return that ends no line: jsoncpp ends a // comment there,
// as at a line's end, where the parser reads on.
bool LoneCarriageReturn(const std::string& text)
{
	const char* end = text.c_str() + text.size();
	for (const char* c = text.c_str(); (c = static_cast<const char*>(std::memchr(c, '\r', end - c))) != nullptr; ++c)
	{
		if (c[1] != '\n')
		{
			return true;
		}
	}
	return false;
}

// RapidJSON's events made the pass's: the nesting and the keys checked, the numbers
// converted, and the places where jsoncpp takes no comment looked at. At each event the stream
// (not the parser's copy of it) stands at the value's start, or just past a bracket.
class Adapter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Adapter>
{
public:
	Adapter(JsonEvents& events, const rapidjson::StringStream& stream, ReadProgress* progress)
		: m_events(events), m_stream(stream), m_progress(progress)
	{
	}

	bool Null() { return m_events.Null(); }
	bool Bool(bool b) { return m_events.Bool(b); }
	bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return Number(text, length); }
	bool String(const char* text, rapidjson::SizeType length, bool) { return m_events.String(text, length); }
	bool StartObject()
	{
		if (!Open())
		{
			return false;
		}
		if (m_keys.size() < static_cast<size_t>(m_depth))
		{
			m_keys.resize(static_cast<size_t>(m_depth));
		}
		m_keys[m_depth - 1].Clear();
		Report();
		return m_events.StartObject();
	}
	bool Key(const char* text, rapidjson::SizeType length, bool)
	{
		return m_keys[m_depth - 1].Add(text, length) && ColonFollows() && m_events.Key(text, length);
	}
	bool EndObject(rapidjson::SizeType)
	{
		--m_depth;
		return m_events.EndObject();
	}
	bool StartArray()
	{
		if (!Open())
		{
			return false;
		}
		m_arrayStart = m_stream.src_;
		return m_events.StartArray();
	}
	bool EndArray(rapidjson::SizeType elements)
	{
		--m_depth;
		// An array that ends empty has just started: jsoncpp refuses a comment in it.
		return (elements != 0 || std::memchr(m_arrayStart, '/', m_stream.src_ - m_arrayStart) == nullptr) &&
			   m_events.EndArray();
	}

private:
	bool Open()
	{
		++m_depth;
		return m_depth <= JsonStream::kMaxNesting;
	}

	// At a key, the stream stands at its opening quote: past the key, nothing but whitespace
	// may come before the colon, where jsoncpp takes no comment.
	bool ColonFollows() const
	{
		const char* c = m_stream.src_ + 1;
		while (*c != '"')
		{
			c += *c == '\\' ? 2 : 1;
		}
		++c;
		while (*c == ' ' || *c == '\n' || *c == '\t' || *c == '\r')
		{
			++c;
		}
		return *c == ':';
	}

	void Report()
	{
		const size_t read = static_cast<size_t>(m_stream.src_ - m_stream.head_);
		if (m_progress != nullptr && read >= m_reported + kProgressStep)
		{
			m_reported = read;
			m_progress->Reached(read);
		}
	}

	// jsoncpp's rule: digits alone (after a minus) are an integer while they fit 64 bits, as
	// an intValue unless above INT64_MAX; anything else is a real.
	bool Number(const char* text, size_t length)
	{
		const char* end = text + length;
		const bool negative = *text == '-';
		// The largest magnitude without its last digit, and that digit: 9223372036854775808 below
		// zero, 18446744073709551615 above.
		const uint64_t threshold = negative ? 922337203685477580ull : 1844674407370955161ull;
		const unsigned lastDigit = negative ? 8 : 5;
		uint64_t value = 0;
		const char* p = text + (negative ? 1 : 0);
		bool integral = true;
		for (; p < end; ++p)
		{
			if (*p < '0' || *p > '9')
			{
				integral = false;
				break;
			}
			const unsigned digit = static_cast<unsigned>(*p - '0');
			if (value >= threshold && (value > threshold || p + 1 != end || digit > lastDigit))
			{
				integral = false;
				break;
			}
			value = value * 10 + digit;
		}
		if (integral)
		{
			if (negative)
			{
				// Down to INT64_MIN, whose magnitude is one above INT64_MAX.
				return m_events.Int(value == 0 ? 0 : -static_cast<int64_t>(value - 1) - 1);
			}
			return value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
					   ? m_events.Int(static_cast<int64_t>(value))
					   : m_events.UInt(value);
		}
		double d;
		return RealOf(text, length, d) && m_events.Real(d);
	}

	JsonEvents& m_events;
	const rapidjson::StringStream& m_stream;
	ReadProgress* m_progress;
	size_t m_reported = 0;
	int m_depth = 0;
	const char* m_arrayStart = nullptr;
	// The keys of each object open, by depth (an array's slot stays unused).
	std::vector<ObjectKeys> m_keys;
};
}

bool JsonStream::Read(const std::string& text, JsonEvents& events, ReadProgress* progress)
{
	if (progress != nullptr)
	{
		progress->Start(text.size());
	}
	if (LoneCarriageReturn(text))
	{
		return false;
	}
	// The parser reads up to the text's terminating NUL.
	rapidjson::StringStream stream(text.c_str());
	Adapter adapter(events, stream, progress);
	rapidjson::Reader reader;
	// A NUL byte in the text ends the parser's reading early: the rest is jsoncpp's to read.
	const bool read = !reader.Parse<kFlags>(stream, adapter).IsError() && stream.Tell() == text.size();
	if (read && progress != nullptr)
	{
		progress->Finish();
	}
	return read;
}

bool JsonStream::ReadsAsObject(const std::string& text)
{
	// Takes every value once the first has opened an object.
	class Root : public JsonEvents
	{
	public:
		bool Null() override { return m_object; }
		bool Bool(bool) override { return m_object; }
		bool Int(int64_t) override { return m_object; }
		bool UInt(uint64_t) override { return m_object; }
		bool Real(double) override { return m_object; }
		bool String(const char*, size_t) override { return m_object; }
		bool StartObject() override
		{
			m_object = true;
			return true;
		}
		bool Key(const char*, size_t) override { return true; }
		bool EndObject() override { return true; }
		bool StartArray() override { return m_object; }
		bool EndArray() override { return true; }

	private:
		bool m_object = false;
	} root;
	return Read(text, root);
}
