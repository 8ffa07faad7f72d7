#pragma once

#include "TypedListCtrl.h"
#include "VRBaseVacancyPage.h"

class CTypedListCtrl;

// The vacancy's applicants (the rejected ones while ticked), sorted by a column heading;
// Update opens the applicant's window, Add a new applicant on this vacancy.
class CVRVacancyApplicantsPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyApplicantsPage();

    enum : int
    {
        IDD = 472,
        IDC_LIST = 1661,
        IDC_INCLUDE_REJECTED = 1668,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void FillApplicants(bool includeRejected);
    void OnColumnClick(int column);
    CTypedListCtrl* List() const { return m_pList; }

protected:
    void OnRefresh() override { Refill(CTypedListCtrl::Focus::Keep); }

private:
    void Refill(CTypedListCtrl::Focus focus = CTypedListCtrl::Focus::Take);
    void OnAdd();
    void OnUpdate();

    CTypedListCtrl* m_pList = nullptr;
    int m_nSortCode = 1;
    bool m_bAscending = true;
};
