// One pass over a JSON text with comments, as a scene document is written, handing each value
// on as it is read (RapidJSON's reader underneath), without ever holding the text's values.
//
// jsoncpp, through JsonText, stays the judge of the text: the pass takes only what jsoncpp
// reads as the very same values, and ends (false) at anything else, for the caller to read the
// text through JsonText from the start. It ends at every form a strict parser refuses and
// jsoncpp takes its own way (01, 1., -, +1, trailing commas, a byte-order mark, control
// characters in strings), at every fault of the text (whose message is jsoncpp's to give), and
// at what both parsers take but jsoncpp reads otherwise: a key twice in an object (jsoncpp keeps
// the last), a comment between a key and its colon or in an empty array (jsoncpp refuses
// them), a carriage return that ends no line (jsoncpp ends a // comment there), a NUL byte, and
// nesting deeper than any document needs. Numbers are given as jsoncpp holds them: a whole
// number that fits 64 bits as an integer, anything else as the double nearest to it.
#ifndef JSON_STREAM_H
#define JSON_STREAM_H

#include <cstddef>
#include <cstdint>
#include <string>

class ReadProgress;

// What the pass hands on, in the text's order. Each returns false to end the pass.
class JsonEvents
{
public:
	virtual ~JsonEvents() = default;

	virtual bool Null() = 0;
	virtual bool Bool(bool b) = 0;
	// jsoncpp's intValue: a whole number from INT64_MIN to INT64_MAX.
	virtual bool Int(int64_t i) = 0;
	// jsoncpp's uintValue: a whole number above INT64_MAX that fits 64 bits.
	virtual bool UInt(uint64_t u) = 0;
	virtual bool Real(double d) = 0;
	// The text is the pass's until the call returns.
	virtual bool String(const char* text, size_t length) = 0;
	virtual bool StartObject() = 0;
	virtual bool Key(const char* text, size_t length) = 0;
	virtual bool EndObject() = 0;
	virtual bool StartArray() = 0;
	virtual bool EndArray() = 0;
};

class JsonStream
{
public:
	// Deeper nesting ends the pass, well within JsonText's limit.
	static constexpr int kMaxNesting = 32;

	// Reads the whole text, handing its values to events; progress, when given, follows the
	// bytes read. True when the text was read to its end as jsoncpp reads it; false when the
	// pass ended, by the events or at anything jsoncpp may read otherwise.
	static bool Read(const std::string& text, JsonEvents& events, ReadProgress* progress = nullptr);
	// Whether the pass reads the whole text, and it is an object, keeping none of its values.
	static bool ReadsAsObject(const std::string& text);
};

#endif
