// The absence analysis report over a demo company of 10,000 employees and five years of
// absences: the report file written (its statement, rows, pagination) against the bare
// statement read by a plain ODBC loop plus writing the same lines to a file; every page
// drawn into a PDF; and the time from Print to the preview's first page on screen.
// Each figure is the best of alternated runs. Then the training details report over the
// same employees with five diaried courses each, against its two bare statements plus the
// same lines.

#include "ApplicationPrinter.h"
#include "BenchCompany.h"
#include "CommonDialogs.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "OdbcStatement.h"
#include "PrintPreview.h"
#include "ProfileSet.h"
#include "RepAbs.h"
#include "RepTrainingDetails.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kEmployees = 10000;
constexpr int kRuns = 3;

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The statement read column by column and the report's lines written to a file: what any
// report of these rows costs at the least.
double bareQueryAndLines(CDatabase& db, const QStringList& statements, int columns, const QStringList& lines,
                         const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype characters = 0;
    for (const QString& sql : statements) {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(sql));
        while (st.fetch())
            for (int column = 1; column <= columns; ++column)
                characters += st.getText(column).size();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the baseline's file");
    for (const QString& line : lines)
        file.write(line.toUtf8());
    file.close();
    if (characters == 0)
        throw std::runtime_error("the statement read nothing");
    return msSince(timer);
}

// The report file written and the bare statements read with the same lines written, each
// the best of alternated runs; the report's lines come back too.
struct WrittenAndBare
{
    double written = 1e300;
    double bare = 1e300;
    QStringList lines;
};

WrittenAndBare timeReport(CBaseView& view, CDatabase& db, const QStringList& statements, int columns,
                          const QString& barePath)
{
    WrittenAndBare result;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!view.RegenerateReportFile())
            throw std::runtime_error("the report could not be written");
        result.written = std::min(result.written, msSince(timer));
        if (result.lines.isEmpty()) {
            QFile file(view.GetReportFile().GetPath());
            file.open(QIODevice::ReadOnly);
            while (!file.atEnd())
                result.lines << QString::fromUtf8(file.readLine());
        }
        result.bare = std::min(result.bare, bareQueryAndLines(db, statements, columns, result.lines, barePath));
    }
    return result;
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
        db.ExecuteSQL(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                                     "[comments], [OpenEnded]) SELECT [empid], #%1-11-05 00:00:00#, "
                                     "#%1-11-06 00:00:00#, 2, 'SICK', '%2', FALSE FROM [Employee]")
                          .arg(year - back)
                          .arg(comment));
    db.CommitTrans();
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
void benchTrainingDetails(CDatabase& db, const QTemporaryDir& dir)
{
    addFiveCoursesEach(db);
    CRepTrainingDetails view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Training Details Report"));
    view.m_employeePage.CheckDlgButton(CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS, 1);
    if (!view.UpdateData(true))
        throw std::runtime_error("the training details criteria were refused");
    const WrittenAndBare t = timeReport(view, db, {view.CoursesSql(), view.PlacesSql()}, 6,
                                        dir.filePath(QStringLiteral("bare-details.txt")));
    const QStringList& lines = t.lines;
    std::printf("training details: %d employees, %lld lines, %d pages\n", kEmployees, (long long)lines.size(),
                view.GetPageCount());
    if (lines.size() < 5 * kEmployees)
        throw std::runtime_error("fewer lines than places");
    std::printf("training details written: %.0f ms, bare statements and the same lines to a file: %.0f ms, "
                "ratio %.2f (goal <= 2)\n",
                t.written, t.bare, t.written / t.bare);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    ProgramBench::UsePrivateFolder(dir);
    QApplication qapp(argc, argv);
    ProgramBench::PrepareProgram(dir);
    ProgramBench::PrintMessageBoxes();
    try {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        app.SetDataSourceName(connect);
        app.SetUserInitials(QStringLiteral("ADMIN"));
        app.SetUserProfile(std::make_shared<CProfileSet>());
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        addCommentedAbsences(*app.GetDatabase(false));

        CRepAbs view;
        view.OnInitialUpdate();
        view.setWindowTitle(QStringLiteral("Absence Analysis Report"));
        const QDate today = QDate::currentDate();
        view.GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)
            ->SetData(today.addYears(-5).toString(QStringLiteral("dd/MM/yyyy")));
        view.GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(today.toString(QStringLiteral("dd/MM/yyyy")));
        view.CheckDlgButton(CRepAbs::IDC_INCLUDE_LEAVERS, 1);
        if (!view.UpdateData(true))
            throw std::runtime_error("the criteria were refused");
        const QString sql = view.AbsencesSql(QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>"),
                                             QStringLiteral("<<ALL>>"), true);

        const WrittenAndBare t =
            timeReport(view, *app.GetDatabase(false), {sql}, 10, dir.filePath(QStringLiteral("bare.txt")));
        const QStringList& lines = t.lines;
        const double written = t.written;
        const double bare = t.bare;
        const int pages = view.GetPageCount();
        std::printf("absence analysis: %d employees, %lld lines, %d pages\n", kEmployees, (long long)lines.size(),
                    pages);
        if (pages < 1000)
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
            std::printf("written and drawn into a PDF: %d pages in %.0f ms\n", view.GetPageCount(), msSince(timer));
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

        benchTrainingDetails(*app.GetDatabase(false), dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_reports: %s\n", error.what());
        return 1;
    }
    return 0;
}
