#pragma once

#include "PropertySheet.h"

// The wizard buttons of the page at index of a sheet of count pages: Next on the first, Back
// and Finish on the last, Back and Next between, Finish alone on a sheet of one page.
inline unsigned WizardButtonsAt(int index, int count)
{
    if (count == 1)
        return PSWIZB_FINISH;
    if (index == 0)
        return PSWIZB_NEXT;
    if (index == count - 1)
        return PSWIZB_BACK | PSWIZB_FINISH;
    return PSWIZB_BACK | PSWIZB_NEXT;
}
