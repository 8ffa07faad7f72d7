#pragma once

#include "BasePage.h"
#include "EmpPageServices.h"

class CTypedListCtrl;

// "Training": the diaried courses the employee holds a place on, by the place's status
// (Scheduled, Completed, Cancelled as ticked). Add books the employee on a course chosen in
// the course lookup, through the same checks and in the same order as the course window's
// Delegates page; New diaries a course and books the employee on it; Delete takes the
// employee off a course with the place's costs and actions; Details opens the place's
// window. The list is read again on every activation, filter change and booking.
class CEmpPageTrainingTABS : public CBasePage, public CEmpPageServices
{
public:
    CEmpPageTrainingTABS();

    enum : int
    {
        IDD = 392,
        IDC_LIST = 1170,
        IDC_CANCELLED = 1425,
        IDC_SCHEDULED = 1426,
        IDC_COMPLETED = 1427,
        IDC_NEW = 1043,
    };

    bool m_bShowCancelled = false;
    bool m_bShowScheduled = true;
    bool m_bShowCompleted = false;

    CTypedListCtrl* List() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    void SetDesignMode(bool design) override;
    void UpdateButtons(CTypedListCtrl* list) override;
    // Refills the list with the document's employee's places of the ticked statuses.
    void FillCourseList(CEmpDoc* doc) override;

    void OnShowStatus();
    void OnAdd();
    void OnNew();
    void OnDelete();
    void OnDetails();

private:
    long EmployeeId() const;
    // The course of the selected row; -1 after "Please select a line.".
    long SelectedCourse() const;
};
