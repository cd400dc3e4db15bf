// The control panel's sections drawn by ImGui without a window: a context of their own in
// the program's style, and frames of a panel window of the program's width, whose geometry
// or whose text (through ImGui's log) the tests read back, with the mouse moved and clicked over
// them as a user does.
#ifndef PANEL_FRAME_H
#define PANEL_FRAME_H

#include "shell/Shell.h"
#include "window/ControlPanel.h"

#include "support/TempFolder.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <sstream>
#include <string>
#include <vector>

// Whether one of the lines has the text in it.
inline bool Shows(const std::vector<std::string>& lines, const std::string& text)
{
	for (const std::string& line : lines)
	{
		if (line.find(text) != std::string::npos)
		{
			return true;
		}
	}
	return false;
}

class PanelContext
{
public:
	explicit PanelContext(float height = 640.0f) : m_height(height)
	{
		ControlPanel::CreateContext();
		m_context = ImGui::GetCurrentContext();
		ImGuiIO& io = ImGui::GetIO();
		io.DisplaySize = ImVec2(1024.0f, height);
		// The font atlas is built before the first frame, as a backend would.
		unsigned char* pixels = nullptr;
		int width = 0, atlasHeight = 0;
		io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &atlasHeight);
	}
	~PanelContext() { ImGui::DestroyContext(m_context); }
	PanelContext(const PanelContext&) = delete;
	PanelContext& operator=(const PanelContext&) = delete;

	// Opens a frame with the panel window, its controls at the panel's own width.
	void Begin()
	{
		ImGui::NewFrame();
		ImGui::SetNextWindowSize(ImVec2(static_cast<float>(Shell::kPanelWidth), m_height));
		ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysVerticalScrollbar);
		ImGui::PushItemWidth(100.0f);
	}

	void End()
	{
		ImGui::PopItemWidth();
		ImGui::End();
		ImGui::EndFrame();
	}

	// How far what the frame has drawn so far runs past the panel's right edge, in pixels
	// (at most 0 where it stays within).
	static float PastTheRightEdge()
	{
		const ImGuiWindow* window = ImGui::GetCurrentWindow();
		return window->DC.CursorMaxPos.x - window->WorkRect.Max.x;
	}

	// One frame, the lines of text that draw() put on the panel, without their indentation
	// and bullets.
	template <typename Draw>
	std::vector<std::string> TextOf(Draw draw)
	{
		Begin();
		// Logged to a file: a tooltip's window ends the log where it ends, and the file keeps
		// what was logged up to there, the tooltip's own text included.
		const std::string log = m_folder.Write("log.txt", "");
		ImGui::LogToFile(-1, log.c_str());
		draw();
		ImGui::LogFinish();
		End();
		const std::string text = TempFolder::Read(log);

		std::vector<std::string> lines;
		std::istringstream stream(text);
		for (std::string line; std::getline(stream, line);)
		{
			const size_t start = line.find_first_not_of(" *");
			if (start != std::string::npos)
			{
				lines.push_back(line.substr(start));
			}
		}
		return lines;
	}

	// The mouse as the next frame sees it: at the point, with the button held or not.
	void Mouse(const ImVec2& at, bool down = false, int button = 0)
	{
		ImGuiIO& io = ImGui::GetIO();
		io.MousePos = at;
		io.MouseDown[button] = down;
	}

	// Where on the panel's rows, at x pixels from its left, hovering shows a tooltip with the
	// text, found by moving the mouse down the panel a frame at a time; false when none does.
	template <typename Draw>
	bool FindHover(Draw draw, const std::string& tooltip, float x, ImVec2* at)
	{
		TextOf(draw);
		const ImGuiWindow* window = ImGui::FindWindowByName("panel");
		for (float y = window->Pos.y; y < window->Pos.y + m_height; y += 2.0f)
		{
			Mouse(ImVec2(window->Pos.x + x, y));
			if (Shows(TextOf(draw), tooltip))
			{
				*at = ImGui::GetIO().MousePos;
				return true;
			}
		}
		return false;
	}

	// A click there: a frame with the button held, then one with it let go; the text lines
	// of the two.
	template <typename Draw>
	std::vector<std::string> Click(Draw draw, const ImVec2& at, int button = 0)
	{
		Mouse(at, true, button);
		std::vector<std::string> lines = TextOf(draw);
		Mouse(at, false, button);
		const std::vector<std::string> after = TextOf(draw);
		lines.insert(lines.end(), after.begin(), after.end());
		return lines;
	}

	// The middle of the row'th line of the popup open on top, as the menu lays its items out;
	// nowhere when none is open.
	static ImVec2 MenuRow(int row)
	{
		const ImGuiContext& g = *ImGui::GetCurrentContext();
		if (g.OpenPopupStack.Size == 0 || g.OpenPopupStack.back().Window == nullptr)
		{
			return ImVec2(-1.0f, -1.0f);
		}
		const ImGuiWindow* popup = g.OpenPopupStack.back().Window;
		const ImGuiStyle& style = ImGui::GetStyle();
		const float line = g.FontSize + style.ItemSpacing.y;
		return ImVec2(popup->Pos.x + style.WindowPadding.x + 10.0f,
					  popup->Pos.y + style.WindowPadding.y + row * line + g.FontSize * 0.5f);
	}

private:
	ImGuiContext* m_context = nullptr;
	float m_height;
	TempFolder m_folder;
};

#endif
