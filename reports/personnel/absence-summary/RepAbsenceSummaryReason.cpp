/*
 * Prints absence days by reason, with m_nLevel choosing between a plain list and a split by
 * department or location. The radio buttons feed that level through DoDataExchange, and
 * WriteReport uses it for the criteria, the heading and the body. A split report has two parts:
 * WriteBrokenDown gives the groups within reasons with subtotals, then WriteCompanyGroups gives
 * the groups across all reasons. Either form closes with the company total.
 */
#include "RepAbsenceSummaryReason.h"

#include "AbsenceSummarySet.h"
#include "DataExchange.h"
#include "ReportConditions.h"
#include "StandardExchange.h"

#include <QList>

CRepAbsenceSummaryReason::CRepAbsenceSummaryReason(QWidget* parent) : CAbsenceSummaryView(IDD, parent) {}

void CRepAbsenceSummaryReason::InitCriteria()
{
    CheckRadioButton(IDC_BREAKDOWN_NONE, IDC_BREAKDOWN_NONE + 2, IDC_BREAKDOWN_NONE);
}

void CRepAbsenceSummaryReason::DoDataExchange(CDataExchange* pDX)
{
    CAbsenceSummaryView::DoDataExchange(pDX);
    // DDX_Radio exchanges the zero-based position of the checked button in its group, so the
    // buttons' order has to match the levels: the second button, 1372, gives level 1, department.
    DDX_Radio(pDX, IDC_BREAKDOWN_NONE, m_nLevel);
}

void CRepAbsenceSummaryReason::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepAbsenceSummaryReason::WriteReport(CPrintInfo* pInfo)
{
    const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
    QString criteria;
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    if (m_nLevel == 1)
        criteria += QStringLiteral("#E#Broken Down by Department\n");
    else if (m_nLevel == 2)
        criteria += QStringLiteral("#E#Broken Down by Location\n");
    // The number of columns here must match the cells of the rows written below: two for the plain
    // list, three once a group column is added.
    QString heading = QStringLiteral("#C#Reason                            ,Days            ,\n");
    if (m_nLevel == 1)
        heading = QStringLiteral("#C#Reason                            ,Department                           "
                                 "                      "
                                 ",Days            ,\n");
    else if (m_nLevel == 2)
        heading = QStringLiteral("#C#Reason                            ,Location                             "
                                 "                      "
                                 ",Days            ,\n");
    WriteFirstPage(FirstPageStart() + criteria + QStringLiteral("\n") + heading, LaterPageStart());
    SetContinuation(heading);

    if (m_nLevel == 0) {
        CAbsenceSummarySet set(true, 0);
        if (OpenSet(QStringLiteral("SELECT SUM([e-absence].[NoOfDays]), [e-absence].[AbsReason]") +
                        JoinedPeriod(leavers) + QStringLiteral(" GROUP BY [e-absence].[AbsReason]"),
                    &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
            for (; !set.IsEOF(); set.MoveNext())
                WriteLine(CReportFile::Row(u"#L#", {CReportFile::Text(set.m_absreason),
                                                    QStringLiteral("~") + Days(set.m_Days)}),
                          m_nBodyHeight);
        }
    } else {
        WriteBrokenDown(leavers);
        WriteCompanyGroups(leavers);
    }
    // The total is queried only now, as no line of this report needs it as a divisor.
    WriteLine(QStringLiteral("#O#Company Total|>%1|\n\n").arg(Days(CompanyTotal(leavers))), m_nTotalsHeight);
    EndWriting(pInfo);
}

void CRepAbsenceSummaryReason::WriteBrokenDown(bool leavers)
{
    struct ReasonRow
    {
        QString reason;
        QString code;
        float days;
    };
    // The rows are copied out first because the loop below looks both back and ahead, which a
    // forward-only set cannot do.
    QList<ReasonRow> rows;
    const QString column = LevelColumn(m_nLevel);
    CAbsenceSummarySet set(true, m_nLevel);
    if (OpenSet(
            QStringLiteral("SELECT SUM([e-absence].[NoOfDays]), [e-absence].[AbsReason], %1").arg(column) +
                JoinedPeriod(leavers) + QStringLiteral(" GROUP BY [e-absence].[AbsReason], %1").arg(column),
            &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext())
            rows.append({set.m_absreason, m_nLevel == 1 ? set.m_DeptCode : set.m_LocCode, set.m_Days});
    }
    CReportFile& file = GetReportFile();
    float subtotal = 0;
    for (qsizetype n = 0; n < rows.size();) {
        // A reason is recognised by comparison with the neighbouring row, so its rows must be
        // adjacent. The reason's text is printed on its first line only.
        const bool firstOfReason = n == 0 || rows[n].reason != rows[n - 1].reason;
        float days = rows[n].days;
        QString label;
        if (rows[n].code.isEmpty()) {
            // NULL and empty codes of one reason are one "<<BLANK>>" line.
            label = kReportBlankCode;
            // Steps n onto the last blank row it absorbs. If a reason has NULL with 2 days, ''
            // with 1 and a code with 4, the first two give one line of 3.00, the code gives 4.00
            // and the subtotal is 7.00.
            while (n + 1 < rows.size() && rows[n + 1].reason == rows[n].reason && rows[n + 1].code.isEmpty())
                days += rows[++n].days;
        } else {
            label = CReportFile::Text(LevelGroupLabel(m_nLevel, rows[n].code));
        }
        subtotal = firstOfReason ? days : subtotal + days;
        WriteLine(CReportFile::Row(u"#L#", {firstOfReason ? CReportFile::Text(rows[n].reason) : QString(),
                                            label, QStringLiteral("~") + Days(days)}),
                  m_nBodyHeight);
        ++n;
        // n already points past the rows just written, so rows[n - 1] is the last of them. Testing
        // the size first keeps rows[n] within the list.
        if (n == rows.size() || rows[n].reason != rows[n - 1].reason) {
            // Room is asked for the subtotal line alone; the empty line after it is counted in the
            // block's height but does not force a new page.
            if (NeedsNewPage(m_nTotalsHeight))
                file.NewPage();
            WriteBlock(QStringLiteral("#O#||<%1|\n\n").arg(Days(subtotal)), m_nTotalsHeight + m_nBodyHeight);
        }
    }
}

void CRepAbsenceSummaryReason::WriteCompanyGroups(bool leavers)
{
    const QString heading =
        m_nLevel == 1 ? QStringLiteral("#C#Department                                ,Days           ,\n")
                      : QStringLiteral("#C#Location                                  ,Days           ,\n");
    // A new page here already shows the new heading, which the block repeats.
    SetContinuation(heading);
    WriteLine(QStringLiteral("\n#S#Company Totals\n\n") + heading);

    // Without a total the share cell is left out, which fits the two-column heading above.
    WriteLevelDays(leavers, nullptr);
}
