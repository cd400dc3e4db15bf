#include "vantor_TopdownCarRaceTrack.h"

vantor_TopdownCarRaceTrack::vantor_TopdownCarRaceTrack()
{
}
