// The shell's key list and its key handling read one table: every key the list names is one
// the shell keeps from the scene, and it keeps no other.
#include "scene/Test.h"
#include "shell/Shell.h"
#include "shell/ShellKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace
{
// Keeps the keys it is handed where they outlive it: a restart replaces it.
class KeyProbe : public Test
{
public:
	explicit KeyProbe(std::string* pressed) : m_pressedTo(pressed) {}
	void KeyPressed(unsigned char key) override { m_pressedTo->push_back(static_cast<char>(key)); }
	std::string* m_pressedTo;
};

using Code = std::pair<int, bool>;

// The codes the list's lines name, each line's words read as keys; the mouse's words name none.
std::set<Code> ListedCodes()
{
	const std::set<std::string> mouseWords = {"left", "click", "drag", "Shift+left", "right", "wheel", "panel's", "edge"};
	// The window steps the UI scale on Ctrl with + and -, which reach the shell as no key.
	const std::set<std::string> ctrlWords = {"Ctrl+", "Ctrl-"};
	std::set<Code> codes;
	for (int i = 0; i < shellKeyCount; ++i)
	{
		std::istringstream words(shellKeys[i].keys);
		for (std::string word; words >> word;)
		{
			if (word.size() == 1)
			{
				codes.insert({static_cast<unsigned char>(word[0]), false});
			}
			else if (word == "Esc" || word == "space" || word == "Ctrl+S" || word == "Ctrl+P" || word == "Tab")
			{
				const int key = word == "Esc"	   ? kKeyEscape
								: word == "space"  ? ' '
								: word == "Ctrl+S" ? kKeySave
								: word == "Tab"	   ? kKeyTab
												   : kKeyPicture;
				codes.insert({key, false});
			}

			else if (word == "arrows")
			{
				for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown})
				{
					codes.insert({key, true});
				}
			}
			else if (word == "F1" || word == "Home")
			{
				codes.insert({word == "F1" ? kKeyF1 : kKeyHome, true});
			}
			else
			{
				EXPECT_EQ(mouseWords.count(word) + ctrlWords.count(word), 1u) << "the list names \"" << word << "\", which this test cannot read";
			}
		}
	}
	return codes;
}
}

TEST(ShellKeys, TheListNamesEveryKeyTheShellKeepsAndNoOther)
{
	std::set<Code> kept;
	for (int key = 0; key < 256; ++key)
	{
		std::string pressed;
		Shell shell;
		shell.RunScene(new KeyProbe(&pressed));
		shell.KeyPressed(static_cast<unsigned char>(key));
		if (pressed.empty())
		{
			kept.insert({key, false});
		}
	}
	// The window takes its pictures, and hides and shows the panel, before the key reaches
	// the shell.
	kept.insert({kKeyPicture, false});
	kept.insert({kKeyTab, false});

	for (int key = 0; key < 256; ++key)
	{
		Shell shell;
		// A view away from the start, which the view keys move and Home brings back.
		shell.MouseButton(kMouseRight, kMouseDown, 100, 100, false);
		shell.MouseDragged(160, 130);
		shell.MouseButton(kMouseRight, kMouseUp, 160, 130, false);
		shell.WheelTurned(1);
		const b2Vec2 center = shell.GetSettings().cameraCenter;
		const float zoom = shell.GetCamera().m_zoom;
		shell.SpecialKeyPressed(key);
		if (shell.GetSettings().cameraCenter != center || shell.GetCamera().m_zoom != zoom)
		{
			kept.insert({key, true});
		}
	}
	EXPECT_EQ(kept, ListedCodes());
}
