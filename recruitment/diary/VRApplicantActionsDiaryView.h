#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"
#include "RecruitmentFilters.h"
#include "TypedListCtrl.h"

class CTypedListCtrl;
class CVRApplicantAction;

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
    // The selected row's action; false (after "Please select a line." when none is
    // selected) when there is none to act on.
    bool SelectedAction(CVRApplicantAction& action);

    CVRActionFilter m_filter;
    static int s_nLastClickedColumn;
    static bool s_bAscending;
};
