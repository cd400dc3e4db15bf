/*
 * Starts as a plain Test, because the constructor body is empty.
 */
#include "vantor_Trajectories.h"

vantor_Trajectories::vantor_Trajectories()
{
}
