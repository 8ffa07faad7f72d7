#pragma once

#include "MaintSheet.h"

// A maintenance sheet that the user's rights may make read-only: OK is disabled and its
// pages (CReadOnlyAwareMaintPage) make their controls read-only.
class CReadOnlyAwareMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    using CMaintSheet::CMaintSheet;

    // Answered by the derived sheet from the user's rights.
    virtual bool IsReadOnly() = 0;

    bool OnInitDialog() override;
};
