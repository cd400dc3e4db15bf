/*
 * Turns an object named by indices into the pointers and centre a selection needs. WorldEdit finds
 * the target; the centre is then the body's centre of mass, the middle of the fixture's bounding
 * box, or the midpoint of the joint's anchors.
 */
#include "shell/SelectionChoice.h"

#include "shell/WorldEdit.h"

namespace
{
b2Vec2 CentreOf(b2Fixture* fixture)
{
	b2AABB box;
	fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
	// A chain shape has a child for each edge, so the box must cover them all.
	for (int32 child = 1; child < fixture->GetShape()->GetChildCount(); ++child)
	{
		b2AABB part;
		fixture->GetShape()->ComputeAABB(&part, fixture->GetBody()->GetTransform(), child);
		box.Combine(part);
	}
	return box.GetCenter();
}
}

SelectionChoice SelectionChoice::Find(b2World* world, SessionEvent::Object object, int index, int part)
{
	SessionEvent select;
	select.type = SessionEvent::e_select;
	select.object = object;
	select.index = index;
	select.part = part;
	const EditTarget target = WorldEdit::Resolve(world, select);
	SelectionChoice choice;
	choice.body = target.body;
	choice.fixture = target.fixture;
	choice.joint = target.joint;
	if (target.body != nullptr)
	{
		choice.centre = target.body->GetWorldCenter();
	}
	if (target.fixture != nullptr)
	{
		choice.centre = CentreOf(target.fixture);
	}
	else if (target.joint != nullptr)
	{
		b2Body* a = target.joint->GetBodyA();
		b2Body* b = target.joint->GetBodyB();
		// Body B is taken only when A is static and B is not; otherwise A is.
		choice.body = a->GetType() == b2_staticBody && b->GetType() != b2_staticBody ? b : a;
		choice.centre = 0.5f * (target.joint->GetAnchorA() + target.joint->GetAnchorB());
	}
	return choice;
}
