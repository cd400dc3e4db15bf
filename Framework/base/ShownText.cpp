#include "base/ShownText.h"

namespace
{
// The longest UTF-8 sequence of one character.
const size_t kLongestSequence = 4;

// The byte goes on the character before it.
bool Continues(char c)
{
	return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}

std::string ShownText::Cut(const std::string& text, size_t longest)
{
	// Bytes that are no UTF-8 are cut where whole characters would be at their longest.
	size_t characters = 0;
	for (size_t at = 0; at < text.size(); ++at)
	{
		const bool starts = !Continues(text[at]);
		if ((starts && characters == longest) || at == kLongestSequence * longest)
		{
			return text.substr(0, at) + "...";
		}
		characters += starts ? 1 : 0;
	}
	return text;
}

std::string ShownText::OneLine(const std::string& text, size_t longest)
{
	std::string line = Cut(text, longest);
	for (char& c : line)
	{
		const unsigned char byte = static_cast<unsigned char>(c);
		c = byte < 0x20 || byte == 0x7f ? '?' : c;
	}
	return line;
}

std::string ShownText::Quoted(const std::string& text)
{
	return "\"" + OneLine(text, kQuotedLength) + "\"";
}

std::string ShownText::InPanel(const std::string& name)
{
	return OneLine(name, kPanelLength);
}
