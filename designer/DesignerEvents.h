#pragma once

#include "UserEvent.h"


// The messages between the screen designer and the designable windows (offsets from
// WM_USER):
//   100  design mode was switched: wParam the new mode (also DesignerState::DesignMode())
//   101  add a designed control: wParam the type (1 to 4), lParam a pointer to the drop point
//   102  delete the selected designed control (the Delete key while designing)
//   376  the grid was shown or hidden
enum : int
{
    kDesignModeMessage = 100,
    kAddDesignedControlMessage = 101,
    kRemoveDesignedControlMessage = 102,
    kShowGridMessage = 376,
};
