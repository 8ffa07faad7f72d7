#pragma once

#include "DynBasePage.h"

// The user-defined employee tab ("Blank Page"): designed controls only. A right click on it
// while designing changes the tab's title.
class CEmpPageBlank : public CDynBasePage
{

public:
    static constexpr int kTemplateId = 274;

    explicit CEmpPageBlank(QWidget* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnRightClickOutsideDesign() override;

    // The tab's title: the stored one, else the template's caption.
    static QString TabTitle();
};
