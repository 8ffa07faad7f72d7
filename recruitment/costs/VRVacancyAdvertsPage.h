#pragma once

#include "VRBaseVacancyPage.h"
#include "VRSheetList.h"
#include "VRVacancyAdvertMaintSheet.h"

// The vacancy's adverts, newest first; each Add, Update and Delete is written at once, and
// Provider edits the selected advert's advertising provider.
class CVRVacancyAdvertsPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyAdvertsPage();

    enum : int
    {
        IDD = 471,
        IDC_LIST = 1669,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
        IDC_PROVIDER = 1012,
        IDS_PROVIDER_CAPTION = 1523,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    CTypedListCtrl* List() const { return m_adverts.list; }

private:
    void OnProvider();

    CVRSheetList<CVRVacancyAdvert, CVRVacancyAdvertMaintSheet> m_adverts;
};
