// Placeholder: the scene is not built yet.
#ifndef VANTOR_TRAJECTORIES_H
#define VANTOR_TRAJECTORIES_H

#include "Test.h"

class vantor_Trajectories : public Test
{
public:
	vantor_Trajectories();
};

#endif
