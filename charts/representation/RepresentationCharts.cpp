/*
 * Builds the two-group charts from one description per measure, so the views differ only in their
 * constants and, for the ethnic ones, in their statements. An initial update runs the base's,
 * takes the parameters stored under its dialog number, counts through a statement from a virtual
 * method, fills the chart and sets DrawMode last. The company chart draws the two counts as two
 * points of one set; the level chart draws them as two sets, with a point for the company or for
 * each group.
 */
#include "RepresentationCharts.h"

#include "BaseSet.h"
#include "ChartCounts.h"
#include "UserAccess.h"

const RepresentationMeasure kGenderMixMeasure{305, 308, "[Employee].[Sex]", " GROUP BY [Employee].[Sex]",
                                              "Males: %d", "Females: %d"};
const RepresentationMeasure kDisabledMeasure{309, 310, "[Employee].[Disabled]", " GROUP BY Disabled",
                                             "Disabled Employees: %d", "Employees Not Disabled: %d"};
// Column and grouping can be null because the ethnic views override every method that would read
// them.
const RepresentationMeasure kEthnicMeasure{312, 311, nullptr, nullptr, "Non-ethnic Employees: %d",
                                           "Ethnic Employees: %d"};

namespace {

// The format must hold exactly one %d; the cast matches it, since a long may be wider than the int
// that asprintf reads.
QString RepresentationLegend(const char* format, long count)
{
    return QString::asprintf(format, int(count));
}

void SetRepresentationLegends(CChartBinding& graph, const RepresentationMeasure& measure, const TwoTotals& totals)
{
    graph.LegendText.SetCount(2);
    graph.LegendText.At(0).Set(RepresentationLegend(measure.firstLegend, totals.first));
    graph.LegendText.At(1).Set(RepresentationLegend(measure.secondLegend, totals.second));
    graph.LegendSize.Set(10);
}

} // namespace

// Only a reference is kept, so the measure must outlive the view, as the constants above do.
CTwoGroupChartView::CTwoGroupChartView(const RepresentationMeasure& measure, QWidget* parent)
    : CChartView(parent), m_measure(measure)
{
}

QString CTwoGroupChartView::Statement(const CChartParameters& values) const
{
    QString sql = QStringLiteral("SELECT %1 AS [Condition], COUNT(*) AS [Count] FROM [Employee] WHERE %2")
                      .arg(QLatin1String(m_measure.column), EmployedOnCondition(values.reportDate));
    const QString deptLoc = DeptLocCondition(values.deptCode, values.locCode);
    if (!deptLoc.isEmpty())
        sql += QStringLiteral(" AND ") + deptLoc;
    // The grouping text brings its own leading space, so it can follow either condition directly.
    return sql + QLatin1String(m_measure.companyGroupBy);
}

void CTwoGroupChartView::OnInitialUpdate()
{
    CChartView::OnInitialUpdate();
    SetHelpContext(m_measure.companyDialog);
    const CChartParameters& values = ChartParameters(m_measure.companyDialog);
    const TwoTotals totals = ReadTwoTotals(Statement(values));
    m_Graph.NumPoints.Set(2);
    m_Graph.NumSets.Set(1);
    m_Graph.GraphType.Set(2);
    m_Graph.GraphStyle.Set(4);
    ChartLook::ApplyToolStates(m_Graph);
    m_Graph.BottomTitle.Set(ChartLook::CriteriaFootnote(values.deptCode, values.locCode, values.reportDate));
    m_Graph.GraphData.SetCounts(1, 2).SetTable({double(totals.first), double(totals.second)});
    SetRepresentationLegends(m_Graph, m_measure, totals);
    m_Graph.DrawMode.Set(3);
}

CTwoGroupLevelChartView::CTwoGroupLevelChartView(const RepresentationMeasure& measure, QWidget* parent)
    : CChartView(parent), m_measure(measure)
{
}

QString CTwoGroupLevelChartView::CompanyStatement(const CChartParameters& values) const
{
    return QStringLiteral("SELECT %1 AS [Condition], COUNT(*) AS [Count] FROM [Employee] WHERE %2 GROUP BY %1")
        .arg(QLatin1String(m_measure.column), EmployedOnCondition(values.reportDate));
}

QString CTwoGroupLevelChartView::LevelStatement(const CChartParameters& values) const
{
    // Every level but 1 selects the location code; level 0 does not get here, because the initial
    // update draws the company's totals instead.
    const QString code = values.level == 1 ? QStringLiteral("[Employee].[DeptCode]") : QStringLiteral("[Employee].[LocCode]");
    return QStringLiteral("SELECT %1 AS [Condition], COUNT(*), %2 FROM [Employee] WHERE %3 GROUP BY %2, %1")
        .arg(QLatin1String(m_measure.column), code, EmployedOnCondition(values.reportDate));
}

void CTwoGroupLevelChartView::OnInitialUpdate()
{
    CChartView::OnInitialUpdate();
    SetHelpContext(m_measure.levelDialog);
    const CChartParameters& values = ChartParameters(m_measure.levelDialog);
    m_Graph.GraphType.Set(4);
    ChartLook::ApplyToolStates(m_Graph);
    m_Graph.LabelStyle.Set(1);
    m_Graph.BottomTitle.Set(ChartLook::LevelFootnote(values.reportDate, values.level));
    // The company's totals and its groups as of one moment.
    const CReadSnapshot snapshot = SharedReadSnapshot();
    // Read at every level, since the legend shows the company's totals even when the points are
    // departments or locations.
    const TwoTotals totals = ReadTwoTotals(CompanyStatement(values));
    // Without totals there are no groups to look for, so the chart shows one point with both
    // counts 0.
    if (values.level == 0 || totals.empty) {
        m_Graph.NumPoints.Set(1);
        m_Graph.NumSets.Set(2);
        // Totals of 12 and 8 become row 0 holding 12 and row 1 holding 8, two sets at one point.
        m_Graph.GraphData.SetCounts(2, 1).SetTable({double(totals.first), double(totals.second)});
        m_Graph.Labels.Set(3);
    } else {
        QList<ChartGroup> groups;
        ReadLevelGroups(LevelStatement(values), values.level, groups);
        m_Graph.True3D.Set(0);
        m_Graph.NumPoints.Set(int(groups.size()));
        m_Graph.NumSets.Set(2);
        m_Graph.GraphData.SetCounts(2, int(groups.size()));
        m_Graph.LabelText.SetCount(int(groups.size()));
        // Row 0 takes the true condition and row 1 the false one, the order of the legends; a
        // group counting 5 and 3 puts 5 and 3 at the same point.
        for (int i = 0; i < groups.size(); ++i) {
            m_Graph.GraphData.Row(0).At(i).Set(double(groups[i].first));
            m_Graph.GraphData.Row(1).At(i).Set(double(groups[i].second));
            m_Graph.LabelText.At(i).Set(groups[i].code);
        }
    }
    SetRepresentationLegends(m_Graph, m_measure, totals);
    m_Graph.DrawMode.Set(3);
}
