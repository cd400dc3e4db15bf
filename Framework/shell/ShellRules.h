// The rules of the shell that changed from one build to the next, numbered as the recordings
// made under them are: a recording replays by the rules of its own version, so that a session
// recorded before a rule changed replays as it ran. A live session plays by the newest.
//   1  the first recordings.
//   2  a key pressed and released between two steps is held for one step; an edit that leaves
//      a dynamic body without mass is refused; a choice in the outline holds the view where it
//      put it, against a scene that follows a body, until Home; l arms the measure tool
//      (before, it went to the scene, which kept no l); the panel can be hidden, widened and
//      scaled (scale and panel events), the header holds the panel the session started with,
//      and start views fit the world area the panel leaves.
#ifndef SHELL_RULES_H
#define SHELL_RULES_H

struct ShellRules
{
	static constexpr int kOldest = 1;
	static constexpr int kNewest = 2;

	int version = kNewest;

	bool TapHeldForAStep() const { return version >= 2; }
	bool RefusesMassless() const { return version >= 2; }
	bool OutlineHoldsView() const { return version >= 2; }
	bool KeepsMeasureKey() const { return version >= 2; }
	bool RecordsThePanel() const { return version >= 2; }
};

#endif
