/*
 * Passes each joint reported destroyed on to owner; fixtures are ignored.
 */
#include "DestructionListener.h"

#include "Test.h"

void DestructionListener::SayGoodbye(b2Joint* joint)
{
	owner->JointDestroyed(joint);
}

void DestructionListener::SayGoodbye(b2Fixture* fixture)
{
	B2_NOT_USED(fixture);
}
