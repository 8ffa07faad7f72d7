/*
 * Builds the SQL text and the group lines shared by reports that add up absence days. Period and
 * JoinedPeriod supply FROM and WHERE, around which callers put a SELECT list and a GROUP BY;
 * CompanyTotal and WriteLevelDays run such statements themselves. The dates and the level are read
 * from the view's members, so these must hold the form's values first.
 */
#include "AbsenceSummaryView.h"

#include "AbsenceSummarySet.h"
#include "ReportConditions.h"

CAbsenceSummaryView::CAbsenceSummaryView(int formId, QWidget* parent)
    : CReportView(formId, Family::Personnel, Orientation::Standard, parent)
{
    // A count report: the coming line's height is tested, and a later page restarts at the
    // height of its own header.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
}

QString CAbsenceSummaryView::FirstPageStart() const
{
    return ReportTitle() + QStringLiteral("\n") +
           DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
           DateCriterion(QStringLiteral("End Date: "), m_strEndDate);
}

QString CAbsenceSummaryView::LaterPageStart() const
{
    return ReportTitle() + QStringLiteral("\n\n");
}

QString CAbsenceSummaryView::Period() const
{
    // The condition that is true for every row gives the appended ones a WHERE to attach to, even
    // when no date is set.
    return QStringLiteral(" FROM [e-absence] WHERE 1 = 1") +
           ReportDateCondition(QStringLiteral("[e-absence].[DateFrom]"), m_strStartDate, m_strEndDate) +
           ReportAccessCondition(QStringLiteral("[e-absence].[empid]"));
}

QString CAbsenceSummaryView::JoinedPeriod(bool includeLeavers) const
{
    return QStringLiteral(" FROM [e-absence], [Employee] WHERE [e-absence].[empid] = [Employee].[empid]") +
           ReportDateCondition(QStringLiteral("[e-absence].[DateFrom]"), m_strStartDate, m_strEndDate) +
           ReportLeaverCondition(includeLeavers) + ReportAccessCondition();
}

float CAbsenceSummaryView::CompanyTotal(bool includeLeavers) const
{
    // With leavers the total also counts absences whose employee row is gone.
    const QString from = includeLeavers ? Period() : JoinedPeriod(false);
    CAbsenceSummarySet set(false, 0);
    // SUM over no rows still returns one row, holding NULL, so the end-of-set test does not catch
    // an empty period; the sign test on the result does.
    if (!OpenSet(QStringLiteral("SELECT SUM([e-absence].[NoOfDays])") + from, &set, CRecordset::forwardOnly,
                 CRecordset::readOnly) ||
        set.IsEOF())
        return 0;
    return set.m_Days > 0 ? set.m_Days : 0;
}

// Needs level 1 or 2, since code() reads any level but 1 as a location. A null total drops the
// share cell, so the caller's heading must have matching columns.
void CAbsenceSummaryView::WriteLevelDays(bool includeLeavers, const float* total)
{
    const QString column = LevelColumn(m_nLevel);
    CAbsenceSummarySet set(false, m_nLevel);
    if (!OpenSet(QStringLiteral("SELECT SUM([e-absence].[NoOfDays]), %1").arg(column) +
                     JoinedPeriod(includeLeavers) + QStringLiteral(" GROUP BY ") + column,
                 &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    auto cells = [&](const QString& label, float days) {
        QStringList row{label, QStringLiteral("~") + Days(days)};
        if (total)
            row << QStringLiteral("~") + Percent(days, *total);
        return CReportFile::Row(u"#L#", row);
    };
    auto code = [&] { return m_nLevel == 1 ? set.m_DeptCode : set.m_LocCode; };
    float blank = 0;
    // NULL and '' are separate groups in SQL but both read as empty here: 3 and 2 days become one
    // line of 5.00. The loop stops on the first real code without moving past it, leaving that row
    // for the loop below.
    for (; !set.IsEOF() && code().isEmpty(); set.MoveNext())
        blank += set.m_Days;
    // The blank group is written without a page test.
    if (blank != 0) {
        WriteBlock(cells(kReportBlankCode, blank), m_nBodyHeight);
    }
    for (; !set.IsEOF(); set.MoveNext())
        WriteLine(cells(CReportFile::Text(LevelGroupLabel(m_nLevel, code())), set.m_Days), m_nBodyHeight);
}

QString CAbsenceSummaryView::Percent(float days, float total)
{
    // Nothing to share out gives 0.00, not a division by zero.
    const double share = total != 0 ? double(days) / double(total) * 100.0 : 0.0;
    return QString::asprintf("%0.2f", share);
}
