/*
 * Counts leavers by leaving reason, first within each department or location if a level is chosen,
 * then for the company. OnPrint starts WriteReport when BeginWriting allows it. Each table is one
 * grouped statement built on Selection() and printed by the writeReasons lambda, so the tables
 * count the same employees. SetContinuation is changed along with the table being written, because
 * it holds that table's column heading.
 */
#include "RepLeaverSummary.h"

#include "CountSets.h"
#include "ReportConditions.h"

CRepLeaverSummary::CRepLeaverSummary(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // A count report: the coming line's height is tested, and a later page restarts at the
    // height of its own header.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
}

void CRepLeaverSummary::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

// The text starts at FROM, so that each caller can put its own column list in front and its GROUP
// BY behind. A condition added here reaches all three statements.
QString CRepLeaverSummary::Selection() const
{
    return QStringLiteral(" FROM [Employee] WHERE [Employee].[Left] = TRUE") +
           ReportDateCondition(QStringLiteral("[Employee].[DateLeft]"), m_strStartDate, m_strEndDate) +
           ReportAccessCondition();
}

void CRepLeaverSummary::WriteReport(CPrintInfo* pInfo)
{
    const QString titles = ReportTitle();
    WriteFirstPage(titles + QStringLiteral("\n") +
                       DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + LevelCriterion(m_nLevel) +
                       QStringLiteral("\n"),
                   titles + QStringLiteral("\n\n"));

    // Rows of one grouped statement: the reasons of each code, an empty and a NULL reason
    // (which follow each other) made one "<<BLANK>>" row; the code's label on its first row.
    auto writeReasons = [&](const QString& sql, int grouping, const QString& blankLabel) {
        // A grouping of 0 goes with statements that select no code column; otherwise the code is
        // the third column.
        CCountStringSet set(grouping);
        long total = 0;
        // A statement that can't be opened writes no rows and gives a total of 0.
        if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
            return total;
        bool any = false;
        QString code;
        while (!set.IsEOF()) {
            const bool first = !any || set.m_GroupCode != code;
            any = true;
            code = set.m_GroupCode;
            // The reason is copied because MoveNext below replaces the fields of the set.
            const QString reason = set.m_String;
            long count = 0;
            // One pass is enough for a named reason. An empty one also takes the next row if that
            // is empty too and has the same code: NULL with 3 and '' with 2 give one row of 5.
            // IsEOF is tested before the fields are read again.
            do {
                count += set.m_Count;
                set.MoveNext();
            } while (reason.isEmpty() && !set.IsEOF() && set.m_String.isEmpty() && set.m_GroupCode == code);
            QStringList cells;
            // Company rows have no label cell at all, as their table has one column less. In the
            // other tables later rows of a code get an empty cell, which keeps the columns
            // aligned.
            if (grouping != 0 || !blankLabel.isEmpty())
                cells << (first ? (grouping != 0 ? CReportFile::Text(LevelGroupLabel(m_nLevel, code))
                                                 : blankLabel)
                                : QString());
            cells << (reason.isEmpty() ? kReportBlankCode : CReportFile::Text(reason))
                  << QStringLiteral("~%1").arg(count);
            WriteLine(CReportFile::Row(u"#L#", cells), m_nBodyHeight);
            total += count;
        }
        return total;
    };

    if (m_nLevel != 0) {
        const QString column = LevelColumn(m_nLevel);
        const QString heading = m_nLevel == 1
                                    ? QStringLiteral("#C#Department                                         "
                                                     ",Leaving Reason               ,Number "
                                                     "of Leavers ,\n")
                                    : QStringLiteral("#C#Location                                           "
                                                     ",Leaving Reason               ,Number "
                                                     "of Leavers ,\n");
        WriteBlock(heading, m_nHeadingHeight);
        SetContinuation(heading);
        // Employees without a code are read by their own statement, so that NULL and '' form one
        // group at the top. The next statement excludes them with the same test negated, and
        // nobody is counted twice.
        writeReasons(
            QStringLiteral("SELECT [Employee].[LeaveReas], COUNT(*)") + Selection() +
                QStringLiteral(" AND (%1 = '' OR %1 IS NULL) GROUP BY [Employee].[LeaveReas]").arg(column),
            0, kReportBlankCode);
        writeReasons(
            QStringLiteral("SELECT [Employee].[LeaveReas], COUNT(*), %1").arg(column) + Selection() +
                QStringLiteral(" AND NOT (%1 = '' OR %1 IS NULL) GROUP BY %1, [Employee].[LeaveReas]")
                    .arg(column),
            m_nLevel, QString());
        // The continuation is cleared before the company title, so that the finished table's
        // heading isn't carried on.
        SetContinuation(QString());
        // The title goes on with the heading below and its first row.
        const QString title = QStringLiteral("\n#S#Company Totals\n\n");
        MakeRoomForHeading(LinesHeight(title) + m_nHeadingHeight, m_nBodyHeight);
        WriteLine(title);
    }

    const QString heading = QStringLiteral("#C#Leaving Reason               ,Number of Leavers ,\n");
    MakeRoomForHeading(m_nHeadingHeight, m_nBodyHeight);
    WriteLine(heading);
    SetContinuation(heading);
    // This statement has no level column, so its sum covers leavers with and without a code. It is
    // the only one of the three results that is kept.
    const long total = writeReasons(QStringLiteral("SELECT [Employee].[LeaveReas], COUNT(*)") + Selection() +
                                        QStringLiteral(" GROUP BY [Employee].[LeaveReas]"),
                                    0, QString());
    WriteLine(QStringLiteral("#O#|>%1|\n").arg(total), m_nTotalsHeight);
    EndWriting(pInfo);
}
