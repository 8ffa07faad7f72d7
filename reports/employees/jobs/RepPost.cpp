#include "RepPost.h"

#include "DateFunctions.h"
#include "EmployeeJobSet.h"
#include "JobReportCells.h"
#include "PostSet.h"
#include "ReportConditions.h"
#include "SqlText.h"

#include <QDate>

CRepPost::CRepPost(QWidget* parent) : CRepHistory(IDD, parent, IDC_POST_HISTORY, Orientation::Standard, false)
{
}

void CRepPost::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WritePostDetails(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

QString CRepPost::PostCriteria(bool inactive)
{
    return QStringLiteral("\n#E#Date of Report: ") +
           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
           (inactive ? QStringLiteral("\n#E#Including Inactive Posts\n") : QStringLiteral("\n"));
}

QString CRepPost::PostHeading(const QString& columns, bool inactive)
{
    return QStringLiteral("#C#") + columns + (inactive ? QStringLiteral("In Use,\n") : QStringLiteral("\n"));
}

QString CRepPost::PostsStatement(bool inactive)
{
    return QStringLiteral("SELECT [keyfield], [reportsto], [number], [shares], [inuse] FROM [v-position]") +
           (inactive ? QString() : QStringLiteral(" WHERE [v-position].[inuse] = TRUE")) +
           QStringLiteral(" ORDER BY [v-position].[keyfield]");
}

void CRepPost::WritePostDetails(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool inactive = IsChecked(IDC_INACTIVE_POSTS);
    const bool history = ShowsHistory();
    const QString titles = ReportTitle();
    QString criteria = PostCriteria(inactive);
    if (history)
        criteria += DateCriterion(QStringLiteral("Including Job History from: "), m_strStartDate);
    const QString heading = PostHeading(
        QStringLiteral(
            "Post                                                   ,Employee Name                      "
            "                                     ,Start Date       ,End Date         ,"),
        inactive);
    WriteFirstPage(titles + criteria + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    // A job is held today when it started by today and has not ended; with the history,
    // when it started on or after the start date (any, without one) or is still open.
    const QString open = QStringLiteral("[e-jobs].[DateTo] = #1899-12-30# OR [e-jobs].[DateTo] IS NULL");
    const QString today = StoredDateToSql(JobReportToday());
    QString held;
    if (!history)
        held = QStringLiteral(" AND [e-jobs].[DateFrom] <= %1 AND ([e-jobs].[DateTo] >= %1 OR %2)")
                   .arg(today, open);
    else if (!m_strStartDate.trimmed().isEmpty())
        held = QStringLiteral(" AND ([e-jobs].[DateFrom] >= %1 OR %2)")
                   .arg(StoredDateToSql(m_strStartDate), open);

    CPostSet posts;
    if (OpenSet(PostsStatement(inactive), &posts, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !posts.IsEOF(); posts.MoveNext()) {
            const QString sql =
                QStringLiteral(
                    "SELECT [e-jobs].[EmpID], [e-jobs].[DateFrom], [e-jobs].[DateTo], [e-jobs].[Position], "
                    "[Employee].[DOB], [Employee].[EmployType], [Employee].[Surname], "
                    "[Employee].[FirstName], [Employee].[DateEmploy], [Employee].[Left], "
                    "[Employee].[FixedTermEndDate] FROM [e-jobs], [Employee] WHERE [e-jobs].[position] = "
                    "'%1' AND [Employee].[EmpID] = [e-jobs].[EmpID]")
                    .arg(EscapeSqlQuotes(posts.m_keyfield)) +
                ReportLeaverCondition(false) + ReportAccessCondition() + held +
                QStringLiteral(" ORDER BY [e-jobs].[EmpID], [e-jobs].[DateFrom]");
            CEmployeeJobSet holders;
            if (!OpenSet(sql, &holders, CRecordset::forwardOnly, CRecordset::readOnly))
                continue;
            for (bool first = true; !holders.IsEOF(); holders.MoveNext(), first = false) {
                QStringList cells{
                    (first ? QString() : QString(QChar(0x00AC))) + CReportFile::Text(posts.m_keyfield),
                    CReportFile::Text(holders.m_Surname + QLatin1Char(',') + holders.m_FirstName),
                    JobReportDate(holders.m_datefrom), JobReportDate(holders.m_dateto)};
                if (inactive)
                    cells << (!first          ? QString()
                              : posts.m_inuse ? QStringLiteral("Yes")
                                              : QStringLiteral("No"));
                WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            }
        }
    }
    EndWriting(pInfo);
}
