#include "document/JsonText.h"

#include <cstdio>
#include <memory>

namespace
{
std::string Trimmed(const std::string& text)
{
	size_t first = text.find_first_not_of(" *\t");
	size_t last = text.find_last_not_of(" \t\r");
	return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The parser writes "* Line 3, Column 5\n  Missing ...\n" for each complaint, sometimes
// followed by a "See Line ..." line.
JsonComplaint FirstComplaint(const std::string& all)
{
	JsonComplaint complaint;
	complaint.all = all;
	size_t lineEnd = all.find('\n');
	std::string first = Trimmed(all.substr(0, lineEnd));
	if (first.rfind("Line ", 0) != 0)
	{
		complaint.what = first;
		return complaint;
	}
	complaint.where = first;
	std::sscanf(first.c_str(), "Line %d, Column %d", &complaint.line, &complaint.column);
	if (lineEnd != std::string::npos)
	{
		size_t next = all.find('\n', lineEnd + 1);
		std::string what = Trimmed(all.substr(lineEnd + 1, next == std::string::npos ? std::string::npos : next - lineEnd - 1));
		if (what.rfind("See ", 0) != 0 && what.rfind("Line ", 0) != 0)
		{
			complaint.what = what;
		}
	}
	return complaint;
}

// One reader for each dialect, made once: a recording is parsed a line at a time, and making
// a reader costs more than parsing a short line. A reader starts afresh with every text.
Json::CharReader& ReaderFor(JsonText::Dialect dialect)
{
	auto make = [](JsonText::Dialect madeFor) {
		Json::CharReaderBuilder builder;
		if (madeFor == JsonText::e_strict)
		{
			Json::CharReaderBuilder::strictMode(&builder.settings_);
		}
		else
		{
			builder["allowComments"] = true;
			// A document cut short or run into another is a fault, not the first value alone.
			builder["failIfExtra"] = true;
		}
		builder["stackLimit"] = JsonText::kMaxNesting;
		return std::unique_ptr<Json::CharReader>(builder.newCharReader());
	};
	thread_local std::unique_ptr<Json::CharReader> strict = make(JsonText::e_strict);
	thread_local std::unique_ptr<Json::CharReader> withComments = make(JsonText::e_withComments);
	return dialect == JsonText::e_strict ? *strict : *withComments;
}
}

std::string JsonComplaint::Line() const
{
	if (where.empty())
	{
		return what.empty() ? "not valid JSON" : what;
	}
	return what.empty() ? where : where + ": " + what;
}

std::string JsonComplaint::Phrase(bool withLine) const
{
	std::string said = what.empty() ? "not valid JSON" : what;
	if (column == 0)
	{
		return said;
	}
	std::string place = "column " + std::to_string(column);
	return (withLine ? "line " + std::to_string(line) + ", " + place : place) + ": " + said;
}

bool JsonText::Parse(const char* begin, const char* end, Dialect dialect, Json::Value* root,
					 JsonComplaint* complaint)
{
	std::string errors;
	try
	{
		if (ReaderFor(dialect).parse(begin, end, root, &errors))
		{
			return true;
		}
	}
	catch (const std::exception& e)
	{
		// Nesting beyond the stack limit.
		errors = std::string("* ") + e.what() + "\n";
	}
	*complaint = FirstComplaint(errors);
	return false;
}
