/*
 * Leaves everything to the Test base; its constructor body is empty.
 */
#include "vantor_Buoyancy_boat.h"

vantor_Buoyancy_boat::vantor_Buoyancy_boat()
{
}
