/*
 * Defines a constructor that does no work after Test's own.
 */
#include "vantor_StickyProjectiles.h"

vantor_StickyProjectiles::vantor_StickyProjectiles()
{
}
