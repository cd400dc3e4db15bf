/*
 * Converts spring settings given as a frequency and damping ratio into the stiffness and damping
 * that Box2D joint definitions hold. The conversion passes def.bodyA and def.bodyB to Box2D, which
 * reads their masses, so both bodies must be set first. A frequency of zero or less leaves
 * stiffness and damping at zero.
 */
#include "Box2DAdaptation.h"

void SetDistanceSpring(b2DistanceJointDef& def, float frequencyHz, float dampingRatio)
{
	if (frequencyHz > 0.0f)
	{
		// Only the spring acts: the length limits are out of the way.
		b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
		def.minLength = 0.0f;
		def.maxLength = b2_maxFloat;
	}
	else
	{
		def.stiffness = 0.0f;
		def.damping = 0.0f;
		// Equal limits make the joint a rigid rod, so def.length must already be final here.
		def.minLength = def.length;
		def.maxLength = def.length;
	}
}

void SetMouseSpring(b2MouseJointDef& def, float frequencyHz, float dampingRatio)
{
	def.stiffness = 0.0f;
	def.damping = 0.0f;
	if (frequencyHz > 0.0f)
	{
		b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
	}
}

void SetWeldSpring(b2WeldJointDef& def, float frequencyHz, float dampingRatio)
{
	def.stiffness = 0.0f;
	def.damping = 0.0f;
	if (frequencyHz > 0.0f)
	{
		b2AngularStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
	}
}

void SetWheelSpring(b2WheelJointDef& def, float frequencyHz, float dampingRatio)
{
	def.stiffness = 0.0f;
	def.damping = 0.0f;
	if (frequencyHz > 0.0f)
	{
		b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, def.bodyA, def.bodyB);
	}
}
