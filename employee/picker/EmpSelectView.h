#pragma once

#include "UpdateWizardView.h"

// The employee selector: the picker in a window of its own, opening the chosen employee's
// record window (mode "OPEN") or holiday card (mode "HOLIDAY").
class CEmpSelectView : public CUpdateWizardView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 248
    };
    CEmpSelectView();
    void OnInitialUpdate() override;
};
