#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"
#include "RecruitmentFilters.h"
#include "TypedListCtrl.h"
#include "VRApplicantAction.h"

#include <QList>

class CTypedListCtrl;

// "Recruitment Diary Dates Until - ...": the open applicant actions of the filter it copied
// when it was made, for its whole life; Applicant and Vacancy open the selected action's
// windows, Narrative edits its narratives. Refilled when recruitment data changes.
class CVRApplicantActionsDiaryView : public CFormView, public CCommandHelpTarget
{
    Q_OBJECT
public:
    CVRApplicantActionsDiaryView();

    enum : int
    {
        IDD = 435,
        IDC_LIST = 1655,
        IDC_APPLICANT = 1064,
        IDC_VACANCY = 1065,
        IDC_NARRATIVE = 1716,
        IDC_CLOSE = 1003,
        kRefreshMessage = 105,
    };

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    bool OnCommandHelp(unsigned context) override;
    void DoDataExchange(CDataExchange*) override {}

    void OnApplicant();
    void OnVacancy();
    void OnNarrative();
    void OnColumnClick(int column);
    // Fills the list from the filter and selects the first row.
    void Refill(CTypedListCtrl::Focus focus = CTypedListCtrl::Focus::Take);

    CTypedListCtrl* GetList() const;
    const CVRActionFilter& GetFilter() const { return m_filter; }

protected:
    bool event(QEvent* e) override;

private:
    // The selected row's action, found by its id and applicant as read; false when there is
    // none to act on: none selected ("Please select a line."), or another user deleted it
    // (said, and the list read again).
    bool SelectedAction(CVRApplicantAction& action);

    CVRActionFilter m_filter;
    QList<CVRApplicantAction> m_read; // the actions of the list's rows, as read
    static int s_nLastClickedColumn;
    static bool s_bAscending;
};
