// The scenes' options that live for the whole run rather than in one scene object (the
// explosions' method, rays and pause after a blast; the sticky arrows' pictures), by name:
// what a session starts from besides the run settings. The registry's file fills the table,
// so that the rest of the program knows them only by their names and ranges.
#ifndef RUN_OPTION_H
#define RUN_OPTION_H

struct RunOption
{
	// A recording keeps the option as header[group][name], or header[name] without a group.
	const char* group;
	const char* name;
	// A switch is 0 or 1, kept as false or true.
	bool isSwitch;
	int low;
	int high;
	int (*get)();
	void (*set)(int value);
};

// Every run-wide option, in the order a recording's header lists them.
extern const RunOption runOptions[];
extern const int runOptionCount;

#endif
