// Placeholder: the scene is not built yet.
#ifndef VANTOR_BUOYANCY_H
#define VANTOR_BUOYANCY_H

#include "Test.h"

class vantor_Buoyancy : public Test
{
public:
	vantor_Buoyancy();
};

#endif
