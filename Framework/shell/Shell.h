// The application shell without the window library: the run settings, the camera, the
// running scene and the routing of input. The window glue feeds it the window library's
// events and the control panel calls it for every change the user makes there; each such
// call is a SessionEvent that the shell's observer sees before the shell acts on it, so a
// recorder keeps every change and a replay makes it again through Apply.
//
// The scene list holds the registry's scenes, then the scene documents opened, in the
// order they were opened. The running world can be saved as a document.
//
// A left click that does not drag selects the body under it (a click on empty space clears
// the selection); the Inspect section shows what is selected and edits the world through the
// shell, and the Outline section chooses what to select.
#ifndef SHELL_H
#define SHELL_H

#include "base/Camera.h"
#include "base/RunSettings.h"
#include "base/SettingsField.h"
#include "scene/DebugDraw.h"
#include "scene/PlotStore.h"
#include "scene/SceneTunable.h"
#include "scenes/SceneEntry.h"
#include "shell/OwnerThread.h"
#include "shell/SessionEvent.h"
#include "shell/ShellObserver.h"

#include <box2d/box2d.h>

#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class ReadProgress;
class Test;

class Shell
{
public:
	static constexpr int kTickMillis = 16;
	static constexpr int kPanelWidth = 220;
	// Wide enough that every scene's help lines fit beside the panel.
	static constexpr int kStartWidth = 1024;
	static constexpr int kStartHeight = 640;
	static constexpr int kMouseLeft = 0;
	static constexpr int kMouseRight = 2;
	static constexpr int kMouseDown = 0;
	static constexpr int kMouseUp = 1;
	// Special key codes of the window library.
	static constexpr int kKeyF1 = 1;
	static constexpr int kKeyLeft = 100;
	static constexpr int kKeyUp = 101;
	static constexpr int kKeyRight = 102;
	static constexpr int kKeyDown = 103;
	static constexpr int kKeyHome = 106;
	// The window library delivers Ctrl+S as this character.
	static constexpr unsigned char kKeySave = 19;
	static constexpr unsigned char kKeyEscape = 27;
	// A press and a release no farther apart than this, in pixels, are a click; a fixture
	// within as many pixels of a click is under it.
	static constexpr int kClickPixels = 4;
	// Notices in the window last about five seconds.
	static constexpr int kNoticeFrames = 5000 / kTickMillis;
	// Notices start this far from the world area's left edge, and keep as far from the
	// panel, in the bitmap font's advance per character.
	static constexpr int kNoticeX = 5;
	static constexpr int kCharAdvance = DebugDraw::kCharAdvance;
	static constexpr int kNoticeLineHeight = DebugDraw::kLineHeight;

	// Counts the registry and creates the first scene, in its start view; no window is
	// needed yet.
	Shell();
	// The same for a session that started from these settings, its view centred where
	// they say.
	explicit Shell(const RunSettings& settings);
	~Shell();

	Shell(const Shell&) = delete;
	Shell& operator=(const Shell&) = delete;

	// The program's own arguments, what the window library left of them: the documents
	// are listed and the first opens as the running scene. False when the program is to
	// end at once (help, an unknown option), with the status in GetExitStatus.
	bool TakeArguments(int argc, char** argv);

	// One frame's scene work: StepWorld, then DrawText.
	void StepScene();
	// Text rows, the scene's Step and the projection when the scene moved the camera; a step
	// that leaves the world non-finite pauses it (PauseIfNotFinite).
	void StepWorld();
	// The caption and any notice, at the foot of the world area.
	void DrawText();
	// The world drawn as it stands, without a step.
	void DrawWorldAsItStands();
	// Where the shell's scene draws from now on, in the shell's view; null keeps nothing.
	// The window gives it the list of the frame being drawn.
	void SetDrawTarget(DrawList* list);
	DrawList* GetDrawTarget() const { return m_target; }
	// The baseline of a text line just above the notice DrawText last drew.
	int LineAboveNotice() const;
	// At the end of a frame: the scene chosen in the list (or with [ and ]) replaces the
	// running one and the camera is reset to the new scene's start view.
	void SwitchToChosenScene();

	// What the user does. Each tells the observer first.
	// The window's new size: the world is drawn left of the panel.
	void Reshape(int width, int height);
	void KeyPressed(unsigned char key);
	void SpecialKeyPressed(int key);
	void KeyReleased(unsigned char key);
	// shiftOnly: Shift is the only modifier held.
	void MouseButton(int button, int state, int x, int y, bool shiftOnly);
	void MouseDragged(int x, int y);
	void WheelTurned(int direction);

	// The panel's buttons, in the order of the panel (and of a recording's button names).
	enum PanelButton
	{
		e_pauseButton,
		e_singleStepButton,
		e_restartButton,
		e_quitButton,
		e_buttonCount
	};
	static const char* ButtonName(PanelButton button);
	// The button of that name; false when there is none.
	static bool ButtonNamed(const std::string& name, PanelButton* button);
	void PressButton(PanelButton button);

	// The panel's list: the entry runs from the end of the frame on.
	void ChooseScene(int index);
	// A settings field the panel shows, clamped to its range.
	void SetSetting(const SettingsField& field, int value);
	// Steps per simulated second, clamped to kLowestHertz .. kHighestHertz.
	void SetHertz(float hertz);
	// The running scene's tunable constant of that name, or the shell's own of the Scene
	// section (ViewTunables); a name neither has changes nothing, a value out of range is
	// clamped.
	void Tune(const std::string& name, float value);
	// Every tunable constant of the running scene back to the scene's own value.
	void ResetTunables();
	// The Document section's file name, as typed: from now on it no longer follows the
	// running scene.
	void SetDocumentName(const std::string& name);
	void SetReadableFloats(bool readable);

	// The Plot section: a signal of that name plotted or not (at most PlotStore::kMaxSignals
	// at once).
	void PlotSignal(const std::string& name, bool on);

	// Opens the document as the running scene, listed after the others; a document already
	// listed is switched to and read again. A document that cannot be read or built leaves
	// the running scene running, and a notice says why. A document opened gives the
	// Document section's name back to the new scene's default, so its source is not saved over.
	bool OpenDocument(const std::string& path);
	// Writes the running world to the file named by the Document section, through a
	// temporary file that replaces it only once complete. Says what it did on standard
	// output and in a notice.
	bool SaveWorld();

	// The selection: the body, fixture (its body, with it in focus) or joint (the body it
	// moves, with the joint in focus) of that index (see SessionEvent); centre moves the view
	// to it. An index the world lacks changes nothing. e_noObject clears the selection.
	void Select(SessionEvent::Object object, int index, int part, bool centre);
	// Selects the body a click at the pixel means, without the click's grab: a click in a
	// replay, which looks without changing the world.
	void SelectAt(int x, int y);
	// A value of the world, as the Inspect section changes it (see WorldEdit): the field of
	// the object of that index. What the world lacks or refuses changes nothing and is not
	// told; false then, with why a value is refused in why (when given).
	bool Edit(SessionEvent::Object object, int index, int part, const std::string& field, double value,
			  std::string* why = nullptr);
	// The body's name from now on, saved with the world; empty takes its name away.
	bool RenameBody(int index, const std::string& name);

	// Where the selection is in terms that hold in another run of the same session: the
	// how-manyth scene the shell made, and the body's census number (see BodyCensus).
	struct SelectionMark
	{
		int scene = -1;
		int body = -1;
	};
	SelectionMark MarkSelection() const;
	// Selects the marked body again, when this shell runs the same scene and the body is
	// there; otherwise leaves the selection be. No event: a replay that seeks keeps what the
	// user looked at.
	void RestoreSelection(const SelectionMark& mark);

	// Lets go of what the buttons held down were doing: a body dragged is let go, an aimed
	// bomb fires, the view stops panning. For a replay that hands over in the middle of a drag.
	void ReleaseMouse();

	// Runs a scene made elsewhere in place of the running one, under the running entry's
	// name: for driving the shell with a scene of one's own.
	void RunScene(Test* scene);

	// Makes the change the event records, as the call of the same name does. A recorded edit
	// the world refuses changes nothing, and a notice and a line on standard output say why.
	void Apply(const SessionEvent& event);

	// A name as a file name holds it: everything outside A-Z, a-z, 0-9, '-' and '_' turned
	// into '_'.
	static std::string PlainName(const std::string& name);
	// The default file name for a scene: its plain name and ".json".
	static std::string DocumentNameFor(const std::string& sceneName);

	// The shell's constants of the Scene section, which last from scene to scene: whether the
	// running scene's forces are drawn, and at how many newtons per metre.
	SceneTunables ViewTunables();
	bool GetForcesShown() const { return m_forcesShown; }
	float GetForceScale() const { return m_forceScale; }

	// The signals plotted and their last ten seconds, sampled once per frame that stepped.
	const PlotStore& GetPlots() const { return m_plots; }
	// The body whose quantities are plotted: the selected one; null when none is.
	const b2Body* PlottedBody() const;
	// Frames begun (StepWorld) so far, counted from 1, and whether the last one's world
	// step took time (not paused, or a single step).
	int GetFrame() const { return m_frame; }
	bool FrameStepped() const { return m_frameStepped; }

	// The name of the list's entry: the registry row's, or the document's file name.
	std::string SceneName(int index) const;

	// The text in lines of at most columns characters, broken at spaces where it can.
	static std::vector<std::string> WrapText(const std::string& text, int columns);
	// A notice's lines placed in a drawing area of that width: each wrapped to stay within
	// it, the last on the line at y and the others above it. The line's y and its text, from
	// the top.
	static std::vector<std::pair<int, std::string>> PlaceNotice(const std::vector<std::string>& lines, int width,
																int y);

	void ShowNotice(const std::string& text);
	// The notice in the window, empty when none is shown.
	const std::string& Notice() const;

	b2Vec2 PixelToWorld(int x, int y) const;

	const RunSettings& GetSettings() const { return m_settings; }
	const Camera& GetCamera() const { return m_camera; }
	int GetWindowWidth() const { return m_windowWidth; }
	int GetWindowHeight() const { return m_windowHeight; }
	// The registry's rows and the documents listed.
	int GetSceneCount() const { return m_sceneCount; }
	int GetSceneIndex() const { return m_sceneIndex; }
	int GetChosenIndex() const { return m_chosenIndex; }
	Test* GetScene() const { return m_scene; }
	// The documents of the list, in the order opened.
	const std::vector<std::string>& GetDocuments() const { return m_documents; }
	const std::string& GetDocumentName() const { return m_documentName; }
	bool GetReadableFloats() const { return m_readableFloats; }

	// Esc or Quit asked the program to end, with the status.
	bool QuitRequested() const { return m_quitRequested; }
	int GetExitStatus() const { return m_exitStatus; }
	// Where a replay hands the scene over, the program goes on instead of ending.
	void CancelQuit();

	// Told how far the read of each document it opens has got, for another thread to show;
	// null when nobody shows it.
	void SetReadProgress(ReadProgress* progress) { m_readProgress = progress; }

	// Told of every change and frame; null when nobody watches.
	void SetObserver(ShellObserver* observer);
	ShellObserver* GetObserver() const { return m_observer; }
	// A replay leaves the files alone.
	void SetSavesDocuments(bool saves);

	// The thread the shell belongs to: the one that made it, or the step worker's while a
	// job runs on it. Every changing call checks that it runs there.
	const OwnerThread& GetOwner() const { return m_owner; }
	// For the step worker: the shell is that thread's from now on (called by its owner).
	void HandTo(std::thread::id thread);

private:
	// What both constructors do.
	void Start();
	// Tells the observer, if any, of a change before it is made.
	void Tell(const SessionEvent& event);
	// The one way a scene is made: the list's entry at index replaces the running scene.
	// False when the entry is a document that cannot be built; the running scene stays.
	bool CreateScene(int index);
	// OpenDocument's and SaveWorld's work, also done for the command line and Ctrl+S.
	bool OpenListedDocument(const std::string& path);
	bool Save();
	// Lists the document unless it is there already; its list index.
	int ListDocument(const std::string& path);
	// The view a new scene starts with, which Home returns to: zoom 1 centred on (0, 20),
	// or a document's fitted view.
	void ResetCamera();
	void ApplyProjection();
	// The keys once Esc has had its turn at the selection.
	void PressKey(unsigned char key);
	// World units within a click's reach.
	float ClickReach() const;
	void TogglePause();
	void StepOnce();
	// After a step that left a body without a finite position or velocity: the world pauses,
	// and a notice and a line on standard output say which bodies.
	void PauseIfNotFinite();
	void RestartScene();
	void QuitProgram(int status);

	OwnerThread m_owner;
	DrawList* m_target = nullptr;
	RunSettings m_settings;
	Camera m_camera;
	int m_windowWidth = kStartWidth;
	int m_windowHeight = kStartHeight;
	int m_registryCount = 0;
	int m_sceneCount = 0;
	int m_sceneIndex = 0;
	int m_chosenIndex = 0;
	// Where [ and ] count from: the running scene, or the entry last tried when it failed;
	// the way the last of them went (0 for the list), which the switch goes on in past an
	// entry that fails.
	int m_stepFrom = 0;
	int m_stepDirection = 0;
	Test* m_scene = nullptr;
	bool m_leftButtonDown = false;
	bool m_rightButtonDown = false;
	b2Vec2 m_lastMouseWorld = b2Vec2_zero;
	// Where the cursor was at the last button change or drag.
	int m_mouseX = 0;
	int m_mouseY = 0;
	// Where the left button went down, and whether it may still be a click.
	int m_pressX = 0;
	int m_pressY = 0;
	bool m_clicking = false;
	// Scenes made so far, the running one included.
	int m_scenesMade = 0;
	bool m_quitRequested = false;
	int m_exitStatus = 0;
	ShellObserver* m_observer = nullptr;
	ReadProgress* m_readProgress = nullptr;
	bool m_savesDocuments = true;

	std::vector<std::string> m_documents;
	// Each listed document's list index by the file it leads to, so that listing stays
	// quick however many there are.
	std::unordered_map<std::string, int> m_documentFiles;
	// The Document section's file name; it follows the running scene until the user
	// edits it.
	std::string m_documentName;
	bool m_documentNameEdited = false;
	// Saved documents hold decimal floats instead of bit patterns.
	bool m_readableFloats = false;

	std::string m_notice;
	int m_noticeFramesLeft = 0;
	int m_noticeLines = 0;

	bool m_forcesShown = false;
	float m_forceScale;
	PlotStore m_plots;
	int m_frame = 0;
	bool m_frameStepped = false;
};

#endif
