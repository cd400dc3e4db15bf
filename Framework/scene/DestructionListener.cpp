/*
 * Forwards the world's implicit joint and fixture destructions to the owner, which must be set
 * beforehand.
 */
#include "scene/DestructionListener.h"

#include "scene/Test.h"

void DestructionListener::SayGoodbye(b2Joint* joint)
{
	owner->JointGoing(joint);
	if (joint == owner->m_grabJoint)
	{
		// The grab joint dies with its body; the pointer would dangle.
		owner->m_grabJoint = nullptr;
	}
	else
	{
		owner->JointRemoved(joint);
	}
}

void DestructionListener::SayGoodbye(b2Fixture* fixture)
{
	owner->FixtureGoing(fixture);
}
