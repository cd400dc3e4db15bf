// The shell's own keys and mouse actions, as the Scene section lists them after the running
// scene's: what the shell and the window glue handle, then the mouse.
#ifndef SHELL_KEYS_H
#define SHELL_KEYS_H

struct ShellKey
{
	const char* keys;
	const char* help;
};

// In the order the list shows them.
extern const ShellKey shellKeys[];
extern const int shellKeyCount;

#endif
