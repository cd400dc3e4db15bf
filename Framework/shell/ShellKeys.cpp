/*
 * Keeps the shell's keys in one table that serves both the printed list and the lookup from a key
 * code to its command. A row may carry several codes, each with its own command, and a row without
 * codes is only text for the list.
 */
#include "shell/ShellKeys.h"

#include "shell/WindowCodes.h"

// What the shell and the window glue handle, then the mouse.
const ShellKey shellKeys[] = {
	{"Esc", "close the list, leave the field or clear the selection, else quit", {{kKeyEscape, false, e_quit}}},
	{"[ ]", "previous / next scene", {{'[', false, e_previousScene}, {']', false, e_nextScene}}},
	{"p", "pause", {{'p', false, e_pause}}},
	{"r", "restart, keeping tuned values", {{'r', false, e_restart}}},
	{"x z", "zoom in / out", {{'x', false, e_zoomIn}, {'z', false, e_zoomOut}}},
	{"arrows F1",
	 "pan the view (F1 left)",
	 {{kKeyLeft, true, e_panLeft},
	  {kKeyUp, true, e_panUp},
	  {kKeyRight, true, e_panRight},
	  {kKeyDown, true, e_panDown},
	  {kKeyF1, true, e_panLeft}}},
	{"Home", "reset the view", {{kKeyHome, true, e_resetView}}},
	{"space", "drop a random bomb", {{' ', false, e_dropBomb}}},
	{"Ctrl+S", "save the running world", {{kKeySave, false, e_saveWorld}}},
	{"Ctrl+P", "save a picture of the world", {{kKeyPicture, false, e_savePicture}}},
	{"l", "measure: then drag for a distance and an angle", {{'l', false, e_measure}}},
	{"Tab", "hide / show the panel", {}},
	{"Ctrl+ Ctrl-", "larger / smaller UI scale", {}},
	{"panel's edge", "drag to widen or narrow the panel", {}},
	{"left click", "select a body to inspect", {}},
	{"left drag", "drag a body", {}},
	{"Shift+left", "aim and fire a bomb", {}},
	{"right drag", "pan the view", {}},
	{"wheel", "zoom", {}},
};
const int shellKeyCount = sizeof(shellKeys) / sizeof(shellKeys[0]);

ShellCommand ShellCommandFor(int key, bool special)
{
	for (const ShellKey& row : shellKeys)
	{
		for (const ShellKeyCode& code : row.codes)
		{
			// The special flag has to match too, since the two kinds of code overlap: 100 is the
			// left arrow as a special key and the letter d as a character. The arrow pans left; d
			// finds no row and ends as e_noCommand. Letters match in lower case only.
			if (code.command != e_noCommand && code.key == key && code.special == special)
			{
				return code.command;
			}
		}
	}
	return e_noCommand;
}
