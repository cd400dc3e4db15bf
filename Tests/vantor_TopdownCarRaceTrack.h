// Placeholder: the scene is not built yet.
#ifndef VANTOR_TOPDOWNCARRACETRACK_H
#define VANTOR_TOPDOWNCARRACETRACK_H

#include "Test.h"

class vantor_TopdownCarRaceTrack : public Test
{
public:
	vantor_TopdownCarRaceTrack();
};

#endif
