#include "window/ControlPanel.h"

#include "base/SettingsField.h"
#include "scenes/SceneEntry.h"
#include "session/WindowReplay.h"
#include "shell/PanelLayout.h"
#include "shell/Shell.h"
#include "window/PlotSection.h"
#include "window/ReplaySection.h"
#include "window/SceneSection.h"

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace
{
bool SceneName(void* data, int index, const char** text)
{
	// The list uses each name at once, before asking for the next.
	static std::string name;
	name = static_cast<const Shell*>(data)->SceneName(index);
	*text = name.c_str();
	return true;
}

// A spinner: an integer field with -/+ buttons, clamped to its field's range by the shell.
void IntSpinner(Shell* shell, const char* label, const char* field)
{
	const SettingsField& row = *SettingsField::Find(field);
	int value = shell->GetSettings().*(row.field);
	if (ImGui::InputInt(label, &value))
	{
		shell->SetSetting(row, value);
	}
}

void Checkbox(Shell* shell, const char* label, const char* field)
{
	const SettingsField& row = *SettingsField::Find(field);
	int value = shell->GetSettings().*(row.field);
	if (ImGui::CheckboxFlags(label, &value, 1))
	{
		shell->SetSetting(row, value);
	}
}
}

namespace
{
// The panel's style at scale 1, which Scale scales.
ImGuiStyle baseStyle;
// The panel library's own font, drawn at 13 pixels at scale 1.
constexpr float kFontPixels = 13.0f;
// Half the width of the strip over the panel's left edge that a drag moves.
constexpr float kEdgeHalfWidth = 3.0f;
}

void ControlPanel::CreateContext()
{
	IMGUI_CHECKVERSION();
	ImGui::CreateContext();
	// The program writes no files of its own.
	ImGui::GetIO().IniFilename = nullptr;
	ImGui::StyleColorsDark();
	// Compact enough that all the controls fit beside a 480-pixel-high world.
	ImGuiStyle& style = ImGui::GetStyle();
	style.WindowPadding = ImVec2(6.0f, 4.0f);
	style.FramePadding = ImVec2(4.0f, 1.0f);
	style.ItemSpacing = ImVec2(6.0f, 3.0f);
	style.ItemInnerSpacing = ImVec2(4.0f, 2.0f);
	// The open scene list covers the fields below it; they must not show through its names.
	style.Colors[ImGuiCol_PopupBg].w = 1.0f;
	baseStyle = style;
}

void ControlPanel::Scale(float scale)
{
	ImGuiStyle& style = ImGui::GetStyle();
	style = baseStyle;
	style.ScaleAllSizes(scale);
	ImGuiIO& io = ImGui::GetIO();
	io.Fonts->Clear();
	ImFontConfig font;
	font.SizePixels = std::floor(kFontPixels * scale);
	io.Fonts->AddFontDefault(&font);
	ImGui_ImplOpenGL2_DestroyFontsTexture();
}

void ControlPanel::Draw(Shell& shell)
{
	Lay(shell);
	Paint();
}

void ControlPanel::Lay(Shell& shell)
{
	m_shell = &shell;
	if (shell.GetUiScale() != m_scale)
	{
		m_scale = shell.GetUiScale();
		Scale(m_scale);
	}
	ImGui_ImplOpenGL2_NewFrame();
	ImGui_ImplGLUT_NewFrame();
	LayOut(shell);
	ImGui::Render();
}

void ControlPanel::LayOut(Shell& shell)
{
	m_shell = &shell;
	Build(m_shell->GetWindowWidth(), m_shell->GetWindowHeight());
	m_shell = nullptr;
}

void ControlPanel::Paint()
{
	// The backend draws over the whole window and gives the world its viewport back.
	if (ImDrawData* drawData = ImGui::GetDrawData())
	{
		ImGui_ImplOpenGL2_RenderDrawData(drawData);
	}
}

ControlPanel::Rectangle ControlPanel::LastItem()
{
	const ImVec2 min = ImGui::GetItemRectMin();
	const ImVec2 max = ImGui::GetItemRectMax();
	return Rectangle{min.x, min.y, max.x, max.y};
}

void ControlPanel::Build(int windowWidth, int windowHeight)
{
	m_pauseButton = Rectangle();
	m_quitButton = Rectangle();
	// Hidden, the panel takes no columns and no clicks.
	const int width = m_shell->PanelColumns();
	if (width <= 0)
	{
		return;
	}
	BeginWindow(windowWidth, windowHeight, static_cast<float>(width));
	BuildSceneList();
	BuildSolverSettings();
	BuildDrawSwitches();
	// While a replay plays, Pause and Single Step steer the replay.
	const bool replaying = m_replay != nullptr && m_replay->IsReplaying();
	BuildButtons(replaying);
	const float replayTop = ImGui::GetCursorPosY();
	if (m_replay != nullptr)
	{
		ReplaySection::Draw(m_replay);
	}

	// The sections below the buttons; the panel scrolls when they do not fit. The Plot
	// section follows the Scene section's rows and closes with it: what it plots is the
	// running scene's. The world's sections, Inspect and Outline, come after the Document
	// section; the Outline comes before Inspect, so that what a choice there shows below it
	// moves nothing above the pointer. Inspect opens when something new is selected, and the
	// panel scrolls to it only when the user selected it in the world.
	if (SceneSection::Draw(m_shell))
	{
		PlotSection::Draw(m_shell);
	}
	BuildDocumentSection();
	m_outline.Draw(m_shell, replaying);
	m_inspect.Draw(m_shell, replaying, m_selectedInWorld);
	m_selectedInWorld = false;
	SceneSection::DrawKeys(m_shell->GetScene());
	// While a replay plays, the panel scrolls by itself no further than the Replay section's
	// header, so that its slider stays in view.
	ImGuiWindow* panel = ImGui::GetCurrentWindow();
	if (replaying && panel->ScrollTarget.y < FLT_MAX && panel->ScrollTarget.y > replayTop)
	{
		ImGui::SetScrollY(replayTop);
	}

	ImGui::PopItemWidth();
	ImGui::End();
	BuildEdge(windowWidth, windowHeight, static_cast<float>(windowWidth - width));
}

void ControlPanel::BeginWindow(int windowWidth, int windowHeight, float width)
{
	ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) - width, 0.0f));
	ImGui::SetNextWindowSize(ImVec2(width, static_cast<float>(windowHeight)));
	// The sections below the buttons often run past the foot of the window; a scroll bar that
	// is always there keeps the controls' width the same whatever the running scene shows.
	const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
								   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
								   ImGuiWindowFlags_NoSavedSettings |
								   ImGuiWindowFlags_AlwaysVerticalScrollbar;
	ImGui::Begin("Control panel", nullptr, flags);
	ImGui::PushItemWidth(100.0f * m_shell->GetUiScale());
}

void ControlPanel::BuildSceneList()
{
	ImGui::TextUnformatted("Tests");
	ImGui::SetNextItemWidth(-1.0f);
	int chosen = m_shell->GetChosenIndex();
	if (ImGui::Combo("##Tests", &chosen, SceneName, m_shell, m_shell->GetSceneCount()))
	{
		m_shell->ChooseScene(chosen);
	}
	ImGui::Separator();
}

void ControlPanel::BuildSolverSettings()
{
	IntSpinner(m_shell, "Vel Iters", "velocityIterations");
	IntSpinner(m_shell, "Pos Iters", "positionIterations");
	float hertz = m_shell->GetSettings().hertz;
	if (ImGui::InputFloat("Hertz", &hertz, 1.0f, 5.0f, "%.1f"))
	{
		m_shell->SetHertz(hertz);
	}

	Checkbox(m_shell, "Sleep", "allowSleeping");
	Checkbox(m_shell, "Warm Starting", "useWarmStarting");
	Checkbox(m_shell, "Time of Impact", "useTimeOfImpact");
	Checkbox(m_shell, "Sub-Stepping", "useSubStepping");
}

void ControlPanel::BuildDrawSwitches()
{
	ImGui::TextUnformatted("Draw");
	const float drawHeight =
		10.0f * ImGui::GetFrameHeightWithSpacing() + 2.0f * ImGui::GetStyle().WindowPadding.y;
	ImGui::BeginChild("Draw", ImVec2(0.0f, drawHeight), true);
	Checkbox(m_shell, "Shapes", "showShapes");
	Checkbox(m_shell, "Joints", "showJoints");
	Checkbox(m_shell, "AABBs", "showBoxes");
	Checkbox(m_shell, "Contact Points", "showContactPoints");
	Checkbox(m_shell, "Contact Normals", "showContactNormals");
	Checkbox(m_shell, "Contact Impulses", "showContactImpulses");
	Checkbox(m_shell, "Friction Impulses", "showFrictionImpulses");
	Checkbox(m_shell, "Center of Masses", "showCentersOfMass");
	Checkbox(m_shell, "Statistics", "showStatistics");
	Checkbox(m_shell, "Profile", "showProfile");
	ImGui::EndChild();
}

void ControlPanel::BuildButtons(bool replaying)
{
	const ImVec2 buttonSize(-1.0f, 0.0f);
	// The button says what it does now; its id stays the same.
	const bool paused = replaying ? m_replay->IsPaused() : m_shell->GetSettings().paused != 0;
	if (ImGui::Button(paused ? "Resume###Pause" : "Pause###Pause", buttonSize))
	{
		if (replaying)
		{
			m_replay->TogglePause();
		}
		else
		{
			m_shell->PressButton(Shell::e_pauseButton);
		}
	}
	m_pauseButton = LastItem();
	if (ImGui::Button("Single Step", buttonSize))
	{
		if (replaying)
		{
			m_replay->StepOnce();
		}
		else
		{
			m_shell->PressButton(Shell::e_singleStepButton);
		}
	}
	if (ImGui::Button("Restart", buttonSize))
	{
		m_shell->PressButton(Shell::e_restartButton);
	}
	if (ImGui::Button("Quit", buttonSize))
	{
		m_shell->PressButton(Shell::e_quitButton);
	}
	m_quitButton = LastItem();
}

void ControlPanel::BuildEdge(int windowWidth, int windowHeight, float left)
{
	ImGui::SetNextWindowPos(ImVec2(left - kEdgeHalfWidth, 0.0f));
	ImGui::SetNextWindowSize(ImVec2(2.0f * kEdgeHalfWidth, static_cast<float>(windowHeight)));
	const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
								   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
								   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
	// No wider than the strip: a window is at least 32 pixels wide by default, which would
	// cover the panel's check boxes.
	ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
	ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));
	ImGui::Begin("Panel edge", nullptr, flags);
	// Over the panel's own edge, whichever window was clicked last.
	ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
	ImGui::InvisibleButton("##edge", ImVec2(2.0f * kEdgeHalfWidth, static_cast<float>(windowHeight)));
	const float pointer = ImGui::GetIO().MousePos.x;
	if (ImGui::IsItemActivated())
	{
		m_edgeGrab = pointer - left;
	}
	// A press and its release may come in one frame's input: the release's place counts too.
	if (ImGui::IsItemActive() || ImGui::IsItemDeactivated())
	{
		// As wide as the pointer makes it, within what the shell lets the panel take.
		const int asked = static_cast<int>(std::lround(static_cast<float>(windowWidth) - pointer + m_edgeGrab));
		const int width = m_shell->GetPanel().Dragged(asked, windowWidth);
		if (width != m_shell->PanelColumns())
		{
			m_shell->SetPanel(width, true);
		}
	}
	ImGui::End();
	ImGui::PopStyleVar(2);
}

void ControlPanel::BuildDocumentSection()
{
	if (!ImGui::CollapsingHeader("Document"))
	{
		return;
	}
	ImGui::SetNextItemWidth(-1.0f);
	std::string name = m_shell->GetDocumentName();
	if (ImGui::InputText("##Document", &name))
	{
		m_shell->SetDocumentName(name);
	}
	const ImVec2 halfButton((ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f, 0.0f);
	if (ImGui::Button("Open", halfButton))
	{
		Open(m_shell->GetDocumentName());
	}
	ImGui::SameLine();
	if (ImGui::Button("Save world", halfButton))
	{
		m_shell->SaveWorld();
	}
	bool readable = m_shell->GetReadableFloats();
	if (ImGui::Checkbox("Readable floats", &readable))
	{
		m_shell->SetReadableFloats(readable);
	}

	ImGui::TextUnformatted("Documents here");
	ImGui::SameLine();
	bool refresh = ImGui::SmallButton("Refresh");
	// The folder is listed again only when its contents changed, never every frame.
	struct stat folder;
	if (stat(".", &folder) == 0 &&
		(folder.st_mtim.tv_sec != m_folderTime.tv_sec || folder.st_mtim.tv_nsec != m_folderTime.tv_nsec))
	{
		m_folderTime = folder.st_mtim;
		refresh = true;
	}
	if (refresh || !m_filesListed)
	{
		ListDocumentsHere();
	}
	for (size_t i = 0; i < m_files.size(); ++i)
	{
		// The name is drawn as plain text: as a label, "##" in it would hide the rest.
		ImGui::PushID(static_cast<int>(i));
		const float x = ImGui::GetCursorPosX();
		bool chosen = ImGui::Selectable("##file");
		ImGui::SameLine();
		ImGui::SetCursorPosX(x);
		ImGui::TextUnformatted(m_files[i].c_str());
		ImGui::PopID();
		if (chosen)
		{
			Open(m_files[i]);
		}
	}
}

void ControlPanel::Open(const std::string& path)
{
	if (m_open)
	{
		m_open(path);
	}
	else
	{
		m_shell->OpenDocument(path);
	}
}

void ControlPanel::ListDocumentsHere()
{
	m_filesListed = true;
	m_files.clear();
	std::error_code error;
	for (const auto& entry : std::filesystem::directory_iterator(".", error))
	{
		std::error_code ignored;
		if (entry.path().extension() == ".json" && entry.is_regular_file(ignored))
		{
			m_files.push_back(entry.path().filename().string());
		}
	}
	std::sort(m_files.begin(), m_files.end());
}
