#include "ControlPanel.h"

#include "SceneEntry.h"
#include "SceneSection.h"
#include "Shell.h"
#include "ReplaySection.h"
#include "WindowReplay.h"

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

// A spinner: an integer field with -/+ buttons, clamped to its limits.
void IntSpinner(const char* label, int* value, int low, int high)
{
	ImGui::InputInt(label, value);
	*value = b2Clamp(*value, low, high);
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

void ControlPanel::Draw()
{
	ImGui_ImplOpenGL2_NewFrame();
	ImGui_ImplGLUT_NewFrame();
	Build(m_shell->m_windowWidth, m_shell->m_windowHeight);
	ImGui::Render();
	// The backend draws over the whole window and gives the world its viewport back.
	ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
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

	RunSettings& settings = m_shell->m_settings;

	ImGui::TextUnformatted("Tests");
	ImGui::SetNextItemWidth(-1.0f);
	ImGui::Combo("##Tests", &m_shell->m_chosenIndex, SceneName, m_shell, m_shell->m_sceneCount);
	ImGui::Separator();

	IntSpinner("Vel Iters", &settings.velocityIterations, 1, 500);
	IntSpinner("Pos Iters", &settings.positionIterations, 0, 100);
	ImGui::InputFloat("Hertz", &settings.hertz, 1.0f, 5.0f, "%.1f");
	settings.hertz = b2Clamp(settings.hertz, 5.0f, 200.0f);

	ImGui::CheckboxFlags("Sleep", &settings.allowSleeping, 1);
	ImGui::CheckboxFlags("Warm Starting", &settings.useWarmStarting, 1);
	ImGui::CheckboxFlags("Time of Impact", &settings.useTimeOfImpact, 1);
	ImGui::CheckboxFlags("Sub-Stepping", &settings.useSubStepping, 1);

	ImGui::TextUnformatted("Draw");
	const float drawHeight =
		10.0f * ImGui::GetFrameHeightWithSpacing() + 2.0f * ImGui::GetStyle().WindowPadding.y;
	ImGui::BeginChild("Draw", ImVec2(0.0f, drawHeight), true);
	ImGui::CheckboxFlags("Shapes", &settings.showShapes, 1);
	ImGui::CheckboxFlags("Joints", &settings.showJoints, 1);
	ImGui::CheckboxFlags("AABBs", &settings.showBoxes, 1);
	ImGui::CheckboxFlags("Contact Points", &settings.showContactPoints, 1);
	ImGui::CheckboxFlags("Contact Normals", &settings.showContactNormals, 1);
	ImGui::CheckboxFlags("Contact Impulses", &settings.showContactImpulses, 1);
	ImGui::CheckboxFlags("Friction Impulses", &settings.showFrictionImpulses, 1);
	ImGui::CheckboxFlags("Center of Masses", &settings.showCentersOfMass, 1);
	ImGui::CheckboxFlags("Statistics", &settings.showStatistics, 1);
	ImGui::CheckboxFlags("Profile", &settings.showProfile, 1);
	ImGui::EndChild();

	const ImVec2 buttonSize(-1.0f, 0.0f);
	// The button says what it does now; its id stays the same.
	if (ImGui::Button(settings.paused ? "Resume###Pause" : "Pause###Pause", buttonSize))
	{
		m_shell->PressButton(Shell::e_pauseButton);
	}
	if (ImGui::Button("Single Step", buttonSize))
	{
		m_shell->PressButton(Shell::e_singleStepButton);
	}
	if (ImGui::Button("Restart", buttonSize))
	{
		m_shell->PressButton(Shell::e_restartButton);
	}
	if (ImGui::Button("Quit", buttonSize))
	{
		m_shell->PressButton(Shell::e_quitButton);
	}
	if (m_replay != nullptr)
	{
		ReplaySection::Draw(m_replay);
	}

	// The sections below the buttons; the panel scrolls when they do not fit.
	SceneSection::Draw(m_shell->m_scene);
	BuildDocumentSection();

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
	if (ImGui::InputText("##Document", &m_shell->m_documentName))
	{
		m_shell->m_documentNameEdited = true;
	}
	const ImVec2 halfButton((ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f, 0.0f);
	if (ImGui::Button("Open", halfButton))
	{
		m_shell->OpenDocument(m_shell->m_documentName);
	}
	ImGui::SameLine();
	if (ImGui::Button("Save world", halfButton))
	{
		m_shell->SaveWorld();
	}
	ImGui::CheckboxFlags("Readable floats", &m_shell->m_readableFloats, 1);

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
			m_shell->OpenDocument(m_files[i]);
		}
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
