/*
 * Lists one body's contacts as tree lines in the panel. Draw has EntriesOf gather and sort them,
 * writes a line for each up to the limit, and hands an opened one to DrawDetails. Entries hold raw
 * pointers into the world, so the list is built afresh on each draw and not kept. Everything is
 * told from the selected body's side, whichever fixture the library calls A.
 */
#include "window/ContactList.h"

#include "base/ShownText.h"
#include "base/WorldIndex.h"
#include "document/NameStore.h"
#include "scene/Test.h"
#include "shell/Shell.h"
#include "window/ValueMenu.h"

#include <imgui.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace
{
// One contact as the list shows it, seen from the selected body.
struct Entry
{
	b2Contact* contact;
	b2Fixture* own;
	b2Fixture* other;
	int otherBody;
	int otherFixture;
	int ownFixture;
	bool touching;
};

std::string FixtureText(Test* scene, b2Fixture* fixture, int index)
{
	// The scene may have no name store; the fixture then goes by its index alone, as "fixture 2".
	const NameStore* names = scene->GetNames();
	const std::string name = names != nullptr ? ShownText::InPanel(names->fixtureName(fixture)) : "";
	return "fixture " + std::to_string(index) + (name.empty() ? "" : " " + name);
}

// The body's contacts, each with the indices it is listed by; the indices come from one walk
// of the world's list, however many contacts there are.
std::vector<Entry> EntriesOf(b2World* world, b2Body* body)
{
	std::vector<Entry> entries;
	for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next)
	{
		b2Contact* contact = edge->contact;
		// The library makes no contact between two fixtures of one body, so exactly one side is
		// the selected body's.
		const bool mineA = contact->GetFixtureA()->GetBody() == body;
		b2Fixture* own = mineA ? contact->GetFixtureA() : contact->GetFixtureB();
		b2Fixture* other = mineA ? contact->GetFixtureB() : contact->GetFixtureA();
		// The other body's index is unknown at this point; -1 holds its place until the walk below
		// has found it.
		entries.push_back({contact, own, other, -1, FixtureIndex(other->GetBody(), other), FixtureIndex(body, own),
						   contact->IsTouching()});
	}
	std::unordered_map<const b2Body*, int> indices;
	for (const Entry& entry : entries)
	{
		// Several contacts with the same body share one key, since emplace leaves an existing one
		// alone.
		indices.emplace(entry.other->GetBody(), -1);
	}
	const std::vector<b2Body*> bodies = BodiesInOrder(world);
	for (int index = 0; index < static_cast<int>(bodies.size()); ++index)
	{
		auto found = indices.find(bodies[index]);
		if (found != indices.end())
		{
			found->second = index;
		}
	}
	for (Entry& entry : entries)
	{
		// Each key was put in by the loop above, so the subscript only looks up and adds nothing.
		entry.otherBody = indices[entry.other->GetBody()];
	}
	// The order rests on the touching flag and indices, not on the library's list order, so lines
	// don't jump about between frames. A touching contact with body 7 comes before one with body 2
	// that doesn't touch; among equals the other fixture's index decides, then the own one's.
	std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
		if (a.touching != b.touching)
		{
			return a.touching;
		}
		if (a.otherBody != b.otherBody)
		{
			return a.otherBody < b.otherBody;
		}
		return a.otherFixture != b.otherFixture ? a.otherFixture < b.otherFixture : a.ownFixture < b.ownFixture;
	});
	return entries;
}

// What the contact is doing, in a few words.
const char* StateOf(const Entry& entry)
{
	if (!entry.touching)
	{
		return "not touching";
	}
	// Asked before IsEnabled, so a sensor's overlap is reported as such even when the contact is
	// turned off.
	if (entry.own->IsSensor() || entry.other->IsSensor())
	{
		return "overlapping a sensor";
	}
	return entry.contact->IsEnabled() ? "touching" : "touching, turned off";
}

// ownIsA says whether the selected body's fixture is the contact's fixture A, which decides the
// normal's direction.
void DrawDetails(const Entry& entry, bool ownIsA)
{
	b2Contact* contact = entry.contact;
	if (!entry.touching)
	{
		ImGui::TextUnformatted("Not touching");
		ValueMenu::Help("their bounding boxes overlap, so the world keeps a contact, but the shapes do not touch");
		return;
	}
	if (!contact->IsEnabled())
	{
		ImGui::TextUnformatted("Turned off by the scene");
		ValueMenu::Help("the scene's technique turned the contact off for this step (a one-way wall letting a body through, an "
			            "arrow sticking in): the solver leaves it out");
	}
	const b2Manifold* manifold = contact->GetManifold();
	// This return must stay ahead of GetWorldManifold, which fills in nothing for a manifold
	// without points and would leave the normal below unset.
	if (manifold->pointCount == 0)
	{
		ImGui::TextUnformatted("No points: a sensor only reports the overlap");
		return;
	}
	b2WorldManifold world;
	contact->GetWorldManifold(&world);
	// The library's normal points from fixture A to fixture B: here from this body to the other
	// (turned by subtraction, which gives no -0).
	const b2Vec2 normal = ownIsA ? world.normal : b2Vec2_zero - world.normal;
	ValueMenu::Reading("Normal", "the unit normal from this body towards the other, along which the contact pushes them apart",
		               "%.3g, %.3g", normal.x, normal.y);
	for (int32 i = 0; i < manifold->pointCount; ++i)
	{
		// The "  impulses" label is the same for each point, so the point's index keeps their ids
		// apart.
		ImGui::PushID(i);
		const std::string point = "Point " + std::to_string(i + 1);
		ValueMenu::Reading(point.c_str(), "m: where the shapes touch, in world coordinates (midway between them)", "%.4g, %.4g",
			               world.points[i].x, world.points[i].y);
		// The solver skips a contact that is turned off, so it has no impulses of this step to
		// show.
		if (contact->IsEnabled())
		{
			ValueMenu::Reading("  impulses",
				               "N s: how hard the solver pushed the bodies apart at this point in the last step, and how hard "
				               "friction held them against sliding",
				               "%.4g N s normal, %.4g N s friction", manifold->points[i].normalImpulse,
				               manifold->points[i].tangentImpulse);
		}
		ImGui::PopID();
	}
	const char* mixed = "the contact's own, mixed from the two fixtures' (the geometric mean of the frictions, the "
						"greater restitution)";
	ValueMenu::Reading("Friction", mixed, "%.3g", contact->GetFriction());
	ValueMenu::Reading("Restitution", mixed, "%.3g", contact->GetRestitution());
	if (contact->GetTangentSpeed() != 0.0f)
	{
		ValueMenu::Reading("Surface speed", "m/s: the speed the scene gives the surface along the contact, as a conveyor belt's",
			               "%.4g m/s", contact->GetTangentSpeed());
	}
}
}

void ContactList::Draw(Shell* shell, b2Body* body, BodyLabel label, bool replaying)
{
	Test* scene = shell->GetScene();
	b2World* world = scene->GetWorld();
	const std::vector<Entry> entries = EntriesOf(world, body);
	if (entries.empty())
	{
		ImGui::TextDisabled("No contacts");
		ValueMenu::Help("no other body's fixture has its bounding box over this body's");
		return;
	}
	const int touching = static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& entry) {
		return entry.touching;
	}));
	// The id is the fixed "Contacts", apart from the text shown, so the tree stays open or closed
	// while the counts change. TreePop belongs only to an open node, hence the plain return.
	if (!ImGui::TreeNodeEx("Contacts", ImGuiTreeNodeFlags_DefaultOpen, "Contacts (%d, %d touching)",
						   static_cast<int>(entries.size()), touching))
	{
		return;
	}
	// With a single fixture, naming it on each line would tell nothing.
	const bool severalFixtures = body->GetFixtureList() != nullptr && body->GetFixtureList()->GetNext() != nullptr;
	// Of 250 contacts 100 are listed and the last line counts 150 more. As touching ones are
	// sorted first, those that don't touch are the first to be cut.
	const int listed = std::min(static_cast<int>(entries.size()), kMostListed);
	for (int i = 0; i < listed; ++i)
	{
		const Entry& entry = entries[i];
		// Each contact keeps its open state by the fixtures it joins, wherever it is listed.
		ImGui::PushID(entry.otherBody);
		ImGui::PushID(entry.otherFixture);
		ImGui::PushID(entry.ownFixture);
		const std::string own = severalFixtures ? FixtureText(scene, entry.own, entry.ownFixture) + " " : "";
		const std::string text = own + "with " + label(scene, entry.other->GetBody()) + ", " +
								 FixtureText(scene, entry.other, entry.otherFixture) + ": " + StateOf(entry);
		// The line is framed, as a thing to click; its text is drawn as plain text over it, since
		// as a label "##" in a name would hide the rest.
		const float x = ImGui::GetCursorPosX();
		const bool open =
			ImGui::TreeNodeEx("##contact", ImGuiTreeNodeFlags_Framed | ImGuiTreeNodeFlags_OpenOnArrow);
		// A click on the arrow also counts as a click on the item; the second test keeps it from
		// changing the selection.
		if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen())
		{
			shell->Select(SessionEvent::e_bodyObject, entry.otherBody, 0, !replaying);
		}
		ValueMenu::Help("a click selects the other body; the arrow shows the points, the normal and the impulses");
		ImGui::SameLine();
		// Moves back over the framed line to just right of the arrow, where a label would have
		// begun.
		ImGui::SetCursorPosX(x + ImGui::GetTreeNodeToLabelSpacing());
		ImGui::TextUnformatted(text.c_str());
		if (open)
		{
			// Must run before TreePop, while the node's indent and id still hold.
			DrawDetails(entry, entry.contact->GetFixtureA() == entry.own);
			ImGui::TreePop();
		}
		// One pop for each of the three ids pushed above, whether the line is open or not.
		ImGui::PopID();
		ImGui::PopID();
		ImGui::PopID();
	}
	if (listed < static_cast<int>(entries.size()))
	{
		ImGui::TextDisabled("and %d more, not listed", static_cast<int>(entries.size()) - listed);
	}
	ImGui::TreePop();
}
