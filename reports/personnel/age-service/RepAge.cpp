/*
 * Counts the employees in post at the report date by age band, turning ages into ranges of birth
 * dates so that the database does the counting. The form supplies the cut-off ages, which are
 * checked when the form is saved. WriteReport reads the company total, then calls WriteBands once
 * for the company or once per group; WriteBands gets its numbers through Read, with one query per
 * band. Averages are taken over dates of birth and turned into ages only when printed.
 */
#include "RepAge.h"

#include "AgeProfileDlg.h"
#include "ChartCounts.h"
#include "CountSets.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "ReportConditions.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// 1899-12-30 is day zero of the date serial, so a stored zero counts as no date, just like NULL.
const QString kAgeNoBirthDate =
    QStringLiteral("([Employee].[dob] IS NULL OR [Employee].[dob] = #1899-12-30#)");

QString ageSqlDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString agePercent(long part, long whole)
{
    return QString::asprintf("%0.2f", whole != 0 ? double(part) / double(whole) * 100.0 : 0.0);
}

} // namespace

CRepAge::CRepAge(QWidget* parent) : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // A count report: the coming line's height is tested, and a later page restarts at the
    // height of its own header.
    m_bTestLineHeight = true;
    m_bRestartCounted = true;
    OnCommand(IDC_ADD, [this] { AddAgeCutOff(CutOffs(), GetDlgItem<QLineEdit>(IDC_AGE)); });
    OnCommand(IDC_REMOVE, [this] { RemoveAgeCutOffs(CutOffs()); });
}

QListWidget* CRepAge::CutOffs() const
{
    return GetDlgItem<QListWidget>(IDC_CUT_OFFS);
}

QDate CRepAge::AgeBoundary(const QDate& at, int years)
{
    // QDate moves a 29 February that the earlier year lacks back to the 28th.
    return at.addYears(-years);
}

void CRepAge::InitCriteria()
{
    CutOffs()->clear();
    for (int age : {25, 35, 45, 55, 65})
        CutOffs()->addItem(QString::number(age));
    // Two characters keep a typed age at 99 or below.
    GetDlgItem<QLineEdit>(IDC_AGE)->setMaxLength(2);
}

void CRepAge::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    // The check runs only when values are taken from the form, not when they are put into it.
    if (pDX->m_bSaveAndValidate && !CheckAgeCutOffs(CutOffs(), pDX, IDC_AGE))
        pDX->Fail();
}

void CRepAge::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

QString CRepAge::AverageAge(double averageBirth) const
{
    // Reckoned at the report date (its midnight), not at the moment the report is written.
    const double at = double(QDate(1899, 12, 30).daysTo(StoredDateToQDate(m_strReportDate)));
    return QString::asprintf("%0.2f", (at - averageBirth) / 365.25);
}

// The extra text must be empty or start with " AND ", as it follows the employment condition
// directly. If the set cannot be opened, both figures stay 0. COUNT(*) includes rows without a
// birth date, while AVG skips NULL but not a stored zero date, so callers who use the average
// exclude both.
CRepAge::Figures CRepAge::Read(const QString& where) const
{
    Figures figures;
    CCountAverageSet set(true, 0);
    if (OpenSet(QStringLiteral(
                    "SELECT AVG([Employee].[dob]) AS [Average], COUNT(*) AS [Count] FROM [Employee] WHERE ") +
                    EmployedOnCondition(m_strReportDate) + where,
                &set, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !set.IsEOF()) {
        figures.average = set.m_Average;
        figures.count = set.m_Count;
    }
    return figures;
}

void CRepAge::WriteBands(const QString& label, const QString& group, long groupTotal, long companyTotal)
{
    const QDate at = StoredDateToQDate(m_strReportDate);

    // Employees without a birth date get their own line, so they still count in the totals that
    // the percentages divide by.
    const long noBirthDate = Read(QStringLiteral(" AND ") + kAgeNoBirthDate + group).count;
    if (m_nLevel == 0)
        WriteLine(
            CReportFile::Row(u"#L#", {kReportBlankCode, QStringLiteral("~%1").arg(noBirthDate),
                                      QLatin1Char('~') + agePercent(noBirthDate, companyTotal), QString()}),
            m_nBodyHeight);
    else
        WriteLine(CReportFile::Row(u"#L#", {label, kReportBlankCode, QStringLiteral("~%1").arg(noBirthDate),
                                            QString(), QLatin1Char('~') + agePercent(noBirthDate, groupTotal),
                                            QLatin1Char('~') + agePercent(noBirthDate, companyTotal)}),
                  m_nBodyHeight);

    const QList<int> cutOffs = AgeCutOffs(ListTexts(IDC_CUT_OFFS));
    // One band more than there are cut-offs: 25, 35, 45, 55 and 65 give six. The list must be
    // ascending and hold at least one age, since the first band reads cutOffs[0].
    for (int n = 0; n <= cutOffs.size(); ++n) {
        QString lower, upper, bandLabel;
        if (n == 0) {
            lower = ageSqlDate(AgeBoundary(at, cutOffs[0]));
            upper = ageSqlDate(at);
            bandLabel = QStringLiteral("< %1").arg(cutOffs[0]);
        } else if (n < cutOffs.size()) {
            lower = ageSqlDate(AgeBoundary(at, cutOffs[n]));
            upper = ageSqlDate(AgeBoundary(at, cutOffs[n - 1]));
            bandLabel = QStringLiteral("%1 - %2").arg(cutOffs[n - 1]).arg(cutOffs[n]);
        } else {
            // Starting after 1899-12-31 keeps the zero date, already counted as blank, out of the
            // oldest band.
            lower = QStringLiteral("1899-12-31");
            upper = ageSqlDate(AgeBoundary(at, cutOffs[n - 1]));
            bandLabel = QStringLiteral("> %1").arg(cutOffs[n - 1]);
        }
        // The lower bound is excluded and the upper included, so neighbouring bands never share a
        // birth date. At 2024-06-15 with cut-offs 25 and 35, someone born 1999-06-15 is 25 that
        // day and falls in "25 - 35", while one born a day later is still "< 25". A birth date
        // after the report date falls in no band.
        const Figures band = Read(
            QStringLiteral(" AND [Employee].[dob] > #%1# AND [Employee].[dob] <= #%2#").arg(lower, upper) +
            group);
        const QString count = QStringLiteral("~%1").arg(band.count);
        // An empty band has no average; passing its 0 on would print the years since 1899 as an
        // age.
        const QString average = band.count != 0 ? QLatin1Char('~') + AverageAge(band.average) : QString();
        // The average is the last cell in the company table but precedes the shares in the group
        // table, as in the headings set by WriteReport.
        if (m_nLevel == 0)
            WriteLine(
                CReportFile::Row(u"#L#", {bandLabel, count,
                                          QLatin1Char('~') + agePercent(band.count, companyTotal), average}),
                m_nBodyHeight);
        else
            WriteLine(CReportFile::Row(u"#L#", {QString(), bandLabel, count, average,
                                                QLatin1Char('~') + agePercent(band.count, groupTotal),
                                                QLatin1Char('~') + agePercent(band.count, companyTotal)}),
                      m_nBodyHeight);
    }

    // For the whole company, WriteReport prints the average itself.
    if (m_nLevel == 0)
        return;
    const Figures known = Read(QStringLiteral(" AND NOT ") + kAgeNoBirthDate + group);
    CReportFile& file = GetReportFile();
    if (known.count != 0) {
        if (NeedsNewPage(m_nBoldHeight))
            file.NewPage();
        WriteBlock(
            QStringLiteral("#B#||%1|~%2|||\n\n")
                .arg(m_nLevel == 1 ? QStringLiteral("Ave. age in Dept.") : QStringLiteral("Ave. age in Loc."),
                     AverageAge(known.average)),
            m_nBoldHeight + m_nBodyHeight);
    } else {
        // Keeps the gap between groups when there is no average to print.
        WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
    }
}

void CRepAge::WriteReport(CPrintInfo* pInfo)
{
    QString heading = QStringLiteral("#C#Age Range     ,Number of Employees ,% of Total   ,Average Age ,\n");
    if (m_nLevel == 1)
        heading = QStringLiteral(
            "#C#Department                                                ,Age Range     ,Number of "
            "Employees ,Average Age ,% of Department ,% of Company ,\n");
    else if (m_nLevel == 2)
        heading = QStringLiteral(
            "#C#Location                                                  ,Age Range     ,Number of "
            "Employees ,Average Age ,% of Location ,% of Company ,\n");
    // The column heading is part of the later pages' start too, so no separate continuation is
    // set.
    WriteFirstPage(ReportTitle() + QStringLiteral("\n") +
                       DateCriterion(QStringLiteral("Report Date: "), m_strReportDate) +
                       LevelCriterion(m_nLevel) + QStringLiteral("\n") + heading,
                   ReportTitle() + QStringLiteral("\n\n") + heading);

    const long companyTotal = Read(QString()).count;
    if (m_nLevel == 0) {
        WriteBands(QString(), QString(), companyTotal, companyTotal);
    } else {
        const QString column = LevelColumn(m_nLevel);
        // The blank group comes first and is listed even when it counts nobody. Its code is kept
        // as an empty string and turned back into kReportBlankCode when its condition is built.
        QList<std::pair<QString, long>> groups{
            {QString(), Read(ReportCodeCondition(column, kReportBlankCode)).count}};
        CCountAverageSet coded(false, m_nLevel);
        if (OpenSet(QStringLiteral("SELECT COUNT(*) AS [Count], %1 FROM [Employee] WHERE ").arg(column) +
                        EmployedOnCondition(m_strReportDate) +
                        QStringLiteral(" AND NOT (%1 IS NULL OR %1 = '') GROUP BY %1").arg(column),
                    &coded, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !coded.IsEOF(); coded.MoveNext())
                groups.append({coded.m_GroupCode, coded.m_Count});
        // The groups are gathered before any is written, so the grouped set has been read to its
        // end when WriteBands starts its own queries.
        for (const auto& [code, total] : groups) {
            const QString condition = ReportCodeCondition(column, code.isEmpty() ? kReportBlankCode : code);
            WriteBands(CReportFile::Text(LevelGroupLabel(m_nLevel, code)), condition, total, companyTotal);
        }
    }

    // Taken over all known birth dates rather than from the groups' averages, which would give a
    // small department the same weight as a large one.
    const Figures known = Read(QStringLiteral(" AND NOT ") + kAgeNoBirthDate);
    if (known.count != 0) {
        const QString average = AverageAge(known.average);
        WriteLine(m_nLevel == 0 ? QStringLiteral("\n#B#|Ave. age in Company||~%1|\n").arg(average)
                                : QStringLiteral("\n#B#||Ave. age in Company|~%1|||\n").arg(average));
    }
    EndWriting(pInfo);
}
