// Key taps shorter than a step: a key pressed and released between two steps would reach the
// scene as a press and a release before the step, which then never sees it held. The release
// of a key pressed since the last step waits for the next step that runs, so that a tap counts
// as held for one step.
#ifndef KEY_TAPS_H
#define KEY_TAPS_H

#include <vector>

class KeyTaps
{
public:
	void Pressed(unsigned char key);
	// Whether the release reaches the scene now; false when it waits for the step.
	bool ReleasedNow(unsigned char key);
	// After the scene's step: the releases that waited for it, in the order they came.
	std::vector<unsigned char> Stepped();
	// A new scene knows none of the keys.
	void Clear();

private:
	std::vector<unsigned char> m_pressed;
	std::vector<unsigned char> m_releases;
};

#endif
