// Which sleeping bodies of a world just built hang where nothing holds them. The library wakes
// a sleeping body only when something awake touches it or pulls on it through a joint, so a
// dynamic body that starts asleep with nothing under it stays where it is, in mid-air, as if
// it were resting.
#ifndef SLEEPING_BODIES_H
#define SLEEPING_BODIES_H

#include <box2d/box2d.h>

#include <vector>

// For each of the bodies, whether it is a dynamic body asleep in mid-air: gravity pulls it, and
// what it touches or is jointed to, and what that touches or is jointed to in turn, holds
// neither a static or kinematic body nor an awake one.
std::vector<bool> AsleepInMidAir(const std::vector<b2Body*>& bodies);

#endif
