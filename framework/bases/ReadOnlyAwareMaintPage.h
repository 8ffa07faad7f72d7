#pragma once

#include "MaintPage.h"

class CReadOnlyAwareMaintSheet;

// A maintenance page whose controls become read-only when its sheet is read-only.
class CReadOnlyAwareMaintPage : public CMaintPage
{
public:
    using CMaintPage::CMaintPage;

    // Edits read-only, every other control disabled.
    virtual void MakeReadOnly();
    virtual CReadOnlyAwareMaintSheet* GetSheet() const;

    bool OnInitDialog() override;
};
