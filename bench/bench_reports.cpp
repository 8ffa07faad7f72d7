// The absence analysis report over a demo company of 10,000 employees and five years of
// absences: the report file written (its statement, rows, pagination) against the bare
// statement read by a plain ODBC loop plus writing the same lines to a file; every page
// drawn into a PDF; and the time from Print to the preview's first page on screen.
// Each figure is the best of alternated runs. Then the management report with every
// section and the attendance report of every employee over the same company, each against
// its own statements read bare and the same lines written (each one sorted statement per
// table already); and the employee details report of every employee against one sorted
// statement per table it prints; and the training details report
// over five diaried courses for every employee.

#include "ApplicationPrinter.h"
#include "BenchCompany.h"
#include "CommonDialogs.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "OdbcStatement.h"
#include "PrintPreview.h"
#include "RepAbs.h"
#include "RepAttendance.h"
#include "RepEmployee.h"
#include "RepManagement.h"
#include "RepTrainingDetails.h"
#include "SetBasedRead.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_reports {
namespace {

const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(3);

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The lines of a report written to a file, as the baselines write them.
void writeLines(const QStringList& lines, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the baseline's file");
    for (const QString& line : lines)
        file.write(line.toUtf8());
}

// The statement read column by column and the report's lines written to a file: what any
// report of these rows costs at the least.
double bareQueryAndLines(CDatabase& db, const QString& sql, const QStringList& lines, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    qsizetype characters = 0;
    while (st.fetch())
        for (int column = 1; column <= 10; ++column)
            characters += st.getText(column).size();
    writeLines(lines, path);
    if (characters == 0)
        throw std::runtime_error("the statement read nothing");
    return msSince(timer);
}

// Statements read column by column (every column each returns) and the report's lines
// written to a file.
double bareStatementsAndLines(CDatabase& db, const QStringList& statements, const QStringList& lines,
                              const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& sql : statements) {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(sql));
        const int columns = st.numResultCols();
        while (st.fetch())
            for (int column = 1; column <= columns; ++column)
                st.getText(column);
    }
    writeLines(lines, path);
    return msSince(timer);
}

// The report file written once, as an export writes it; its lines kept the first time.
double timedRegeneration(CBaseView& view, QStringList& lines)
{
    QElapsedTimer timer;
    timer.start();
    if (!view.RegenerateReportFile())
        throw std::runtime_error("the report could not be written");
    const double ms = msSince(timer);
    if (lines.isEmpty()) {
        QFile file(view.GetReportFile().GetPath());
        file.open(QIODevice::ReadOnly);
        while (!file.atEnd())
            lines << QString::fromUtf8(file.readLine());
    }
    return ms;
}

// The report written as an export writes it against its statements read bare plus the same
// lines, each the best of alternated runs, printed on one line; true when within its goal.
bool printAgainstBare(const char* name, CBaseView& view, CDatabase& db, const QStringList& statements,
                      const QString& barePath)
{
    double written = 1e300;
    double bare = 1e300;
    QStringList lines;
    for (int run = 0; run < kRuns; ++run) {
        written = std::min(written, timedRegeneration(view, lines));
        bare = std::min(bare, bareStatementsAndLines(db, statements, lines, barePath));
    }
    std::printf("%s: %d employees, %lld statements, %lld lines, %d pages; report file written: %.0f ms, bare "
                "statements and the same lines to a file: %.0f ms, ratio %.2f (goal <= 2)\n",
                name, kEmployees, (long long)statements.size(), (long long)lines.size(), view.GetPageCount(),
                written, bare, written / bare);
    return written / bare <= 2;
}

// A period of some years up to today on the view's date edits.
void yearsToToday(CReportView& view, int years)
{
    const QDate today = QDate::currentDate();
    view.GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)
        ->SetData(today.addYears(-years).toString(QStringLiteral("dd/MM/yyyy")));
    view.GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)
        ->SetData(today.toString(QStringLiteral("dd/MM/yyyy")));
}

// The management report, every section, for the last year of the whole company.
bool benchManagementReport(CDatabase& db, const QString& folder)
{
    CRepManagement view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Management Report"));
    yearsToToday(view, 1);
    if (!view.UpdateData(true))
        throw std::runtime_error("the management report's criteria were refused");
    return printAgainstBare("management report", view, db, view.Statements(),
                            folder + QStringLiteral("/bare-management.txt"));
}

// Beside the demo's absences (a spring absence a year each), two autumn absences of every
// employee with a comment that wraps over two lines, so that five years fill 1,000+ pages.
void addCommentedAbsences(CDatabase& db)
{
    const QString comment = QStringLiteral(
        "Off sick with a heavy cold; the return-to-work interview was held on the first day back and "
        "the manager noted that no further action is needed for the time being.");
    const int year = QDate::currentDate().year();
    db.BeginTrans();
    for (int back : {2, 4})
        db.ExecuteSQL(
            QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                           "[comments], [OpenEnded]) SELECT [empid], #%1-11-05 00:00:00#, "
                           "#%1-11-06 00:00:00#, 2, 'SICK', '%2', FALSE FROM [Employee]")
                .arg(year - back)
                .arg(comment));
    db.CommitTrans();
}

// The attendance report of every employee over the last year: one section each.
bool benchAttendanceReport(CDatabase& db, const QString& folder)
{
    CRepAttendance view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Employee Attendance Report"));
    view.CheckDlgButton(CRepAttendance::IDC_INCLUDE_LEAVERS, 1);
    if (!view.UpdateData(true))
        throw std::runtime_error("the attendance criteria were refused");
    return printAgainstBare("attendance", view, db, view.Statements(),
                            folder + QStringLiteral("/bare-attendance.txt"));
}

// The employee details report of every employee, every section.
bool benchDetailsReport(CKybApp& app, const QString& folder)
{
    app.SetPendingNumber(0);
    CRepEmployee details;
    details.OnInitialUpdate();
    details.setWindowTitle(QStringLiteral("Employee Details Report"));
    if (!details.UpdateData(true))
        throw std::runtime_error("the details criteria were refused");
    std::printf("employee details: writing the report of %d employees...\n", kEmployees);
    double detailsWritten = 1e300;
    double detailsBare = 1e300;
    QStringList detailLines;
    // Each side twice, alternated: a busy moment of a shared machine falls on one run only.
    for (int run = 0; run < BenchRun::Runs(2); ++run) {
        detailsWritten = std::min(detailsWritten, timedRegeneration(details, detailLines));
        if (run == 0)
            std::printf(
                "employee details: %lld lines, %d pages; reading the same tables sorted by employee...\n",
                (long long)detailLines.size(), details.GetPageCount());
        detailsBare = std::min(detailsBare,
                               SetBasedRead::Timed(*app.GetDatabase(false), SetBasedRead::EmployeeDetails(),
                                                   detailLines, folder + QStringLiteral("/details.txt")));
    }
    std::printf("employee details report written: %.0f ms, one sorted statement per table and the same lines "
                "to a file: "
                "%.0f ms, ratio %.2f (goal <= 2)\n",
                detailsWritten, detailsBare, detailsWritten / detailsBare);
    return detailsWritten / detailsBare <= 2;
}

// Five diaried courses, every employee booked on each.
void addFiveCoursesEach(CDatabase& db)
{
    db.BeginTrans();
    for (int n = 1; n <= 5; ++n) {
        const long id = 9000000 + n;
        db.ExecuteSQL(
            QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                           "[StartDate], [EndDate], [Duration], [Internal], [Provider], [Status], [Type]) "
                           "VALUES (%1, 'BENCH%2', 'Bench course %2', #2024-0%2-10 00:00:00#, "
                           "#2024-0%2-11 00:00:00#, 2, TRUE, 'Bench Training Ltd', 'Completed', 'Standard')")
                .arg(id)
                .arg(n));
        db.ExecuteSQL(
            QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) SELECT "
                           "%1, [empid], 'Completed' FROM [Employee]")
                .arg(id));
    }
    db.CommitTrans();
}

// The training details report of every employee and every course, written against its
// statements read bare plus the same lines.
bool benchTrainingDetails(CDatabase& db, const QString& folder)
{
    addFiveCoursesEach(db);
    CRepTrainingDetails view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Training Details Report"));
    view.m_employeePage.CheckDlgButton(CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS, 1);
    if (!view.UpdateData(true))
        throw std::runtime_error("the training details criteria were refused");
    return printAgainstBare("training details", view, db, {view.CoursesSql(), view.PlacesSql()},
                            folder + QStringLiteral("/bare-training.txt"));
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "bench_reports", [](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        app.SetDataSourceName(connect);
        ProgramBench::RunAsAdministrator(app);
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        addCommentedAbsences(*app.GetDatabase(false));

        CRepAbs view;
        view.OnInitialUpdate();
        view.setWindowTitle(QStringLiteral("Absence Analysis Report"));
        yearsToToday(view, 5);
        view.CheckDlgButton(CRepAbs::IDC_INCLUDE_LEAVERS, 1);
        if (!view.UpdateData(true))
            throw std::runtime_error("the criteria were refused");
        const QString sql = view.AbsencesSql(QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>"),
                                             QStringLiteral("<<ALL>>"), true);

        double written = 1e300;
        double bare = 1e300;
        QStringList lines;
        for (int run = 0; run < kRuns; ++run) {
            written = std::min(written, timedRegeneration(view, lines));
            bare = std::min(bare, bareQueryAndLines(*app.GetDatabase(false), sql, lines,
                                                    dir.filePath(QStringLiteral("bare.txt"))));
        }
        const int pages = view.GetPageCount();
        std::printf("absence analysis: %d employees, %lld lines, %d pages\n", kEmployees,
                    (long long)lines.size(), pages);
        if (pages < BenchRun::Size(1000, 1))
            throw std::runtime_error("fewer than 1,000 pages");
        std::printf("report file written: %.0f ms, bare statement and the same lines to a file: %.0f ms, "
                    "ratio %.2f (goal <= 1.5)\n",
                    written, bare, written / bare);

        // Every page drawn into a PDF, as a print to a file does.
        {
            const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
            SetPrintDialogHook([pdf](QPrinter& printer) {
                printer.setOutputFileName(pdf);
                return IDOK;
            });
            QElapsedTimer timer;
            timer.start();
            view.OnFilePrint();
            std::printf("written and drawn into a PDF: %d pages in %.0f ms\n", view.GetPageCount(),
                        msSince(timer));
            SetPrintDialogHook(nullptr);
            ApplicationPrinter().setOutputFileName(QString());
        }

        // Print pressed: the preview opens and shows its first page.
        double firstPage = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            view.OnFilePrintPreview();
            CPrintPreview* preview = view.GetPrintPreview();
            if (!preview)
                throw std::runtime_error("no preview");
            while (preview->GetPageCount() == 0 && timer.elapsed() < 120000)
                QApplication::processEvents();
            firstPage = std::min(firstPage, msSince(timer));
            view.ClosePrintPreview();
            QApplication::processEvents();
        }
        std::printf("Print to the preview's first page: %.0f ms, ratio %.2f (goal <= 1.0)\n", firstPage,
                    firstPage / 1000.0);

        bool withinGoals = written / bare <= 1.5 && firstPage <= 1000;
        withinGoals = benchManagementReport(*app.GetDatabase(false), dir.path()) && withinGoals;
        withinGoals = benchAttendanceReport(*app.GetDatabase(false), dir.path()) && withinGoals;
        withinGoals = benchDetailsReport(app, dir.path()) && withinGoals;
        // Last: it adds courses to the company.
        withinGoals = benchTrainingDetails(*app.GetDatabase(false), dir.path()) && withinGoals;
        return BenchRun::Exit(withinGoals);
    });
}

} // namespace bench_reports
