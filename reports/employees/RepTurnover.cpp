/*
 * Counts leavers and employees for a period, per department or location and for the whole company,
 * and prints leavers as a percentage of employees. ReadTurnover lets the database count and folds
 * its rows into one Turnover per group; WriteTurnover calls it for the chosen level and then again
 * at level 0 for the company. A query that fails leaves out its own figures, while the rest is
 * still written.
 */
#include "RepTurnover.h"

#include "CountSets.h"
#include "DateFunctions.h"
#include "ReportConditions.h"

#include <QHash>

namespace {

QString turnoverPercentage(long leavers, long employees)
{
    // 3 leavers against 40 employees give 7.50. The callers test that employees is above 0, as the
    // division would otherwise give infinity or not a number.
    return QString::asprintf("%0.2f", double(leavers) / double(employees) * 100.0);
}

} // namespace

CRepTurnover::CRepTurnover(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // Each line is tested with its own height, and a later page counts its header.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
}

void CRepTurnover::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteTurnover(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

bool CRepTurnover::ReadTurnover(int level, QList<Turnover>& groups) const
{
    groups.clear();
    const QString start = StoredDateToSql(m_strStartDate);
    const QString end = StoredDateToSql(m_strEndDate);
    // A leaver left within the period, both days included; the population is everyone
    // employed before its end who had not left before its start.
    const QString leaver = QStringLiteral("([Employee].[Left] = TRUE AND [Employee].[DateLeft] >= %1 AND "
                                          "[Employee].[DateLeft] <= %2)")
                               .arg(start, end);
    const QString column = LevelColumn(level);
    // The leaver test is a column here and part of the GROUP BY below, so one query returns the
    // leavers and the others of each group in separate rows.
    QString sql = QStringLiteral("SELECT %1 AS [Condition], COUNT(*) AS [Count]").arg(leaver);
    if (!column.isEmpty())
        sql += QStringLiteral(", ") + column;
    // The dates change places: %1 is the end and %2 the start here, the reverse of the leaver test
    // above.
    sql += QStringLiteral(
               " FROM [Employee] WHERE [Employee].[DateEmploy] < %1 AND ([Employee].[Left] = FALSE OR "
               "[Employee].[Left] IS NULL OR [Employee].[DateLeft] >= %2)")
               .arg(end, start) +
           ReportAccessCondition() + QStringLiteral(" GROUP BY ");
    sql += column.isEmpty() ? leaver : column + QStringLiteral(", ") + leaver;

    CCountConditionSet set(level);
    if (!OpenSet(sql, &set, CRecordset::snapshot, CRecordset::readOnly))
        return false;
    // Each row is taken by its condition's value, wherever the database puts it; the empty
    // and NULL codes make one group, first.
    Turnover blank;
    // Holds positions in groups and not pointers, since append may move the elements. The
    // upper-case key puts "fin" and "FIN" into one group, which keeps the spelling met first, and
    // their counts are added up.
    QHash<QString, qsizetype> where;
    for (; !set.IsEOF(); set.MoveNext()) {
        Turnover* group = &blank;
        if (!set.m_GroupCode.isEmpty()) {
            const QString key = set.m_GroupCode.toUpper();
            auto found = where.constFind(key);
            if (found == where.constEnd()) {
                found = where.insert(key, groups.size());
                groups.append(Turnover{set.m_GroupCode});
            }
            group = &groups[*found];
        }
        (set.m_Condition != 0 ? group->leavers : group->employees) += set.m_Count;
    }
    // At level 0 the entry is kept even with both counts 0, so WriteTurnover can take front()
    // without a test. Prepending shifts the positions held in where, so it has to wait until the
    // last row is read.
    if (level == 0 || blank.leavers > 0 || blank.employees > 0)
        groups.prepend(blank);
    return true;
}

void CRepTurnover::WriteTurnover(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const int level = qBound(0, m_nLevel, 2);
    const QString titles = ReportTitle();
    QString heading;
    if (level == 1)
        heading = QStringLiteral(
            "#C#Department                                                ,Number of Leavers ,Number "
            "of Employees ,Percentage Turnover ,\n");
    else if (level == 2)
        heading = QStringLiteral(
            "#C#Location                                                  ,Number of Leavers ,Number "
            "of Employees ,Percentage Turnover ,\n");
    WriteFirstPage(titles + QStringLiteral("\n") +
                       DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + LevelCriterion(level) +
                       QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n\n") + heading);

    QList<Turnover> groups;
    if (level != 0 && ReadTurnover(level, groups)) {
        for (const Turnover& group : groups) {
            const QString label = CReportFile::Text(LevelGroupLabel(level, group.code));
            const QString employees = QString::number(group.employees);
            const QString percentage =
                group.employees > 0 ? turnoverPercentage(group.leavers, group.employees) : QString();
            WriteLine(
                CReportFile::Row(u"#L#", {label, QString::number(group.leavers), employees, percentage}),
                m_nBodyHeight);
        }
    }
    QString totals;
    // Asks the database again and overwrites groups, whose rows are already written by now.
    if (ReadTurnover(0, groups)) {
        const Turnover& company = groups.front();
        const QString percentage =
            company.employees > 0 ? turnoverPercentage(company.leavers, company.employees) : QString();
        totals = QStringLiteral("#C#Number of Leavers  ,Number of Employees  ,Percentage Turnover ,\n") +
                 CReportFile::Row(u"#L#", {QStringLiteral("~") + QString::number(company.leavers),
                                           QStringLiteral("~") + QString::number(company.employees),
                                           percentage.isEmpty() ? QString() : QStringLiteral("~") + percentage});
    }
    // Heading line and one row; 0 when the totals could not be read, in which case the title below
    // stands alone.
    const int totalsHeight = totals.isEmpty() ? 0 : m_nHeadingHeight + m_nBodyHeight;
    if (level != 0) {
        CReportFile& file = GetReportFile();
        // The title and the company's heading and row go on one page.
        if (NeedsNewPageForHeading(3 * m_nBodyHeight + m_nSectionHeight, totalsHeight)) {
            // The height tested is that of the two blocks below: two empty lines, the title, one
            // empty line and the totals. On a new page the two empty lines are left out.
            file.NewPage();
        } else {
            WriteBlock(QStringLiteral("\n\n"), 2 * m_nBodyHeight);
        }
        WriteBlock(QStringLiteral("#S#Company Totals\n\n") + totals,
                   m_nSectionHeight + m_nBodyHeight + totalsHeight);
    } else if (!totals.isEmpty()) {
        WriteLine(totals, totalsHeight);
    }
    EndWriting(pInfo);
}
