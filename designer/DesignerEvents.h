#pragma once

#include "UserEvent.h"

class QWidget;

// The messages between the screen designer and the designable windows (offsets from
// WM_USER):
//   100  design mode was switched (the new mode is DesignerState::DesignMode())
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

// Sends the message to every descendant of root (the main frame's windows).
void SendUserMessageToDescendants(QWidget* root, int wmUserOffset);
