// Placeholder: the scene is not built yet.
#ifndef VANTOR_BUOYANCY_BOAT_H
#define VANTOR_BUOYANCY_BOAT_H

#include "Test.h"

class vantor_Buoyancy_boat : public Test
{
public:
	vantor_Buoyancy_boat();
};

#endif
