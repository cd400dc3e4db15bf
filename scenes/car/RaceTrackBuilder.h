// The race track of the top-down car race, built in code: a closed circuit between two wall
// loops, nine barrels to knock about and two puddles of water across the driving line. The
// car starts at the origin facing +y on the start straight. tools/make_racetrack writes this
// world to racetrack.json, the document the scene reads.
#ifndef RACE_TRACK_BUILDER_H
#define RACE_TRACK_BUILDER_H

#include <box2d/box2d.h>

class NameStore;

// A new world holding the track; the barrels, the water and the walls are named in names.
// The caller owns the world.
b2World* BuildRaceTrack(NameStore& names);

#endif
