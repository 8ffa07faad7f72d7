/*
 * Counts the chosen employees by ethnic code in one grouped statement, then gives the chart a
 * single data set with one point per code. The base's initial update runs first because it sets
 * the title and the shared looks; DrawMode comes last, when data, labels and legends are in place.
 */
#include "ChartEthnicMixView.h"

#include "ChartCounts.h"
#include "ChartParameters.h"
#include "UserAccess.h"

void CChartEthnicMixView::OnInitialUpdate()
{
    CChartView::OnInitialUpdate();
    SetHelpContext(313);
    const CChartParameters& values = ChartParameters(313);
    const QString deptLoc = DeptLocCondition(values.deptCode, values.locCode);
    const QString sql = QStringLiteral("SELECT [Employee].[Ethnic], COUNT(*) FROM [Employee] WHERE %1 %2 GROUP BY "
                                       "[Employee].[Ethnic]")
                            .arg(EmployedOnCondition(values.reportDate),
                                 deptLoc.isEmpty() ? QString() : QStringLiteral(" AND ") + deptLoc);
    QList<CodeCount> groups;
    ReadCodeCounts(sql, groups);
    long total = 0;
    for (const CodeCount& group : groups)
        total += group.count;

    m_Graph.BottomTitle.Set(ChartLook::CriteriaFootnote(values.deptCode, values.locCode, values.reportDate));
    m_Graph.GraphType.Set(4);
    m_Graph.LabelStyle.Set(1);
    ChartLook::ApplyToolStates(m_Graph);
    const int n = int(groups.size());
    m_Graph.NumPoints.Set(n);
    m_Graph.NumSets.Set(1);
    m_Graph.GraphData.SetCounts(1, n);
    m_Graph.LabelText.SetCount(n);
    m_Graph.LegendText.SetCount(n);
    m_Graph.LegendSize.Set(20);
    for (int i = 0; i < n; ++i) {
        m_Graph.GraphData.Row(0).At(i).Set(double(groups[i].count));
        m_Graph.LabelText.At(i).Set(groups[i].code);
        // The cast keeps the division from truncating: counts of 30 and 10 give 75.00% and 25.00%.
        // With no groups the loop is skipped, so a total of 0 never divides.
        m_Graph.LegendText.At(i).Set(
            QString::asprintf("%s: %0.2f%%", groups[i].code.toUtf8().constData(), double(groups[i].count) / total * 100));
    }
    m_Graph.DrawMode.Set(3);
}
