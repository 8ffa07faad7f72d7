/*
 * Declares the page that edits a vacancy's notes in one control and turns on change tracking when
 * activated.
 */
#pragma once

#include "VRBaseVacancyPage.h"

// The vacancy's notes.
class CVRVacancyNotesPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyNotesPage();

    enum : int
    {
        IDD = 478,
        IDC_NOTES = 1084,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
