// Drawing the age profile chart of one department on a demo company of 10,000 employees,
// from opening its window until it has painted, against running the same band statements
// as bare queries. Each figure is the best of several runs; the ratio is to the bare
// queries.

#include "AgeProfileDlg.h"
#include "ChartParameters.h"
#include "ChartView.h"
#include "CountSets.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "ProgramBench.h"
#include "TabSet.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kEmployees = 10000;
constexpr int kRuns = 7;

double drawChart(CKybApp& app)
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
    view->GetParentFrame()->DestroyWindow();
    QCoreApplication::processEvents();
    return ms;
}

double bareQueries(const QStringList& statements)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& sql : statements) {
        CCountAverageSet count(false, 0);
        if (!OpenSet(sql, &count, CRecordset::snapshot))
            throw std::runtime_error("a band statement failed");
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    ProgramBench::UsePrivateFolder(dir);
    QApplication qapp(argc, argv);
    ProgramBench::PrepareProgram(dir);
    ProgramBench::PrintMessageBoxes();
    try {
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
        drawChart(app); // the first chart pays for fonts and styles once
        double chart = 1e300;
        double bare = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            bare = std::min(bare, bareQueries(bands.statements));
            chart = std::min(chart, drawChart(app));
        }
        std::printf("charts     age profile chart of one department, 10,000 employees: bare band queries "
                    "%6.2f ms, chart on screen %6.1f ms (goal < 200 ms), ratio %.1f (goal <= 2)\n",
                    bare, chart, chart / bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
