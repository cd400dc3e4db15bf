// Placeholder: the scene is not built yet.
#ifndef VANTOR_HOVERCARSUSPENSION_H
#define VANTOR_HOVERCARSUSPENSION_H

#include "Test.h"

class vantor_HovercarSuspension : public Test
{
public:
	vantor_HovercarSuspension();
};

#endif
