#pragma once

#include "BasePage.h"

// The base of the pages of the course and delegate place windows: Escape closes the whole
// window through its close check, and the screen designer never designs them (in design mode
// they show no buttons at all).
class CRecordWindowPage : public CBasePage
{
    Q_OBJECT
public:
    using CBasePage::CBasePage;

    bool OnQueryCancel() override;
    void SetDesignMode(bool design) override;
};
