/*
 * Writes the posts with their holders in two reads: the first gathers the holders of the listed
 * posts into a hash, the second walks the posts in name order and looks each one up there. The
 * title, criteria and heading go out before either read. The static helpers build the criteria,
 * heading and post statement from the inactive setting alone, so the summary report can call them
 * without an object of this class.
 */
#include "RepPost.h"

#include "DateFunctions.h"
#include "EmployeeJobSet.h"
#include "JobReportCells.h"
#include "PostSet.h"
#include "ReportConditions.h"

#include <QDate>
#include <QHash>

CRepPost::CRepPost(QWidget* parent) : CRepHistory(IDD, parent, IDC_POST_HISTORY, Orientation::Standard, false)
{
}

void CRepPost::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A large company's rows take long: written off the window's thread.
    WriteOffThread(pDC, pInfo, [&] { WritePostDetails(pDC, pInfo); });
    // The lambda above borrows this call's arguments by reference, so it must be done with them
    // before OnPrint returns.
    CBaseView::OnPrint(pDC, pInfo);
}

QString CRepPost::PostCriteria(bool inactive)
{
    // Both endings close their last line, so a caller can append a further criterion directly, as
    // WritePostDetails does with the history date.
    return QStringLiteral("\n#E#Date of Report: ") +
           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
           (inactive ? QStringLiteral("\n#E#Including Inactive Posts\n") : QStringLiteral("\n"));
}

QString CRepPost::PostHeading(const QString& columns, bool inactive)
{
    // The columns passed in must end with a comma, because In Use is joined straight on:
    // "Post,Shares," becomes "#C#Post,Shares,In Use,".
    return QStringLiteral("#C#") + columns + (inactive ? QStringLiteral("In Use,\n") : QStringLiteral("\n"));
}

QString CRepPost::PostsStatement(bool inactive)
{
    // The in-use filter is repeated in the sub-query of WritePostDetails. Change both together, or
    // listed posts would lose their holders.
    return QStringLiteral("SELECT [keyfield], [reportsto], [number], [shares], [inuse] FROM [v-position]") +
           (inactive ? QString() : QStringLiteral(" WHERE [v-position].[inuse] = TRUE")) +
           QStringLiteral(" ORDER BY [v-position].[keyfield]");
}

void CRepPost::WritePostDetails(CDC* pDC, CPrintInfo* pInfo)
{
    // A refusal leaves at once, so EndWriting runs only after a successful start.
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
    // The date goes into the statement as an SQL literal. An end date counts as not set both as
    // NULL and as the zero date tested above.
    const QString today = StoredDateToSql(JobReportToday());
    // Stays empty for a history without a start date, so no job is dropped by date. Each form
    // keeps its OR inside brackets; without them the OR would escape the conditions joined before
    // it by AND.
    QString held;
    if (!history)
        held = QStringLiteral(" AND [e-jobs].[DateFrom] <= %1 AND ([e-jobs].[DateTo] >= %1 OR %2)")
                   .arg(today, open);
    else if (!m_strStartDate.trimmed().isEmpty())
        held = QStringLiteral(" AND ([e-jobs].[DateFrom] >= %1 OR %2)")
                   .arg(StoredDateToSql(m_strStartDate), open);

    // Every holder of every post listed, read by one statement, each post's in employee and
    // date order, matched to the post as the engine in use matches them in a statement.
    struct Holder
    {
        QString surname, firstname, datefrom, dateto;
    };
    // Keys are made by textKey here and at the lookup below; a plain string on either side could
    // miss posts that the database treats as equal.
    QHash<QString, QList<Holder>> holdersByPost;
    {
        // The arg call fills only the literal before it; the conditions joined on afterwards are
        // not searched for placeholders. Leavers are excluded with the history too.
        const QString sql =
            QStringLiteral(
                "SELECT [e-jobs].[EmpID], [e-jobs].[DateFrom], [e-jobs].[DateTo], [e-jobs].[Position], "
                "[Employee].[DOB], [Employee].[EmployType], [Employee].[Surname], [Employee].[FirstName], "
                "[Employee].[DateEmploy], [Employee].[Left], [Employee].[FixedTermEndDate] FROM [e-jobs], "
                "[Employee] WHERE [e-jobs].[position] IN (SELECT [v-position].[keyfield] FROM [v-position]%1) "
                "AND [Employee].[EmpID] = [e-jobs].[EmpID]")
                .arg(inactive ? QString() : QStringLiteral(" WHERE [v-position].[inuse] = TRUE")) +
            ReportLeaverCondition(false) + ReportAccessCondition() + held +
            QStringLiteral(" ORDER BY [e-jobs].[EmpID], [e-jobs].[DateFrom]");
        CEmployeeJobSet holders;
        // If this read does not open, the hash stays empty and the report ends up with its
        // headings and no rows.
        if (OpenSet(sql, &holders, CRecordset::forwardOnly, CRecordset::readOnly)) {
            const CDatabase& db = *holders.m_pDatabase;
            for (; !holders.IsEOF(); holders.MoveNext())
                holdersByPost[db.textKey(holders.m_position)].append(
                    Holder{holders.m_Surname, holders.m_FirstName, holders.m_datefrom, holders.m_dateto});
        }
    }

    CPostSet posts;
    if (OpenSet(PostsStatement(inactive), &posts, CRecordset::forwardOnly, CRecordset::readOnly)) {
        const CDatabase& db = *posts.m_pDatabase;
        for (; !posts.IsEOF(); posts.MoveNext()) {
            // A post without holders gets an empty list here and so writes no line at all.
            const QList<Holder> holders = holdersByPost.value(db.textKey(posts.m_keyfield));
            // Only a post's first line has its name unmarked. With three holders, lines two and
            // three carry the not sign before the name, and their In Use cell is empty.
            bool first = true;
            for (const Holder& holder : holders) {
                QStringList cells{
                    (first ? QString() : QString(QChar(0x00AC))) + CReportFile::Text(posts.m_keyfield),
                    CReportFile::Text(holder.surname + QLatin1Char(',') + holder.firstname),
                    JobReportDate(holder.datefrom), JobReportDate(holder.dateto)};
                // The cell is added even when empty, so that each row has as many cells as the
                // heading has columns.
                if (inactive)
                    cells << (!first          ? QString()
                              : posts.m_inuse ? QStringLiteral("Yes")
                                              : QStringLiteral("No"));
                WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
                first = false;
            }
        }
    }
    EndWriting(pInfo);
}
