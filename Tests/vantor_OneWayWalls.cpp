/*
 * Supplies only an empty constructor on top of the Test base.
 */
#include "vantor_OneWayWalls.h"

vantor_OneWayWalls::vantor_OneWayWalls()
{
}
