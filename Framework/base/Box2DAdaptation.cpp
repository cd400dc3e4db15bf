/*
 * Converts springs given as a frequency and damping ratio into the stiffness and damping Box2D 2.4
 * joints hold, and back. The definition setters serve joints still to be made; SetJointSpring
 * changes a living one with the values JointSpringFor computes, and the getters invert the
 * formulas through SpringMass and SpringFrequency. Both directions depend on the bodies' masses at
 * the moment of the call, so a spring reads back with another frequency once a mass has changed.
 * The rest builds ropes, edges and chains from distance limits and ghost vertices.
 */
#include "base/Box2DAdaptation.h"

// The bodies are read only for a positive frequency, while a rigid joint reads def.length, so the
// length must be set before this call. A negative frequency counts as 0.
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
	// Cleared first, so that a definition used again for a rigid joint keeps no earlier spring.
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

namespace
{
// The mass b2LinearStiffness (or, given inertias, b2AngularStiffness) makes its spring for.
float SpringMass(float a, float b)
{
	// Two movable bodies give the reduced mass: 2 and 3 make 6 / 5 = 1.2. A static body has mass 0
	// and drops out, leaving the other's mass; two static bodies give 0, which SpringFrequency
	// turns into frequency 0.
	if (a > 0.0f && b > 0.0f)
	{
		return a * b / (a + b);
	}
	return a > 0.0f ? a : b;
}

// Inverts stiffness = m omega^2 and damping = 2 m ratio omega.
void SpringFrequency(float stiffness, float damping, float mass, float& frequencyHz, float& dampingRatio)
{
	frequencyHz = 0.0f;
	dampingRatio = 0.0f;
	// Leaves before the divisions below: a zero mass or a zero omega would give infinity or NaN.
	if (stiffness <= 0.0f || mass <= 0.0f)
	{
		return;
	}
	// With stiffness 8, damping 4 and mass 2, omega is 2, the frequency 2 / (2 pi) = 0.32 Hz and
	// the ratio 4 / (2 * 2 * 2) = 0.5.
	float omega = b2Sqrt(stiffness / mass);
	frequencyHz = omega / (2.0f * b2_pi);
	dampingRatio = damping / (2.0f * mass * omega);
}

void LinearSpringFrequency(b2Joint* joint, float stiffness, float damping, float& frequencyHz, float& dampingRatio)
{
	float mass = SpringMass(joint->GetBodyA()->GetMass(), joint->GetBodyB()->GetMass());
	SpringFrequency(stiffness, damping, mass, frequencyHz, dampingRatio);
}
}

void GetDistanceSpring(b2DistanceJoint* joint, float& frequencyHz, float& dampingRatio)
{
	LinearSpringFrequency(joint, joint->GetStiffness(), joint->GetDamping(), frequencyHz, dampingRatio);
}

void GetMouseSpring(b2MouseJoint* joint, float& frequencyHz, float& dampingRatio)
{
	LinearSpringFrequency(joint, joint->GetStiffness(), joint->GetDamping(), frequencyHz, dampingRatio);
}

void GetWeldSpring(b2WeldJoint* joint, float& frequencyHz, float& dampingRatio)
{
	// A weld's spring is angular, so inertias take the place of masses.
	float inertia = SpringMass(joint->GetBodyA()->GetInertia(), joint->GetBodyB()->GetInertia());
	SpringFrequency(joint->GetStiffness(), joint->GetDamping(), inertia, frequencyHz, dampingRatio);
}

void GetWheelSpring(b2WheelJoint* joint, float& frequencyHz, float& dampingRatio)
{
	LinearSpringFrequency(joint, joint->GetStiffness(), joint->GetDamping(), frequencyHz, dampingRatio);
}

bool JointSpringFor(b2Joint* joint, float frequencyHz, float dampingRatio, float& stiffness, float& damping)
{
	// Set before the type is looked at: at frequency 0, and for an unsupported type, the caller
	// gets zeros.
	stiffness = 0.0f;
	damping = 0.0f;
	switch (joint->GetType())
	{
	case e_distanceJoint:
	case e_wheelJoint:
		if (frequencyHz > 0.0f)
		{
			b2LinearStiffness(stiffness, damping, frequencyHz, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
		}
		return true;
	case e_weldJoint:
		if (frequencyHz > 0.0f)
		{
			b2AngularStiffness(stiffness, damping, frequencyHz, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
		}
		return true;
	default:
		return false;
	}
}

void SetJointSpring(b2Joint* joint, float frequencyHz, float dampingRatio)
{
	float stiffness, damping;
	if (!JointSpringFor(joint, frequencyHz, dampingRatio, stiffness, damping))
	{
		return;
	}
	switch (joint->GetType())
	{
	case e_distanceJoint:
	{
		b2DistanceJoint* distance = static_cast<b2DistanceJoint*>(joint);
		distance->SetStiffness(stiffness);
		distance->SetDamping(damping);
		if (frequencyHz > 0.0f)
		{
			distance->SetMinLength(0.0f);
			distance->SetMaxLength(b2_maxFloat);
		}
		else
		{
			// The order matters, since Box2D clamps each limit against the other. Opening the
			// maximum first lets the minimum rise to the length; then the maximum can come down to
			// meet it. With limits 0 and 2 and a length of 5, setting the minimum first would stop
			// it at 2.
			distance->SetMaxLength(b2_maxFloat);
			distance->SetMinLength(distance->GetLength());
			distance->SetMaxLength(distance->GetLength());
		}
		break;
	}
	case e_wheelJoint:
		static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
		static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
		break;
	case e_weldJoint:
		static_cast<b2WeldJoint*>(joint)->SetStiffness(stiffness);
		static_cast<b2WeldJoint*>(joint)->SetDamping(damping);
		break;
	default:
		break;
	}
}

void GetJointSpring(b2Joint* joint, float& frequencyHz, float& dampingRatio)
{
	// Joint types outside the switch, mouse joints among them, read as 0 and 0.
	frequencyHz = 0.0f;
	dampingRatio = 0.0f;
	switch (joint->GetType())
	{
	case e_distanceJoint:
		GetDistanceSpring(static_cast<b2DistanceJoint*>(joint), frequencyHz, dampingRatio);
		break;
	case e_wheelJoint:
		GetWheelSpring(static_cast<b2WheelJoint*>(joint), frequencyHz, dampingRatio);
		break;
	case e_weldJoint:
		GetWeldSpring(static_cast<b2WeldJoint*>(joint), frequencyHz, dampingRatio);
		break;
	default:
		break;
	}
}

void SetRope(b2DistanceJointDef& def, float maxLength)
{
	def.length = maxLength;
	def.minLength = 0.0f;
	def.maxLength = maxLength;
	def.stiffness = 0.0f;
	def.damping = 0.0f;
}

bool IsRope(const b2DistanceJoint* joint)
{
	// A spring fails the first test and a rod, whose limits are equal, the second. Any springless
	// joint with room between its limits counts, whatever its minimum.
	return joint->GetStiffness() == 0.0f && joint->GetMinLength() < joint->GetMaxLength();
}

void SetEdge(b2EdgeShape& edge, const b2Vec2* vertex0, const b2Vec2& v1, const b2Vec2& v2,
			 const b2Vec2* vertex3)
{
	if (vertex0 != nullptr && vertex3 != nullptr)
	{
		edge.SetOneSided(*vertex0, v1, v2, *vertex3);
	}
	else
	{
		edge.SetTwoSided(v1, v2);
	}
}

void CreateChainWithGhosts(b2ChainShape& chain, const b2Vec2* vertices, int count,
						   const b2Vec2* prevVertex, const b2Vec2* nextVertex)
{
	// The missing ghost mirrors the second point through the end: points (0, 0) and (1, 0) give
	// (-1, 0). This reads two vertices, hence the need for a count of at least 2.
	b2Vec2 prev = prevVertex != nullptr ? *prevVertex : 2.0f * vertices[0] - vertices[1];
	b2Vec2 next = nextVertex != nullptr ? *nextVertex : 2.0f * vertices[count - 1] - vertices[count - 2];
	chain.CreateChain(vertices, count, prev, next);
}
