// The rules that keep the window's thread and the step worker apart, and where they are kept:
//
// 1. From the job's Start (BeginFrame) to its Finish (EndFrame) the shell, its scene and world,
//    the frame under way (m_frame, with a replay's player) and the list the job draws into,
//    m_worlds[1 - m_shown], are the job's: the window's thread touches none of them. What the
//    user does meanwhile goes through Make, which keeps it for Finish; only Esc and Quit act at
//    once (m_quitNow), and a picture waits (DrawShown). The shell checks this rule itself: its
//    changing calls end the program when called on a thread that does not have it.
// 2. The window draws only what no job fills: m_worlds[m_shown], m_text, m_status, m_busy and the
//    panel as it was last laid out (DrawShown, DrawBusyNotice).
// 3. The panel is laid out, which may call the shell, only between jobs (Panel, ShowFirst).
// 4. A frame's work goes in the frame sequence's order (WindowFrame): its Begin before the job,
//    its work as the job, its End once Finish has made the changes that waited.
// 5. The shell draws into the list the loop gives it (Target), no other: the list the job fills
//    is given before the job starts, and the lists go from the shell before the loop goes.
// 6. The shell is the holder's: the loop asks the holder for it each time, since a replay's seek
//    back replaces it in the frame's End.
#include "window/FrameLoop.h"

#include "scene/DebugDraw.h"
#include "scene/Test.h"
#include "session/WindowReplay.h"
#include "shell/NoticeBoard.h"
#include "shell/PanelLayout.h"
#include "shell/Shell.h"
#include "shell/ShellHolder.h"
#include "window/ControlPanel.h"
#include "window/GlDrawing.h"
#include "window/Picture.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <imgui.h>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
using Clock = StepWorker::Clock;

const std::chrono::milliseconds kTick(Shell::kTickMillis);

// What a key is called in the notice of what waits for a step.
std::string KeyName(unsigned char key)
{
	if (key == ' ')
	{
		return "space";
	}
	if (key == kKeySave)
	{
		return "Ctrl+S";
	}
	if (key > ' ' && key < 127)
	{
		return std::string(1, static_cast<char>(key));
	}
	return "key " + std::to_string(key);
}

// The window library reports Shift, Ctrl and Alt pressed alone as special keys: they are a
// part of the key or click they come with, no key of the shell's (Ctrl+P during a replay
// takes a picture without ending the replay).
bool IsModifier(int key)
{
	return key >= GLUT_KEY_SHIFT_L && key <= GLUT_KEY_ALT_R;
}

std::string SpecialKeyName(int key)
{
	switch (key)
	{
	case kKeyF1:
		return "F1";
	case kKeyLeft:
		return "Left";
	case kKeyUp:
		return "Up";
	case kKeyRight:
		return "Right";
	case kKeyDown:
		return "Down";
	case kKeyHome:
		return "Home";
	default:
		return "";
	}
}
}

void FrameLoop::ShareTheCores()
{
	// The cores the program may run on (taskset, a container's share), not all the machine's.
	cpu_set_t allowed;
	CPU_ZERO(&allowed);
	const unsigned cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0
							   ? static_cast<unsigned>(CPU_COUNT(&allowed))
							   : std::thread::hardware_concurrency();
	const unsigned threads = std::max(1u, std::min(8u, cores / 2));
	setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

FrameLoop::FrameLoop(ShellHolder& shells, WindowReplay* replay, bool threaded, bool withPanel)
	: m_shells(shells), m_replay(replay), m_frame(shells, replay, this), m_worker(new StepWorker(threaded))
{
	if (withPanel)
	{
		m_panel = new ControlPanel(m_replay);
		// A replay opens what its recording opens, when it opens it.
		if (m_replay == nullptr)
		{
			m_panel->SetOpener([this](const std::string& path) { Open(path); });
		}
	}
	m_panelInput.SetWindowWidth(glutGet(GLUT_WINDOW_WIDTH));
	Target(&m_worlds[1 - m_shown]);
}

FrameLoop::~FrameLoop()
{
	// A step still under way draws into the lists below: it ends first (rule 1).
	m_worker.reset();
	delete m_panel;
	// The shell outlives the loop; its lists do not.
	if (!m_shells.IsEmpty())
	{
		m_shells.Get().SetDrawTarget(nullptr);
	}
}

Shell& FrameLoop::GetShell() const
{
	return m_shells.Get();
}

bool FrameLoop::Replaying() const
{
	return m_replay != nullptr && m_replay->IsReplaying();
}

bool FrameLoop::Quitting() const
{
	return m_quitNow || (!m_worker->IsBusy() && m_shells.Get().QuitRequested());
}

void FrameLoop::Target(DrawList* list)
{
	m_shells.Get().SetDrawTarget(list);
}

void FrameLoop::Make(const std::string& what, std::function<void(Shell&)> call)
{
	m_worker->Make(m_shells.Get(), what, std::move(call));
}

void FrameLoop::Display()
{
	if (Quitting())
	{
		return;
	}
	const Clock::time_point tick = Clock::now();
	if (!m_anyShown)
	{
		ShowFirst();
	}
	if (m_frameBegun || m_opening)
	{
		// The step (or the open) overruns its tick. The window redraws only what changed (the
		// notice of a long step, a window uncovered or resized) and otherwise waits on the
		// step, so that the next starts as soon as this one is done: the worker cannot wake
		// the window library, and a redraw under way would hold it back.
		if (ShownChanged())
		{
			DrawShown();
		}
		if (!m_worker->WaitUntil(tick + kTick))
		{
			return;
		}
		EndJob();
		if (Quitting())
		{
			return;
		}
	}
	// A picture reads back the frame shown before a step may draw into anything.
	const bool pictures = !m_pictures.empty();
	if (pictures)
	{
		DrawShown();
	}
	if (!m_toOpen.empty())
	{
		BeginOpening();
		if (!m_worker->WaitUntil(tick + kTick))
		{
			return;
		}
		EndOpening();
	}
	BeginFrame(Clock::now());
	if (!pictures)
	{
		DrawShown();
	}
	if (m_worker->WaitUntil(tick + kTick))
	{
		EndFrame();
	}
}

void FrameLoop::UseThread(bool threaded)
{
	Settle();
	m_worker.reset(new StepWorker(threaded));
}

void FrameLoop::Settle()
{
	while (m_frameBegun || m_opening)
	{
		if (m_worker->WaitUntil(Clock::now() + std::chrono::hours(1)))
		{
			EndJob();
		}
	}
}

void FrameLoop::Open(const std::string& path)
{
	m_toOpen = path;
}

void FrameLoop::EndJob()
{
	if (m_opening)
	{
		EndOpening();
	}
	else
	{
		EndFrame();
	}
}

void FrameLoop::BeginOpening()
{
	m_opening = true;
	m_opened = m_toOpen;
	m_toOpen.clear();
	m_progress.Start(0);
	ReadProgress* progress = &m_progress;
	const std::string path = m_opened;
	m_worker->Start(m_shells.Get(), [progress, path](Shell& shell) {
		shell.SetReadProgress(progress);
		shell.OpenDocument(path);
		shell.SetReadProgress(nullptr);
	});
}

void FrameLoop::EndOpening()
{
	m_worker->Finish(m_shells.Get());
	m_opening = false;
	m_heldPanelClicks = 0;
	// The document's first frame is its world as it opened, before the first step.
	DrawAsItStands(1 - m_shown);
	m_shown = 1 - m_shown;
	m_worlds[1 - m_shown].Clear();
	Target(&m_worlds[1 - m_shown]);
}

void FrameLoop::ShowFirst()
{
	m_anyShown = true;
	DrawAsItStands(m_shown);
	m_textFrame = 0;
	Shell& shell = m_shells.Get();
	BeforeText(shell);
	shell.DrawText();
	AfterText(shell);
	LayPanel(shell);
	Target(&m_worlds[1 - m_shown]);
}

void FrameLoop::BeginFrame(Clock::time_point start)
{
	// The step draws into the list not shown (rule 5; another loop may have drawn elsewhere
	// since).
	Target(&m_worlds[1 - m_shown]);
	// A slice of a seek fills what is left of the frame; the window draws meanwhile.
	const WindowFrame::Work work = m_frame.Begin(start + kTick - std::chrono::milliseconds(2));
	m_frameBegun = true;
	if (work == WindowFrame::e_still)
	{
		return;
	}
	// The window takes the size the replayed session gave it.
	Shell& shell = m_shells.Get();
	if (work == WindowFrame::e_step && Replaying() &&
		(shell.GetWindowWidth() != glutGet(GLUT_WINDOW_WIDTH) || shell.GetWindowHeight() != glutGet(GLUT_WINDOW_HEIGHT)))
	{
		glutReshapeWindow(shell.GetWindowWidth(), shell.GetWindowHeight());
	}
	WindowFrame* frame = &m_frame;
	m_worker->Start(shell, [frame](Shell& stepped) { frame->DoWork(stepped); });
}

bool FrameLoop::ShownChanged() const
{
	return m_uncovered || BusyNotice() != m_busyNotice;
}

void FrameLoop::DrawShown()
{
	m_uncovered = false;
	++m_framesDrawn;
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	GlDrawing::Draw(m_worlds[m_shown]);
	GlDrawing::Draw(m_text);
	if (!m_worker->IsBusy())
	{
		TakePictures();
	}
	GlDrawing::Draw(m_status);
	DrawBusyNotice();
	if (m_panel != nullptr)
	{
		ControlPanel::Paint();
	}
	glutSwapBuffers();
}

void FrameLoop::EndFrame()
{
	m_worker->Finish(m_shells.Get());
	// A still frame ran no job: the worker's time is the last step's.
	const bool ran = m_frame.GetWork() != WindowFrame::e_still;
	const double seconds = ran ? m_worker->SecondsRunning() : 0.0;
	m_heldPanelClicks = 0;
	if (ran)
	{
		m_lastStepLong = seconds >= kLongStepSeconds;
	}
	m_frameBegun = false;
	m_frame.End();
	if (ran && m_frameEnded)
	{
		m_frameEnded(m_shells.Get(), seconds);
	}
}

void FrameLoop::AfterWork(Shell& shell, WindowFrame::Work work)
{
	(void)shell;
	m_textFrame = m_replay != nullptr ? m_replay->GetFrame() : m_framesShown;
	const int shown = m_shown;
	switch (work)
	{
	case WindowFrame::e_step:
		m_textFrame = Replaying() ? m_replay->GetFrame() + 1 : m_framesShown + 1;
		m_framesShown = m_textFrame;
		m_shown = 1 - m_shown;
		break;
	case WindowFrame::e_still:
		// A paused replay shows the last world it stepped.
		if (m_worlds[m_shown].IsEmpty())
		{
			DrawAsItStands(m_shown);
		}
		break;
	case WindowFrame::e_slice:
		// A seek replays without drawing: where it ends, its world is drawn as it stands.
		if (!m_replay->IsSeeking())
		{
			DrawAsItStands(1 - m_shown);
			m_shown = 1 - m_shown;
		}
		break;
	}
	// The list the next step fills: the one drawn in this frame, when another is shown now.
	if (m_shown != shown)
	{
		m_worlds[1 - m_shown].Clear();
	}
}

void FrameLoop::BeforeText(Shell& shell)
{
	(void)shell;
	m_text.Clear();
	Target(&m_text);
}

void FrameLoop::AfterText(Shell& shell)
{
	// Pictures of this frame's world and text, without the replay's status.
	const std::string scene = shell.SceneName(shell.GetSceneIndex());
	if (m_frame.GetWork() == WindowFrame::e_step && m_replay != nullptr && m_replay->PictureFrame() != 0)
	{
		m_pictures.push_back({Picture::FileName(scene.c_str(), m_replay->PictureFrame()), shell.GetCamera()});
	}
	if (m_pictureAsked)
	{
		m_pictureAsked = false;
		m_pictures.push_back({Picture::FileName(scene.c_str(), m_textFrame), shell.GetCamera()});
	}

	m_status.Clear();
	Target(&m_status);
	if (m_replay != nullptr)
	{
		m_replay->DrawStatus(shell);
	}
	m_freeLine = shell.LineAboveNotice() -
				 static_cast<int>(m_status.EndedStretches().size()) * NoticeBoard::kLineHeight;
	// What the panel's changes and the scene switch draw goes with the next frame.
	Target(&m_worlds[1 - m_shown]);
}

void FrameLoop::Panel(Shell& shell)
{
	LayPanel(shell);
	if (m_savePending)
	{
		m_savePending = false;
		shell.KeyPressed(kKeySave);
	}
}

void FrameLoop::LayPanel(Shell& shell)
{
	if (m_panel != nullptr)
	{
		m_panelInput.FeedOneFrame();
		m_panel->Lay(shell);
		m_panelInput.SetPanelColumns(shell.PanelColumns());
		m_panelInput.RememberWindows();
		m_panelInput.ReleaseKeysSeen();
	}
}

void FrameLoop::DrawAsItStands(int list)
{
	m_worlds[list].Clear();
	Target(&m_worlds[list]);
	m_shells.Get().DrawWorldAsItStands();
}

void FrameLoop::TakePictures()
{
	for (const PendingPicture& picture : m_pictures)
	{
		std::string error;
		std::string said = Picture::WriteWorldArea(picture.path, picture.camera, &error)
							   ? "picture written: " + picture.path
							   : "no picture: " + error;
		std::printf("%s\n", said.c_str());
		std::fflush(stdout);
		m_shells.Get().ShowNotice(said);
	}
	m_pictures.clear();
}

std::vector<std::string> FrameLoop::BusyNotice() const
{
	if (!m_worker->IsBusy())
	{
		return {};
	}
	const double seconds = m_worker->SecondsRunning();
	std::string waiting;
	std::string last;
	int listed = 0;
	for (const StepWorker::Change& change : m_worker->Waiting())
	{
		// A run of drags or of one key is said once.
		if (change.what.empty() || change.what == last || waiting.size() > 200)
		{
			continue;
		}
		waiting += (listed > 0 ? ", " : "") + change.what;
		last = change.what;
		++listed;
	}
	if (m_heldPanelClicks > 0)
	{
		waiting += (listed > 0 ? ", " : "") + std::string("a click in the panel");
		++listed;
	}
	const bool heard = listed > 0 && seconds >= kHeardStepSeconds;
	std::vector<std::string> lines;
	if (m_opening)
	{
		// How far the read has got, once the open takes more than a moment.
		if (seconds < kHeardStepSeconds)
		{
			return {};
		}
		char read[64];
		snprintf(read, sizeof(read), ": %.0f %% read (the world shown is from before it); Esc quits",
				 100.0 * m_progress.Share());
		lines.push_back("Opening " + m_opened + read);
	}
	else
	{
		if (seconds < kLongStepSeconds && !m_lastStepLong && !heard)
		{
			return {};
		}
		char first[128];
		snprintf(first, sizeof(first), "This step has run for %.1f s (the world shown is from before it); Esc quits",
				 seconds);
		lines.push_back(first);
	}
	if (listed > 0)
	{
		lines.push_back("Waiting for the step: " + waiting);
	}
	return lines;
}

void FrameLoop::DrawBusyNotice()
{
	m_busyNotice = BusyNotice();
	if (m_busyNotice.empty())
	{
		return;
	}
	m_busy.Clear();
	m_busy.SetView(m_worlds[m_shown].GetView());
	for (const auto& line : NoticeBoard::Place(m_busyNotice, m_worlds[m_shown].GetView().TextWidth(), m_freeLine))
	{
		m_busy.AddLabel(NoticeBoard::kX, line.first, line.second.c_str());
	}
	GlDrawing::Draw(m_busy);
}

void FrameLoop::KeyPressed(unsigned char key, int x, int y)
{
	// Esc closes the open list or leaves the field first; only otherwise does it quit.
	if (key == kKeyEscape && m_panelInput.Escape(x, y))
	{
		return;
	}
	ImGui_ImplGLUT_KeyboardFunc(key, x, y);
	m_panelInput.KeyPressed(key, false);
	// The save key works anywhere in the window, the panel's fields included.
	if (key == kKeySave)
	{
		if (m_panelInput.TakesKeys())
		{
			m_savePending = true;
		}
		else
		{
			Make(KeyName(key), [key](Shell& shell) { shell.KeyPressed(key); });
		}
		return;
	}
	if (m_panelInput.TakesKeys())
	{
		return;
	}
	if (key == kKeyPicture)
	{
		m_pictureAsked = true;
		return;
	}
	if (m_replay != nullptr && m_replay->TakesKey(key))
	{
		return;
	}
	// Tab hides and shows the panel; Ctrl with + and - (or =) steps the UI scale.
	if (key == kKeyTab)
	{
		Make("Tab", [](Shell& shell) { shell.SetPanel(shell.GetPanelWidth(), !shell.GetPanelShown()); });
		return;
	}
	if ((key == '+' || key == '=' || key == '-') && (glutGetModifiers() & GLUT_ACTIVE_CTRL) != 0)
	{
		const float step = key == '-' ? -PanelLayout::kScaleStep : PanelLayout::kScaleStep;
		Make(key == '-' ? "Ctrl+-" : "Ctrl++", [step](Shell& shell) { shell.SetUiScale(shell.GetUiScale() + step); });
		return;
	}
	// While a step runs, Esc ends the program without waiting for it.
	if (key == kKeyEscape && m_worker->IsBusy())
	{
		m_quitNow = true;
		return;
	}
	Make(KeyName(key), [key](Shell& shell) { shell.KeyPressed(key); });
}

void FrameLoop::KeyReleased(unsigned char key, int x, int y)
{
	m_panelInput.KeyReleased(key, false, x, y);
	if (key == kKeyPicture || (m_replay != nullptr && m_replay->TakesRelease()))
	{
		return;
	}
	Make("", [key](Shell& shell) { shell.KeyReleased(key); });
}

void FrameLoop::SpecialKeyPressed(int key, int x, int y)
{
	ImGui_ImplGLUT_SpecialFunc(key, x, y);
	m_panelInput.KeyPressed(key, true);
	if (!m_panelInput.TakesKeys() && !IsModifier(key))
	{
		Make(SpecialKeyName(key), [key](Shell& shell) { shell.SpecialKeyPressed(key); });
	}
}

void FrameLoop::SpecialKeyReleased(int key, int x, int y)
{
	m_panelInput.KeyReleased(key, true, x, y);
}

bool FrameLoop::BusyButton(int button, int state, int x, int y)
{
	if (button < 0 || button >= 3)
	{
		return false;
	}
	if (state == GLUT_UP)
	{
		const bool taken = m_taken[button];
		m_taken[button] = false;
		return taken;
	}
	if (!m_worker->IsBusy() || m_panel == nullptr || button != kMouseLeft ||
		ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId))
	{
		return false;
	}
	if (m_panel->QuitButtonAt(x, y))
	{
		m_quitNow = true;
	}
	else if (m_panel->PauseButtonAt(x, y))
	{
		// While a replay plays, Pause steers the replay.
		if (Replaying())
		{
			m_replay->TogglePause();
		}
		else
		{
			Make("Pause", [](Shell& shell) { shell.PressButton(Shell::e_pauseButton); });
		}
	}
	else
	{
		return false;
	}
	m_taken[button] = true;
	return true;
}

void FrameLoop::MouseButton(int button, int state, int x, int y, bool shiftOnly)
{
	if (BusyButton(button, state, x, y))
	{
		return;
	}
	const PanelInput::Owner owner = m_panelInput.Button(button, state, x, y);
	if (owner == PanelInput::e_world)
	{
		// A release in the world may select there: the panel scrolls to what it selects.
		if (button == GLUT_LEFT_BUTTON && state == GLUT_UP && m_panel != nullptr)
		{
			m_panel->SelectedInWorld();
		}
		// A plain click in the world while a replay plays only looks.
		if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN && !shiftOnly && Replaying())
		{
			m_replayClick.Press(x, y);
			return;
		}
		Make(state == GLUT_DOWN ? "a click in the world" : "", [=](Shell& shell) {
			if (button != GLUT_LEFT_BUTTON || state != GLUT_UP || !m_replayClick.Released(&shell, x, y))
			{
				shell.MouseButton(button, state, x, y, shiftOnly);
			}
		});
	}
	else if (owner == PanelInput::e_panel && state == GLUT_DOWN && m_worker->IsBusy())
	{
		++m_heldPanelClicks;
	}
}

void FrameLoop::MouseDragged(int x, int y)
{
	if (m_panelInput.Moved(x, y))
	{
		Make("a drag", [this, x, y](Shell& shell) {
			if (!m_replayClick.Dragged(&shell, x, y))
			{
				shell.MouseDragged(x, y);
			}
		});
	}
}

void FrameLoop::MouseHovered(int x, int y)
{
	m_panelInput.Moved(x, y);
}

void FrameLoop::WheelTurned(int direction, int x, int y)
{
	if (m_panelInput.Wheel(direction, x, y))
	{
		Make("the wheel", [direction](Shell& shell) { shell.WheelTurned(direction); });
	}
}

void FrameLoop::Uncovered()
{
	m_uncovered = true;
}

void FrameLoop::Reshape(int width, int height)
{
	m_uncovered = true;
	ImGui_ImplGLUT_ReshapeFunc(width, height);
	m_panelInput.SetWindowWidth(width);
	// The recorded window size holds during a replay.
	if (!Replaying())
	{
		Make("", [width, height](Shell& shell) { shell.Reshape(width, height); });
	}
}
