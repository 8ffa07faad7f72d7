#pragma once

#include "RecordWindowPage.h"

class CTypedListCtrl;

// The course's Delegates page: every employee booked on the course with the place's status;
// Add books an employee through the booking rules, Details opens the place's own window and
// Delete takes the employee off the course with the place's costs and actions.
class CCourseDelegatesPage : public CRecordWindowPage
{
public:
    CCourseDelegatesPage();

    enum : int
    {
        IDD = 320,
        IDC_LIST = 1170,
    };

    CTypedListCtrl* List() const;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void AddRow(int index, CRecordset* set, const QString& mode) override;
    // Refills the list from the course's places; false when they cannot be read.
    bool FillDelegateList();

    void OnAdd();
    void OnDetails();
    void OnDelete();

private:
    long CourseId() const;
    // The employee of the selected row, 0 after "Please select a line.".
    long SelectedEmployee() const;
};
