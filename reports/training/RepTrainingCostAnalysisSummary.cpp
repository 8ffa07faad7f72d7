/*
 * Prints training costs summed by an analysis code, from two cost tables, in one pass over a
 * sorted result. The form's radio pair picks the code to group by, and CostsSql joins one grouped
 * SELECT for each table by UNION ALL, so a code with costs in both tables comes back as two
 * neighbouring rows. WriteCosts adds such rows together, reading one row ahead to know when a code
 * ends and its line can be written. A derived class can replace the tables, the amount format, the
 * period lines and the grouping label without touching that loop.
 */
#include "RepTrainingCostAnalysisSummary.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "ReportConditions.h"
#include "TrainingCostAnalysisSet.h"

#include <QAbstractButton>
#include <optional>

namespace {

// One row of the sums as read, so that the writer can look at the next row.
struct CostSumRow
{
    QString code1;
    QString code2;
    double cost = 0;
};

} // namespace

CRepTrainingCostAnalysisSummary::CRepTrainingCostAnalysisSummary(QWidget* parent)
    : CRepTrainingCostAnalysisSummary(IDD, parent)
{
}

CRepTrainingCostAnalysisSummary::CRepTrainingCostAnalysisSummary(int formId, QWidget* parent)
    : CReportView(formId, Family::Training, Orientation::Standard, parent)
{
    OnCommand(IDC_GROUP_BY_CODE1, &CRepTrainingCostAnalysisSummary::OnGroupByAnalysisCode1);
    OnCommand(IDC_GROUP_BY_CODE2, &CRepTrainingCostAnalysisSummary::OnGroupByAnalysisCode2);
}

void CRepTrainingCostAnalysisSummary::InitCriteria()
{
    CheckRadioButton(IDC_GROUP_BY_CODE1, IDC_GROUP_BY_CODE2, IDC_GROUP_BY_CODE1);
    OnGroupByAnalysisCode1();
    m_bBreakdown = false;
}

void CRepTrainingCostAnalysisSummary::OnGroupByAnalysisCode1()
{
    EnableDlgItem(IDC_BREAKDOWN, true);
}

void CRepTrainingCostAnalysisSummary::OnGroupByAnalysisCode2()
{
    // The tick stays: it counts again when the grouping goes back to code 1.
    EnableDlgItem(IDC_BREAKDOWN, false);
}

void CRepTrainingCostAnalysisSummary::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    DDX_CheckBox(pDX, IDC_BREAKDOWN, m_bBreakdown);
}

// breakdown counts only together with byCode1, so a tick left on the disabled box changes nothing
// when the grouping is by code 2.
QString CRepTrainingCostAnalysisSummary::CostsSql(bool byCode1, bool breakdown) const
{
    QString select;
    QString group;
    if (byCode1 && breakdown) {
        select = QStringLiteral("SELECT [AnalysisCode1], [AnalysisCode2], SUM([Cost])");
        group = QStringLiteral("[AnalysisCode1], [AnalysisCode2]");
    } else if (byCode1) {
        // A constant fills the place of the code not grouped by, so that the set still gets its
        // three columns in the same positions.
        select = QStringLiteral("SELECT [AnalysisCode1], '', SUM([Cost])");
        group = QStringLiteral("[AnalysisCode1]");
    } else {
        select = QStringLiteral("SELECT '', [AnalysisCode2], SUM([Cost])");
        group = QStringLiteral("[AnalysisCode2]");
    }
    // The condition goes into both SELECTs, so the two tables are summed over the same period; an
    // empty one leaves the WHERE out and sums all dates.
    QString where = ReportDateCondition(QStringLiteral("[Date]"), m_strStartDate, m_strEndDate);
    if (!where.isEmpty())
        where = QStringLiteral(" WHERE") + where.mid(4); // the first " AND" becomes the WHERE
    const QStringList tables = CostTables();
    // The final ORDER BY sorts the whole union, which WriteCosts depends on: a code with 100 in
    // the first table and 50 in the second gives two adjacent rows, printed as one line of 150.00.
    return select + QStringLiteral(" FROM ") + tables[0] + where + QStringLiteral(" GROUP BY ") + group +
           QStringLiteral(" UNION ALL ") + select + QStringLiteral(" FROM ") + tables[1] + where +
           QStringLiteral(" GROUP BY ") + group + QStringLiteral(" ORDER BY ") + group;
}

// CostsSql reads the first two entries, so an override must name two tables, both with the columns
// [AnalysisCode1], [AnalysisCode2], [Cost] and [Date].
QStringList CRepTrainingCostAnalysisSummary::CostTables() const
{
    return {QStringLiteral("[DiariedCourse_Cost]"), QStringLiteral("[DelegatePlace_Cost]")};
}

QString CRepTrainingCostAnalysisSummary::Amount(double amount) const
{
    return QString::asprintf("%.2f", amount);
}

QString CRepTrainingCostAnalysisSummary::PeriodCriteria() const
{
    return DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
           DateCriterion(QStringLiteral("End Date: "), m_strEndDate);
}

void CRepTrainingCostAnalysisSummary::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteCosts(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepTrainingCostAnalysisSummary::WriteCosts(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool byCode1 = IsChecked(IDC_GROUP_BY_CODE1);
    const bool twoLevel = byCode1 && m_bBreakdown;

    const QString titles = ReportTitle() + QLatin1Char('\n');
    QString criteria = PeriodCriteria();
    QString heading;
    if (byCode1) {
        criteria += QStringLiteral("#E#") + m_strGroupingLabel + QStringLiteral("Analysis Code 1\n");
        if (twoLevel)
            criteria += QStringLiteral("#E#Breakdown by Analysis Code 2\n");
        heading = QStringLiteral("#C#Analysis Code 1") + QString(35, QLatin1Char(' ')) + QLatin1Char(',');
        if (twoLevel)
            heading += QStringLiteral("Analysis Code 2") + QString(35, QLatin1Char(' ')) + QLatin1Char(',');
    } else {
        criteria += QStringLiteral("#E#") + m_strGroupingLabel + QStringLiteral("Analysis Code 2\n");
        heading = QStringLiteral("#C#Analysis Code 2") + QString(30, QLatin1Char(' ')) + QLatin1Char(',');
    }
    heading += QStringLiteral("Total Cost") + QString(10, QLatin1Char(' ')) + QStringLiteral(",\n");
    WriteFirstPage(titles + criteria + QStringLiteral("\n") + heading, titles + QStringLiteral("\n") + heading);

    CTrainingCostAnalysisSet set;
    std::optional<CostSumRow> next;
    // Moves the look-ahead on: next becomes the following row, or empty at the end or when the set
    // did not open. The values are copied before MoveNext changes the set's members.
    const auto read = [&set, &next] {
        next.reset();
        if (set.IsOpen() && !set.IsEOF()) {
            next = CostSumRow{set.m_AnalysisCode1, set.m_AnalysisCode2, set.m_Cost};
            set.MoveNext();
        }
    };
    if (OpenSet(CostsSql(byCode1, m_bBreakdown), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        read();
    double pairSum = 0;
    double groupSum = 0;
    double total = 0;
    bool firstOfGroup = true;
    while (next) {
        const CostSumRow row = *next;
        const QString key = byCode1 ? row.code1 : row.code2;
        pairSum += row.cost;
        groupSum += row.cost;
        total += row.cost;
        read();
        const bool groupChanged = !next || (byCode1 ? next->code1 : next->code2) != key;
        // Code 2 alone does not tell where a pair ends: the rows A/X and B/X share it, and there
        // groupChanged closes the pair.
        const bool pairChanged = !next || next->code2 != row.code2;
        if (twoLevel && (groupChanged || pairChanged)) {
            // Code 1 is printed on the first line of its group only; the lines after it leave that
            // cell blank.
            WriteLine(CReportFile::Row(u"#L#", {firstOfGroup ? CReportFile::Text(key) : QString(),
                                                CReportFile::Text(row.code2),
                                                QStringLiteral("~") + Amount(pairSum)}),
                      m_nBodyHeight);
            pairSum = 0;
            firstOfGroup = false;
        }
        if (!groupChanged)
            continue;
        firstOfGroup = true;
        if (twoLevel)
            WriteLine(CReportFile::Row(u"#O#", {QString(), QString(), QStringLiteral("<") + Amount(groupSum)}),
                      m_nTotalsHeight);
        else
            WriteLine(CReportFile::Row(u"#L#", {CReportFile::Text(key), QStringLiteral("~") + Amount(groupSum)}),
                      m_nBodyHeight);
        groupSum = 0;
    }
    const QStringList totalCells = twoLevel ? QStringList{QString(), QString(), QStringLiteral(">") + Amount(total)}
                                            : QStringList{QString(), QStringLiteral(">") + Amount(total)};
    // Written even when no row was read, then as 0.00. The blank line in front is why the body
    // height is added.
    WriteLine(QStringLiteral("\n") + CReportFile::Row(u"#O#", totalCells), m_nTotalsHeight + m_nBodyHeight);
    EndWriting(pInfo);
}
