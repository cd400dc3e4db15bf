// The shell's own keys and mouse actions, one row for each line the Scene section lists after
// the running scene's: the keys as the line names them, what they do, and the key codes that
// do it with the command each stands for. The shell's key handling reads the commands from
// this table, as a scene's reads its KeyBinding table, so that the list cannot name a key the
// shell does not keep, nor the shell keep one the list does not name. The window glue takes
// Ctrl+P, Tab and Ctrl with + and - itself (the last two lines without codes, as the mouse's:
// they reach the shell as panel and scale changes), and gives Esc first to the panel's list
// and field.
#ifndef SHELL_KEYS_H
#define SHELL_KEYS_H

enum ShellCommand
{
	e_noCommand,
	e_quit,
	e_previousScene,
	e_nextScene,
	e_pause,
	e_restart,
	e_zoomIn,
	e_zoomOut,
	e_panLeft,
	e_panUp,
	e_panRight,
	e_panDown,
	e_resetView,
	e_dropBomb,
	e_saveWorld,
	e_savePicture,
	e_measure,
};

struct ShellKeyCode
{
	int key;
	// A special key of the window library, not a character.
	bool special;
	ShellCommand command;
};

struct ShellKey
{
	static constexpr int kMostCodes = 5;

	const char* keys;
	const char* help;
	// The codes the line names, in its order; the mouse's lines have none. The unused end is
	// e_noCommand.
	ShellKeyCode codes[kMostCodes];
};

// In the order the list shows them.
extern const ShellKey shellKeys[];
extern const int shellKeyCount;

// What the key stands for in the table; e_noCommand for a key the shell leaves to the scene.
ShellCommand ShellCommandFor(int key, bool special);

#endif
