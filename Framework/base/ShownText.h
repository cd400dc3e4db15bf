// Text from outside (a name from a document, a recording or the command line) as the program
// shows it: cut short, and in a message quoted on one line. Only what is shown is cut; the text
// itself is kept whole wherever it is stored, in the world and in documents. A name of
// megabytes then costs a message or a row of the panel no more than a short one, and a name
// with line ends in it cannot break a message into lines that look like others.
#ifndef SHOWN_TEXT_H
#define SHOWN_TEXT_H

#include <cstddef>
#include <string>

class ShownText
{
public:
	// The most characters of a name the panel shows (in the Outline and Inspect sections),
	// and of a text a message quotes.
	static constexpr size_t kPanelLength = 64;
	static constexpr size_t kQuotedLength = 40;

	// The text's first longest characters (each a whole UTF-8 sequence), followed by "..." when
	// there are more. Only what is kept is read.
	static std::string Cut(const std::string& text, size_t longest);
	// The same on one line: control characters (line ends among them) are shown as '?'.
	static std::string OneLine(const std::string& text, size_t longest);
	// As a message quotes it: on one line, cut to kQuotedLength, between double quotes
	// ("\"Spring?force\"").
	static std::string Quoted(const std::string& text);
	// A name as the panel shows it: on one line, cut to kPanelLength.
	static std::string InPanel(const std::string& name);
};

#endif
