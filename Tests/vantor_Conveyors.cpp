/*
 * Constructs a bare Test, with no bodies or settings added here.
 */
#include "vantor_Conveyors.h"

vantor_Conveyors::vantor_Conveyors()
{
}
