// The picker's employee search in an update wizard, on a demo company of 20,000 employees
// (50,000 too with --large), on each engine: the search of every current employee sorted by
// surname, which lists the first 1,000, against its statement with that limit read by one
// plain loop; then Add All of the 1,000 listed, and Add of the 1,000 all selected, each against
// one statement reading which of them the user may take. Each with the longest wait of a queued
// event in the window meanwhile.

#include "CompanySizes.h"
#include "EmpSelectSheet.h"
#include "OdbcStatement.h"
#include "SearchEmployee.h"
#include "SearchSheetEmployee.h"
#include "SetBasedRead.h"
#include "TypedListCtrl.h"
#include "UserAccess.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace bench_empsearch {
namespace {

const int kRuns = BenchRun::Runs(3);

using Timed = ProgramBench::WindowWait;

// The statement with its limit, read row by row: the surnames it lists, in order (employees
// of one surname may come in any order).
double bareSearch(CDatabase& db, QStringList& surnames)
{
    EmployeeSearchCriteria criteria;
    std::vector<QVariant> none;
    QString sql = CSearchSheetEmployee::BuildStatement(criteria, 1, true, QDate::currentDate(), none);
    sql.replace(0, int(std::strlen("SELECT")),
                QStringLiteral("SELECT TOP %1").arg(CSearchSheetEmployee::kMaxRows));
    QElapsedTimer timer;
    timer.start();
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    surnames.clear();
    while (st.fetch()) {
        st.getText(1);
        surnames << st.getText(2);
        for (SQLUSMALLINT column = 3; column <= 6; ++column)
            st.getText(column);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

QList<long> listedIds(const CTypedListCtrl& list)
{
    QList<long> ids;
    for (int row = 0; row < list.GetRowCount(); ++row)
        ids << list.GetCellText(row, 0).toLong();
    return ids;
}

bool measure(const QString& engine, const QString& connect, int employees)
{
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    CDatabase db;
    db.OpenEx(connect);
    CEmpSelectSheet picker(QStringLiteral("Update Wizard"));
    picker.m_bUpdateWizard = true;
    picker.SetWizardPages();
    picker.SetWizardMode();
    picker.Create();
    if (!picker.SetActivePage(&picker.m_searchPage))
        throw std::runtime_error("the search page did not open");
    CSearchEmployee& page = picker.m_searchPage;
    page.GetCriteriaSheet()->m_nSortColumn = 1;
    page.GetCriteriaSheet()->m_bAscending = true;
    // The program's shared connection is opened at its start, and has read the employees
    // before (the server then knows the table): one search first, untimed.
    app.GetDatabase(false);
    app.GetDatabase(true);
    page.OnSearch();
    QCoreApplication::processEvents();

    Timed search{1e300, 0};
    Timed addAll{1e300, 0};
    Timed addSelected{1e300, 0};
    double bareSearched = 1e300;
    double bareTaken = 1e300;
    QStringList bareSurnames;
    int bareCount = 0;
    for (int run = 0; run < kRuns; ++run) {
        bareSearched = std::min(bareSearched, bareSearch(db, bareSurnames));
        const Timed searched = ProgramBench::TimedOnWindow([&] { page.OnSearch(); }, [] { return true; });
        search.ms = std::min(search.ms, searched.ms);
        search.longestWait = std::max(search.longestWait, searched.longestWait);
        QStringList surnames;
        for (int row = 0; row < page.GetResults()->GetRowCount(); ++row)
            surnames << page.GetResults()->GetCellText(row, 1);
        BenchRun::RequireSame(surnames == bareSurnames && !surnames.isEmpty(),
                              "the search did not list the statement's first rows");
        const QList<long> listed = listedIds(*page.GetResults());

        bareTaken = std::min(bareTaken, SetBasedRead::IdsWithin(db, listed, UserAccessFilter(), bareCount));
        picker.m_empIds.clear();
        const Timed added = ProgramBench::TimedOnWindow([&] { page.OnAddAll(); }, [] { return true; });
        addAll.ms = std::min(addAll.ms, added.ms);
        addAll.longestWait = std::max(addAll.longestWait, added.longestWait);
        BenchRun::RequireSame(picker.m_empIds.size() == bareCount && bareCount > 0,
                              "Add All did not take the employees the statement found");
        picker.m_empIds.clear();
        page.GetResults()->selectAll();
        const Timed selected = ProgramBench::TimedOnWindow([&] { page.OnAdd(); }, [] { return true; });
        addSelected.ms = std::min(addSelected.ms, selected.ms);
        addSelected.longestWait = std::max(addSelected.longestWait, selected.longestWait);
        BenchRun::RequireSame(picker.m_empIds.size() == bareCount,
                              "Add of every row did not take the employees the statement found");
    }
    picker.m_empIds.clear();
    picker.SetChoiceHeld(false);
    std::printf(
        "%-10s employee search of %d employees sorted by surname, %lld listed: statement with its limit "
        "%6.1f ms, search %7.1f ms, longest wait of the window %6.1f ms (goal <= 200 ms), ratio %.2f "
        "(goal <= 3)\n",
        qPrintable(engine), employees, (long long)bareSurnames.size(), bareSearched, search.ms,
        search.longestWait, search.ms / bareSearched);
    std::printf(
        "%-10s Add All of %d listed of %d employees: one statement %6.1f ms, Add All %7.1f ms, longest "
        "wait of the window %6.1f ms (goal <= 200 ms), ratio %.2f (goal <= 3)\n",
        qPrintable(engine), bareCount, employees, bareTaken, addAll.ms, addAll.longestWait,
        addAll.ms / bareTaken);
    std::printf(
        "%-10s Add of %d selected of %d employees: one statement %6.1f ms, Add %7.1f ms, longest wait of "
        "the window %6.1f ms (goal <= 200 ms), ratio %.2f (goal <= 3)\n",
        qPrintable(engine), bareCount, employees, bareTaken, addSelected.ms, addSelected.longestWait,
        addSelected.ms / bareTaken);
    return search.ms / bareSearched <= 3 && search.longestWait <= 200 && addAll.ms / bareTaken <= 3 &&
           addAll.longestWait <= 200 && addSelected.ms / bareTaken <= 3 && addSelected.longestWait <= 200;
}

} // namespace

int run(int argc, char** argv)
{
    return CompanySizes::Main(argc, argv, "bench_empsearch", measure);
}

} // namespace bench_empsearch
