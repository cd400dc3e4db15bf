// A value of the Inspect section as text to copy and paste: a right-click on a value opens a
// menu that copies it, or one of the numbers in it, and on a field pastes what was copied, as
// though typed there and entered. The window library passes no system clipboard, so the
// copies stay within the program, in the panel library's own clipboard, which the fields'
// Ctrl+C and Ctrl+V share.
#ifndef VALUE_MENU_H
#define VALUE_MENU_H

#include <string>
#include <vector>

class ValueMenu
{
public:
	// What the last item drawn means, on hover.
	static void Help(const char* text);
	// A value shown, not edited ("label  value"), with what it means on hover and a menu that
	// copies it.
	static void Reading(const char* label, const char* help, const char* format, ...);

	// The menu of the last item drawn, a value shown as the text: id names it among its
	// neighbours, since a text drawn alone has none.
	static void Copy(const char* id, const std::string& text);
	// The menu of the last item drawn, a field showing the text: true, with what was copied in
	// pasted, when Paste was chosen.
	static bool CopyOrPaste(const std::string& shown, std::string* pasted);

	// The numbers in the text, each as it is written there ("0.5, -1e+03 (2)": "0.5",
	// "-1e+03", "2").
	static std::vector<std::string> Numbers(const std::string& text);

private:
	// The copying items of a menu of the text.
	static void CopyItems(const std::string& text);
};

#endif
