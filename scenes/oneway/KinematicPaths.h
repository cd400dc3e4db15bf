// The paths the one-way platform scenes drive their kinematic platforms along, with
// t = 0.025 per step taken: round an ellipse of half-axes 2 across and 2.55 up, clockwise
// from its top, and up and down a line 2.55 either side of its centre, from the bottom. One
// turn takes 2 pi / 0.025, about 251 steps.
#ifndef KINEMATIC_PATHS_H
#define KINEMATIC_PATHS_H

#include <box2d/box2d.h>

#include <string>

b2Vec2 EllipsePathPoint(const b2Vec2& centre, float t);
b2Vec2 LinePathPoint(const b2Vec2& centre, float t);

// Sets the body's velocity so that it reaches the target in one step of 1/60 s: the gain is
// 60 whatever the step rate, so at 30 Hz a platform overshoots to the mirror point.
void SteerTowards(b2Body* body, const b2Vec2& target);
// Why an edit of a steered platform's velocity does not last, or null for any other value.
const char* PlatformSteeredEveryStep(const b2Body* body, const b2Body* platform1, const b2Body* platform2,
									 const std::string& field);

#endif
