// Bodies, fixtures and joints by the order they were made. The library lists each newest
// first, so an index counts from the end of its list; a world read from a document makes its
// bodies and joints in the document's order, so there a body's index is its index in the
// document. Each lookup walks its list: a world of thousands of bodies takes microseconds.
#ifndef WORLD_INDEX_H
#define WORLD_INDEX_H

#include <box2d/box2d.h>

#include <functional>
#include <vector>

// -1 when the object is not there.
int BodyIndex(b2World* world, const b2Body* body);
int FixtureIndex(b2Body* body, const b2Fixture* fixture);
int JointIndex(b2World* world, const b2Joint* joint);

// Null when there is none of that index.
b2Body* BodyAt(b2World* world, int index);
b2Fixture* FixtureAt(b2Body* body, int index);
b2Joint* JointAt(b2World* world, int index);

int FixtureCount(b2Body* body);

// Each list in the order it was made, so that an object's place in it is its index.
std::vector<b2Body*> BodiesInOrder(b2World* world);
std::vector<b2Fixture*> FixturesInOrder(b2Body* body);
std::vector<b2Joint*> JointsInOrder(b2World* world);

// The bodies made after the newest for which older holds, in the order they were made: only
// the newest are walked.
std::vector<b2Body*> BodiesMadeAfter(b2World* world, const std::function<bool(const b2Body*)>& older);

#endif
