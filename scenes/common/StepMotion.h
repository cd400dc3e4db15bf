// Flight under gravity as the world step moves a body at 60 steps per second: each step
// the velocity changes by g / 60 and then the position by v / 60. Counted in steps, a body
// leaving with v metres per step climbs until its step movement is used up; the top of its
// path lies h above the start when a v^2 + v / 2 + h = 0, with a = 0.5 / G and G = g / 3600
// the step gravity.
#ifndef STEP_MOTION_H
#define STEP_MOTION_H

// The step rate the scenes' own arithmetic assumes, whatever the Hertz setting: the
// predicted flights and jumps, the kinematic platforms' steering and the tire model.
constexpr float kAssumedStepsPerSecond = 60.0f;

// The vertical velocity, in metres per step, whose path tops out height above its start;
// 0 for a height of 0 or below.
float StepVelocityForPeak(float height, float stepGravity);

#endif
