/*
 * Has an empty constructor body, so behaviour comes from Test.
 */
#include "vantor_HovercarSuspension.h"

vantor_HovercarSuspension::vantor_HovercarSuspension()
{
}
