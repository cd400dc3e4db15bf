// Placeholder: the scene is not built yet.
#ifndef VANTOR_EXPLOSIONS_H
#define VANTOR_EXPLOSIONS_H

#include "Test.h"

class vantor_Explosions : public Test
{
public:
	vantor_Explosions();
};

#endif
