// Closing a company holiday year for 10,000 employees: the close (its reads, its writes in
// one transaction) and the audit report written into the report file, against bare
// statements making the same reads and writes and writing nothing else. The database is put
// back between runs; each figure is the best of a few runs.

#include "BenchRun.h"
#include "DataSource.h"
#include "Database.h"
#include "DC.h"
#include "HolYearCloseRun.h"
#include "OdbcStatement.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bench_holyearclose {
namespace {

// Builds a company in a temporary SQLite database and times two ways of closing its 2024 holiday
// year against each other. run makes the schema, calls fill once, then alternates timedBare and
// timedClose on the same connection. restore follows each of them, since both write the same rows
// and each must start from the same open years. The number of years closed and the number of 2025
// rows are compared between the two before the best times are printed and held to the goals.
const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(3);

// Prepares a new statement on each call, which suits SQL run once; fill and timedBare keep
// prepared statements for what they repeat for each employee. The values bind to the question
// marks in order.
void exec(CDatabase& db, const QString& sql, const std::vector<QVariant>& values = {})
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
}

// A company on one profile: everyone has an open 2024 with three bookings; every tenth
// has 2025 already, every twentieth left in 2024, every fiftieth has 2023 still open.
void fill(CDatabase& db)
{
    // One transaction for all the rows: SQLite would otherwise commit each insert by itself, over
    // 50,000 of them at 10,000 employees.
    db.BeginTrans();
    exec(db, QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
    for (int year : {2023, 2024, 2025})
        exec(db, QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', '%1', #%1-01-01#, #%1-12-31#)")
                     .arg(year));
    OdbcStatement employee(db);
    employee.prepare(db.rewrite(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [HolProfile], "
                                               "[holdays], [left], [dateleft]) VALUES (?, ?, ?, 'Plan', ?, ?, ?)")));
    OdbcStatement year(db);
    year.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], "
                                           "[Profile], [Open]) VALUES (?, ?, ?, ?, 'Plan', TRUE)")));
    OdbcStatement booking(db);
    booking.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], "
                                              "[EndDate], [Taken]) VALUES (?, 'Plan', '2024', ?, ?, ?)")));
    for (int id = 1; id <= kEmployees; ++id) {
        // A multiple of 20 is also one of 10, so everyone who left has a 2025 row as well.
        const bool left = id % 20 == 0;
        employee.bindParameters({id, QStringLiteral("Surname%1").arg(id), QStringLiteral("First"), 20 + id % 10,
                                 left, left ? QVariant(QStringLiteral("2024-06-30 00:00:00")) : QVariant()});
        employee.execute();
        year.bindParameters({id, QStringLiteral("2024"), 25.0, double(id % 6)});
        year.execute();
        if (id % 10 == 0) {
            year.bindParameters({id, QStringLiteral("2025"), 25.0, 0.0});
            year.execute();
        }
        // An open 2023 makes the bare close pass over employees 50, 100 and so on, so their 2024
        // stays open: 200 of 10,000, leaving 9,800 years to close.
        if (id % 50 == 0) {
            year.bindParameters({id, QStringLiteral("2023"), 25.0, 0.0});
            year.execute();
        }
        for (int month = 3; month <= 9; month += 3) {
            // The text stops before the last digit of the day, which the next lines add: month 3
            // gives 2024-03-02 to 2024-03-06.
            const QString day = QStringLiteral("2024-%1-0").arg(month, 2, 10, QLatin1Char('0'));
            booking.bindParameters({id, day + QStringLiteral("2 00:00:00"), day + QStringLiteral("6 00:00:00"),
                                    5.0 + id % 3});
            booking.execute();
        }
    }
    // The note marks the 2025 rows that were there before any close. restore deletes only those
    // without one, so this must run before the first close.
    exec(db, QStringLiteral("UPDATE [e-holyear] SET [Notes] = 'kept' WHERE [YearNo] = '2025'"));
    if (!db.CommitTrans())
        throw std::runtime_error("the company could not be made");
}

// Puts the company back as it was before a close.
void restore(CDatabase& db)
{
    exec(db, QStringLiteral("UPDATE [e-holyear] SET [Open] = TRUE WHERE [YearNo] = '2024'"));
    exec(db, QStringLiteral("DELETE FROM [e-holyear] WHERE [YearNo] = '2025' AND [Notes] IS NULL"));
}

// The first column of the first row as a number, or -1 when the query gives no row.
long count(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    return st.fetch() ? st.getText(1).toLong() : -1;
}

// These dates must agree with the ones written out in timedBare, or the two would close different
// years.
HolYearCloseCriteria criteria()
{
    HolYearCloseCriteria c;
    c.profile = QStringLiteral("Plan");
    c.year = QStringLiteral("2024");
    c.start = QStringLiteral("2024-01-01");
    c.end = QStringLiteral("2024-12-31");
    return c;
}

// The close as the window makes it, and its report.
double timedClose(CDatabase& db, const CReportFonts& fonts, CReportFile& file, int& lines)
{
    // The clock takes in the close, its commit and the making, writing and closing of the report
    // file; the fonts were measured beforehand in run.
    QElapsedTimer timer;
    timer.start();
    CHolYearCloseRun run(criteria());
    if (!run.Close(db))
        throw std::runtime_error(run.Error().toStdString());
    if (!file.Create(10500, fonts.m_nFooterHeight))
        throw std::runtime_error("no report file");
    run.WriteReport(file, fonts, QStringLiteral("Bench Ltd"), true);
    file.Close();
    lines = int(run.Lines().size());
    return double(timer.nsecsElapsed()) / 1e6;
}

// The same reads and writes as bare statements.
double timedBare(CDatabase& db, int& lines)
{
    QElapsedTimer timer;
    timer.start();
    // Hands each row to the callback while the statement is still open, so a callback may run
    // other statements on the connection between fetches, as the last query here does.
    const auto query = [&db](const QString& sql, const std::vector<QVariant>& values, auto row) {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(values);
        st.execute();
        while (st.fetch())
            row(st);
    };
    db.BeginTrans();
    QString next;
    query(QStringLiteral("SELECT [YearNo], [StartDate] FROM [v-holyear] WHERE [Profile] = ? AND [StartDate] > "
                         "#2024-12-31# ORDER BY [StartDate]"),
          {QStringLiteral("Plan")}, [&](OdbcStatement& st) {
              // Ordered by start date, the first row is the year that follows, 2025 here. The
              // later rows are still fetched but change nothing.
              if (next.isEmpty()) {
                  next = st.getText(1);
                  st.getText(2);
              }
          });
    std::unordered_map<long, QString> earliest;
    // Used for two queries, on the years' own start dates and on the profile's, and keeps the
    // earliest open start of each employee. Dates cut to yyyy-mm-dd sort as text in date order.
    const auto open = [&](OdbcStatement& st) {
        const long id = st.getText(1).toLong();
        const QString start = st.getText(2).left(10);
        auto [at, added] = earliest.emplace(id, start);
        if (!added && start < at->second)
            at->second = start;
    };
    query(QStringLiteral("SELECT [empid], [StartDate] FROM [e-holyear] WHERE [Open] = TRUE AND [StartDate] IS NOT NULL"),
          {}, open);
    query(QStringLiteral("SELECT [e-holyear].[empid], [v-holyear].[StartDate] FROM [e-holyear] INNER JOIN [v-holyear] ON "
                         "([e-holyear].[YearNo] = [v-holyear].[YearNo]) AND ([e-holyear].[Profile] = "
                         "[v-holyear].[Profile]) WHERE [e-holyear].[Open] = TRUE"),
          {}, open);
    std::unordered_map<long, double> taken;
    query(QStringLiteral("SELECT [empid], [YearNo], SUM([Taken]) FROM [e-hols] WHERE [Profile] = ? AND [YearNo] = ? "
                         "GROUP BY [empid], [YearNo]"),
          {QStringLiteral("Plan"), QStringLiteral("2024")},
          [&](OdbcStatement& st) {
              const long id = st.getText(1).toLong();
              st.getText(2);
              taken[id] = st.getText(3).toDouble();
          });
    // Two reasons to add no next year: the employee has one already, or left before it begins.
    std::unordered_set<long> hasNext;
    std::unordered_set<long> gone;
    query(QStringLiteral("SELECT [empid] FROM [e-holyear] WHERE [Profile] = ? AND [YearNo] = ?"),
          {QStringLiteral("Plan"), next}, [&](OdbcStatement& st) { hasNext.insert(st.getText(1).toLong()); });
    query(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [left] = TRUE AND [dateleft] < #2025-01-01#"), {},
          [&](OdbcStatement& st) { gone.insert(st.getText(1).toLong()); });
    OdbcStatement close(db);
    close.prepare(db.rewrite(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [empid] = ? AND [Profile] = ? "
                                            "AND [YearNo] = ?")));
    OdbcStatement add(db);
    add.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], "
                                          "[Profile], [Open]) VALUES (?, ?, ?, ?, ?, TRUE)")));
    lines = 0;
    query(QStringLiteral("SELECT [e-holyear].[empid], [e-holyear].[YearNo], [e-holyear].[Entitlement], "
                         "[e-holyear].[PrevYear], [e-holyear].[StartDate], [Employee].[Surname], [Employee].[Firstname], "
                         "[Employee].[holdays] FROM [e-holyear] LEFT JOIN [Employee] ON [Employee].[empid] = "
                         "[e-holyear].[empid] WHERE [e-holyear].[Profile] = ? AND [e-holyear].[YearNo] = ? AND "
                         "[e-holyear].[Open] = TRUE ORDER BY [e-holyear].[empid]"),
          {QStringLiteral("Plan"), QStringLiteral("2024")}, [&](OdbcStatement& st) {
              const long id = st.getText(1).toLong();
              const QString year = st.getText(2);
              const double entitlement = st.getText(3).toDouble() + st.getText(4).toDouble();
              // Columns whose values go unused are still read, so that the bare side pays for
              // fetching them too.
              st.getText(5);
              st.getText(6);
              st.getText(7);
              const double days = st.getText(8).toDouble();
              // An earlier year is still open, so this one is neither closed nor counted; the
              // return only moves on to the next row.
              if (auto at = earliest.find(id); at != earliest.end() && at->second < QLatin1String("2024-01-01"))
                  return;
              // Employee 7 has 25 + 1 days and three bookings of 6, so 26 - 18 = 8 are carried
              // into 2025, beside a new entitlement of 27. Without bookings, taken[id] gives 0.
              const double carried = entitlement - taken[id];
              if (!hasNext.count(id) && !gone.count(id)) {
                  add.bindParameters({qlonglong(id), next, days, carried, QStringLiteral("Plan")});
                  add.execute();
              }
              // Closed even when no next year was added, so a leaver's 2024 is closed too.
              close.bindParameters({qlonglong(id), QStringLiteral("Plan"), year});
              close.execute();
              ++lines;
          });
    if (!db.CommitTrans())
        throw std::runtime_error("the bare close was not committed");
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    // Declared first so that it is destroyed last: the database inside is closed before the
    // directory is removed.
    QTemporaryDir dir;
    // Qt chooses its platform when the QApplication is made, so this has to come before it. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
    QApplication app(argc, argv);
    DataSource::useQuietDriverConfig(dir.path());
    try {
        CDatabase db;
        db.OpenEx(DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite")))));
        Schema::CreateOptions options;
        options.adminPassword = QStringLiteral("ADMIN");
        options.organisationName = QStringLiteral("Bench Ltd");
        Schema::create(db, options);
        fill(db);

        // 3937 dots a metre is 100 an inch, so 850 by 1100 pixels make a page of 8.5 by 11 inches.
        QImage page(850, 1100, QImage::Format_RGB32);
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        CDC dc(&page);
        CReportFonts fonts;
        // Must come before the first timedClose, which takes the footer height from these fonts.
        fonts.MeasureLineHeights(dc);
        CReportFile file;

        double ours = 1e300;
        double bare = 1e300;
        int ourLines = 0;
        int bareLines = 0;
        long added = 0;
        const QString nextYears = QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [YearNo] = '2025'");
        for (int run = 0; run < kRuns; ++run) {
            bare = std::min(bare, timedBare(db, bareLines));
            // Counted before restore deletes the added rows. The count includes the 2025 rows fill
            // made: 1,000 of those and 9,000 added make 10,000.
            const long bareAdded = count(db, nextYears);
            restore(db);
            ours = std::min(ours, timedClose(db, fonts, file, ourLines));
            added = count(db, nextYears);
            BenchRun::RequireSame(added == bareAdded, "the two closes did not add the same years");
            restore(db);
        }
        // Equal counts are not enough, as two closes that both did nothing would agree at 0. The
        // counts are those of the last run.
        BenchRun::RequireSame(ourLines == bareLines && ourLines > 0, "the two closes did not close the same years");
        std::printf("holiday-year close of %d employees (%d years closed, %ld rows for the next year, %d report "
                    "pages): close and report %7.1f ms (goal < 10 s), bare statements %7.1f ms, ratio %.2f (goal <= 2)\n",
                    kEmployees, ourLines, added, file.GetPageCount(), ours, bare, ours / bare);
        // Both goals must hold: under 10,000 ms for close and report together, and at most twice
        // the bare time, though the bare side writes no report.
        return BenchRun::Exit(ours < 10000 && ours / bare <= 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_holyearclose: %s\n", e.what());
        return 2;
    }
}

} // namespace bench_holyearclose
