/*
 * Leaves the factory's table unchanged, as it registers no kinds.
 */
#include "ControlFactory.h"

void RegisterToolkitControlKinds()
{
}
