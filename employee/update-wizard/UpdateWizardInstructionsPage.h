#pragma once

#include "PropertyPage.h"

class CEmpSelectSheet;

// The update wizards' first page: how to build the list of employees to update, beside the
// wizard's picture.
class CUpdateWizardInstructionsPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 528
    };

    CUpdateWizardInstructionsPage();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnQueryCancel() override;

    CEmpSelectSheet* m_pSheet = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
