/*
 * Draws the Inspect part of the panel: the selected body's readings and fields, then its fixtures,
 * joints and contacts as tree nodes. Each frame Draw first has Follow compare the selection with
 * the one of the frame before, which decides what unfolds and scrolls into view, then hands down
 * through DrawBody, DrawFixture and DrawJoint to DrawFields and DrawField. A value is read
 * straight from the Box2D object, but a change goes out through the shell, by object kind, index
 * and part. The last refusal and the id of its field are kept between frames, so that the reason
 * stays under the field it belongs to.
 */
#include "window/InspectSection.h"

#include "base/Box2DAdaptation.h"
#include "base/ShownText.h"
#include "base/WorldIndex.h"
#include "document/NameStore.h"
#include "scene/Test.h"
#include "shell/Shell.h"
#include "window/ContactList.h"
#include "window/ValueMenu.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Indexed by b2BodyType, whose values run static 0, kinematic 1, dynamic 2; the type's combo box
// uses the same positions as its choices, so the order must stay.
const char* const kBodyTypes[] = {"static", "kinematic", "dynamic"};
const ImVec4 kRefusalColor(1.0f, 0.45f, 0.4f, 1.0f);

// The names as the section shows them: cut when they are long. Typing in the body's Name
// field gives the body the name the field then holds.
std::string NameOf(Test* scene, b2Body* body)
{
	// A scene without a name store gives an empty name, which the labels treat as no name.
	return scene->GetNames() != nullptr ? ShownText::InPanel(scene->GetNames()->bodyName(body)) : std::string();
}

std::string NameOf(Test* scene, b2Fixture* fixture)
{
	return scene->GetNames() != nullptr ? ShownText::InPanel(scene->GetNames()->fixtureName(fixture)) : std::string();
}

std::string NameOf(Test* scene, b2Joint* joint)
{
	return scene->GetNames() != nullptr ? ShownText::InPanel(scene->GetNames()->jointName(joint)) : std::string();
}

// "crate (body 4)", or "body 4 (dynamic)" for a body without a name.
std::string BodyLabel(Test* scene, b2Body* body)
{
	const std::string index = "body " + std::to_string(BodyIndex(scene->GetWorld(), body));
	const std::string name = NameOf(scene, body);
	return name.empty() ? index + " (" + InspectSection::BodyKind(body->GetType()) + ")" : name + " (" + index + ")";
}

// The shape and its size, in its body's coordinates.
std::string ShapeText(b2Fixture* fixture)
{
	char text[96];
	const b2Shape* shape = fixture->GetShape();
	switch (shape->GetType())
	{
	case b2Shape::e_circle:
		snprintf(text, sizeof(text), "circle, radius %.4g", shape->m_radius);
		break;
	case b2Shape::e_polygon:
	{
		// The size is that of the box around the vertices along the body's own axes, so a unit
		// square turned by 45 degrees within its body reads 1.414 x 1.414.
		const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
		b2Vec2 lower = polygon->m_vertices[0];
		b2Vec2 upper = lower;
		for (int32 i = 1; i < polygon->m_count; ++i)
		{
			lower = b2Min(lower, polygon->m_vertices[i]);
			upper = b2Max(upper, polygon->m_vertices[i]);
		}
		const b2Vec2 size = upper - lower;
		snprintf(text, sizeof(text), "polygon of %d, %.4g x %.4g", polygon->m_count, size.x, size.y);
		break;
	}
	case b2Shape::e_edge:
	{
		const b2EdgeShape* edge = static_cast<const b2EdgeShape*>(shape);
		snprintf(text, sizeof(text), "%sedge, %.4g long", edge->m_oneSided ? "one-sided " : "",
				 b2Distance(edge->m_vertex1, edge->m_vertex2));
		break;
	}
	case b2Shape::e_chain:
	{
		const b2ChainShape* chain = static_cast<const b2ChainShape*>(shape);
		// A loop repeats its first point at its end.
		const bool loop = chain->m_count > 2 && chain->m_vertices[0] == chain->m_vertices[chain->m_count - 1];
		// A loop made from 4 points holds 5 vertices and is shown as "loop of 4 points"; an open
		// chain of 5 vertices shows all 5.
		snprintf(text, sizeof(text), "%s of %d points", loop ? "loop" : "chain", loop ? chain->m_count - 1 : chain->m_count);
		break;
	}
	default:
		snprintf(text, sizeof(text), "unknown shape");
		break;
	}
	return text;
}

}

const char* InspectSection::BodyKind(b2BodyType type)
{
	// The type is the index itself, unchecked, so it must be one of the three Box2D types.
	return kBodyTypes[type];
}

const char* InspectSection::JointKind(b2Joint* joint)
{
	switch (joint->GetType())
	{
	case e_revoluteJoint:
		return "revolute";
	case e_prismaticJoint:
		return "prismatic";
	case e_distanceJoint:
		// One Box2D joint type goes by two names here, told apart by its settings through IsRope;
		// the cast holds because the type was just tested.
		return IsRope(static_cast<b2DistanceJoint*>(joint)) ? "rope" : "distance";
	case e_pulleyJoint:
		return "pulley";
	case e_mouseJoint:
		return "mouse";
	case e_gearJoint:
		return "gear";
	case e_wheelJoint:
		return "wheel";
	case e_weldJoint:
		return "weld";
	case e_frictionJoint:
		return "friction";
	case e_motorJoint:
		return "motor";
	default:
		return "unknown";
	}
}

// Runs once a frame, before anything reads m_changed or m_focusChanged: both are true only in the
// frame where the selection moved, so the user can fold a node again afterwards. The pointers kept
// are only compared here, not followed.
void InspectSection::Follow(Shell* shell)
{
	Test* scene = shell->GetScene();
	b2World* world = scene->GetWorld();
	const b2Body* body = scene->GetSelectedBody();
	const b2Fixture* fixture = scene->GetSelection().GetFixture(world);
	const b2Joint* joint = scene->GetSelection().GetJoint(world);
	m_changed = body != m_shown;
	m_focusChanged = m_changed || fixture != m_shownFixture || joint != m_shownJoint;
	if (m_changed)
	{
		// The ids of the body's own fields do not include the body, so without this a refusal for
		// one body would appear under the same field of the next.
		m_refusal.clear();
	}
	m_shown = body;
	m_shownFixture = fixture;
	m_shownJoint = joint;
}

void InspectSection::ScrollHere() const
{
	if (m_scrolls)
	{
		// 0 puts the spot at the top of the visible part of the panel.
		ImGui::SetScrollHereY(0.0f);
	}
}

void InspectSection::Draw(Shell* shell, bool replaying, bool scrolls)
{
	// Before the return for a folded header, so that the selection is followed while nothing is
	// drawn.
	Follow(shell);
	m_scrolls = scrolls;
	Test* scene = shell->GetScene();
	b2Body* body = scene->GetSelectedBody();
	if (m_changed && body != nullptr)
	{
		// Must come before the header it is to open, since it acts on the next item alone.
		ImGui::SetNextItemOpen(true);
	}
	const bool open = ImGui::CollapsingHeader("Inspect");
	if (m_changed && body != nullptr)
	{
		// The panel scrolls to the newly selected body.
		ScrollHere();
	}
	// Leaves before the id and the width are pushed, so the pops at the end stay matched.
	if (!open)
	{
		return;
	}
	ImGui::PushID("Inspect");
	// Fields narrow enough that the longest label fits beside them, however deep in the tree.
	ImGui::PushItemWidth(-ImGui::CalcTextSize("Gravity scale").x - ImGui::GetStyle().ItemInnerSpacing.x);
	if (body == nullptr)
	{
		ImGui::TextDisabled("Click a body to inspect it");
	}
	else
	{
		DrawBody(shell, body, BodyIndex(scene->GetWorld(), body), replaying);
	}
	ImGui::PopItemWidth();
	ImGui::PopID();
}

void InspectSection::DrawBody(Shell* shell, b2Body* body, int index, bool replaying)
{
	Test* scene = shell->GetScene();
	b2World* world = scene->GetWorld();
	ImGui::Text("Body %d of %d", index, scene->UsersBodyCount());
	ValueMenu::Help("its index in the world, counted in the order the bodies were made (a document's order)");

	// Object, index and part address the body for the shell; the pointers in the target serve to
	// read the values here. A body has no parts, so its part is 0.
	const Place place = {SessionEvent::e_bodyObject, index, 0, {body, nullptr, nullptr}};
	DrawFields(shell, place);

	const float mass = body->GetMass();
	const b2Vec2 local = body->GetLocalCenter();
	const b2Vec2 centre = body->GetWorldCenter();
	ValueMenu::Reading("Mass", "kg, from the fixtures' densities (or the document's mass data)", "%.6g kg", mass);
	if (body->GetType() == b2_dynamicBody && mass == 0.0f)
	{
		ImGui::TextDisabled("no mass: it hangs where it is");
		ValueMenu::Help("Box2D leaves a dynamic body without mass unmoved by gravity and forces: give a fixture with an area a "
			            "density above 0");
	}
	// Box2D gives the inertia about the body's origin, so the mass times the squared distance to
	// the centre is taken off. With mass 2, local centre (3, 4) and inertia 60, that is 60 - 2 *
	// 25 = 10.
	ValueMenu::Reading("Inertia", "kg m2, about the centre of mass", "%.6g", body->GetInertia() - mass * b2Dot(local, local));
	// A line each, so that neither runs past the panel's edge.
	ValueMenu::Reading("Centre", "m: the centre of mass in world coordinates", "%.4g, %.4g", centre.x, centre.y);
	ValueMenu::Reading("Local centre", "m: the centre of mass in the body's own coordinates", "%.4g, %.4g", local.x, local.y);

	// In the order they were made, as they are numbered.
	const std::vector<b2Fixture*> fixtures = FixturesInOrder(body);
	b2Fixture* focusFixture = scene->GetSelection().GetFixture(world);
	if (m_focusChanged && focusFixture != nullptr)
	{
		// The list has to be open for the selected fixture's node to be drawn at all; that node is
		// opened in its turn inside the loop.
		ImGui::SetNextItemOpen(true);
	}
	if (ImGui::TreeNodeEx("Fixtures", ImGuiTreeNodeFlags_DefaultOpen, "Fixtures (%d)", static_cast<int>(fixtures.size())))
	{
		for (int fixtureIndex = 0; fixtureIndex < static_cast<int>(fixtures.size()); ++fixtureIndex)
		{
			b2Fixture* fixture = fixtures[fixtureIndex];
			if (m_focusChanged && fixture == focusFixture)
			{
				ImGui::SetNextItemOpen(true);
				ScrollHere();
			}
			DrawFixture(shell, fixture, index, fixtureIndex);
		}
		ImGui::TreePop();
	}

	// Counted beforehand because the node's title carries the number, and a body without joints
	// gets no node.
	int joints = 0;
	for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
	{
		++joints;
	}
	b2Joint* focusJoint = scene->GetSelection().GetJoint(world);
	if (m_focusChanged && focusJoint != nullptr)
	{
		ImGui::SetNextItemOpen(true);
	}
	if (joints > 0 && ImGui::TreeNodeEx("Joints", ImGuiTreeNodeFlags_DefaultOpen, "Joints (%d)", joints))
	{
		for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
		{
			if (m_focusChanged && edge->joint == focusJoint)
			{
				ImGui::SetNextItemOpen(true);
				ScrollHere();
			}
			DrawJoint(shell, body, edge->joint, replaying);
		}
		ImGui::TreePop();
	}
	ContactList::Draw(shell, body, BodyLabel, replaying);
}

void InspectSection::DrawFixture(Shell* shell, b2Fixture* fixture, int bodyIndex, int index)
{
	Test* scene = shell->GetScene();
	const std::string name = NameOf(scene, fixture);
	const std::string shape = ShapeText(fixture);
	// Every fixture node has the same id "fixture", so the pushed index keeps them apart. As the
	// id leaves out the name and shape, a node stays open when its title changes.
	ImGui::PushID(index);
	// Open at once when it is the body's only one.
	const ImGuiTreeNodeFlags flags = fixture->GetNext() == nullptr && index == 0 ? ImGuiTreeNodeFlags_DefaultOpen : 0;
	const bool open = ImGui::TreeNodeEx("fixture", flags, "%d %s%s%s", index, name.c_str(), name.empty() ? "" : ": ",
										shape.c_str());
	if (open)
	{
		// A fixture is addressed through its body: fixture 2 of body 5 has index 5 and part 2.
		const Place place = {SessionEvent::e_fixtureObject, bodyIndex, index, {fixture->GetBody(), fixture, nullptr}};
		DrawFields(shell, place);
		ImGui::TreePop();
	}
	ImGui::PopID();
}

void InspectSection::DrawJoint(Shell* shell, b2Body* body, b2Joint* joint, bool replaying)
{
	Test* scene = shell->GetScene();
	b2World* world = scene->GetWorld();
	const int index = JointIndex(world, joint);
	const std::string name = NameOf(scene, joint);
	// Either end of the joint may be the inspected body; the other one is what the row names and
	// selects.
	b2Body* other = joint->GetBodyA() == body ? joint->GetBodyB() : joint->GetBodyA();
	ImGui::PushID(index);
	if (ImGui::TreeNodeEx("joint", 0, "%d %s%s%s", index, name.c_str(), name.empty() ? "" : ": ", JointKind(joint)))
	{
		// The body at the other end, which a click selects; drawn as plain text, since as a
		// label "##" in its name would hide the rest.
		const float x = ImGui::GetCursorPosX();
		if (ImGui::Selectable("##other"))
		{
			shell->Select(SessionEvent::e_bodyObject, BodyIndex(world, other), 0, !replaying);
		}
		ValueMenu::Help("the body at the joint's other end: a click selects it");
		// Back to where the selectable began, so that the text lies over it and the whole row
		// takes the click.
		ImGui::SameLine();
		ImGui::SetCursorPosX(x);
		ImGui::Text("to %s", BodyLabel(scene, other).c_str());

		// Box2D turns the last step's impulse into a force by multiplying with the inverse time
		// step: an impulse of 0.5 N s at 60 Hz reads 30 N.
		const float hertz = shell->GetSettings().hertz;
		const b2Vec2 force = joint->GetReactionForce(hertz);
		ValueMenu::Reading("Reaction", "N: how hard the joint pulled body B in the last step", "%.4g N (%.3g, %.3g)", force.Length(),
				force.x, force.y);
		ValueMenu::Reading("Torque", "N m: how hard the joint turned body B in the last step", "%.4g N m",
				joint->GetReactionTorque(hertz));

		// The index is the joint's own in the world, not its place in this body's list.
		const Place place = {SessionEvent::e_jointObject, index, 0, {nullptr, nullptr, joint}};
		DrawFields(shell, place);
		ImGui::TreePop();
	}
	ImGui::PopID();
}

// The fields come from one table for all kinds of object; those of this kind that apply to this
// very object are drawn, in the table's order.
void InspectSection::DrawFields(Shell* shell, const Place& place)
{
	int count = 0;
	const EditField* fields = WorldEdit::Fields(&count);
	for (int i = 0; i < count; ++i)
	{
		if (fields[i].object == place.object && WorldEdit::Applies(fields[i], place.target))
		{
			DrawField(shell, fields[i], place);
		}
	}
}

void InspectSection::DrawField(Shell* shell, const EditField& field, const Place& place)
{
	// A name has no number to get, so text is dealt with before the value is read, and is sent by
	// the body's index instead of through Commit.
	if (field.kind == EditField::e_text)
	{
		std::string name = NameOf(shell->GetScene(), place.target.body);
		if (TextField(field.label, name))
		{
			shell->RenameBody(place.index, name);
		}
		ValueMenu::Help(field.help);
		return;
	}

	const float now = field.get(place.target);
	// An edit would last no longer than the step.
	const char* setByScene =
		shell->GetScene()->SetsEveryStep(place.target.body, place.target.fixture, place.target.joint, field.name);
	// The text returned is the scene's reason, shown as help; the field becomes a reading that
	// cannot be edited.
	if (setByScene != nullptr)
	{
		ValueMenu::Reading(field.label, setByScene, "%s", Shown(field, now).c_str());
		ImGui::TextDisabled("set by the scene each step");
		ValueMenu::Help(setByScene);
		return;
	}
	bool changed = false;
	double value = now;
	// Stays true for a switch or a choice, which cannot hold anything but a number.
	bool number = true;
	switch (field.kind)
	{
	case EditField::e_switch:
	{
		bool on = now != 0.0f;
		changed = ImGui::Checkbox(field.label, &on);
		value = on ? 1.0 : 0.0;
		break;
	}
	case EditField::e_choice:
	{
		int choice = static_cast<int>(now);
		changed = ImGui::Combo(field.label, &choice, kBodyTypes, 3);
		value = choice;
		break;
	}
	default:
	{
		// The text is made anew from the live value every frame and parsed every frame, but the
		// result counts only when changed is set. Merely drawing a field therefore does not write
		// its value, rounded to six digits, back to the world.
		std::string text = Shown(field, now);
		changed = TextField(field.label, text);
		number = Parse(field, text, &value);
		break;
	}
	}
	// Taken before Help, since it answers for the last item submitted and Help may add one.
	const ImGuiID id = ImGui::GetItemID();
	ValueMenu::Help(field.help);
	if (changed)
	{
		// Set for an accepted change too, so any new entry replaces the refusal shown before,
		// wherever that was.
		m_refusedId = id;
		if (number)
		{
			Commit(shell, field, place, value);
		}
		else
		{
			m_refusal = "Refused: not a number";
		}
	}
	if (id == m_refusedId)
	{
		ShowRefusal();
	}
}

bool InspectSection::TextField(const char* label, std::string& text)
{
	// InputText writes what is typed into text, so the value the field was given is kept aside for
	// the comparisons below.
	const std::string shown = text;
	const bool entered =
		ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
	// The value may change while it is typed over; what counts is whether the user changed
	// what the field showed when they began.
	if (ImGui::IsItemActivated())
	{
		// One start text serves all fields, as only one can be active at a time.
		m_startText = shown;
	}
	// What was copied, pasted from the field's menu, is entered at once.
	std::string pasted;
	if (ValueMenu::CopyOrPaste(shown, &pasted))
	{
		text = pasted;
		// Compared with what is shown now, not with the start text: a paste from the menu needs no
		// typing in the field first.
		return text != shown;
	}
	// If the field showed 1.5 when typing began and the world has since moved it to 1.7, Enter on
	// an untouched 1.5 changes nothing, while Enter on 2 does.
	return entered && text != m_startText;
}

// The counterpart of Parse, which must read each kind in the base written here: bits of 255 are
// shown as 00FF and read back in base 16.
std::string InspectSection::Shown(const EditField& field, float value)
{
	char text[32];
	switch (field.kind)
	{
	case EditField::e_bits:
		snprintf(text, sizeof(text), "%04X", static_cast<unsigned>(value));
		break;
	case EditField::e_whole:
		snprintf(text, sizeof(text), "%d", static_cast<int>(value));
		break;
	default:
		snprintf(text, sizeof(text), "%.6g", value);
		break;
	}
	return text;
}

// Only the form of the text is judged here; whether the value is allowed is left to the shell's
// Edit, which gives the reason when it refuses.
bool InspectSection::Parse(const EditField& field, const std::string& text, double* value)
{
	const char* begin = text.c_str();
	char* end = nullptr;
	switch (field.kind)
	{
	case EditField::e_bits:
		*value = static_cast<double>(std::strtoll(begin, &end, 16));
		break;
	// Reading stops at the first character that is not a digit, so "12.5" is refused for a whole
	// number instead of being cut to 12.
	case EditField::e_whole:
		*value = static_cast<double>(std::strtoll(begin, &end, 10));
		break;
	default:
		// "nan" and "inf" are numbers here, for the checks to refuse with their reason.
		*value = std::strtod(begin, &end);
		break;
	}
	// Spaces after the number are allowed: "12 " gives 12, but "12 kg" stops at the k and is not a
	// number.
	while (*end == ' ')
	{
		++end;
	}
	return end != begin && *end == '\0';
}

// An accepted edit empties the refusal, and the reason is read only when the edit was refused.
void InspectSection::Commit(Shell* shell, const EditField& field, const Place& place, double value)
{
	std::string why;
	m_refusal = shell->Edit(place.object, place.index, place.part, field.name, value, &why) ? "" : "Refused: " + why;
}

void InspectSection::ShowRefusal()
{
	if (!m_refusal.empty())
	{
		ImGui::PushStyleColor(ImGuiCol_Text, kRefusalColor);
		// Passed as an argument, not as the format, so a percent sign in the reason is shown as it
		// stands.
		ImGui::TextWrapped("%s", m_refusal.c_str());
		ImGui::PopStyleColor();
	}
}
