#pragma once

#include "TypedListCtrl.h"
#include "VRApplicantAction.h"
#include "VRBaseVacancyPage.h"

#include <QList>

class CTypedListCtrl;

// The open actions of the vacancy's applicants, of one standard action or all, sorted by a
// column heading. Several actions of the same standard action are answered together.
class CVRVacancyActionsPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyActionsPage();

    enum : int
    {
        IDD = 469,
        IDC_ACTION_FILTER = 1672,
        IDC_LIST = 1655,
        IDC_RESPOND = 1656,
        IDC_NARRATIVE = 1716,
        IDC_APPLICANT = 1724,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void FillActions();
    void OnColumnClick(int column);
    void OnRespond();
    CTypedListCtrl* List() const { return m_pList; }

protected:
    void OnRefresh() override { Refill(CTypedListCtrl::Focus::Keep); }

private:
    void Refill(CTypedListCtrl::Focus focus = CTypedListCtrl::Focus::Take);
    void OnFilterChange();
    void OnNarrative();
    void OnApplicant();
    // The ids of the selected rows in list order, and whether they all show one action;
    // "Please select a line." and false when none is selected.
    bool GetSelectedActions(QList<CVRApplicantAction>& ids, bool& allSame) const;
    long GetSelectedAction() const;

    CTypedListCtrl* m_pList = nullptr;
    QString m_strFilter = QStringLiteral("<<ALL>>");
    int m_nSortColumn = 2;
    bool m_bAscending = true;
};
