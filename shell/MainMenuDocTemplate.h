#pragma once

#include "DocTemplate.h"

// A template whose windows keep the main frame's own menu and keys. Every window of the
// program shows the main frame's one menu bar, so changes the frame makes to its menu (the
// designer's items taken away for a user without that right) hold whichever window is
// active; the class keeps apart the templates that were designed so from the recruitment
// screens' plain ones.
class CMainMenuDocTemplate : public CMultiDocTemplate
{
public:
    using CMultiDocTemplate::CMultiDocTemplate;
};
