// Placeholder: the scene is not built yet.
#ifndef VANTOR_STICKYPROJECTILES_H
#define VANTOR_STICKYPROJECTILES_H

#include "Test.h"

class vantor_StickyProjectiles : public Test
{
public:
	vantor_StickyProjectiles();
};

#endif
