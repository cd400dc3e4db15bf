/*
 * Lists the scene's bodies, its named fixtures and its named joints as lines of text, and draws
 * those that hold the filter text as a list to click. Draw drives the rest: it calls List, which
 * remakes m_entries when the scene or its change stamp differs and then calls ApplyFilter, while
 * typing in the filter calls ApplyFilter alone. m_shown holds positions in m_entries, so it has to
 * be made again whenever m_entries is. The object, index and part kept in an entry serve both to
 * mark the selected row and to tell the shell what was clicked.
 */
#include "window/OutlineSection.h"

#include "base/ShownText.h"
#include "base/WorldIndex.h"
#include "document/NameStore.h"
#include "scene/Test.h"
#include "shell/Shell.h"
#include "window/InspectSection.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cctype>

namespace
{
// Rows of the list that show at once; it scrolls for the rest.
const int kRows = 12;

std::string Folded(const std::string& text)
{
	std::string folded = text;
	for (char& c : folded)
	{
		// tolower is undefined for a negative argument, which a byte above 127 would be where char
		// is signed, hence the cast.
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	}
	return folded;
}
}

void OutlineSection::List(Test* scene)
{
	if (scene == m_listed && scene->GetChangeStamp() == m_stamp)
	{
		return;
	}
	m_listed = scene;
	m_stamp = scene->GetChangeStamp();
	m_entries.clear();
	b2World* world = scene->GetWorld();
	const NameStore* names = scene->GetNames();

	const std::vector<b2Body*> bodies = BodiesInOrder(world);
	for (int index = 0; index < static_cast<int>(bodies.size()); ++index)
	{
		b2Body* body = bodies[index];
		// A scaffolding body gets no row but still uses up its index: if body 0 is scaffolding,
		// the first row is body 1. Renumbering here would make a click select another body.
		if (scene->IsScaffolding(body))
		{
			continue;
		}
		const std::string name = names != nullptr ? ShownText::InPanel(names->bodyName(body)) : std::string();
		const std::string where = "body " + std::to_string(index);
		m_entries.push_back({SessionEvent::e_bodyObject, index, 0,
							 name.empty() ? where + " (" + InspectSection::BodyKind(body->GetType()) + ")"
										  : name + "  " + where,
							 ""});
		// Without a name store no fixture can have a name, so bodies are all there is to list.
		if (names == nullptr)
		{
			continue;
		}
		const std::vector<b2Fixture*> fixtures = FixturesInOrder(body);
		for (int part = 0; part < static_cast<int>(fixtures.size()); ++part)
		{
			const std::string fixtureName = ShownText::InPanel(names->fixtureName(fixtures[part]));
			if (!fixtureName.empty())
			{
				m_entries.push_back({SessionEvent::e_fixtureObject, index, part,
									 "  " + fixtureName + "  fixture " + std::to_string(part), ""});
			}
		}
	}

	if (names != nullptr)
	{
		const std::vector<b2Joint*> joints = JointsInOrder(world);
		for (int index = 0; index < static_cast<int>(joints.size()); ++index)
		{
			b2Joint* joint = joints[index];
			const std::string name = ShownText::InPanel(names->jointName(joint));
			if (!name.empty())
			{
				m_entries.push_back({SessionEvent::e_jointObject, index, 0,
									 name + "  " + InspectSection::JointKind(joint) + " joint " + std::to_string(index), ""});
			}
		}
	}
	for (Entry& entry : m_entries)
	{
		// Folded once here, so that each change of the filter only has to search.
		entry.folded = Folded(entry.line);
	}
	ApplyFilter();
}

void OutlineSection::ApplyFilter()
{
	const std::string filter = Folded(m_filter);
	m_shown.clear();
	for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
	{
		// An empty filter is found at position 0 of any text, so it keeps every entry. "CR" is
		// folded to "cr" and finds "Crate  body 3".
		if (m_entries[i].folded.find(filter) != std::string::npos)
		{
			m_shown.push_back(i);
		}
	}
}

void OutlineSection::Draw(Shell* shell, bool replaying)
{
	if (m_opening)
	{
		// Applies to the next item only, so it stands directly before the header; the flag is
		// cleared so that the user can close the section again.
		ImGui::SetNextItemOpen(true);
		m_opening = false;
	}
	if (!ImGui::CollapsingHeader("Outline"))
	{
		return;
	}
	ImGui::PushID("Outline");
	Test* scene = shell->GetScene();
	if (shell->GetSceneIndex() != m_sceneIndex)
	{
		m_sceneIndex = shell->GetSceneIndex();
		// Cleared before List runs, because a rebuild there filters with m_filter.
		m_filter.clear();
	}
	List(scene);
	ImGui::SetNextItemWidth(-1.0f);
	if (ImGui::InputTextWithHint("##filter", "filter", &m_filter))
	{
		ApplyFilter();
	}
	if (ImGui::IsItemHovered())
	{
		ImGui::SetTooltip("lists what has this in its line, in any case");
	}

	// What the selection shows, to mark its row.
	b2World* world = scene->GetWorld();
	b2Body* body = scene->GetSelectedBody();
	// -1 stands for nothing selected and matches no row, since entries count from 0.
	const int bodyIndex = body != nullptr ? BodyIndex(world, body) : -1;
	b2Fixture* fixture = scene->GetSelection().GetFixture(world);
	const int fixtureIndex = fixture != nullptr ? FixtureIndex(body, fixture) : -1;
	b2Joint* joint = scene->GetSelection().GetJoint(world);
	const int jointIndex = joint != nullptr ? JointIndex(world, joint) : -1;

	const float height = kRows * ImGui::GetTextLineHeightWithSpacing() + 2.0f * ImGui::GetStyle().WindowPadding.y;
	ImGui::BeginChild("entries", ImVec2(0.0f, height), true, ImGuiWindowFlags_HorizontalScrollbar);
	ImGuiListClipper clipper;
	clipper.Begin(static_cast<int>(m_shown.size()));
	while (clipper.Step())
	{
		for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row)
		{
			const Entry& entry = m_entries[m_shown[row]];
			bool selected = false;
			switch (entry.object)
			{
			case SessionEvent::e_bodyObject:
				// A body's row is marked only when the body itself is the selection, not a fixture
				// or joint.
				selected = entry.index == bodyIndex && fixture == nullptr && joint == nullptr;
				break;
			case SessionEvent::e_fixtureObject:
				// Fixtures are numbered within their body, so fixture 0 exists on many bodies and
				// both numbers must match.
				selected = entry.index == bodyIndex && entry.part == fixtureIndex;
				break;
			default:
				selected = entry.index == jointIndex;
				break;
			}
			// The line is drawn as plain text: as a label, "##" in a name would hide the rest.
			ImGui::PushID(row);
			// The selectable has no visible label; its text is drawn over it by going back to this
			// x on the same line.
			const float x = ImGui::GetCursorPosX();
			if (ImGui::Selectable("##entry", selected))
			{
				shell->Select(entry.object, entry.index, entry.part, !replaying);
			}
			ImGui::SameLine();
			ImGui::SetCursorPosX(x);
			ImGui::TextUnformatted(entry.line.c_str());
			ImGui::PopID();
		}
	}
	// Needed whatever BeginChild returned, as ImGui pairs the two calls unconditionally.
	ImGui::EndChild();
	ImGui::Text("%d of %d listed", static_cast<int>(m_shown.size()), static_cast<int>(m_entries.size()));
	ImGui::PopID();
}
