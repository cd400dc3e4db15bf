// The order of one frame's work, written here alone: the window's frame loop, the headless
// replay, a replay's seek and the tests all run their frames through it.
//
//   Begin  the frame's recorded input (a replay's), which says whether the world steps
//   Step   the world's step (on the step worker in the window)
//   End    the caption and notices, with what the window draws around them; the panel's
//          turn (the window's, which may call the shell); the frame's recorded panel
//          changes; the scene switch; and the frame's end, where a replay checks the
//          world's digest and moves on to the next recorded frame
//
// A replay's frames come from a FrameFeed; a session of the user's own has none.
#ifndef FRAME_SEQUENCE_H
#define FRAME_SEQUENCE_H

class Shell;

class FrameFeed
{
public:
	virtual ~FrameFeed() = default;
	// Before the step: the frame's recorded input. False when the world does not step this
	// frame (a paused replay, the last frame of a session that ended before its step).
	virtual bool Input(Shell& shell) = 0;
	// After the panel's turn: the frame's recorded panel changes.
	virtual void Panel(Shell& shell) = 0;
	// Whether the frame ends with the scene switch.
	virtual bool SwitchesScene() const = 0;
	// The frame's end, after the switch.
	virtual void End(Shell& shell) = 0;
};

class FrameSequence
{
public:
	// The window's own parts of a frame, at their places in it; none without a window.
	class Hooks
	{
	public:
		virtual ~Hooks() = default;
		// Before the caption and notices (where they are drawn) and after them.
		virtual void BeforeText(Shell& shell) { (void)shell; }
		virtual void AfterText(Shell& shell) { (void)shell; }
		// The panel's turn, which may call the shell.
		virtual void Panel(Shell& shell) { (void)shell; }
	};

	// Whether the world steps this frame.
	static bool Begin(Shell& shell, FrameFeed* feed);
	static void Step(Shell& shell);
	// Once the step is done (or at once when there is none). The feed's end comes last: a
	// replay's seek back may replace the shell there.
	static void End(Shell& shell, FrameFeed* feed, Hooks* hooks = nullptr);
	// The three in turn, where no worker runs the step.
	static void Run(Shell& shell, FrameFeed* feed, Hooks* hooks = nullptr);
};

#endif
