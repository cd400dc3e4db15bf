// The few places where the installed Box2D (2.4) differs from the 2.3 line these scenes
// were designed on, gathered in one spot so that the scenes read like their algorithms.
//
// - User data is a struct holding a uintptr_t in 2.4: small typed helpers store integer
//   tags and object pointers in it.
// - Distance, mouse, weld and wheel joints take a stiffness and a damping in 2.4 instead
//   of a frequency in hertz and a damping ratio: the helpers convert from the bodies'
//   masses at the time of the call, so the definition's bodies must be set first.
// - A 2.4 distance joint left at its defaults holds nothing; a rigid one (frequency 0)
//   pins its minimum and maximum length to its length.
#ifndef BOX2D_ADAPTATION_H
#define BOX2D_ADAPTATION_H

#include <box2d/box2d.h>

#include <cstdint>

// Integer tags in fixture user data; 0 means no tag.
inline void SetFixtureTag(b2Fixture* fixture, int tag)
{
	fixture->GetUserData().pointer = static_cast<uintptr_t>(tag);
}

inline int FixtureTag(const b2Fixture* fixture)
{
	return static_cast<int>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline void SetFixtureTag(b2FixtureDef& def, int tag)
{
	def.userData.pointer = static_cast<uintptr_t>(tag);
}

// Object pointers in fixture and body user data; null means none.
template <typename T>
void SetFixtureObject(b2Fixture* fixture, T* object)
{
	fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(object);
}

template <typename T>
T* FixtureObject(const b2Fixture* fixture)
{
	return reinterpret_cast<T*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

template <typename T>
void SetBodyObject(b2Body* body, T* object)
{
	body->GetUserData().pointer = reinterpret_cast<uintptr_t>(object);
}

template <typename T>
T* BodyObject(const b2Body* body)
{
	return reinterpret_cast<T*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// Joint springs from a frequency in hertz and a damping ratio. Frequency 0 gives a rigid
// joint: stiffness and damping 0 (and for the distance joint, a fixed length).
void SetDistanceSpring(b2DistanceJointDef& def, float frequencyHz, float dampingRatio);
void SetMouseSpring(b2MouseJointDef& def, float frequencyHz, float dampingRatio);
void SetWeldSpring(b2WeldJointDef& def, float frequencyHz, float dampingRatio);
void SetWheelSpring(b2WheelJointDef& def, float frequencyHz, float dampingRatio);

// Frequency in hertz and damping ratio back from a joint's stiffness and damping: the inverse
// of the setters above, with the bodies' masses (inertias for the weld joint) as they are now.
// No stiffness, or no mass to move, reads as frequency 0 and damping ratio 0.
void GetDistanceSpring(b2DistanceJoint* joint, float& frequencyHz, float& dampingRatio);
void GetMouseSpring(b2MouseJoint* joint, float& frequencyHz, float& dampingRatio);
void GetWeldSpring(b2WeldJoint* joint, float& frequencyHz, float& dampingRatio);
void GetWheelSpring(b2WheelJoint* joint, float& frequencyHz, float& dampingRatio);

// The same for a joint already made (distance, wheel or weld; false for other types): the
// stiffness and damping a spring of the frequency and damping ratio would have between its
// bodies as they are now, and the spring given to the joint. A distance joint becomes what the
// definition's setter makes of it: a rod of its length at frequency 0, else a spring alone.
bool JointSpringFor(b2Joint* joint, float frequencyHz, float dampingRatio, float& stiffness, float& damping);
void SetJointSpring(b2Joint* joint, float frequencyHz, float dampingRatio);
void GetJointSpring(b2Joint* joint, float& frequencyHz, float& dampingRatio);

// 2.4 has no rope joint: a rope of length L is a distance joint without a spring that lets
// its anchors come as close as they like but never farther apart than L.
void SetRope(b2DistanceJointDef& def, float maxLength);
bool IsRope(const b2DistanceJoint* joint);

// 2.4 edges have no separate ghost-vertex flags: with both ghost vertices an edge is
// one-sided (solid on the right of v1 to v2, smooth at its ends); otherwise it is a plain
// two-sided edge and a lone ghost vertex is dropped. Null means "no ghost vertex".
void SetEdge(b2EdgeShape& edge, const b2Vec2* vertex0, const b2Vec2& v1, const b2Vec2& v2,
			 const b2Vec2* vertex3);

// 2.4 chains always take both ghost vertices: a missing one (null) continues the chain
// straight on past its end. The caller checks count >= 2 and the spacing of the points.
void CreateChainWithGhosts(b2ChainShape& chain, const b2Vec2* vertices, int count,
						   const b2Vec2* prevVertex, const b2Vec2* nextVertex);

#endif
