/*
 * Runs one scene at a time and turns input, panel changes and replayed events into changes to it.
 * Input methods generally tell the observer of an event before acting on it, while private helpers
 * act without telling, so one action is not recorded twice. A frame goes through StepWorld(),
 * DrawText() and SwitchToChosenScene(), in that order, and a scene chosen during the frame
 * replaces the old one only in the last of them. The camera centre lives in the settings, which
 * the scene's step can change, so the projection is applied again after changes to it.
 */
#include "shell/Shell.h"

#include "base/WorldIndex.h"
#include "scene/BodyPicker.h"
#include "scene/DebugDraw.h"
#include "scene/NonFiniteBodies.h"
#include "scene/Test.h"
#include "shell/CommandLine.h"
#include "shell/EventType.h"
#include "shell/SelectionChoice.h"
#include "shell/WorldEdit.h"
#include "shell/WorldSave.h"

#include <iostream>

Shell::Shell() : m_view(kStartWidth, kStartHeight), m_notices(kNoticeFrames)
{
	Start();
}

Shell::Shell(const RunSettings& settings)
	: m_settings(settings), m_view(kStartWidth, kStartHeight), m_notices(kNoticeFrames)
{
	Start();
	// Start() ends in ResetCamera(), which lets the view write the camera centre, so the caller's
	// centre is put back and projected afterwards.
	m_settings.cameraCenter = settings.cameraCenter;
	ApplyProjection();
}

void Shell::Start()
{
	// The scene comes first because the calls below use it for the projection. The running index
	// is clamped in case the settings or the default do not fit the list.
	CreateScene(b2Clamp(m_walk.Running(), 0, m_list.Count() - 1));
	Reshape(m_view.GetWindowWidth(), m_view.GetWindowHeight());
	ResetCamera();
}

Shell::~Shell()
{
	delete m_scene;
}

void Shell::TakeArguments(const CommandLine& line)
{
	m_owner.Check("Shell::TakeArguments");
	for (const std::string& path : line.documents)
	{
		m_list.List(path);
	}
	// All the documents are listed, but only the first is opened. OpenListedDocument() is used
	// rather than OpenDocument(), so no open event is told.
	if (!line.documents.empty())
	{
		OpenListedDocument(line.documents.front());
	}
}

void Shell::Tell(const SessionEvent& event)
{
	if (m_observer != nullptr)
	{
		m_observer->Received(event);
	}
}

void Shell::Reshape(int width, int height)
{
	m_owner.Check("Shell::Reshape");
	// Only a real change of size is told. Start() passes the size the view already has, so it
	// sends no event but still lays out the viewport.
	if (width != m_view.GetWindowWidth() || height != m_view.GetWindowHeight())
	{
		SessionEvent event;
		event.type = SessionEvent::e_size;
		event.width = width;
		event.height = height;
		Tell(event);
	}
	ApplyViewport(width, height);
}

void Shell::SetUiScale(float scale)
{
	m_owner.Check("Shell::SetUiScale");
	// Clamped before the event is made, so the event holds the scale that is really used.
	scale = PanelLayout::Clamped(scale);
	SessionEvent event;
	event.type = SessionEvent::e_scale;
	event.value = scale;
	Tell(event);
	m_panel.SetScale(scale);
	ApplyViewport(m_view.GetWindowWidth(), m_view.GetWindowHeight());
}

void Shell::SetPanel(int width, bool shown)
{
	m_owner.Check("Shell::SetPanel");
	SessionEvent event;
	event.type = SessionEvent::e_panel;
	event.width = width;
	event.on = shown;
	Tell(event);
	m_panel.Set(width, shown);
	ApplyViewport(m_view.GetWindowWidth(), m_view.GetWindowHeight());
}

// Sets the panel up without telling an event, unlike SetUiScale() and SetPanel().
void Shell::StartPanel(float scale, int width, bool shown)
{
	m_panel.Start(scale, width, shown);
	ApplyViewport(m_view.GetWindowWidth(), m_view.GetWindowHeight());
}

void Shell::UseFixedPanel()
{
	m_panel.Fix();
	ApplyViewport(m_view.GetWindowWidth(), m_view.GetWindowHeight());
}

// Changes of window size, UI scale and panel meet here. The panel's columns are taken off the
// window's width to give the drawing width, and the projection comes last so that it uses the new
// size and view.
void Shell::ApplyViewport(int width, int height)
{
	m_view.Resize(width, height, width - m_panel.Columns(width));
	m_pointer.SetReach(m_panel.ClickPixels());
	if (m_scene != nullptr)
	{
		m_view.Refit(*m_scene, m_settings.cameraCenter, !m_panel.IsFixed());
	}
	ApplyProjection();
}

void Shell::SetDrawTarget(DrawList* list)
{
	m_owner.Check("Shell::SetDrawTarget");
	if (list == m_target)
	{
		return;
	}
	// Kept as well as passed on, because CreateScene() and RunScene() give the same target to each
	// later scene.
	m_target = list;
	m_scene->SetDrawTarget(list);
	ApplyProjection();
}

void Shell::ApplyProjection()
{
	m_view.Project(m_scene->GetDraw(), m_settings.cameraCenter, m_panel.GetScale());
}

void Shell::ResetCamera()
{
	m_view.Start(*m_scene, &m_settings.cameraCenter, !m_panel.IsFixed());
	// A view centred by Select() may be held; a reset lets it go.
	m_settings.viewHeld = 0;
	ApplyProjection();
}

// Returns false only for a document that could not be built, and then the old scene, the walk and
// the document name are unchanged. On success the new scene is owned here and the walk counts it
// as running.
bool Shell::CreateScene(int index)
{
	Test* scene = nullptr;
	if (!m_list.IsDocument(index))
	{
		// The old scene goes before the new one is built.
		delete m_scene;
		m_scene = nullptr;
		scene = m_list.Make(index, nullptr);
	}
	else
	{
		// A document is read first: one that cannot be built leaves the running scene be.
		std::string notice;
		scene = m_list.Make(index, &notice, m_readProgress);
		ShowNotice(notice);
		if (scene == nullptr)
		{
			return false;
		}
		delete m_scene;
	}
	m_scene = scene;
	m_scene->SetDrawTarget(m_target);
	// Taps still waiting for their release belong to the old scene; the new one never saw those
	// keys pressed.
	m_keyTaps.Clear();
	// MarkSelection() stores this count, so a mark made in an earlier scene is recognised as out
	// of date.
	++m_scenesMade;
	// A line measured in the world before means nothing in the new one.
	m_measure.Clear();
	m_walk.Ran(index);
	if (!m_documentNameEdited)
	{
		m_documentName = SceneList::DocumentNameFor(SceneName(index));
	}
	return true;
}

bool Shell::OpenDocument(const std::string& path)
{
	m_owner.Check("Shell::OpenDocument");
	Tell(SessionEvent::Named(SessionEvent::e_open, path));
	return OpenListedDocument(path);
}

bool Shell::OpenListedDocument(const std::string& path)
{
	if (path.empty())
	{
		ShowNotice("Name a document to open");
		return false;
	}
	// A document that fails stays listed, as one named on the command line does, so its
	// author can mend the file and choose it again.
	int index = m_list.List(path);
	// Marked as tried before the attempt, so that after a failure [ and ] count from this
	// document. On success CreateScene() records it as running.
	m_walk.Tried(index);
	if (!CreateScene(index))
	{
		return false;
	}
	// The name typed to open a document is not where its simulated state should go.
	m_documentNameEdited = false;
	m_documentName = SceneList::DocumentNameFor(SceneName(index));
	ResetCamera();
	return true;
}

bool Shell::SaveWorld()
{
	m_owner.Check("Shell::SaveWorld");
	Tell(SessionEvent::Named(SessionEvent::e_save, m_documentName));
	return Save();
}

// Also reached from the save key, whose key event has already been told; SaveWorld() adds the save
// event for the panel's button.
bool Shell::Save()
{
	const std::string path = WorldSave::PathFor(m_documentName);
	if (!m_savesDocuments)
	{
		ShowNotice("A replay saves no documents");
		return false;
	}
	if (path.empty())
	{
		ShowNotice("Name a file to save the world to");
		return false;
	}
	std::string message;
	const bool saved = WorldSave::Write(*m_scene, path, m_readableFloats, &message);
	if (saved)
	{
		std::cout << message << "\n" << std::flush;
	}
	// The message is shown whether or not the write succeeded, but only a success is also printed
	// to standard output.
	ShowNotice(message);
	return saved;
}

std::string Shell::SceneName(int index) const
{
	return m_list.Name(index);
}

void Shell::ShowNotice(const std::string& text)
{
	m_owner.Check("Shell::ShowNotice");
	m_notices.Show(text);
}

const std::string& Shell::Notice() const
{
	return m_notices.Shown();
}

void Shell::StepScene()
{
	m_owner.Check("Shell::StepScene");
	StepWorld();
	DrawText();
}

// Advances and draws one frame without the caption and notice, which DrawText() adds. The observer
// hears of the frame before the scene is touched and again once the step, the plots and the
// projection are done.
void Shell::StepWorld()
{
	m_owner.Check("Shell::StepWorld");
	if (m_observer != nullptr)
	{
		m_observer->FrameStarting();
	}
	m_scene->SetTextLine(30);
	// The frame is drawn in the view as it stands, whatever changed it since the last one.
	ApplyProjection();
	// Compared after the step to see whether the scene moved the camera itself.
	b2Vec2 oldCenter = m_settings.cameraCenter;
	// A single step asked for while paused lapses when the simulation runs on instead.
	if (!m_settings.paused)
	{
		m_settings.stepPending = 0;
	}
	// A body dragged while the view moves (a scene following it, the keys) is pulled to
	// where the cursor points now, not to where it pointed before the view moved.
	if (m_pointer.LeftDown())
	{
		m_scene->MouseMoved(PixelToWorld(m_pointer.GetX(), m_pointer.GetY()));
	}

	m_scene->ShowForces(m_forceView.IsShown(), m_forceView.GetScale(), m_forceView.GetImpulseHold());
	++m_frame;
	// Step() also runs while paused, so only a change in the scene's own count shows that the
	// world advanced.
	const int stepsBefore = m_scene->GetStepsTaken();
	m_scene->Step(&m_settings);
	// A key pressed and released between two steps has its release sent only now, so the scene
	// sees it held for one step.
	for (unsigned char key : m_keyTaps.Stepped())
	{
		m_scene->KeyReleased(key);
	}
	m_measure.Draw(m_scene->GetDraw());
	m_frameStepped = m_scene->GetStepsTaken() != stepsBefore;
	if (m_frameStepped)
	{
		// Sampled only after a real step, so paused frames add no points to a plot.
		m_plots.Sample(m_frame, *m_scene, PlottedBody());
		PauseIfNotFinite();
	}

	// A scene that follows a body gets the new projection from the next frame on.
	if (oldCenter.x != m_settings.cameraCenter.x || oldCenter.y != m_settings.cameraCenter.y)
	{
		ApplyProjection();
	}
	if (m_observer != nullptr)
	{
		m_observer->SceneStepped();
	}
}

// Stops the simulation at the first step that leaves a body with a non-finite state and names the
// bodies, so the frame where it began can still be looked at. It runs after a real step only, so a
// paused scene does not repeat the notice each frame.
void Shell::PauseIfNotFinite()
{
	const std::string bodies = NonFiniteBodies(m_scene->GetWorld(), m_scene->GetNames());
	if (bodies.empty())
	{
		return;
	}
	m_settings.paused = 1;
	const std::string text = "Paused at frame " + std::to_string(m_frame) + ": the step left " + bodies +
							 " without a finite position or velocity";
	std::cout << text << "\n" << std::flush;
	ShowNotice(text);
}

void Shell::DrawText()
{
	m_owner.Check("Shell::DrawText");
	m_scene->DrawCaption(5, 15, SceneName(m_walk.Running()).c_str());
	// At the foot of the drawing area, clear of the scene's text lines, left of the panel.
	m_notices.Draw(m_scene->GetDraw(), m_panel.TextPixels(m_view.GetWindowWidth() - PanelColumns()),
				   m_panel.TextPixels(m_view.GetWindowHeight()));
}

void Shell::DrawWorldAsItStands()
{
	m_owner.Check("Shell::DrawWorldAsItStands");
	ApplyProjection();
	m_scene->DrawWorld(m_settings);
	m_measure.Draw(m_scene->GetDraw());
}

int Shell::LineAboveNotice() const
{
	return m_notices.LineAbove(m_panel.TextPixels(m_view.GetWindowHeight()));
}

void Shell::SwitchToChosenScene()
{
	m_owner.Check("Shell::SwitchToChosenScene");
	// [ and ] pass over entries that fail to open, on in the same direction; an entry chosen
	// from the list that fails leaves the running scene running.
	std::string failure;
	// What the entry opened says, a document's "Opened FILE".
	std::string opened;
	// Say entry 1 of 5 runs and ] chose 2. If 2 fails, NextAfter() gives 3, then 4, 0 and at last
	// 1, where the loop ends with the old scene still running. A failed choice from the list gives
	// 1 at once.
	for (int index = m_walk.Chosen(); index != m_walk.Running();)
	{
		if (CreateScene(index))
		{
			ResetCamera();
			// A table scene sets no notice when it opens, so Notice() would still hold the text of
			// an entry that failed before it.
			opened = m_list.IsDocument(index) ? Notice() : std::string();
			break;
		}
		// The next [ or ] counts from the entry tried.
		failure = Notice();
		index = m_walk.NextAfter(index, m_list.Count());
	}
	// What failed on the way is what the user needs to hear of, then what opened, a line each.
	if (!failure.empty())
	{
		ShowNotice(opened.empty() ? failure : failure + "\n" + opened);
	}
	// Makes the running entry the chosen one again, so the next frame does not retry an entry that
	// failed.
	m_walk.Settle();
	if (m_observer != nullptr)
	{
		m_observer->FrameEnded();
	}
}

void Shell::KeyPressed(unsigned char key)
{
	m_owner.Check("Shell::KeyPressed");
	// Esc clears a selection before it quits.
	if (key == kKeyEscape && m_scene->GetSelectedBody() != nullptr)
	{
		// This Esc is told as a select event and not as a key, so a replay clears the selection
		// directly.
		Select(SessionEvent::e_noObject, 0, 0, false);
		return;
	}
	PressKey(key);
}

// Tells the key, then offers it to the shell's commands. A key no command takes goes to the scene
// and is noted in m_keyTaps, so that its release can wait for a step.
void Shell::PressKey(unsigned char key)
{
	Tell(SessionEvent::Key(SessionEvent::e_key, key));
	if (!Command(ShellCommandFor(key, false)))
	{
		m_scene->KeyPressed(key);
		m_keyTaps.Pressed(key);
	}
}

void Shell::SpecialKeyPressed(int key)
{
	m_owner.Check("Shell::SpecialKeyPressed");
	Tell(SessionEvent::Key(SessionEvent::e_special, key));
	// The special keys the shell does not keep go nowhere.
	Command(ShellCommandFor(key, true));
}

// Returns whether the shell kept the key; on false PressKey() passes it to the scene. Commands
// tell no events of their own, since the key that caused them has been told already.
bool Shell::Command(ShellCommand command)
{
	switch (command)
	{
	case e_quit:
		QuitProgram(0);
		break;
	case e_previousScene:
		// This only moves the choice. The scene itself is replaced in SwitchToChosenScene(), so
		// several presses within one frame move on several entries but load just the last.
		m_walk.Step(-1, m_list.Count());
		break;
	case e_nextScene:
		m_walk.Step(1, m_list.Count());
		break;
	case e_pause:
		TogglePause();
		break;
	case e_restart:
		RestartScene();
		break;
	case e_zoomIn:
		m_view.ZoomByKey(true);
		ApplyProjection();
		break;
	case e_zoomOut:
		m_view.ZoomByKey(false);
		ApplyProjection();
		break;
	case e_panLeft:
		m_settings.cameraCenter.x -= 0.5f;
		ApplyProjection();
		break;
	case e_panUp:
		m_settings.cameraCenter.y += 0.5f;
		ApplyProjection();
		break;
	case e_panRight:
		m_settings.cameraCenter.x += 0.5f;
		ApplyProjection();
		break;
	case e_panDown:
		m_settings.cameraCenter.y -= 0.5f;
		ApplyProjection();
		break;
	case e_resetView:
		ResetCamera();
		break;
	case e_dropBomb:
		m_scene->FireBomb();
		break;
	case e_saveWorld:
		Save();
		break;
	case e_measure:
		if (!m_rules.KeepsMeasureKey())
		{
			// Under rules that do not keep this key for the shell, it goes to the scene like any
			// other.
			return false;
		}
		ToggleMeasure();
		break;
	case e_noCommand:
	case e_savePicture:
		// The window takes its pictures before the key reaches the shell.
		return false;
	}
	return true;
}

// With the tap rule off, the release reaches the scene at once. With it on, ReleasedNow() decides,
// and a release it holds back is sent by StepWorld() after the step.
void Shell::KeyReleased(unsigned char key)
{
	m_owner.Check("Shell::KeyReleased");
	Tell(SessionEvent::Key(SessionEvent::e_release, key));
	// Every release reaches the scene, the shell's own keys included; a tap's after a step.
	if (!m_rules.TapHeldForAStep() || m_keyTaps.ReleasedNow(key))
	{
		m_scene->KeyReleased(key);
	}
}

void Shell::MouseButton(int button, int state, int x, int y, bool shiftOnly)
{
	m_owner.Check("Shell::MouseButton");
	SessionEvent event;
	event.type = SessionEvent::e_mouse;
	event.button = button;
	event.state = state;
	event.x = x;
	event.y = y;
	event.shift = shiftOnly;
	Tell(event);
	b2Vec2 p = PixelToWorld(x, y);
	// The measure tool takes the press it is armed for, and what follows it.
	if (button == kMouseLeft && (state == kMouseDown ? m_measure.Press(p) : m_measure.Release(p)))
	{
		// Only the position is updated. The pointer's left button stays up for a press the tool
		// took, so StepWorld() does not drag a body along with the measured line.
		m_pointer.Moved(x, y);
		return;
	}
	const bool clicked = m_pointer.Button(button, state, x, y, !shiftOnly);
	if (button == kMouseLeft)
	{
		if (state == kMouseDown)
		{
			// A press with Shift aims a bomb; any other may still be a click.
			if (shiftOnly)
			{
				m_scene->ShiftMousePressed(p);
			}
			else
			{
				m_scene->MousePressed(p);
			}
		}
		else if (state == kMouseUp)
		{
			// A click is a grab let go at once, then the selection.
			m_scene->MouseReleased(p);
			if (clicked)
			{
				// The grab is released before the selection changes. BodyAt() searches within the
				// click's reach in metres, and a click that finds nothing clears the selection.
				m_scene->GetSelection().Select(BodyPicker::BodyAt(m_scene->GetWorld(), p, ClickReach()));
			}
		}
	}
	else if (button == kMouseRight && state == kMouseDown)
	{
		// Remembers where the view and cursor were, which DragTo() measures the pan from.
		m_view.Grab(m_settings.cameraCenter, x, y);
	}
}

void Shell::MouseDragged(int x, int y)
{
	m_owner.Check("Shell::MouseDragged");
	SessionEvent event;
	event.type = SessionEvent::e_drag;
	event.x = x;
	event.y = y;
	Tell(event);
	// Recorded even when the measure tool takes the drag, because StepWorld() and ReleaseMouse()
	// use the pointer's last position.
	m_pointer.Moved(x, y);
	b2Vec2 p = PixelToWorld(x, y);
	if (!m_measure.Drag(p))
	{
		m_scene->MouseMoved(p);
	}

	if (m_pointer.RightDown())
	{
		m_view.DragTo(&m_settings.cameraCenter, x, y);
		ApplyProjection();
	}
}

// Turns any amount of wheel movement into a single notch: 3 becomes 1, and 0 or less becomes -1.
void Shell::WheelTurned(int direction)
{
	m_owner.Check("Shell::WheelTurned");
	// Only the sign counts.
	const int sign = direction > 0 ? 1 : -1;
	SessionEvent event;
	event.type = SessionEvent::e_wheel;
	event.direction = sign;
	Tell(event);
	m_view.Wheel(sign);
	ApplyProjection();
}

const char* Shell::ButtonName(PanelButton button)
{
	static const char* const names[e_buttonCount] = {"Pause", "Single Step", "Restart", "Quit"};
	return names[button];
}

// The reverse of ButtonName(), comparing exact names. The output is left alone when the name is
// unknown.
bool Shell::ButtonNamed(const std::string& name, PanelButton* button)
{
	for (int i = 0; i < e_buttonCount; ++i)
	{
		if (name == ButtonName(static_cast<PanelButton>(i)))
		{
			*button = static_cast<PanelButton>(i);
			return true;
		}
	}
	return false;
}

void Shell::PressButton(PanelButton button)
{
	m_owner.Check("Shell::PressButton");
	Tell(SessionEvent::Named(SessionEvent::e_button, ButtonName(button)));
	switch (button)
	{
	case e_pauseButton:
		TogglePause();
		break;
	case e_singleStepButton:
		StepOnce();
		break;
	case e_restartButton:
		RestartScene();
		break;
	case e_quitButton:
		QuitProgram(0);
		break;
	case e_buttonCount:
		break;
	}
}

void Shell::ChooseScene(int index)
{
	m_owner.Check("Shell::ChooseScene");
	SessionEvent event;
	event.type = SessionEvent::e_scene;
	// With 10 entries, an index of 99 becomes 9 and one of -1 becomes 0, so the name below is
	// looked up for an entry that exists.
	event.index = b2Clamp(index, 0, m_list.Count() - 1);
	event.name = SceneName(event.index);
	Tell(event);
	m_walk.Choose(event.index);
}

void Shell::SetSetting(const SettingsField& field, double value)
{
	m_owner.Check("Shell::SetSetting");
	// The event carries the clamped value, so what is recorded is what the setting became.
	const double clamped = field.Clamp(value);
	Tell(SessionEvent::Named(SessionEvent::e_set, field.name, clamped));
	field.Set(&m_settings, clamped);
}

void Shell::SetHertz(float hertz)
{
	m_owner.Check("Shell::SetHertz");
	SetSetting(*SettingsField::Find(kHertzField), hertz);
}

// Looks in the scene's tunables first and then in the view's, and the first match wins. A name
// found in neither changes nothing and tells no event.
void Shell::Tune(const std::string& name, float value)
{
	m_owner.Check("Shell::Tune");
	for (const SceneTunables& table : {m_scene->Tunables(), ViewTunables()})
	{
		for (const SceneTunable& tunable : table)
		{
			if (name == tunable.GetName())
			{
				Tell(SessionEvent::Named(SessionEvent::e_tune, name, value));
				tunable.Set(value);
				return;
			}
		}
	}
}

SceneTunables Shell::ViewTunables()
{
	return m_forceView.Tunables();
}

// The event is told even when the plot is refused. Stopping a signal or choosing one already
// plotted goes through; a new one is taken only while fewer than kMaxSignals are chosen.
void Shell::PlotSignal(const std::string& name, bool on)
{
	m_owner.Check("Shell::PlotSignal");
	SessionEvent event = SessionEvent::Named(SessionEvent::e_plot, name);
	event.on = on;
	Tell(event);
	if (!on || m_plots.IsChosen(name) || static_cast<int>(m_plots.GetNames().size()) < PlotStore::kMaxSignals)
	{
		m_plots.Choose(name, on);
	}
}

const b2Body* Shell::PlottedBody() const
{
	return m_scene->GetSelectedBody();
}

// Puts back the scene's tunables but not the view's. Each changed value goes through Tune() and so
// tells an event of its own, while values already at their default tell none.
void Shell::ResetTunables()
{
	m_owner.Check("Shell::ResetTunables");
	for (const SceneTunable& tunable : m_scene->Tunables())
	{
		if (tunable.Get() != tunable.GetDefault())
		{
			Tune(tunable.GetName(), tunable.GetDefault());
		}
	}
}

void Shell::SetDocumentName(const std::string& name)
{
	m_owner.Check("Shell::SetDocumentName");
	Tell(SessionEvent::Named(SessionEvent::e_fileName, name));
	m_documentName = name;
	// Keeps CreateScene() from replacing a typed name with the new scene's default, until a
	// document is opened through OpenListedDocument().
	m_documentNameEdited = true;
}

void Shell::SetReadableFloats(bool readable)
{
	m_owner.Check("Shell::SetReadableFloats");
	SessionEvent event;
	event.type = SessionEvent::e_floats;
	event.on = readable;
	Tell(event);
	m_readableFloats = readable;
}

// The object is looked up before anything is told: if the world has no such object, the current
// selection stays and no event goes out. Passing e_noObject clears the selection.
void Shell::Select(SessionEvent::Object object, int index, int part, bool centre)
{
	m_owner.Check("Shell::Select");
	const SelectionChoice choice = SelectionChoice::Find(m_scene->GetWorld(), object, index, part);
	if (object != SessionEvent::e_noObject && choice.body == nullptr)
	{
		return;
	}
	SessionEvent event;
	event.type = SessionEvent::e_select;
	event.object = object;
	event.index = index;
	event.part = part;
	event.centre = centre;
	Tell(event);
	m_scene->GetSelection().Select(choice.body, choice.fixture, choice.joint);
	if (centre && choice.body != nullptr)
	{
		m_settings.cameraCenter = choice.centre;
		// The hold is set only where the rules allow it, and ResetCamera() clears it.
		m_settings.viewHeld = m_rules.OutlineHoldsView() ? 1 : 0;
		ApplyProjection();
	}
}

void Shell::SelectAt(int x, int y)
{
	m_owner.Check("Shell::SelectAt");
	b2World* world = m_scene->GetWorld();
	b2Body* body = BodyPicker::BodyAt(world, PixelToWorld(x, y), ClickReach());
	// Told as the choice it made, which a replay of it makes without looking again.
	Select(body != nullptr ? SessionEvent::e_bodyObject : SessionEvent::e_noObject, BodyIndex(world, body), 0, false);
}

// Measures the click's pixel reach in world units at the current zoom, so a click covers the same
// distance on screen however far the view is zoomed.
float Shell::ClickReach() const
{
	return b2Distance(PixelToWorld(0, 0), PixelToWorld(ClickPixels(), 0));
}

bool Shell::Edit(SessionEvent::Object object, int index, int part, const std::string& field, double value,
				 std::string* why)
{
	m_owner.Check("Shell::Edit");
	SessionEvent event;
	event.type = SessionEvent::e_edit;
	event.object = object;
	event.index = index;
	event.part = part;
	event.name = field;
	event.value = value;
	const EditField* row = WorldEdit::Find(object, field);
	const EditTarget target = WorldEdit::Resolve(m_scene->GetWorld(), event);
	// An edit that is refused tells no event and leaves the world alone. An unknown field fails
	// before Check() runs, so why is not filled in then.
	if (row == nullptr || !WorldEdit::Check(*row, target, value, why, m_rules))
	{
		return false;
	}
	Tell(event);
	WorldEdit::Apply(*row, target, static_cast<float>(value));
	// The outline lists bodies by type.
	m_scene->NoteChange();
	return true;
}

// A rename shares the edit event with Edit(), using the field "name" and carrying the new name in
// text instead of a number in value.
bool Shell::RenameBody(int index, const std::string& name)
{
	m_owner.Check("Shell::RenameBody");
	b2Body* body = BodyAt(m_scene->GetWorld(), index);
	if (body == nullptr)
	{
		return false;
	}
	SessionEvent event;
	event.type = SessionEvent::e_edit;
	event.object = SessionEvent::e_bodyObject;
	event.index = index;
	event.name = "name";
	event.text = name;
	Tell(event);
	m_scene->NameBody(body, name);
	return true;
}

// Marks the selected body by scene count and body number rather than by pointer, so the mark can
// outlive the scene. Only the body is kept, not a fixture or joint in focus.
Shell::SelectionMark Shell::MarkSelection() const
{
	SelectionMark mark;
	b2Body* body = m_scene->GetSelectedBody();
	if (body != nullptr)
	{
		mark.scene = m_scenesMade;
		mark.body = m_scene->BodyNumber(body);
	}
	return mark;
}

void Shell::RestoreSelection(const SelectionMark& mark)
{
	m_owner.Check("Shell::RestoreSelection");
	// A mark made in scene 3 finds nothing once a restart has made scene 4, and the selection is
	// then left as it is.
	b2Body* body = mark.scene == m_scenesMade ? m_scene->BodyNumbered(mark.body) : nullptr;
	if (body != nullptr)
	{
		m_scene->GetSelection().Select(body);
	}
}

void Shell::ReleaseMouse()
{
	m_owner.Check("Shell::ReleaseMouse");
	if (m_pointer.LetGo())
	{
		m_scene->MouseReleased(PixelToWorld(m_pointer.GetX(), m_pointer.GetY()));
	}
	// A press the measure tool took never set the pointer's left button, so the tool must be
	// released whatever LetGo() returned.
	m_measure.Release(PixelToWorld(m_pointer.GetX(), m_pointer.GetY()));
}

// Takes ownership of the scene given and deletes the running one. Unlike CreateScene(), it leaves
// the walk, the document name and the camera as they are.
void Shell::RunScene(Test* scene)
{
	m_owner.Check("Shell::RunScene");
	delete m_scene;
	m_scene = scene;
	m_scene->SetDrawTarget(m_target);
	m_keyTaps.Clear();
	++m_scenesMade;
}

void Shell::Apply(const SessionEvent& event)
{
	m_owner.Check("Shell::Apply");
	// The event's row in the table knows which shell method makes the change again.
	EventType::Of(event.type).apply(*this, event);
}

// Skips the Esc check of KeyPressed(): an Esc that cleared a selection was recorded as a select,
// so a recorded Esc key is one that was meant to quit.
void Shell::PressRecordedKey(unsigned char key)
{
	m_owner.Check("Shell::PressRecordedKey");
	PressKey(key);
}

void Shell::TogglePause()
{
	m_settings.paused = !m_settings.paused;
}

void Shell::StepOnce()
{
	// The pause is needed as well, since StepWorld() drops a pending step while the simulation is
	// running.
	m_settings.paused = 1;
	m_settings.stepPending = 1;
}

void Shell::ToggleMeasure()
{
	static const std::string hint = "Measure: drag in the world from one point to another (l again to stop)";
	m_measure.Toggle();
	if (m_measure.IsArmed())
	{
		ShowNotice(hint);
	}
	else if (Notice() == hint)
	{
		// Only the tool's own hint is taken away; any other notice shown since then stays.
		ShowNotice("");
	}
}

void Shell::RestartScene()
{
	// The camera stays where it is; the new object gets the values the old one was tuned to.
	const TunedValues tuned = TunedValuesOf(m_scene->Tunables());
	// The tuned values were copied first because this call deletes the scene that holds them. If a
	// document can no longer be built, the old scene keeps running with its values.
	if (CreateScene(m_walk.Running()))
	{
		ApplyTunedValues(m_scene->Tunables(), tuned);
	}
}

void Shell::CancelQuit()
{
	m_owner.Check("Shell::CancelQuit");
	// QuitProgram() only raises this flag and stores the status, so a quit can still be withdrawn
	// until the flag is acted on.
	m_quitRequested = false;
}

void Shell::SetObserver(ShellObserver* observer)
{
	m_owner.Check("Shell::SetObserver");
	m_observer = observer;
}

void Shell::SetSavesDocuments(bool saves)
{
	m_owner.Check("Shell::SetSavesDocuments");
	m_savesDocuments = saves;
}

// Only the current owner can pass the shell on, and from then on a checked call from this thread
// ends the program.
void Shell::HandTo(std::thread::id thread)
{
	m_owner.Check("Shell::HandTo");
	m_owner.HandTo(thread);
}

void Shell::QuitProgram(int status)
{
	m_quitRequested = true;
	m_exitStatus = status;
}

b2Vec2 Shell::PixelToWorld(int x, int y) const
{
	return m_view.PixelToWorld(m_settings.cameraCenter, x, y);
}
