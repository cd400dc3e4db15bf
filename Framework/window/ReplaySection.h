// The control panel's Replay section, while a replay plays in the window: the frame, a slider
// that seeks, and play or pause.
#ifndef REPLAY_SECTION_H
#define REPLAY_SECTION_H

class WindowReplay;

class ReplaySection
{
public:
	// Draws the section into the current ImGui window; nothing once the replay has ended.
	static void Draw(WindowReplay* replay);
};

#endif
