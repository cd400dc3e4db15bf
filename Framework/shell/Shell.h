// The application shell without the window library: the face through which every change the
// user makes reaches the running scene. The window glue feeds it the window library's events
// and the control panel calls it for every change the user makes there; each such call is a
// SessionEvent that the shell's observer sees before the shell acts on it, so a recorder
// keeps every change and a replay makes it again through Apply (see EventType).
//
// The work is its parts': the scene list (SceneList) and the walk through it (SceneWalk),
// the view (WorldView), the mouse (Pointer), the notice (NoticeBoard), what a select names
// (SelectionChoice), the edits (WorldEdit), the saved world (WorldSave), its own keys
// (ShellKeys) and constants (ForceView). The shell holds the run settings and the running
// scene, and steps it.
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
#include "shell/ForceView.h"
#include "shell/KeyTaps.h"
#include "shell/MeasureTool.h"
#include "shell/NoticeBoard.h"
#include "shell/OwnerThread.h"
#include "shell/PanelLayout.h"
#include "shell/Pointer.h"
#include "shell/SceneList.h"
#include "shell/SceneWalk.h"
#include "shell/SessionEvent.h"
#include "shell/ShellKeys.h"
#include "shell/ShellObserver.h"
#include "shell/ShellRules.h"
#include "shell/WindowCodes.h"
#include "shell/WorldView.h"

#include <box2d/box2d.h>

#include <string>
#include <thread>
#include <vector>

struct CommandLine;
class ReadProgress;
class Test;

class Shell
{
public:
	static constexpr int kTickMillis = 16;
	// The panel's width at UI scale 1 (see PanelLayout).
	static constexpr int kPanelWidth = PanelLayout::kWidth;
	// Wide enough that every scene's help lines fit beside the panel.
	static constexpr int kStartWidth = 1024;
	static constexpr int kStartHeight = 640;
	// Notices in the window last about five seconds.
	static constexpr int kNoticeFrames = 5000 / kTickMillis;

	// Counts the registry and creates the first scene, in its start view; no window is
	// needed yet.
	Shell();
	// The same for a session that started from these settings, its view centred where
	// they say.
	explicit Shell(const RunSettings& settings);
	~Shell();

	Shell(const Shell&) = delete;
	Shell& operator=(const Shell&) = delete;

	// The documents of the command line are listed and the first opens as the running scene.
	void TakeArguments(const CommandLine& line);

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
	// Window pixels in the text pixels the world's text is laid out in (DrawList::View).
	int TextPixels(int pixels) const;
	// The baseline of a text line just above the notice DrawText last drew, in text pixels.
	int LineAboveNotice() const;
	// At the end of a frame: the scene chosen in the list (or with [ and ]) replaces the
	// running one and the camera is reset to the new scene's start view.
	void SwitchToChosenScene();

	// What the user does. Each tells the observer first.
	// The window's new size: the world is drawn left of the panel.
	void Reshape(int width, int height);
	// The UI scale, clamped to kLeastUiScale .. kGreatestUiScale; the panel's width scales with it.
	void SetUiScale(float scale);
	// The panel's width in window pixels as dragged, and whether it is shown (Tab).
	void SetPanel(int width, bool shown);
	// The scale a session starts at, its panel as wide as the scale makes it: told no one, as
	// the window's first size is (a recording's header holds it).
	void StartPanel(float scale, int width, bool shown);
	// A recording made before the panel could change: a panel 220 pixels wide whatever the
	// window, start views of the scene's height whatever the world area's shape.
	void UseFixedPanel();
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
	void SetSetting(const SettingsField& field, double value);
	// Steps per simulated second, clamped to kLowestHertz .. kHighestHertz: the Hertz field.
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

	// The measure tool, armed with l (see MeasureTool).
	const MeasureTool& GetMeasure() const { return m_measure; }

	// Lets go of what the buttons held down were doing: a body dragged is let go, an aimed
	// bomb fires, the view stops panning. For a replay that hands over in the middle of a drag.
	void ReleaseMouse();

	// Runs a scene made elsewhere in place of the running one, under the running entry's
	// name: for driving the shell with a scene of one's own.
	void RunScene(Test* scene);

	// Makes the change the event records, as the call of the same name does (see EventType).
	// A recorded edit the world refuses changes nothing, and a notice and a line on standard
	// output say why.
	void Apply(const SessionEvent& event);
	// A recorded key: Esc that cleared a selection was recorded as the selection's change, so
	// this one goes past the selection to the keys.
	void PressRecordedKey(unsigned char key);

	// The shell's constants of the Scene section, which last from scene to scene: whether the
	// running scene's forces are drawn, at how many newtons per metre, and how long an impulse
	// stays drawn.
	SceneTunables ViewTunables();
	bool GetForcesShown() const { return m_forceView.IsShown(); }
	float GetForceScale() const { return m_forceView.GetScale(); }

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

	// The notice at the foot of the world area (see NoticeBoard).
	void ShowNotice(const std::string& text);
	// The notice in the window, empty when none is shown.
	const std::string& Notice() const;

	b2Vec2 PixelToWorld(int x, int y) const;
	// How far apart a press and a release may be to make a click, and how far from a fixture a
	// click is over it, at the UI scale.
	int ClickPixels() const { return m_panel.ClickPixels(); }

	const RunSettings& GetSettings() const { return m_settings; }
	const Camera& GetCamera() const { return m_view.GetCamera(); }
	int GetWindowWidth() const { return m_view.GetWindowWidth(); }
	int GetWindowHeight() const { return m_view.GetWindowHeight(); }
	float GetUiScale() const { return m_panel.GetScale(); }
	int GetPanelWidth() const { return m_panel.GetWidth(); }
	bool GetPanelShown() const { return m_panel.IsShown(); }
	const PanelLayout& GetPanel() const { return m_panel; }
	// The columns the panel takes at the window's right edge: none when hidden.
	int PanelColumns() const { return m_panel.Columns(m_view.GetWindowWidth()); }
	// The registry's rows and the documents listed.
	int GetSceneCount() const { return m_list.Count(); }
	int GetSceneIndex() const { return m_walk.Running(); }
	int GetChosenIndex() const { return m_walk.Chosen(); }
	Test* GetScene() const { return m_scene; }
	// The documents of the list, in the order opened.
	const std::vector<std::string>& GetDocuments() const { return m_list.Documents(); }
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
	// A replay plays by the rules of its recording's version.
	void SetRules(const ShellRules& rules) { m_rules = rules; }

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
	// The view the running scene starts in, which Home returns to (see WorldView::Start).
	void ResetCamera();
	// The scene draws in the view as it stands.
	void ApplyProjection();
	// The world area: the window left of the panel; a start view still at its zoom fits it.
	void ApplyViewport(int width, int height);
	// The keys once Esc has had its turn at the selection.
	void PressKey(unsigned char key);
	// Does what a key of the shell's stands for (see ShellKeys); false for a command that is
	// not the shell's, whose key goes to the scene.
	bool Command(ShellCommand command);
	// World units within a click's reach.
	float ClickReach() const;
	void TogglePause();
	void StepOnce();
	// Arms the measure tool, or disarms it, saying how it is used.
	void ToggleMeasure();
	// After a step that left a body without a finite position or velocity: the world pauses,
	// and a notice and a line on standard output say which bodies.
	void PauseIfNotFinite();
	void RestartScene();
	void QuitProgram(int status);

	OwnerThread m_owner;
	DrawList* m_target = nullptr;
	RunSettings m_settings;
	WorldView m_view;
	PanelLayout m_panel;
	SceneList m_list;
	SceneWalk m_walk;
	Test* m_scene = nullptr;
	Pointer m_pointer;
	MeasureTool m_measure;
	// Scenes made so far, the running one included.
	int m_scenesMade = 0;
	bool m_quitRequested = false;
	int m_exitStatus = 0;
	ShellObserver* m_observer = nullptr;
	ReadProgress* m_readProgress = nullptr;
	bool m_savesDocuments = true;
	ShellRules m_rules;
	KeyTaps m_keyTaps;

	// The Document section's file name; it follows the running scene until the user
	// edits it.
	std::string m_documentName;
	bool m_documentNameEdited = false;
	// Saved documents hold decimal floats instead of bit patterns.
	bool m_readableFloats = false;

	NoticeBoard m_notices;

	ForceView m_forceView;
	PlotStore m_plots;
	int m_frame = 0;
	bool m_frameStepped = false;
};

#endif
