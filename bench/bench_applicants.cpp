// Opening an applicant's window until it has painted, among 5,000 applicants with 20
// actions each, against reading the applicant's row and its actions with bare recordsets.
// Each figure is the best of several runs on different applicants; the ratio is to the bare
// read.

#include "Database.h"
#include "DocTemplate.h"
#include "MDIChildWnd.h"
#include "ProgramBench.h"
#include "RecruitmentViews.h"
#include "VRApplicantActionSet.h"
#include "VRApplicantDoc.h"
#include "VRApplicantSet.h"
#include "VRApplicantView.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_applicants {
namespace {

// run picks its applicants modulo this number, so the ids it opens exist whatever size is chosen.
const int kApplicants = BenchRun::Size(5000, 100);
constexpr int kActionsEach = 20;
constexpr long kFirstApplicant = 1000;
const int kRuns = BenchRun::Runs(7);
constexpr int kRowsPerInsert = 500;

// Joins the rows into INSERT statements of at most 500 rows, so 5,000 applicants take 10 of them.
// mid stops at the end of the list, which lets the last batch be shorter, and an empty list runs
// nothing. The rows follow head directly, so head has to end in VALUES and a space.
void insertRows(CDatabase& db, const QString& head, const QStringList& rows)
{
    for (qsizetype i = 0; i < rows.size(); i += kRowsPerInsert)
        db.ExecuteSQL(head + rows.mid(i, kRowsPerInsert).join(QLatin1Char(',')));
}

void addApplicants(CDatabase& db)
{
    QStringList applicants;
    QStringList actions;
    // The counter runs on across the applicants, which keeps the action IDs unique: the first
    // applicant has 1000000 to 1000019, the second starts at 1000020.
    long actionId = 1000000;
    for (long id = kFirstApplicant; id < kFirstApplicant + kApplicants; ++id) {
        applicants << QStringLiteral("(%1, 'V2025-001', 'Bench %1', 'Ann', 'Ms', FALSE, FALSE, FALSE)").arg(id);
        // Actions 0 to 18 are closed with the response Suitable; the last, 19, stays open with an
        // empty response.
        for (int n = 0; n < kActionsEach; ++n)
            actions << QStringLiteral("(%1, 'Review Application', %2, 'V2025-001', FALSE, '', FALSE, TRUE, "
                                      "#2025-04-19#, #2025-04-01#, %3, '%4')")
                           .arg(actionId++)
                           .arg(id)
                           .arg(n + 1 < kActionsEach ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                                n + 1 < kActionsEach ? QStringLiteral("Suitable") : QString());
    }
    db.BeginTrans();
    insertRows(db, QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], "
                                  "[Title], [Sex], [Rejected], [Accepted]) VALUES "),
               applicants);
    insertRows(db, QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                                  "[TemplateAttached], [DocTemplate], [NeedToGenerate], [ResponseReqd], [ActionDate], "
                                  "[CreationDate], [Closed], [Response]) VALUES "),
               actions);
    db.CommitTrans();
}

// Times from the open call to the end of the painting. The clock is read before the window is
// destroyed, so closing it is not counted.
double openWindow(long id)
{
    QElapsedTimer timer;
    timer.start();
    if (!OpenApplicantWindow(id))
        throw std::runtime_error("the applicant window did not open");
    // The open call gives back success alone, so the view is looked up among the template's
    // documents by path name, such as APP1300.
    CDocTemplate* applicants = CKybApp::instance()->GetDocTemplate(QStringLiteral("CVRApplicantView"));
    CVRApplicantView* view = nullptr;
    for (CDocument* doc : applicants->GetDocuments())
        if (doc->GetPathName() == QStringLiteral("APP%1").arg(id))
            view = static_cast<CVRApplicantDoc*>(doc)->GetApplicantView();
    if (!view)
        throw std::runtime_error("the applicant window has no view");
    // repaint draws at once, where update would wait for the event loop and leave the painting out
    // of the figure.
    view->GetParentFrame()->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    view->GetParentFrame()->DestroyWindow();
    // Events left by the closing are handled here rather than inside the next timing.
    QCoreApplication::processEvents();
    return ms;
}

double readRows(long id)
{
    QElapsedTimer timer;
    timer.start();
    CVRApplicantSet applicant;
    CVRApplicantActionSet actions;
    if (!OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(id), &applicant) || applicant.IsEOF() ||
        !OpenSet(QStringLiteral("[Applicant_Action] WHERE [ApplicantID] = %1").arg(id), &actions))
        throw std::runtime_error("the applicant's rows could not be read");
    int count = 0;
    for (; !actions.IsEOF(); actions.MoveNext())
        ++count;
    // A read that finds too few rows would look fast, so it throws instead of giving a figure.
    if (count != kActionsEach)
        throw std::runtime_error("the applicant's actions are not all there");
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "benchmark failed", [&](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, 10);
        {
            // The block ends this connection's life before the program starts on the same data
            // source.
            CDatabase db;
            db.OpenEx(connect);
            addApplicants(db);
        }
        CKybApp app;
        CMainFrame frame(app);
        ProgramBench::StartProgram(app, frame, connect);
        openWindow(kFirstApplicant); // the first window pays for fonts and styles once
        double window = 1e300;
        double rows = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            // With 5,000 applicants, runs 0, 1 and 6 take 1300, 1917 and 5002. The bare read goes
            // first, so it gains nothing from rows the window has just loaded.
            const long id = kFirstApplicant + (300 + run * 617) % kApplicants;
            rows = std::min(rows, readRows(id));
            window = std::min(window, openWindow(id));
        }
        std::printf("applicants open an applicant's window, %d applicants with 20 actions: bare read of its rows "
                    "%6.2f ms, window on screen %6.1f ms (goal < 100 ms), ratio %.1f (goal <= 40)\n",
                    kApplicants, rows, window, window / rows);
        // Both limits must hold: 50 ms against a bare read of 1 ms is quick enough but fails with
        // a ratio of 50.
        return BenchRun::Exit(window < 100 && window / rows <= 40);
    });
}

} // namespace bench_applicants
