#include "window/ControlPanel.h"

#include "base/SettingsField.h"
#include "scenes/SceneEntry.h"
#include "session/WindowReplay.h"
#include "shell/Shell.h"
#include "window/PlotSection.h"
#include "window/ReplaySection.h"
#include "window/SceneSection.h"

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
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
}

void ControlPanel::Draw(Shell& shell)
{
	Lay(shell);
	Paint();
}

void ControlPanel::Lay(Shell& shell)
{
	m_shell = &shell;
	ImGui_ImplOpenGL2_NewFrame();
	ImGui_ImplGLUT_NewFrame();
	Build(m_shell->GetWindowWidth(), m_shell->GetWindowHeight());
	ImGui::Render();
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
	const float width = static_cast<float>(Shell::kPanelWidth);
	ImGui::SetNextWindowPos(ImVec2(static_cast<float>(windowWidth) - width, 0.0f));
	ImGui::SetNextWindowSize(ImVec2(width, static_cast<float>(windowHeight)));
	// The sections below the buttons often run past the foot of the window; a scroll bar that
	// is always there keeps the controls' width the same whatever the running scene shows.
	const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
								   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
								   ImGuiWindowFlags_NoSavedSettings |
								   ImGuiWindowFlags_AlwaysVerticalScrollbar;
	ImGui::Begin("Control panel", nullptr, flags);
	ImGui::PushItemWidth(100.0f);

	const RunSettings& settings = m_shell->GetSettings();

	ImGui::TextUnformatted("Tests");
	ImGui::SetNextItemWidth(-1.0f);
	int chosen = m_shell->GetChosenIndex();
	if (ImGui::Combo("##Tests", &chosen, SceneName, m_shell, m_shell->GetSceneCount()))
	{
		m_shell->ChooseScene(chosen);
	}
	ImGui::Separator();

	IntSpinner(m_shell, "Vel Iters", "velocityIterations");
	IntSpinner(m_shell, "Pos Iters", "positionIterations");
	float hertz = settings.hertz;
	if (ImGui::InputFloat("Hertz", &hertz, 1.0f, 5.0f, "%.1f"))
	{
		m_shell->SetHertz(hertz);
	}

	Checkbox(m_shell, "Sleep", "allowSleeping");
	Checkbox(m_shell, "Warm Starting", "useWarmStarting");
	Checkbox(m_shell, "Time of Impact", "useTimeOfImpact");
	Checkbox(m_shell, "Sub-Stepping", "useSubStepping");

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

	// While a replay plays, Pause and Single Step steer the replay.
	const bool replaying = m_replay != nullptr && m_replay->IsReplaying();
	const ImVec2 buttonSize(-1.0f, 0.0f);
	// The button says what it does now; its id stays the same.
	const bool paused = replaying ? m_replay->IsPaused() : settings.paused != 0;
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
	if (m_replay != nullptr)
	{
		ReplaySection::Draw(m_replay);
	}

	// The sections below the buttons; the panel scrolls when they do not fit. The Plot
	// section follows the Scene section's rows and closes with it: what it plots is the
	// running scene's. The world's sections, Inspect and Outline, come after the Document
	// section; Inspect opens, and the panel scrolls to it, when something new is selected.
	if (SceneSection::Draw(m_shell))
	{
		PlotSection::Draw(m_shell);
	}
	BuildDocumentSection();
	m_inspect.Draw(m_shell, replaying);
	m_outline.Draw(m_shell, replaying);
	SceneSection::DrawKeys(m_shell->GetScene());

	ImGui::PopItemWidth();
	ImGui::End();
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
