/*
 * Gives the holiday lists their common page rule, employee filter and header. EmployeeCondition
 * makes SQL text that a report appends to its own WHERE clause, and WriteHeader prints the same
 * choices for the reader.
 */
#include "HolidayListView.h"

#include "ReportConditions.h"

CHolidayListView::CHolidayListView(int formId, QWidget* parent)
    : CReportView(formId, Family::Personnel, Orientation::Standard, parent)
{
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
}

QString CHolidayListView::EmployeeCondition() const
{
    // No end date is passed for leavers here, unlike in the case reports.
    return ReportAccessCondition() +
           ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
           ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
           ReportLeaverCondition(IsChecked(IDC_INCLUDE_LEAVERS));
}

void CHolidayListView::WriteHeader(const QString& ownCriteria, const QString& heading)
{
    QString criteria = DepartmentCriterion(Department()) + LocationCriterion(Location()) +
                       DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate);
    if (IsChecked(IDC_INCLUDE_LEAVERS))
        criteria += QStringLiteral("#E#Including Leavers\n");
    const QString titles = ReportTitle() + QStringLiteral("\n");
    // The criteria appear on the first page only; later pages repeat just the titles and the
    // column heading.
    WriteFirstPage(titles + criteria + ownCriteria + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n") + heading);
}
