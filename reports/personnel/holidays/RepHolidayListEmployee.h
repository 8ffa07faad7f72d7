#pragma once

#include "HolidayListView.h"

// "Holiday List by Employee": every holiday that starts in the period, employee by
// employee (by id or by name) with the employee's current post, optionally each holiday's
// narrative, a subtotal of days per employee and a grand total.
class CRepHolidayListEmployee : public CHolidayListView
{
    Q_OBJECT
public:
    explicit CRepHolidayListEmployee(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 302,
        IDC_SORT_BY_ID = 1392,
        IDC_SORT_BY_NAME = 1393,
        IDC_INCLUDE_NARRATIVE = 1389
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The holidays of the report: one row per holiday, the post of one current job row
    // (empty for an employee without one).
    QString HolidaysSql(bool byName) const;

protected:
    void InitCriteria() override;

private:
    void WriteReport(CPrintInfo* pInfo);
};
