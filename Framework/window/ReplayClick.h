// A left click in the world while a replay plays only looks: it selects what is under it, and
// its press and release never reach the recorded world, where even a grab let go at once would
// change it. A press that drags is the user's taking over: it reaches the shell as it would
// have, at the press point, and the replay hands over as for any other change.
#ifndef REPLAY_CLICK_H
#define REPLAY_CLICK_H

class Shell;

class ReplayClick
{
public:
	// A plain left press in the world while replaying: held back.
	void Press(int x, int y);
	// The mouse moved with a button held: true when the move is taken, because the held press
	// may still be a click. Once it drags, the press goes to the shell and the move is not
	// taken.
	bool Dragged(Shell* shell, int x, int y);
	// The left button went up: true when it was a held press, which selects.
	bool Released(Shell* shell, int x, int y);

private:
	bool m_held = false;
	int m_x = 0;
	int m_y = 0;
};

#endif
