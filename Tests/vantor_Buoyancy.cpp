/*
 * Runs the Test base constructor and adds nothing of its own.
 */
#include "vantor_Buoyancy.h"

vantor_Buoyancy::vantor_Buoyancy()
{
}
