// Placeholder: the scene is not built yet.
#ifndef VANTOR_ONEWAYWALLS_H
#define VANTOR_ONEWAYWALLS_H

#include "Test.h"

class vantor_OneWayWalls : public Test
{
public:
	vantor_OneWayWalls();
};

#endif
