// A vacancy search over 2,000 vacancies and 50,000 applicants, from pressing Search until
// the list has painted its first rows, against the bare query of the same vacancies read
// through their recordset. Each figure is the best of several runs; the ratio is to the
// bare query.

#include "Database.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "ProgramBench.h"
#include "TypedListCtrl.h"
#include "VRSearchPage.h"
#include "VRVacancyFilter.h"
#include "VRVacancySearchMainPage.h"
#include "VRVacancySearchView.h"
#include "VRVacancySet.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_vacancysearch {
namespace {

// Keep both sizes even: the statuses alternate between open and not open, and the checks below
// expect exactly kVacancies / 2 open ones, 1,000 of 2,000. With five vacancies, three would be
// open against an expected two.
const int kVacancies = BenchRun::Size(2000, 40);
const int kApplicants = BenchRun::Size(50000, 1000);
const int kRuns = BenchRun::Runs(7);
constexpr int kRowsPerInsert = 500;

// Sends the rows as VALUES lists of at most kRowsPerInsert, so 50,000 applicants take 100
// statements. mid() shortens the last batch by itself, and an empty list sends nothing. Each row
// is joined in unchanged, so it must already be a complete bracketed SQL tuple.
void insertRows(CDatabase& db, const QString& head, const QStringList& rows)
{
    for (qsizetype i = 0; i < rows.size(); i += kRowsPerInsert)
        db.ExecuteSQL(head + rows.mid(i, kRowsPerInsert).join(QLatin1Char(',')));
}

// Every other vacancy open, the rest closed or suspended; the applicants spread over all.
void addVacancies(CDatabase& db)
{
    static const char* const kStatuses[] = {"OPEN", "CLOSED", "OPEN", "SUSPENDED"};
    QStringList vacancies;
    for (int n = 0; n < kVacancies; ++n)
        vacancies << QStringLiteral("('BV%1', 'Post %2', '%3', 'LOC%4', 'DEPT%5', #2025-06-30#)")
                         .arg(n, 5, 10, QLatin1Char('0'))
                         .arg(n % 40)
                         .arg(QLatin1String(kStatuses[n % 4]))
                         .arg(n % 7)
                         .arg(n % 9);
    // The reference is padded to five digits exactly as above, so each applicant names a vacancy
    // that was inserted: with 2,000 vacancies, applicant 1,999 goes to BV01999 and applicant 2,000
    // wraps round to BV00000.
    QStringList applicants;
    for (int id = 1; id <= kApplicants; ++id)
        applicants << QStringLiteral("(%1, 'BV%2', 'Bench %1', 'Ann', FALSE, FALSE)")
                          .arg(id)
                          .arg(id % kVacancies, 5, 10, QLatin1Char('0'));
    // One transaction around both tables, so that the batches are not committed one by one.
    db.BeginTrans();
    insertRows(
        db,
        QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Location], [Department], "
                       "[ClosingDate]) VALUES "),
        vacancies);
    insertRows(db,
               QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], "
                              "[Rejected], [Accepted]) VALUES "),
               applicants);
    db.CommitTrans();
}

// Milliseconds from the click to the painted list. The page must already be open, and the result
// list is read straight after the click, so the search has to be finished when click() returns.
double search(CVRVacancySearchMainPage* page)
{
    QElapsedTimer timer;
    timer.start();
    page->GetDlgItem<QPushButton>(CVRSearchPage::IDC_SEARCH)->click();
    CTypedListCtrl* list = page->GetResults();
    // repaint() draws at once, inside the timed stretch; update() would only queue the painting
    // for an event loop that does not run here.
    list->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Checked after the clock is read, so the check costs the figure nothing.
    if (list->GetRowCount() != kVacancies / 2)
        throw std::runtime_error("the search did not list the open vacancies");
    return ms;
}

// The baseline takes its condition and order from the same filter class, and its time covers
// building them, opening the recordset and stepping through every record.
double bareQuery()
{
    QElapsedTimer timer;
    timer.start();
    CVRVacancyFilter filter;
    filter.SetRefPrefix(QString());
    filter.SetStatus(QStringLiteral("OPEN"));
    filter.SetSort(1, true);
    CVRVacancySet set;
    // GetWhere also receives the set's parameter list, so the condition and its parameters have to
    // come from the same call, before the set is opened.
    set.m_strFilter = filter.GetWhere(set.m_params);
    set.m_strSort = filter.GetOrderBy();
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        throw std::runtime_error("the vacancies could not be read");
    int count = 0;
    for (; !set.IsEOF(); set.MoveNext())
        ++count;
    if (count != kVacancies / 2)
        throw std::runtime_error("the bare query did not find the open vacancies");
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "benchmark failed", [&](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, 10);
        {
            CDatabase db;
            db.OpenEx(connect);
            // The demo's own vacancies must go, or the open ones would no longer number kVacancies
            // / 2. Applicants carry a vacancy's reference, so they are deleted before the
            // vacancies.
            db.ExecuteSQL(QStringLiteral("DELETE FROM [Applicant_Action]"));
            db.ExecuteSQL(QStringLiteral("DELETE FROM [Applicant]"));
            db.ExecuteSQL(QStringLiteral("DELETE FROM [Vacancy]"));
            addVacancies(db);
        }
        CKybApp app;
        CMainFrame frame(app);
        ProgramBench::StartProgram(app, frame, connect);
        app.SetPendingCaption(32932);
        CDocument* doc = app.GetDocTemplate(QStringLiteral("CVRVacancySearchView"))->OpenDocumentFile();
        // Ends as null when no document opened, when it has no view, or when its first view is of
        // another class; all three stop the benchmark below.
        auto* view = doc && !doc->GetViews().empty()
                         ? dynamic_cast<CVRVacancySearchView*>(doc->GetViews().front())
                         : nullptr;
        if (!view)
            throw std::runtime_error("the vacancy search window did not open");
        CVRVacancySearchMainPage* page = view->GetVacancyPage();
        search(page); // the first search pays for fonts and styles once
        double listed = 1e300;
        double bare = 1e300;
        // The two sides alternate, so a slow spell of the machine is less likely to fall on one of
        // them alone.
        for (int run = 0; run < kRuns; ++run) {
            bare = std::min(bare, bareQuery());
            listed = std::min(listed, search(page));
        }
        std::printf(
            "vacancysearch search the open vacancies, %d vacancies and %d applicants: bare query "
            "%6.2f ms, first rows on screen %6.1f ms (goal < 100 ms), ratio %.1f (goal <= 3)\n",
            kVacancies, kApplicants, bare, listed, listed / bare);
        // Both goals must hold: with a bare query of 10 ms the search may take 30 ms, while above
        // about 33 ms the 100 ms limit is the tighter one.
        return BenchRun::Exit(listed < 100 && listed / bare <= 3);
    });
}

} // namespace bench_vacancysearch
