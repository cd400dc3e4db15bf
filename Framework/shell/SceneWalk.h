// Which entry of the scene list runs, which is chosen to run from the end of the frame, and
// where [ and ] count from: the running entry, or the one last tried when it failed to open.
// Past an entry that fails, [ and ] go on in their direction; an entry chosen from the list
// that fails leaves the running one running.
#ifndef SCENE_WALK_H
#define SCENE_WALK_H

class SceneWalk
{
public:
	int Running() const { return m_running; }
	int Chosen() const { return m_chosen; }

	// The entry runs from now on, and [ and ] count from it.
	void Ran(int index);
	// The entry was tried and did not open: [ and ] count from it.
	void Tried(int index);
	// Chosen from the list.
	void Choose(int index);
	// [ (direction -1) or ] (1) in a list of count entries, from where they count.
	void Step(int direction, int count);
	// The chosen entry failed to open at index: the entry to try next, the running one when
	// the walk ends there.
	int NextAfter(int failed, int count);
	// At the frame's end, once the chosen entry has run or failed: nothing is chosen.
	void Settle();

private:
	int m_running = 0;
	int m_chosen = 0;
	int m_stepFrom = 0;
	// The way the last [ or ] went, 0 for a choice from the list.
	int m_direction = 0;
};

#endif
