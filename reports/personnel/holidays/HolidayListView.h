#pragma once

#include "ReportView.h"

// What the two holiday lists share: the department, location, period and leavers criteria,
// the criteria block, the employees' condition (the user's access, the department and the
// location, leavers left out unless included) and the page rule: a row breaks the page
// when it would reach the footers' reserve; later pages restart under the titles and the
// heading.
class CHolidayListView : public CReportView
{
public:
    enum : int
    {
        IDC_INCLUDE_LEAVERS = 1391
    };

    // The condition on [Employee] that the criteria make, beginning " AND ".
    QString EmployeeCondition() const;

protected:
    explicit CHolidayListView(int formId, QWidget* parent = nullptr);

    // Writes the criteria block (with the report's own criteria lines) and the heading, and
    // keeps the later pages' header.
    void WriteHeader(const QString& ownCriteria, const QString& heading);
};
