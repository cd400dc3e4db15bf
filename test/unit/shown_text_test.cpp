// Text from outside as the program shows it: cut to a stated length at whole characters, and
// in a message quoted on one line.
#include "base/ShownText.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShownText, LongTextIsCutAtWholeCharactersAndQuotedOnOneLine)
{
	struct Case
	{
		std::string text;
		size_t longest;
		std::string cut;
		std::string oneLine;
	};
	const std::string e = "\xc3\xa9";
	const Case cases[] = {
		{"crate", 5, "crate", "crate"},
		{"crates", 5, "crate...", "crate..."},
		{"", 5, "", ""},
		{"a\nb\tc\x7f" "d", 8, "a\nb\tc\x7f" "d", "a?b?c?d"},
		// Two bytes a character: five of them are ten bytes.
		{e + e + e + e + e + e, 5, e + e + e + e + e + "...", e + e + e + e + e + "..."},
		// Bytes that are no UTF-8 at all are cut where five characters would be at their longest.
		{std::string(1000, '\x80'), 5, std::string(20, '\x80') + "...", std::string(20, '\x80') + "..."},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text.substr(0, 20));
		EXPECT_EQ(ShownText::Cut(c.text, c.longest), c.cut);
		EXPECT_EQ(ShownText::OneLine(c.text, c.longest), c.oneLine);
	}

	const std::string huge = "Spring\nforce" + std::string(100000, 'x');
	EXPECT_EQ(ShownText::Quoted(huge), "\"Spring?force" + std::string(28, 'x') + "...\"");
	EXPECT_EQ(ShownText::Quoted("Spring"), "\"Spring\"");
	EXPECT_EQ(ShownText::InPanel("a\nb" + std::string(100000, 'w')), "a?b" + std::string(61, 'w') + "...");
}
