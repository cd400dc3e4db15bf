// Placeholder: the scene is not built yet.
#ifndef VANTOR_CONVEYORS_H
#define VANTOR_CONVEYORS_H

#include "Test.h"

class vantor_Conveyors : public Test
{
public:
	vantor_Conveyors();
};

#endif
