/*
 * Supplies the criteria form, the SQL conditions and the page headings that the job and pay
 * reports build on. The history box steers it throughout: it unlocks the start date, decides
 * whether that date is exchanged, and chooses between the two forms of PeriodCondition. The SQL
 * pieces are text that a report appends to its own statement, conditions first and PeriodOrder
 * last.
 */
#include "RepHistory.h"

#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "JobReportCells.h"
#include "ReportConditions.h"

#include <QLineEdit>
#include <QWidget>

CRepHistory::CRepHistory(int formId, QWidget* parent, int historyId, Orientation orientation,
                         bool dateRequired)
    : CReportView(formId, Family::Personnel, orientation, parent), m_nHistoryId(historyId),
      m_bDateRequired(dateRequired)
{
    OnCommand(historyId, &CRepHistory::OnShowHistory);
}

void CRepHistory::InitCriteria()
{
    // Brings the date controls in line with the box before the user first clicks it.
    OnShowHistory();
}

void CRepHistory::OnShowHistory()
{
    const bool history = ShowsHistory();
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_START_DATE))
        edit->setReadOnly(!history);
    if (QWidget* calendar = GetDlgItem(IDC_START_CALENDAR))
        calendar->setEnabled(history);
}

void CRepHistory::DoDataExchange(CDataExchange* pDX)
{
    // The start date counts only with history; then the job and pay reports want a date, as
    // a history from nowhere would quietly list every row ever recorded.
    if (!pDX->m_bSaveAndValidate || ShowsHistory())
        DDX_MaskDate(pDX, IDC_START_DATE, m_strStartDate, m_strInvalidStart, m_bDateRequired, true);
}

// Without history, on 10 May 2024 a row from 1 January to 10 May 2024 is listed, as both ends
// count, and one starting on 1 June is not. With history from 1 January 2024, a row that ran from
// 2022 to February 2024 is left out: it began too early, and its end is compared with today, not
// with the start date.
QString CRepHistory::PeriodCondition(const QString& table) const
{
    const QString today = StoredDateToSql(JobReportToday());
    // An open row ends on NULL or on the empty date 30/12/1899.
    const QString open = QStringLiteral("%1.[DateTo] = #1899-12-30# OR %1.[DateTo] IS NULL").arg(table);
    if (!ShowsHistory())
        return QStringLiteral(" AND (%1.[DateFrom] <= %2 AND (%1.[DateTo] >= %2 OR %3))")
            .arg(table, today, open);
    // A history without a start date has no lower bound: every row.
    if (m_strStartDate.trimmed().isEmpty())
        return QString();
    // The outer brackets hold the OR terms together. Without them OR would break out of the joins
    // and conditions added before it.
    return QStringLiteral(" AND (%1.[DateFrom] >= %2 OR %1.[DateTo] >= %3 OR %4)")
        .arg(table, StoredDateToSql(m_strStartDate), today, open);
}

QString CRepHistory::PeriodOrder(const QString& table)
{
    return QStringLiteral(" ORDER BY %1.[EmpID], %1.[DateFrom]").arg(table);
}

QString CRepHistory::EmployeeConditions() const
{
    return ReportAccessCondition() + ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
           ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
           ReportLeaverCondition(IncludesLeavers());
}

QString CRepHistory::NewestFirstRows(const QString& table, const QString& employees)
{
    // WHERE 1 = 1 gives the leading AND of the employees' conditions something to follow. Those
    // conditions may name [Employee] alone, the one table of the inner SELECT.
    return QStringLiteral("%1 WHERE %1.[empid] IN (SELECT [Employee].[empid] FROM [Employee] WHERE 1 = 1%2) "
                          "ORDER BY %1.[empid], %1.[datefrom] DESC")
        .arg(table, employees);
}

void CRepHistory::WriteHistoryHeader(const QString& historyLabel, QString heading)
{
    const bool leavers = IncludesLeavers();
    const QString titles = ReportTitle();
    QString criteria =
        QStringLiteral("\n") + DepartmentCriterion(Department()) + LocationCriterion(Location());
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    if (ShowsHistory())
        criteria += DateCriterion(historyLabel, m_strStartDate);
    // The reports add their leaver cell last and under the same test, so heading and rows keep
    // equal columns.
    if (leavers)
        heading += QStringLiteral("Leaver?,");
    heading = QStringLiteral("\n#C#") + heading + QLatin1Char('\n');
    WriteFirstPage(titles + criteria + heading, titles + QStringLiteral("\n") + heading);
}
