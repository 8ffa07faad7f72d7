// Drawing the age profile chart of one department on a demo company of 10,000 employees,
// from opening its window until it has painted, against running the same band statements
// as bare queries; both must count the same employees. Each figure is the best of several
// runs; the ratio is to the bare queries.

#include "AgeProfileDlg.h"
#include "ChartCounts.h"
#include "ChartParameters.h"
#include "ChartView.h"
#include "CountSets.h"
#include "DocTemplate.h"
#include "Document.h"
#include "GraphWindow.h"
#include "MDIChildWnd.h"
#include "ProgramBench.h"
#include "TabSet.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_charts {
namespace {

const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(7);

// The chart drawn; counted, the employees it shows in its bands.
double drawChart(CKybApp& app, long& counted)
{
    QElapsedTimer timer;
    timer.start();
    app.SetPendingCaption(32880);
    CDocument* doc = app.GetDocTemplate(QStringLiteral("CChartAgeView"))->OpenDocumentFile();
    auto* view = doc && !doc->GetViews().empty() ? dynamic_cast<CChartView*>(doc->GetViews().front()) : nullptr;
    if (!view)
        throw std::runtime_error("the chart window did not open");
    view->GetParentFrame()->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const CGraphWindow& graph = *view->m_Graph.GetHandle();
    counted = 0;
    for (int band = 0; band < graph.Value(GraphProperty::NumPoints).toInt(); ++band)
        counted += long(graph.Data(0, band));
    view->GetParentFrame()->DestroyWindow();
    QCoreApplication::processEvents();
    return ms;
}

double bareQueries(const QStringList& statements, long& counted)
{
    QElapsedTimer timer;
    timer.start();
    counted = 0;
    for (const QString& sql : statements) {
        CCountAverageSet count(false, 0);
        if (!OpenSet(sql, &count, CRecordset::snapshot))
            throw std::runtime_error("a band statement failed");
        counted += count.IsEOF() ? 0 : count.m_Count;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "benchmark failed", [&](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        CMainFrame frame(app);
        ProgramBench::StartProgram(app, frame, connect);
        const QStringList depts = ListFromQuery(QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept]"));
        if (depts.size() < 2)
            throw std::runtime_error("the demo company has no department");
        CChartParameters& values = ChartParameters(314);
        values.reportDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        values.deptCode = depts[1];
        values.locCode = QStringLiteral("<<ALL>>");
        const AgeBands bands = BuildAgeBands({25, 35, 45, 55, 65}, QDate::currentDate(), values.reportDate,
                                             values.deptCode, values.locCode);
        values.bandStatements = bands.statements;
        values.bandLabels = bands.labels;
        // Every employee of the department employed on the day has an age band: the user the
        // bench runs as sees them all.
        const long employed = ReadCount(
            QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [DeptCode] = '%1' AND ([Employee].[Left] = FALSE OR "
                           "[Employee].[DateLeft] > #%2#) AND [Employee].[DateEmploy] <= #%2#")
                .arg(values.deptCode, values.reportDate));
        long charted = 0;
        long counted = 0;
        drawChart(app, charted); // the first chart pays for fonts and styles once
        double chart = 1e300;
        double bare = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            bare = std::min(bare, bareQueries(bands.statements, counted));
            chart = std::min(chart, drawChart(app, charted));
            BenchRun::RequireSame(charted == counted && counted == employed && counted > 0,
                                  "the chart and the bare queries did not count the department's employees");
        }
        std::printf("charts     age profile chart of one department, %d employees (%ld in the chart): bare band "
                    "queries %6.2f ms, chart on screen %6.1f ms (goal < 200 ms), ratio %.1f (goal <= 2)\n",
                    kEmployees, charted, bare, chart, chart / bare);
        return BenchRun::Exit(chart < 200 && chart / bare <= 2);
    });
}

} // namespace bench_charts
