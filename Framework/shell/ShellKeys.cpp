#include "shell/ShellKeys.h"

// What the shell and the window glue handle, then the mouse.
const ShellKey shellKeys[] = {
	{"Esc", "close the list, leave the field or clear the selection, else quit"},
	{"[ ]", "previous / next scene"},
	{"p", "pause"},
	{"r", "restart, keeping tuned values"},
	{"x z", "zoom in / out"},
	{"arrows F1", "pan the view (F1 left)"},
	{"Home", "reset the view"},
	{"space", "drop a random bomb"},
	{"Ctrl+S", "save the running world"},
	{"Ctrl+P", "save a picture of the world"},
	{"Tab", "hide / show the panel"},
	{"Ctrl+ Ctrl-", "larger / smaller UI scale"},
	{"panel's edge", "drag to widen or narrow the panel"},
	{"left click", "select a body to inspect"},
	{"left drag", "drag a body"},
	{"Shift+left", "aim and fire a bomb"},
	{"right drag", "pan the view"},
	{"wheel", "zoom"},
};
const int shellKeyCount = sizeof(shellKeys) / sizeof(shellKeys[0]);
