/*
 * Sets up nothing beyond what constructing Test does.
 */
#include "vantor_OneWayWalls_demo.h"

vantor_OneWayWalls_demo::vantor_OneWayWalls_demo()
{
}
