/*
 * Counts the cases of a period, either as one company figure or per department or location with
 * each group's percentage. WriteReport writes the header, counts all cases, and then either prints
 * that number and stops or runs a grouped count over the same condition. Both queries share the
 * text from CasesInPeriod, including its leaver and access conditions, so the groups and the total
 * cover the same cases.
 */
#include "CaseSummaryReport.h"

#include "CountSets.h"
#include "ReportConditions.h"

void CCaseSummaryReport::WriteReport(CPrintInfo* pInfo)
{
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
    QString heading;
    // The company level has no column heading here because its single result block brings its own
    // "#C#" line. The "% " in "% of Total" is no place marker, so arg() leaves it alone.
    if (m_nLevel != 0)
        heading = QStringLiteral("#C#%1,%2,% of Total ,\n")
                      .arg((m_nLevel == 1 ? QStringLiteral("Department") : QStringLiteral("Location"))
                               .leftJustified(57),
                           m_texts.countTitle);
    const QString titles = ReportTitle() + QStringLiteral("\n");
    WriteFirstPage(titles + DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                       DateCriterion(QStringLiteral("End Date: "), m_strEndDate) + LevelCriterion(m_nLevel) +
                       (leavers ? QStringLiteral("#E#Including Leavers\n") : QString()) +
                       QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n") + heading);

    const QString condition = CasesInPeriod(leavers);
    long total = 0;
    // The total has to be known before the first group row is written, as each share divides by
    // it.
    CCountAverageSet all(false, 0);
    if (OpenSet(QStringLiteral("SELECT COUNT(*)") + condition, &all, CRecordset::forwardOnly,
                CRecordset::readOnly) &&
        !all.IsEOF())
        total = all.m_Count;

    if (m_nLevel == 0) {
        WriteLines(QStringLiteral("#C#%1,\n#B#%2%3|\n")
                       .arg(QString(79, QLatin1Char(' ')), m_texts.companyLine)
                       .arg(total));
        EndWriting(pInfo);
        return;
    }
    const QString column = LevelColumn(m_nLevel);
    CCountAverageSet groups(false, m_nLevel);
    if (OpenSet(QStringLiteral("SELECT COUNT(*), %1").arg(column) + condition + QStringLiteral(" GROUP BY ") +
                    column,
                &groups, CRecordset::forwardOnly, CRecordset::readOnly)) {
        while (!groups.IsEOF()) {
            const QString code = groups.m_GroupCode;
            long count = 0;
            // The NULL and the empty code are one "<<BLANK>>" group.
            do {
                // Counts of 2 for NULL and 3 for the empty code, read one after the other, give
                // one row of 5. A group with a code takes exactly one pass.
                count += groups.m_Count;
                groups.MoveNext();
            } while (code.isEmpty() && !groups.IsEOF() && groups.m_GroupCode.isEmpty());
            // A group of 3 among 12 cases prints 25.00; a total of zero gives 0.00 instead of a
            // division by zero.
            const double share = total != 0 ? double(count) / double(total) * 100.0 : 0.0;
            WriteLine(CReportFile::Row(u"#L#", {CReportFile::Text(LevelGroupLabel(m_nLevel, code)),
                                                QStringLiteral("~%1").arg(count),
                                                QLatin1Char('~') + QString::asprintf("%0.2f", share)}),
                      m_nBodyHeight);
        }
    }
    WriteLine(QStringLiteral("#O#|>%1||\n").arg(total), m_nTotalsHeight);
    EndWriting(pInfo);
}
