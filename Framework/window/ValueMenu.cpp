/*
 * Gives values drawn in the panel a tooltip and a right-click menu for copying and pasting.
 * Numbers splits a text into the numbers written in it, and CopyItems offers these beside the
 * whole text in both the read-only menu and the field menu. The functions keep no state and attach
 * to the last ImGui item, so call them right after drawing it.
 */
#include "window/ValueMenu.h"

#include "base/ShownText.h"

#include <imgui.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
bool IsDigit(char c)
{
	// The cast matters because isdigit is undefined for a negative char.
	return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Where a number may start: a digit, or a sign or point before one, not inside a word.
bool NumberStarts(const std::string& text, size_t at)
{
	// A sign straight after a digit or letter starts no number, so "3-4" gives "3" and "4", and
	// "x2" gives none.
	if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0 || text[at - 1] == '.'))
	{
		return false;
	}
	size_t digit = at;
	if (text[digit] == '-' || text[digit] == '+')
	{
		++digit;
	}
	if (digit < text.size() && text[digit] == '.')
	{
		++digit;
	}
	return digit < text.size() && IsDigit(text[digit]);
}
}

std::vector<std::string> ValueMenu::Numbers(const std::string& text)
{
	std::vector<std::string> numbers;
	for (size_t at = 0; at < text.size();)
	{
		if (!NumberStarts(text, at))
		{
			++at;
			continue;
		}
		const char* begin = text.c_str() + at;
		char* end = nullptr;
		// Only the end position is used, so the number keeps its written form. NumberStarts has
		// made sure of a digit, so the length is at least 1 and the loop moves on.
		std::strtod(begin, &end);
		const size_t length = static_cast<size_t>(end - begin);
		numbers.push_back(text.substr(at, length));
		at += length;
	}
	return numbers;
}

void ValueMenu::Help(const char* text)
{
	if (ImGui::IsItemHovered())
	{
		ImGui::SetTooltip("%s", text);
	}
}

void ValueMenu::Reading(const char* label, const char* help, const char* format, ...)
{
	char value[128];
	va_list arguments;
	va_start(arguments, format);
	// A longer value is cut to 127 characters, both as shown and as copied.
	vsnprintf(value, sizeof(value), format, arguments);
	va_end(arguments);
	ImGui::Text("%s  %s", label, value);
	Help(help);
	Copy(label, value);
}

void ValueMenu::CopyItems(const std::string& text)
{
	// The whole text, and each number of several alone.
	if (ImGui::MenuItem("Copy"))
	{
		ImGui::SetClipboardText(text.c_str());
	}
	const std::vector<std::string> numbers = Numbers(text);
	if (numbers.size() < 2)
	{
		return;
	}
	for (size_t i = 0; i < numbers.size(); ++i)
	{
		// Equal numbers, as in "0, 0", would otherwise share one label and so one ID.
		ImGui::PushID(static_cast<int>(i));
		if (ImGui::MenuItem(("Copy " + numbers[i]).c_str()))
		{
			ImGui::SetClipboardText(numbers[i].c_str());
		}
		ImGui::PopID();
	}
}

void ValueMenu::Copy(const char* id, const std::string& text)
{
	if (ImGui::BeginPopupContextItem(id))
	{
		CopyItems(text);
		ImGui::EndPopup();
	}
}

bool ValueMenu::CopyOrPaste(const std::string& shown, std::string* pasted)
{
	if (!ImGui::BeginPopupContextItem())
	{
		return false;
	}
	CopyItems(shown);
	const char* clipboard = ImGui::GetClipboardText();
	const std::string copied = clipboard != nullptr ? clipboard : "";
	// Greyed out while the clipboard is empty, so true always comes with some text in pasted.
	const bool paste = ImGui::MenuItem("Paste", nullptr, false, !copied.empty());
	if (!copied.empty())
	{
		ImGui::TextDisabled("%s", ShownText::InPanel(copied).c_str());
	}
	ImGui::EndPopup();
	if (paste)
	{
		*pasted = copied;
	}
	return paste;
}
