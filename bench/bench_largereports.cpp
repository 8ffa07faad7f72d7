// Three reports of a large company, each against what a database engineer reads for the
// same output (one sorted statement per table, joined by employee) plus the report's lines
// written to a file: the employee details report of the whole company, the pay details
// report with the pay history of every employee, and the employee organisation-chart export
// with reporting lines and posts; and the window's longest wait while the employee details of
// the whole company are made and previewed, or made and exported, from the form, and while
// the chart is exported. A demo company of 20,000 employees (50,000 with --large), on SQLite
// and, while scripts/pg-up runs, on PostgreSQL. Each figure is the best of alternated runs;
// a program's run that takes more than half a minute is not repeated.

#include "BenchCompany.h"
#include "CommonDialogs.h"
#include "ExportFileDlg.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "PostgresBench.h"
#include "PrintPreview.h"
#include "RepEmployee.h"
#include "RepHistory.h"
#include "RepOrgPlus.h"
#include "RepPay.h"
#include "SetBasedRead.h"

#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace bench_largereports {
namespace {

int employeesFor(int argc, char** argv)
{
    bool large = false;
    for (int i = 1; i < argc; ++i)
        large = large || std::strcmp(argv[i], "--large") == 0;
    return BenchRun::Size(large ? 50000 : 20000, 300);
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The program's work and the baseline, alternated; one line ending in the ratio. True when
// within the goal.
bool measure(const QString& engine, const char* what, int employees, const std::function<double()>& program,
             const std::function<double()>& baseline, const std::function<QString()>& size)
{
    double ours = 1e300;
    double bare = 1e300;
    for (int run = 0; run < BenchRun::Runs(2); ++run) {
        const double once = program();
        ours = std::min(ours, once);
        bare = std::min(bare, baseline());
        if (once > 30000)
            break;
    }
    const double ratio = ours / bare;
    std::printf("%-10s %s, %d employees (%s): the program %.0f ms, one sorted statement per table and the same "
                "lines to a file %.0f ms, ratio %.2f (goal <= 3)\n",
                qPrintable(engine), what, employees, qPrintable(size()), ours, bare, ratio);
    return ratio <= 3;
}

// The report file written once, as an export writes it.
double regenerate(CBaseView& view)
{
    QElapsedTimer timer;
    timer.start();
    if (!view.RegenerateReportFile())
        throw std::runtime_error("the report could not be written");
    return msSince(timer);
}

bool detailsReport(const QString& engine, CDatabase& db, int employees, const QString& folder)
{
    CRepEmployee view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Employee Details Report"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the details criteria were refused");
    QStringList lines;
    return measure(
        engine, "employee details of the whole company", employees,
        [&] {
            const double ms = regenerate(view);
            if (lines.isEmpty())
                lines = SetBasedRead::FileLines(view.GetReportFile().GetPath());
            return ms;
        },
        [&] {
            return SetBasedRead::Timed(db, SetBasedRead::EmployeeDetails(), lines,
                                       folder + QStringLiteral("/details.txt"));
        },
        [&] { return QStringLiteral("%1 lines, %2 pages").arg(lines.size()).arg(view.GetPageCount()); });
}

// The whole company's details previewed from the form, as its Print button does, while a
// queued event goes round the window's event loop: the window's longest wait until the
// preview shows its first page. True when within the goal.
bool detailsPreviewWait(const QString& engine, int employees)
{
    CRepEmployee view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Employee Details Report"));
    view.show();
    QCoreApplication::processEvents();
    ProgramBench::Prober prober;
    QElapsedTimer timer;
    timer.start();
    prober.Post();
    view.OnFilePrintPreview();
    while (!(view.GetPrintPreview() && view.GetPrintPreview()->isVisible()) && timer.elapsed() < 1800000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = msSince(timer);
    prober.Stop();
    if (!view.GetPrintPreview())
        throw std::runtime_error("the details preview did not open");
    view.GetPrintPreview()->close();
    QCoreApplication::processEvents();
    std::printf("%-10s employee details of the whole company previewed, %d employees (%d pages): made and shown "
                "%.0f ms, longest wait of the window %6.1f ms (goal <= 200 ms)\n",
                qPrintable(engine), employees, view.GetPageCount(), ms, prober.longest);
    return prober.longest <= 200;
}

// The whole company's details exported from its form, as its Export button does, while a
// queued event goes round the window's event loop: the window's longest wait until the
// exported file is written. True when within the goal.
bool detailsExportWait(const QString& engine, int employees, const QString& folder)
{
    CRepEmployee view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Employee Details Report"));
    view.show();
    QCoreApplication::processEvents();
    const QString path = folder + QStringLiteral("/details-export.txt");
    CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
        dialog.SetPathName(path);
        return IDOK;
    });
    ProgramBench::Prober prober;
    QElapsedTimer timer;
    timer.start();
    prober.Post();
    view.ExportReportFile();
    const double ms = msSince(timer);
    prober.Stop();
    QCoreApplication::processEvents();
    CExportFileDlg::SetHook(nullptr);
    ProgramBench::PrintMessageBoxes();
    const qint64 bytes = QFileInfo(path).size();
    if (bytes <= 0)
        throw std::runtime_error("the details export wrote no file");
    std::printf("%-10s employee details of the whole company exported from its form, %d employees (%.0f MB): "
                "written %.0f ms, longest wait of the window %6.1f ms (goal <= 200 ms)\n",
                qPrintable(engine), employees, double(bytes) / 1e6, ms, prober.longest);
    return prober.longest <= 200;
}

bool payDetailsReport(const QString& engine, CDatabase& db, int employees, const QString& folder)
{
    CRepPay view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Pay Details Report"));
    view.CheckDlgButton(CRepHistory::IDC_SHOW_HISTORY, 1);
    view.CheckDlgButton(CRepHistory::IDC_INCLUDE_LEAVERS, 1);
    view.GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QStringLiteral("01/01/1950"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the pay details criteria were refused");
    QStringList lines;
    const QStringList statements{
        QStringLiteral("SELECT [e-payhist].*, [Employee].[Surname], [Employee].[Firstname], [Employee].[left] FROM "
                       "[e-payhist] INNER JOIN [Employee] ON [Employee].[empid] = [e-payhist].[empid] ORDER BY "
                       "[e-payhist].[empid], [e-payhist].[datefrom]"),
        QStringLiteral("SELECT [empid], [datefrom], [dateto], [position], [SalaryBand] FROM [e-jobs] ORDER BY [empid], "
                       "[datefrom] DESC"),
    };
    return measure(
        engine, "pay details with pay history", employees,
        [&] {
            const double ms = regenerate(view);
            if (lines.isEmpty())
                lines = SetBasedRead::FileLines(view.GetReportFile().GetPath());
            return ms;
        },
        [&] { return SetBasedRead::Timed(db, statements, lines, folder + QStringLiteral("/pay.txt")); },
        [&] { return QStringLiteral("%1 lines, %2 pages").arg(lines.size()).arg(view.GetPageCount()); });
}

bool orgChartExport(const QString& engine, CDatabase& db, int employees, const QString& folder)
{
    CRepOrgPlus view;
    view.OnInitialUpdate();
    view.CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, 1);
    view.CheckDlgButton(CRepOrgPlus::IDC_REPORTS_TO, 1);
    const QString path = folder + QStringLiteral("/orgchart.txt");
    SetFileDialogHook([path](const FileDialogRequest&) { return path; });
    QStringList messages;
    SetMessageBoxHook([&messages](const QString& text, unsigned) {
        messages << text;
        return IDOK;
    });
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QStringList statements{QStringLiteral(
        "SELECT [Employee].[empid], [Employee].[Firstname], [Employee].[Surname], [Employee].[ReportsTo], "
        "[Employee].[DeptCode], [Employee].[LocCode], [e-jobs].[position] FROM [Employee] LEFT JOIN [e-jobs] ON "
        "[e-jobs].[empid] = [Employee].[empid] AND [e-jobs].[datefrom] <= #%1# AND ([e-jobs].[dateto] >= #%1# OR "
        "[e-jobs].[dateto] = #1899-12-30# OR [e-jobs].[dateto] IS NULL) WHERE [Employee].[left] = FALSE ORDER BY "
        "[Employee].[empid], [e-jobs].[datefrom]")
                                     .arg(today)};
    QStringList lines;
    const bool within = measure(
        engine, "employee organisation chart export", employees,
        [&] {
            messages.clear();
            QElapsedTimer timer;
            timer.start();
            view.OnExport();
            const double ms = msSince(timer);
            if (messages != QStringList{QStringLiteral("Employee organisational chart export complete.")})
                throw std::runtime_error("the export said: " + messages.join(QLatin1Char('|')).toStdString());
            if (lines.isEmpty())
                lines = SetBasedRead::FileLines(path);
            return ms;
        },
        [&] { return SetBasedRead::Timed(db, statements, lines, folder + QStringLiteral("/orgchart-bare.txt")); },
        [&] { return QStringLiteral("%1 lines").arg(lines.size()); });
    SetFileDialogHook(nullptr);
    ProgramBench::PrintMessageBoxes();
    return within;
}

// The organisation chart exported from its form, as its Export button does, while a queued
// event goes round the window's event loop: the window's longest wait until the export has
// said that it is complete, the least of the runs. True when within the goal.
bool orgChartExportWait(const QString& engine, int employees, const QString& folder)
{
    CRepOrgPlus view;
    view.OnInitialUpdate();
    view.CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, 1);
    view.CheckDlgButton(CRepOrgPlus::IDC_REPORTS_TO, 1);
    view.show();
    QCoreApplication::processEvents();
    const QString path = folder + QStringLiteral("/orgchart-wait.txt");
    SetFileDialogHook([path](const FileDialogRequest&) { return path; });
    QStringList messages;
    SetMessageBoxHook([&messages](const QString& text, unsigned) {
        messages << text;
        return IDOK;
    });
    double ms = 1e300;
    double longest = 1e300;
    for (int run = 0; run < BenchRun::Runs(2); ++run) {
        messages.clear();
        ProgramBench::Prober prober;
        QElapsedTimer timer;
        timer.start();
        prober.Post();
        view.OnExport();
        ms = std::min(ms, msSince(timer));
        prober.Stop();
        QCoreApplication::processEvents();
        if (messages != QStringList{QStringLiteral("Employee organisational chart export complete.")})
            throw std::runtime_error("the export said: " + messages.join(QLatin1Char('|')).toStdString());
        longest = std::min(longest, prober.longest);
    }
    SetFileDialogHook(nullptr);
    ProgramBench::PrintMessageBoxes();
    std::printf("%-10s employee organisation chart exported from its form, %d employees: written %.0f ms, longest "
                "wait of the window %6.1f ms (goal <= 200 ms)\n",
                qPrintable(engine), employees, ms, longest);
    return longest <= 200;
}

// BENCH_ONLY names one of "details", "detailswait", "detailsexportwait", "pay", "orgchart",
// "orgchartwait" to measure that alone.
bool wanted(const char* name)
{
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    return only.isEmpty() || only == QLatin1String(name);
}

bool runOn(const QString& engine, const QString& connect, int employees)
{
    {
        CDatabase db;
        db.OpenEx(connect);
        Schema::CreateOptions options;
        options.adminPassword = QStringLiteral("ADMIN");
        options.organisationName = QStringLiteral("Bench Ltd");
        Schema::create(db, options);
        Demo::fill(db, employees);
    }
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    app.SetPendingNumber(0);
    CDatabase& db = *app.GetDatabase(false);
    const QTemporaryDir folder;
    bool within = true;
    if (wanted("orgchart"))
        within = orgChartExport(engine, db, employees, folder.path()) && within;
    if (wanted("orgchartwait"))
        within = orgChartExportWait(engine, employees, folder.path()) && within;
    if (wanted("pay"))
        within = payDetailsReport(engine, db, employees, folder.path()) && within;
    if (wanted("details"))
        within = detailsReport(engine, db, employees, folder.path()) && within;
    if (wanted("detailswait"))
        within = detailsPreviewWait(engine, employees) && within;
    if (wanted("detailsexportwait"))
        within = detailsExportWait(engine, employees, folder.path()) && within;
    return within;
}

} // namespace

int run(int argc, char** argv)
{
    const int employees = employeesFor(argc, argv);
    return ProgramBench::Main(argc, argv, "bench_largereports", [&](const QTemporaryDir& dir) {
        bool within = runOn(QStringLiteral("SQLite"),
                            DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite")))),
                            employees);
        PostgresBench::Run(QStringLiteral("bench_largereports"), [&](const QString& connect) {
            within = runOn(QStringLiteral("PostgreSQL"), connect, employees) && within;
        });
        return BenchRun::Exit(within);
    });
}

} // namespace bench_largereports
