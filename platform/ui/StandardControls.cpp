/*
 * Adds no kinds: the factory's table stays as it was.
 */
#include "ControlFactory.h"

void RegisterStandardControlKinds()
{
}
