#include "ChartAgeView.h"

#include "BaseSet.h"
#include "ChartCounts.h"
#include "ChartParameters.h"

void CChartAgeView::OnInitialUpdate()
{
    CChartView::OnInitialUpdate();
    SetHelpContext(314);
    const CChartParameters& values = ChartParameters(314);
    m_Graph.GraphType.Set(2);
    m_Graph.GraphStyle.Set(4);
    ChartLook::ApplyToolStates(m_Graph);
    const int n = int(values.bandStatements.size());
    m_Graph.NumPoints.Set(n);
    m_Graph.NumSets.Set(1);
    m_Graph.GraphData.SetCounts(1, n);
    m_Graph.LegendText.SetCount(n);
    m_Graph.LegendSize.Set(20);
    // Every band as of one moment: an employee whose birthday another user corrects meanwhile
    // is counted in one band.
    const CReadSnapshot snapshot = SharedReadSnapshot();
    for (int i = 0; i < n; ++i) {
        // A refused band counts 0 (its error is shown), never the band before's count.
        const long count = ReadCount(values.bandStatements[i]);
        m_Graph.GraphData.Row(0).At(i).Set(double(count));
        m_Graph.LegendText.At(i).Set(QStringLiteral("%1: %2").arg(values.bandLabels.value(i)).arg(count));
    }
    m_Graph.BottomTitle.Set(ChartLook::CriteriaFootnote(values.deptCode, values.locCode, values.reportDate));
    m_Graph.DrawMode.Set(3);
}
