// Parsing JSON text that comes from outside (scene documents, recordings, the documents a
// recording carries). The parser reports most faults as messages but nesting beyond its
// stack limit by throwing; here every fault comes back the same way, as a false result with
// the parser's first complaint, so that no input can end the program.
#ifndef JSON_TEXT_H
#define JSON_TEXT_H

#include <json/json.h>

#include <string>

// The parser's first complaint: where it stopped ("Line 3, Column 5", empty when it named
// no place) and what it found ("Missing ',' or '}' in object declaration").
struct JsonComplaint
{
	std::string where;
	std::string what;
	// The place as numbers, 0 when the parser named none.
	int line = 0;
	int column = 0;
	// Every complaint in the parser's own words, one "* Line ..." block each.
	std::string all;

	// "Line 3, Column 5: Missing ..." on one line, or as much of it as there is.
	std::string Line() const;
	// The same where a message goes on after a colon: "line 3, column 5: Missing ...", or
	// "column 5: Missing ..." for a text of one line whose line the message names already.
	std::string Phrase(bool withLine) const;
};

class JsonText
{
public:
	// Deeper nesting than any document or recording needs is refused.
	static constexpr int kMaxNesting = 64;

	enum Dialect
	{
		// The scene reader's features: comments wherever whitespace may stand.
		e_withComments,
		// Plain JSON, as a recording's lines are written.
		e_strict
	};

	// Parses the text between begin and end in place (no copy of a large text is made) into
	// root; text after the value is a fault. False with the complaint on any fault.
	static bool Parse(const char* begin, const char* end, Dialect dialect, Json::Value* root,
					  JsonComplaint* complaint);
	static bool Parse(const std::string& text, Dialect dialect, Json::Value* root, JsonComplaint* complaint)
	{
		return Parse(text.data(), text.data() + text.size(), dialect, root, complaint);
	}
};

#endif
