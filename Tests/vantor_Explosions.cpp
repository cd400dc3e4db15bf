#include "vantor_Explosions.h"

vantor_Explosions::vantor_Explosions()
{
}
