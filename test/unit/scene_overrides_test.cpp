// The values a scene says it sets at every step (Test::SetsEveryStep, which the Inspect section
// shows read-only): an edit of each is undone by the next step, so the claim is true.
#include "base/RandomSequence.h"
#include "base/WorldIndex.h"
#include "scene/Test.h"
#include "shell/Shell.h"
#include "shell/WorldEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Claim
{
	SessionEvent::Object object;
	int index;
	int part;
	const EditField* field;
};

// Every value of the running world that the scene says it sets.
std::vector<Claim> ClaimsOf(Shell& shell)
{
	b2World* world = shell.GetScene()->GetWorld();
	int count = 0;
	const EditField* fields = WorldEdit::Fields(&count);
	std::vector<Claim> claims;
	auto look = [&](SessionEvent::Object object, int index, int part, const EditTarget& target) {
		for (int i = 0; i < count; ++i)
		{
			if (fields[i].object == object && fields[i].kind == EditField::e_number &&
				WorldEdit::Applies(fields[i], target) &&
				shell.GetScene()->SetsEveryStep(target.body, target.fixture, target.joint, fields[i].name) != nullptr)
			{
				claims.push_back({object, index, part, &fields[i]});
			}
		}
	};
	for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
	{
		const int index = BodyIndex(world, body);
		look(SessionEvent::e_bodyObject, index, 0, {body, nullptr, nullptr});
		for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
		{
			look(SessionEvent::e_fixtureObject, index, FixtureIndex(body, fixture), {body, fixture, nullptr});
		}
	}
	for (b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext())
	{
		look(SessionEvent::e_jointObject, JointIndex(world, joint), 0, {nullptr, nullptr, joint});
	}
	return claims;
}

float ValueOf(Shell& shell, const Claim& claim)
{
	SessionEvent event;
	event.type = SessionEvent::e_edit;
	event.object = claim.object;
	event.index = claim.index;
	event.part = claim.part;
	return claim.field->get(WorldEdit::Resolve(shell.GetScene()->GetWorld(), event));
}
}

TEST(SceneOverrides, AnEditOfAValueTheSceneSetsIsUndoneByTheNextStep)
{
	const char* const scenes[] = {"Buoyancy",	  "Buoyancy - boat",   "One-way walls example",
								  "One-way walls", "Top-down car race", "Sticky projectiles"};
	for (const char* name : scenes)
	{
		SCOPED_TRACE(name);
		RandomSequence::Restore(0);
		Shell shell;
		for (int i = 0; i < shell.GetSceneCount(); ++i)
		{
			if (shell.SceneName(i) == name)
			{
				shell.ChooseScene(i);
			}
		}
		shell.SwitchToChosenScene();
		shell.StepScene();
		const std::vector<Claim> claims = ClaimsOf(shell);
		EXPECT_FALSE(claims.empty());
		for (const Claim& claim : claims)
		{
			SCOPED_TRACE(claim.field->name);
			// A value no step of these scenes gives; a lower limit goes down, below its upper.
			float edited = ValueOf(shell, claim) + 0.75f;
			if (!shell.Edit(claim.object, claim.index, claim.part, claim.field->name, edited))
			{
				edited -= 1.5f;
				ASSERT_TRUE(shell.Edit(claim.object, claim.index, claim.part, claim.field->name, edited));
			}
			shell.StepScene();
			EXPECT_NE(ValueOf(shell, claim), edited);
		}
	}
}
