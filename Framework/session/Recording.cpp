#include "Recording.h"

#include <box2d/box2d.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>

bool Recording::DocumentParses(const std::string& text, std::string* reason)
{
	// The scene reader's own settings: comments are allowed.
	Json::CharReaderBuilder builder;
	std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
	Json::Value root;
	std::string errors;
	if (!parser->parse(text.data(), text.data() + text.size(), &root, &errors))
	{
		// "* Line 3, Column 7\n  Missing ','..." as "line 3, column 7: Missing ','...".
		std::string where = errors.substr(0, errors.find('\n'));
		std::string what = errors.size() > where.size() ? errors.substr(where.size() + 1) : "";
		where = where.substr(std::min(where.size(), where.find_first_not_of("* ")));
		what = what.substr(std::min(what.size(), what.find_first_not_of(' ')));
		what = what.substr(0, what.find('\n'));
		for (std::string word : {"Line", "Column"})
		{
			size_t at = where.find(word);
			if (at != std::string::npos)
			{
				where[at] = static_cast<char>(word[0] - 'A' + 'a');
			}
		}
		*reason = where.empty() ? "not valid JSON" : where + (what.empty() ? "" : ": " + what);
		return false;
	}
	if (!root.isObject())
	{
		*reason = "its root is not a JSON object";
		return false;
	}
	return true;
}

std::string Recording::ProgramVersion()
{
	char text[64];
	snprintf(text, sizeof(text), "Box2D testbed 1.0 (Box2D %d.%d.%d)", b2_version.major,
			 b2_version.minor, b2_version.revision);
	return text;
}
