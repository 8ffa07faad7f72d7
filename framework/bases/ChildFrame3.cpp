/*
 * Applies one constant as both least width and least height.
 */
#include "ChildFrame3.h"

CChildFrame3::CChildFrame3()
{
    setMinimumSize(kMinimumSize, kMinimumSize);
}
