/*
 * Prints absence days in one of three shapes, chosen by the breakdown box and m_nLevel: a single
 * figure, one line per group with its share, or reasons within groups followed by reasons for the
 * whole company. OnPrint opens the writing; WriteReport then sends the first page, the
 * continuation heading, the body and the end, in that order. The company total is read once,
 * before the body, because it divides the percentages and is also the closing figure.
 */
#include "RepAbsenceSummary.h"

#include "AbsenceSummarySet.h"
#include "ReportConditions.h"

namespace {

const QChar kSummaryNotSign(0x00AC);

} // namespace

CRepAbsenceSummary::CRepAbsenceSummary(QWidget* parent) : CAbsenceSummaryView(IDD, parent) {}

void CRepAbsenceSummary::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Writing is skipped when BeginWriting refuses, but the base class's printing runs either way,
    // after any writing is done.
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepAbsenceSummary::WriteReport(CPrintInfo* pInfo)
{
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
    const bool breakdown = IsChecked(IDC_BREAKDOWN);
    QString criteria = LevelCriterion(m_nLevel);
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    if (breakdown)
        criteria += QStringLiteral("#E#Broken Down by Reasons\n");
    // Stays empty for a breakdown, whose parts write their own headings, and for the single
    // company figure, which has no table.
    QString heading;
    if (!breakdown && m_nLevel == 1)
        heading = QStringLiteral(
            "#C#Department                                ,Days           ,% of Total       ,\n");
    else if (!breakdown && m_nLevel == 2)
        heading = QStringLiteral(
            "#C#Location                                  ,Days           ,% of Total       ,\n");
    WriteFirstPage(FirstPageStart() + criteria + QStringLiteral("\n") + heading, LaterPageStart());
    SetContinuation(heading);

    const float total = CompanyTotal(leavers);
    if (!breakdown && m_nLevel == 0) {
        WriteLines(QStringLiteral("#C#                                                  "
                                  "                             ,\n#B#Number "
                                  "of Absence Days: %1|\n")
                       .arg(Days(total)));
    } else if (!breakdown) {
        WriteLevelDays(leavers, &total);
        WriteLine(QStringLiteral("\n#O#Company Total|>%1||\n").arg(Days(total)));
    } else {
        // Level 0 has no groups to break down, so the reason table then stands alone, without the
        // "Company Totals" title that WriteBreakdown leaves for it.
        if (m_nLevel != 0)
            WriteBreakdown(leavers, total);
        WriteReasonTotals(leavers, total);
    }
    EndWriting(pInfo);
}

void CRepAbsenceSummary::WriteBreakdown(bool leavers, float total)
{
    const QString heading = m_nLevel == 1 ? QStringLiteral("#C#Department                                    "
                                                           "             ,Reason                            "
                                                           ",Days            ,% of Company Total ,\n")
                                          : QStringLiteral("#C#Location                                      "
                                                           "             ,Reason                            "
                                                           ",Days            ,% of Company Total ,\n");
    WriteBlock(heading, m_nHeadingHeight);
    SetContinuation(heading);

    const QString column = LevelColumn(m_nLevel);
    float days = 0;
    float percent = 0;
    // Closes a group and clears its sums. A group that adds up to 0 gets no line, which also makes
    // the call harmless when no blank-code rows were found.
    auto subtotal = [&] {
        if (days != 0)
            WriteLine(QStringLiteral("#O#||<%1|<%2|\n\n").arg(Days(days), Days(percent)),
                      m_nTotalsHeight + m_nBodyHeight);
        days = 0;
        percent = 0;
    };
    // The label goes on every row of a group, with kSummaryNotSign in front from the second row
    // on. The sums grow after the row is written, so a subtotal covers exactly the rows above it.
    auto row = [&](const QString& label, bool first, const CAbsenceSummarySet& set) {
        const QString shown = first ? label : QString(kSummaryNotSign) + label;
        WriteLine(CReportFile::Row(u"#L#", {shown, CReportFile::Text(set.m_absreason),
                                            QStringLiteral("~") + Days(set.m_Days),
                                            QStringLiteral("~") + Percent(set.m_Days, total)}),
                  m_nBodyHeight);
        days += set.m_Days;
        // Adds the unrounded share rather than the printed one: three reasons of 1 day out of 3
        // print 33.33 apiece, yet their subtotal is 100.00.
        percent += float(total != 0 ? double(set.m_Days) / double(total) * 100.0 : 0.0);
    };

    // Blank codes get their own statement, grouped by reason alone, so that NULL and '' fall
    // together per reason. No code is selected, hence level 0 for the set.
    CAbsenceSummarySet blank(true, 0);
    if (OpenSet(
            QStringLiteral("SELECT SUM([e-absence].[NoOfDays]), [e-absence].[AbsReason]") +
                JoinedPeriod(leavers) +
                QStringLiteral(" AND (%1 IS NULL OR %1 = '') GROUP BY [e-absence].[AbsReason]").arg(column),
            &blank, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (bool first = true; !blank.IsEOF(); blank.MoveNext(), first = false)
            row(kReportBlankCode, first, blank);
    }
    subtotal();

    CAbsenceSummarySet coded(true, m_nLevel);
    if (OpenSet(
            QStringLiteral("SELECT SUM([e-absence].[NoOfDays]), [e-absence].[AbsReason], %1").arg(column) +
                JoinedPeriod(leavers) +
                QStringLiteral(" AND NOT (%1 IS NULL) AND NOT (%1 = '') GROUP BY %1, [e-absence].[AbsReason]")
                    .arg(column),
            &coded, CRecordset::forwardOnly, CRecordset::readOnly)) {
        QString current;
        bool any = false;
        for (; !coded.IsEOF(); coded.MoveNext()) {
            const QString code = m_nLevel == 1 ? coded.m_DeptCode : coded.m_LocCode;
            // With rows D1/A, D1/B, D2/A, the first and third start a group. The subtotal for D1
            // must be written before the third row is added to the sums, and the call after the
            // loop closes D2. Rows of one code have to arrive together for this to work.
            const bool first = !any || code != current;
            if (first && any)
                subtotal();
            any = true;
            current = code;
            row(CReportFile::Text(LevelGroupLabel(m_nLevel, code)), first, coded);
        }
        if (any)
            subtotal();
    }
    // The title goes on with the reasons' heading and their first row.
    const QString title = QStringLiteral("\n\n#S#Company Totals\n\n");
    SetContinuation(QString());
    // Asks for the title, the next table's heading and one row as a unit, so the title is not left
    // alone at the foot of a page. The continuation is cleared first because the group heading no
    // longer applies.
    MakeRoomForHeading(LinesHeight(title) + m_nHeadingHeight, m_nBodyHeight);
    WriteLine(title);
}

void CRepAbsenceSummary::WriteReasonTotals(bool leavers, float total)
{
    const QString heading =
        QStringLiteral("#C#Reason                            ,Days            ,% of Company Total ,\n");
    // A new page here carries only the titles; the heading follows, with its first row.
    MakeRoomForHeading(m_nHeadingHeight, m_nBodyHeight);
    WriteLine(heading);
    SetContinuation(heading);
    CAbsenceSummarySet set(true, 0);
    // Chooses the same source as CompanyTotal does for this flag, so the reason lines are drawn
    // from the very absences that the total below them counts.
    if (OpenSet(QStringLiteral("SELECT SUM([e-absence].[NoOfDays]), [e-absence].[AbsReason]") +
                    (leavers ? Period() : JoinedPeriod(false)) +
                    QStringLiteral(" GROUP BY [e-absence].[AbsReason]"),
                &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext())
            WriteLine(CReportFile::Row(u"#L#", {CReportFile::Text(set.m_absreason),
                                                QStringLiteral("~") + Days(set.m_Days),
                                                QStringLiteral("~") + Percent(set.m_Days, total)}),
                      m_nBodyHeight);
    }
    WriteLine(QStringLiteral("#O#|>%1||\n").arg(Days(total)), m_nBodyHeight);
}
