/*
 * Counts employees in two halves, split by a condition that the derived report supplies, and
 * prints the counts with their percentages. For a department or location report, WriteReport first
 * loads the company totals into m_nFirstTotal and m_nSecondTotal, because LevelRow divides by
 * them; only then does it read the groups. A half without employees may have no row at all, so the
 * loops pair rows by looking at the condition and the group code. The row with the condition set
 * has to come before the other one of its group.
 */
#include "EqualOpportunityView.h"

#include "ChartCounts.h"
#include "CountSets.h"
#include "EthnicDlg.h"
#include "ReportConditions.h"

namespace {

QString shareOf(long part, long whole)
{
    // Nobody counted shares nothing: 0.00 rather than a division of zero by zero.
    return QString::asprintf("%0.2f", whole != 0 ? double(part) / double(whole) * 100.0 : 0.0);
}

} // namespace

CEqualOpportunityView::CEqualOpportunityView(int formId, QWidget* parent)
    : CReportView(formId, Family::Personnel, Orientation::Landscape, parent)
{
    // A count report: the coming line's height is tested, and a later page restarts at the
    // height of its own header.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
}

void CEqualOpportunityView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The text is written only when BeginWriting allows it, while the base class call follows on
    // each pass.
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

QString CEqualOpportunityView::LevelRow(long first, long second, const QString& code) const
{
    const QString count = QStringLiteral("~%1");
    // At company level the group is the company, so four cells are enough and the member totals
    // are not used.
    if (m_nLevel == 0)
        return CReportFile::Row(u"#L#",
                                {count.arg(first), QLatin1Char('~') + shareOf(first, first + second),
                                 count.arg(second), QLatin1Char('~') + shareOf(second, first + second)});
    // With halves of 3 and 1 in a company of 20, the row shows 3, 75.00, 15.00 and then 1, 25.00,
    // 5.00. Shares of the total divide by both halves of the company together, not by the matching
    // half.
    const long company = m_nFirstTotal + m_nSecondTotal;
    return CReportFile::Row(u"#L#", {CReportFile::Text(LevelGroupLabel(m_nLevel, code)), count.arg(first),
                                     QLatin1Char('~') + shareOf(first, first + second),
                                     QLatin1Char('~') + shareOf(first, company), count.arg(second),
                                     QLatin1Char('~') + shareOf(second, first + second),
                                     QLatin1Char('~') + shareOf(second, company)});
}

void CEqualOpportunityView::WriteReport(CPrintInfo* pInfo)
{
    const QString heading = QStringLiteral("\n") + Heading(m_nLevel);
    WriteFirstPage(ReportTitle() + QStringLiteral("\n") +
                       DateCriterion(QStringLiteral("Report Date: "), m_strReportDate) +
                       LevelCriterion(m_nLevel) + heading,
                   ReportTitle() + QStringLiteral("\n") + heading);

    const QString condition = Condition();
    // Cleared on each run, so that a failed or empty query leaves zeros and not the totals of an
    // earlier run.
    m_nFirstTotal = m_nSecondTotal = 0;
    if (m_nLevel != 0) {
        CCountConditionSet company(0);
        if (OpenSet(EthnicCompanyStatement(condition, m_strReportDate), &company, CRecordset::forwardOnly,
                    CRecordset::readOnly) &&
            !company.IsEOF()) {
            // If the first row already has the condition unset, nobody is in the first half: its
            // total stays 0 and this same row is read as the second half.
            if (company.m_Condition != 0) {
                m_nFirstTotal = company.m_Count;
                company.MoveNext();
            }
            if (!company.IsEOF())
                m_nSecondTotal = company.m_Count;
        }
    }

    CCountConditionSet set(m_nLevel);
    const QString sql = m_nLevel == 0 ? EthnicCompanyStatement(condition, m_strReportDate)
                                      : EthnicLevelStatement(condition, m_strReportDate, m_nLevel);
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        if (m_nLevel != 0) {
            // The empty and NULL codes come first and are one group, written without a test.
            long first = 0;
            long second = 0;
            for (; !set.IsEOF() && set.m_GroupCode.isEmpty(); set.MoveNext())
                (set.m_Condition != 0 ? first : second) += set.m_Count;
            // Without employees in the blank group there is no blank row.
            if (first != 0 || second != 0) {
                WriteBlock(LevelRow(first, second, QString()), m_nBodyHeight);
            }
        }
        while (!set.IsEOF()) {
            const QString code = set.m_GroupCode;
            long first = 0;
            long second = 0;
            // Rows (A, set, 4) and (B, unset, 2) give A 4 and 0, then B 0 and 2. Each pass uses up
            // at least one row, so the loop ends.
            if (set.m_Condition != 0) {
                first = set.m_Count;
                set.MoveNext();
            }
            // A different code means that the row belongs to the next group; it is left unread for
            // the next pass and the second half stays 0. The company statement has no groups, so
            // there the code is not compared.
            if (!set.IsEOF() && (m_nLevel == 0 || set.m_GroupCode == code)) {
                second = set.m_Count;
                set.MoveNext();
            }
            WriteLine(LevelRow(first, second, code), m_nBodyHeight);
        }
    }
    if (m_nLevel != 0) {
        const long a = m_nFirstTotal;
        const long b = m_nSecondTotal;
        // The closing line takes its figures from the company query, not from a sum of the printed
        // rows.
        WriteLine(QStringLiteral("\n#O#|>%1||>%2|>%3||>%4|\n")
                      .arg(a)
                      .arg(shareOf(a, a + b))
                      .arg(b)
                      .arg(shareOf(b, a + b)));
    }
    EndWriting(pInfo);
}
