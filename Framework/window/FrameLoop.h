// The window's frames, with the world stepped on the step worker. Each displayed frame
// starts the next step on the worker (or a slice of a replay's seek), then draws the frame
// finished before it with the control panel as it was laid out then, and swaps; once the
// step is done it finishes that frame: the changes that waited for the step, then the rest
// of the frame in the frame sequence's order (WindowFrame): the caption and notices, the
// panel's turn (which may call the shell), the scene switch. Drawing and stepping share the
// frame's time, and the list being drawn is never the one being filled. The rules that keep
// the two threads apart are written at the top of FrameLoop.cpp.
//
// A step that runs longer than a frame leaves the window showing the last finished frame,
// with a notice of how long the step has run once it runs long; the window redraws it only
// when that changes, and the next step starts as soon as the last is done and its frame
// finished, not at the next tick. The keys and the panel still answer: Esc and the panel's
// Quit end the program at once; the panel's Pause and every other change wait for the step
// in the order made, and the notice lists them.
//
// The window glue hands it the window library's callbacks; the benchmark drives it frame by
// frame.
#ifndef FRAME_LOOP_H
#define FRAME_LOOP_H

#include "base/Camera.h"
#include "document/ReadProgress.h"
#include "scene/DrawList.h"
#include "session/WindowFrame.h"
#include "shell/StepWorker.h"
#include "window/PanelInput.h"
#include "window/ReplayClick.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ControlPanel;
class Shell;
class ShellHolder;
class WindowReplay;

class FrameLoop : private WindowFrame::Hooks
{
public:
	// Before the window opens: Mesa's software rasteriser (llvmpipe) gets half the cores the
	// program may run on, at most eight, unless LP_NUM_THREADS says otherwise; with one thread per core its threads
	// crowd out the world's step and the window's own thread. Other drivers ignore it.
	static void ShareTheCores();

	// Draws into the window library's current window the session on the holder's shell.
	// Without a thread each step runs on the window's own thread (for comparing the two);
	// without the panel the frame has none.
	FrameLoop(ShellHolder& shells, WindowReplay* replay, bool threaded = true, bool withPanel = true);
	~FrameLoop() override;

	FrameLoop(const FrameLoop&) = delete;
	FrameLoop& operator=(const FrameLoop&) = delete;

	// One tick of the window's timer, or the window library's redisplay: a displayed frame;
	// while a step overruns, a redraw only of what changed, and the next frame once the step
	// is done. Nothing once the program is to end.
	void Display();
	// The window was uncovered: the next tick redraws it even while a step runs.
	void Uncovered();
	// Waits for the step (or the open) under way, if any, and finishes its frame.
	void Settle();
	// Opens the document after the frame under way, on the step worker, the window showing
	// how far the read has got meanwhile and answering as during a long step. The panel's
	// Open and its listed documents come here (not in a replay, which opens what its
	// recording opens).
	void Open(const std::string& path);
	// A document is being opened on the worker.
	bool Opening() const { return m_opening; }

	// The window library's input.
	void KeyPressed(unsigned char key, int x, int y);
	void KeyReleased(unsigned char key, int x, int y);
	void SpecialKeyPressed(int key, int x, int y);
	void SpecialKeyReleased(int key, int x, int y);
	// shiftOnly: Shift is the only modifier held.
	void MouseButton(int button, int state, int x, int y, bool shiftOnly);
	void MouseDragged(int x, int y);
	void MouseHovered(int x, int y);
	void WheelTurned(int direction, int x, int y);
	void Reshape(int width, int height);

	// The program is to end: Esc or Quit between steps, or while a step runs (at once).
	bool Quitting() const;
	// A step runs (or is done but its frame not finished): the shell is the worker's, and a
	// program ending now must not read it.
	bool Stepping() const { return m_worker->IsBusy(); }
	// Steps on a thread of their own from now on, or on the window's thread; between frames.
	void UseThread(bool threaded);
	// The shell of the running session (a seek back replaces it); not while Stepping.
	Shell& GetShell() const;
	// The lines of the notice of a long step, as the last frame drew them; none when it drew
	// none.
	const std::vector<std::string>& GetBusyNotice() const { return m_busyNotice; }

	// The frames drawn so far, each a glutSwapBuffers: a new frame, or the same one redrawn.
	int GetFramesDrawn() const { return m_framesDrawn; }
	// Called on the window's thread as each frame that ran a job ends, with the shell between
	// its steps and the job's time in seconds (the benchmark times the window's frames by it).
	void SetFrameEnded(std::function<void(Shell&, double)> ended) { m_frameEnded = std::move(ended); }

	// How long a step runs before the window says so; sooner once something waits for it.
	static constexpr double kLongStepSeconds = 0.25;
	static constexpr double kHeardStepSeconds = 0.05;

private:
	struct PendingPicture
	{
		std::string path;
		Camera camera;
	};

	// Before the first step: the world as it opened, its caption and the panel.
	void ShowFirst();
	void BeginFrame(StepWorker::Clock::time_point start);
	void BeginOpening();
	void EndOpening();
	// Ends the job done: the frame's or the open's.
	void EndJob();
	void DrawShown();
	void EndFrame();
	// The window's parts of the frame (WindowFrame::Hooks).
	void AfterWork(Shell& shell, WindowFrame::Work work) override;
	void BeforeText(Shell& shell) override;
	void AfterText(Shell& shell) override;
	void Panel(Shell& shell) override;
	void LayPanel(Shell& shell);
	// The world of this frame drawn as it stands, without a step, into the list shown.
	void DrawAsItStands(int list);
	// Draws into the list from now on, in the view in force.
	void Target(DrawList* list);
	void TakePictures();
	// The lines of the notice of a long step, as a frame drawn now would draw them.
	std::vector<std::string> BusyNotice() const;
	void DrawBusyNotice();
	// Drawing the shown frame again now would show something other than the last drawing.
	bool ShownChanged() const;
	// A press or release on the Pause or Quit button of the panel drawn while a step runs.
	bool BusyButton(int button, int state, int x, int y);
	void Make(const std::string& what, std::function<void(Shell&)> call);
	bool Replaying() const;

	ShellHolder& m_shells;
	WindowReplay* m_replay;
	ControlPanel* m_panel = nullptr;
	PanelInput m_panelInput;
	ReplayClick m_replayClick;
	// The frame under way: begun, its work on the worker, or ended.
	WindowFrame m_frame;
	bool m_frameBegun = false;
	std::unique_ptr<StepWorker> m_worker;
	// The frame number the frame's text and pictures go by.
	int m_textFrame = 0;

	// The frame shown and the one the step fills; the shown frame's caption and notices, a
	// replay's status, and the notice of a long step.
	DrawList m_worlds[2];
	int m_shown = 0;
	bool m_anyShown = false;
	DrawList m_text;
	DrawList m_status;
	DrawList m_busy;
	std::vector<std::string> m_busyNotice;
	// The document to open after the frame, and the one being opened with how far its read
	// has got.
	std::string m_toOpen;
	std::string m_opened;
	bool m_opening = false;
	ReadProgress m_progress;
	int m_framesDrawn = 0;
	// Uncovered or resized since the last drawing.
	bool m_uncovered = false;
	std::function<void(Shell&, double)> m_frameEnded;
	// The baseline above the shown frame's notices and status lines.
	int m_freeLine = 0;

	// Frames shown that stepped the scene, for the pictures' names.
	int m_framesShown = 0;
	// Ctrl+P: a picture of the next frame; pictures of the shown frame to take.
	bool m_pictureAsked = false;
	std::vector<PendingPicture> m_pictures;
	// Ctrl+S pressed while the file-name field was being typed in: the save waits for the
	// panel's next frame, which writes the characters typed so far into the name.
	bool m_savePending = false;

	bool m_quitNow = false;
	// The last step ran long: the next one says so from its start.
	bool m_lastStepLong = false;
	// Presses on the panel that wait for the step, and the buttons whose release a busy
	// Pause or Quit took.
	int m_heldPanelClicks = 0;
	bool m_taken[3] = {};
};

#endif
