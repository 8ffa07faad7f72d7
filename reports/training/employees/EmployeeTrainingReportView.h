#pragma once

#include "CourseSelectEmpPage.h"
#include "ReportSheet.h"
#include "ReportView.h"

#include <memory>

// The training reports of employees (training details, training needs): the employee the
// report was opened for, every employee, or those of a department and location, with or
// without leavers, on the Employee page of a criteria sheet that the report fills with its
// other pages.
class CEmployeeTrainingReportView : public CReportView
{
public:
    CEmployeeTrainingReportView(int formId, Orientation orientation, QWidget* parent = nullptr);
    ~CEmployeeTrainingReportView() override;

    void OnInitialUpdate() override;

    // Declared before the pages: they leave it before it goes.
    std::unique_ptr<CReportSheet> m_pSheet;
    CCourseSelectEmpPage m_employeePage;

protected:
    // The Employee page's choice, read from its controls when the report is written.
    bool CurrentEmployee() const;
    bool ByDepartmentAndLocation() const;
    bool IncludingLeavers() const; // ticked and enabled
    // "#E#Employee: ..." for the current employee, the department and location lines when
    // chosen by them; each ending "\n".
    QString EmployeeLines() const;
    // The condition on an employee id column for the choice: " AND column = id", " AND
    // column IN (the employees of the department and location)" or nothing.
    QString EmployeeCondition(const QString& column) const;
    // Whether leavers' rows are printed: for the current employee or when they are asked
    // for. Read once per report, not once per row.
    bool ShowsLeavers() const { return CurrentEmployee() || IncludingLeavers(); }

    // The employee the window was opened for (0: none), fixed for every print of it.
    long m_nEmployee = 0;

    // The Employee page's choice is taken before a writing off the window's thread.
    void BeforeWritingOffThread() override;
    void AfterWritingOffThread() override;

private:
    QString PageCombo(int id) const;
    struct EmployeeChoice
    {
        bool current = false;
        bool byDepartmentAndLocation = false;
        bool leavers = false;
        QString label, department, location;
    };
    std::optional<EmployeeChoice> m_takenChoice;
};
