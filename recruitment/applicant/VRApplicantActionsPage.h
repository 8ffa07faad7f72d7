#pragma once

#include "TypedListCtrl.h"
#include "VRBaseApplicantPage.h"

class CTypedListCtrl;

// The applicant's actions, open and (while ticked) closed, sorted by a column heading;
// actions are added, answered and their narratives edited here and written at once through
// the recruitment rules; Convert asks for the applicant to become an employee.
class CVRApplicantActionsPage : public CVRBaseApplicantPage
{
public:
    CVRApplicantActionsPage();

    enum : int
    {
        IDD = 436,
        IDC_LIST = 1655,
        IDC_INCLUDE_CLOSED = 1706,
        IDC_CONVERT = 1719,
        IDC_RESPOND = 1656,
        IDC_NARRATIVE = 1716,
        IDC_ADD = 1658,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void FillActions(CTypedListCtrl::Focus focus = CTypedListCtrl::Focus::Take);
    void OnColumnClick(int column);
    CTypedListCtrl* List() const { return m_pList; }

protected:
    void OnRefresh() override { FillActions(CTypedListCtrl::Focus::Keep); }

private:
    void OnAdd();
    void OnRespond();
    void OnNarrative();
    void OnConvert();
    long GetSelectedAction() const;

    CTypedListCtrl* m_pList = nullptr;
    bool m_bDefaultOrder = true;
    bool m_bAscending = true;
    int m_nSortCode = 0;
};
