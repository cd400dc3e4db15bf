// Placeholder: the scene is not built yet.
#ifndef VANTOR_ONEWAYWALLS_DEMO_H
#define VANTOR_ONEWAYWALLS_DEMO_H

#include "Test.h"

class vantor_OneWayWalls_demo : public Test
{
public:
	vantor_OneWayWalls_demo();
};

#endif
