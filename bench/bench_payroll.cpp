// The payroll export of 10,000 employees (a first export: every line written and every
// snapshot row made) and the import of a 10,000-line file (every employee's row, second
// row, pay and job rows corrected: in batches, a savepoint a group of lines), each
// against bare statements making the same reads and writes in one transaction, on a company
// shaped like the demonstration one; the import is timed as the user meets it, from Import
// pressed in its window to its audit shown in preview, and held to a ceiling of its own too,
// on PostgreSQL also with the server 0.2 ms a round trip away (a delaying proxy), its round
// trips a line counted: a department's server is on the network, where the round trips, not
// the server's work, set what the user waits. Then the import of a file whose first half
// the database refuses against the same file the other way round (a refused line must leave
// nothing behind that slows the lines after it). On SQLite, and on PostgreSQL too while
// scripts/pg-up runs. The database is put back between runs; each figure is the best of a
// few runs.

#include "BenchCompany.h"
#include "BenchRun.h"
#include "CommonDialogs.h"
#include "DataSource.h"
#include "DelayProxy.h"
#include "Database.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "PayrollExportRun.h"
#include "PayrollFile.h"
#include "PayrollImport.h"
#include "PayrollImportRun.h"
#include "PostgresBench.h"
#include "PrintPreview.h"
#include "Schema.h"
#include "Settings.h"
#include "SystemParameters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace bench_payroll {
namespace {

const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(3);

void exec(CDatabase& db, const QString& sql, const std::vector<QVariant>& values = {})
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    if (!values.empty())
        st.bindParameters(values);
    st.execute();
}

// A text of some length, as the demonstration company's rows hold them.
QString filler(const char* what, int id)
{
    return QStringLiteral("%1 %2 of the demonstration company's kind").arg(QLatin1String(what)).arg(id);
}

// The newest job row of an employee starts on this day: every fifth has two rows.
QString jobStart(int id)
{
    return id % 5 == 0 ? QStringLiteral("2003-01-01 00:00:00") : QStringLiteral("2000-01-01 00:00:00");
}

// Shaped like the demonstration company: full rows, three pay rows an employee (the newest
// open) and a job row or two (some 29,000 pay rows and 12,000 job rows for 10,000).
void fill(CDatabase& db)
{
    db.BeginTrans();
    OdbcStatement employee(db);
    employee.prepare(db.rewrite(QStringLiteral(
        "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [title], [dob], [PayrollID], [dateemploy], "
        "[left], [IncludeInPayroll], [homeadd1], [homeadd2], [homeadd3], [homepost], [NIno], [bankname], "
        "[bankadd1], [bankacc], [banksort], [BankAccountName], [UserDefChar1], [UserDefChar2], [UserDefNumber1]) "
        "VALUES (?, ?, 'Ann', 'Mrs', '1970-02-01 00:00:00', ?, '2000-01-01 00:00:00', FALSE, TRUE, 'High Street', "
        "?, 'Northtown', 'NT1 2AB', 'AB123456C', 'Bank', ?, '12345678', '10-20-30', ?, ?, ?, 1.5)")));
    OdbcStatement second(db);
    second.prepare(db.rewrite(QStringLiteral(
        "INSERT INTO [Employee2] ([empid], [UserDefChar11], [UserDefChar12], [UserDefNumber6]) VALUES (?, ?, ?, 2)")));
    OdbcStatement pay(db);
    pay.prepare(db.rewrite(QStringLiteral(
        "INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period], [Notes], [changereason], "
        "[UserDefChar1], [UserDefChar2], [UserDefNumber1]) VALUES (?, ?, ?, ?, 'Monthly', ?, ?, ?, ?, 3)")));
    OdbcStatement job(db);
    job.prepare(db.rewrite(QStringLiteral(
        "INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [Notes], [changereason], [HoursPerWeek], [Shift], "
        "[UserDefChar1], [UserDefChar2]) VALUES (?, ?, ?, ?, ?, 37.5, 'Days', ?, ?)")));
    const QVariant open;
    for (int id = 1; id <= kEmployees; ++id) {
        employee.bindParameters({id, QStringLiteral("Surname%1").arg(id), QStringLiteral("P%1").arg(id),
                                 filler("Street", id), filler("Branch", id), filler("Account", id),
                                 filler("Note", id), filler("Remark", id)});
        employee.execute();
        second.bindParameters({id, filler("Second", id), filler("More", id)});
        second.execute();
        for (const auto& [from, to] : {std::pair{"2000-01-01", "2001-12-31"}, std::pair{"2002-01-01", "2003-12-31"},
                                       std::pair{"2004-01-01", ""}}) {
            pay.bindParameters({id, QStringLiteral("%1 00:00:00").arg(QLatin1String(from)),
                                *to ? QVariant(QStringLiteral("%1 00:00:00").arg(QLatin1String(to))) : open,
                                20000.0 + id * 1.25, filler("Pay note", id), filler("Review", id),
                                filler("Scale", id), filler("Point", id)});
            pay.execute();
        }
        if (id % 5 == 0) {
            job.bindParameters({id, QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2002-12-31 00:00:00"),
                                filler("Job note", id), filler("Move", id), filler("Site", id), filler("Team", id)});
            job.execute();
        }
        job.bindParameters({id, jobStart(id), open, filler("Job note", id), filler("Move", id), filler("Site", id),
                            filler("Team", id)});
        job.execute();
    }
    exec(db,
         QStringLiteral("INSERT INTO [v-ProfileHeader] ([Name], [Frequency]) VALUES ('Monthly', 'Monthly')"));
    int order = 0;
    for (const char* field :
         {"[Employee].[PayrollID]", "[Employee].[Surname]", "[Employee].[Firstname]", "[Employee].[dob]",
          "[Employee].[left]", "[e-payhist].[pay]", "[e-jobs].[datefrom]"})
        exec(db,
             QStringLiteral("INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) VALUES "
                            "('Monthly', 'N', ?, ?)"),
             {QString::fromLatin1(field), ++order});
    if (!db.CommitTrans())
        throw std::runtime_error("the company was not stored");
}

// In one transaction: four deletes committed alone left each run a different amount of
// journal and free pages to meet, which made the export's figure vary from run to run.
void forgetSnapshot(CDatabase& db)
{
    db.BeginTrans();
    for (const char* table : {"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs"})
        exec(db, QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
    if (!db.CommitTrans())
        throw std::runtime_error("the snapshot was not forgotten");
}

double timedExport(CDatabase& db, const QString& path, int& lines)
{
    PayrollExportCriteria criteria;
    criteria.profile = QStringLiteral("Monthly");
    criteria.path = path;
    CPayrollExportRun run(criteria);
    QElapsedTimer timer;
    timer.start();
    if (!run.Export(db))
        throw std::runtime_error(run.Error().toStdString());
    lines = run.NewCount();
    return double(timer.nsecsElapsed()) / 1e6;
}

void bareQuery(CDatabase& db, const QString& sql, int columns,
               const std::function<void(const QStringList&)>& row)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.execute();
    QStringList values;
    while (st.fetch()) {
        values.clear();
        for (int i = 1; i <= columns; ++i)
            values << st.getText(SQLUSMALLINT(i));
        row(values);
    }
}

// The export's reads and writes as bare statements: the employees, their pay and job rows,
// the snapshot's rows, each snapshot table's new rows (the keys and the values sent) inserted
// many to a statement, one line each.
double timedBareExport(CDatabase& db, const QString& path, int& lines)
{
    QElapsedTimer timer;
    timer.start();
    db.BeginTrans();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the bare export");
    std::vector<QStringList> employees;
    bareQuery(db,
              QStringLiteral(
                  "SELECT [empid], [dateemploy], [left], [PayrollID], [Surname], [Firstname], [dob] FROM "
                  "[Employee] WHERE [IncludeInPayroll] = TRUE ORDER BY [empid]"),
              7, [&](const QStringList& r) { employees.push_back(r); });
    QHash<long, QStringList> pay;
    bareQuery(
        db,
        QStringLiteral(
            "SELECT [e-payhist].[empid], [e-payhist].[datefrom], [e-payhist].[period], [e-payhist].[pay] "
            "FROM [e-payhist] INNER JOIN [Employee] ON [e-payhist].[empid] = [Employee].[empid] WHERE "
            "[Employee].[IncludeInPayroll] = TRUE ORDER BY [e-payhist].[empid], [e-payhist].[datefrom] DESC"),
        4, [&](const QStringList& r) {
            if (!pay.contains(r[0].toLong()))
                pay.insert(r[0].toLong(), r);
        });
    QHash<long, QStringList> jobs;
    bareQuery(db,
              QStringLiteral(
                  "SELECT [e-jobs].[empid], [e-jobs].[datefrom] FROM [e-jobs] INNER JOIN [Employee] ON "
                  "[e-jobs].[empid] = [Employee].[empid] WHERE [Employee].[IncludeInPayroll] = TRUE ORDER BY "
                  "[e-jobs].[empid], [e-jobs].[datefrom] DESC"),
              2, [&](const QStringList& r) {
                  if (!jobs.contains(r[0].toLong()))
                      jobs.insert(r[0].toLong(), r);
              });
    for (const char* table : {"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs"})
        bareQuery(db, QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table)), 3,
                  [](const QStringList&) {});
    bareQuery(db, QStringLiteral("SELECT [empid] FROM [Employee2]"), 1, [](const QStringList&) {});
    // Many rows to a statement, as a bulk load would write them.
    const auto insertAll = [&db](const QString& head, int columns, const std::vector<QVariant>& values) {
        const int perStatement = 900 / columns;
        const QString row = QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(u',') + QLatin1Char(')');
        for (size_t from = 0; from < values.size(); from += size_t(perStatement) * columns) {
            const size_t end = std::min(values.size(), from + size_t(perStatement) * columns);
            const int rows = int(end - from) / columns;
            exec(db, head + QStringList(rows, row).join(u','),
                 std::vector<QVariant>(values.begin() + from, values.begin() + end));
        }
    };
    std::vector<QVariant> e, e2, p, j;
    for (const QStringList& r : employees) {
        const long id = r[0].toLong();
        e.insert(e.end(), {qlonglong(id), r[1].left(19), r[3], r[4], r[5], r[6].left(19)});
        e2.push_back(qlonglong(id));
        p.insert(p.end(), {qlonglong(id), pay[id][1].left(19), pay[id][2], pay[id][3].toDouble()});
        j.insert(j.end(), {qlonglong(id), jobs[id][1].left(19)});
    }
    insertAll(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [dateemploy], [PayrollID], [Surname], "
                             "[Firstname], [dob]) VALUES "),
              6, e);
    insertAll(QStringLiteral("INSERT INTO [PIEmployee2] ([empid]) VALUES "), 1, e2);
    insertAll(QStringLiteral("INSERT INTO [PIE-PayHist] ([empid], [datefrom], [period], [pay]) VALUES "), 4, p);
    insertAll(QStringLiteral("INSERT INTO [PIE-Jobs] ([empid], [datefrom]) VALUES "), 2, j);
    lines = 0;
    for (const QStringList& r : employees) {
        const long id = r[0].toLong();
        file.write((QStringLiteral("N,") + r[3] + u',' + r[4] + u',' + r[5] + u',' + r[6] + u',' + r[2] +
                    u',' + pay[id][3] + u',' + jobs[id][1] + QStringLiteral("\r\n"))
                       .toUtf8());
        ++lines;
    }
    file.close();
    if (!db.CommitTrans())
        throw std::runtime_error("the bare export was not committed");
    return double(timer.nsecsElapsed()) / 1e6;
}

// U lines for the employees first to last; those the refused predicate names carry the
// address the database refuses (see refuseMarkedUpdates).
QByteArray importFile(const std::function<bool(int id)>& refused = {})
{
    return PayrollUpdateFile(kEmployees, [&refused](int id, QStringList& fields) {
        fields[10] = refused && refused(id) ? QStringLiteral("refused") : QString();
        fields[57] = QStringLiteral("01/01/2004");
        fields[59] = QString::number(21000.0 + id);
        fields[60] = QStringLiteral("Monthly");
        fields[62] = jobStart(id).left(10);
    });
}

// A trigger by which the database refuses an employee's update that sets the address
// "refused", as it would refuse any line's write.
void refuseMarkedUpdates(CDatabase& db)
{
    if (db.engine() == SqlEngine::PostgreSQL) {
        OdbcStatement(db).execDirect(QStringLiteral(
            "CREATE FUNCTION bench_refuse() RETURNS trigger AS $$ BEGIN IF NEW.\"homeadd2\" = 'refused' THEN "
            "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        OdbcStatement(db).execDirect(
            QStringLiteral("CREATE TRIGGER bench_refuse BEFORE UPDATE ON \"Employee\" FOR EACH ROW EXECUTE "
                           "FUNCTION bench_refuse()"));
    } else {
        OdbcStatement(db).execDirect(QStringLiteral(
            "CREATE TRIGGER bench_refuse BEFORE UPDATE ON [Employee] WHEN NEW.[homeadd2] = 'refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
}

double timedImport(CDatabase& db, const QByteArray& data, int& applied)
{
    CPayrollImportRun run{QString()};
    QElapsedTimer timer;
    timer.start();
    if (!run.ImportData(db, data))
        throw std::runtime_error(run.Error().toStdString());
    applied = run.Updated();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Import pressed in the window with the file chosen: the file read and imported off the
// window's thread on a connection of its own, the progress on the form, the outcome's
// message, then the audit written and its first page shown in preview. The lines applied.
double timedWindowImport(const QString& path, int& applied)
{
    CPayrollImport view;
    view.OnInitialUpdate();
    SetFileDialogHook([path](const FileDialogRequest&) { return path; });
    QEventLoop finished;
    QObject::connect(&view, &CPayrollRunView::runFinished, &finished, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    view.OnImport();
    finished.exec();
    SetFileDialogHook({});
    if (!view.LastRun())
        throw std::runtime_error("the import in its window was not stored");
    while ((!view.GetPrintPreview() || view.GetPrintPreview()->GetPageCount() == 0) && timer.elapsed() < 120000)
        QApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!view.GetPrintPreview())
        throw std::runtime_error("the import's audit was not shown");
    view.ClosePrintPreview();
    QApplication::processEvents();
    applied = view.LastRun()->Updated();
    return ms;
}

// The import's reads and writes as bare statements in one transaction: the employees by
// payroll number, the newest pay and job rows and the second rows read once, then for each
// line the four updates.
double timedBareImport(CDatabase& db, int& applied)
{
    QElapsedTimer timer;
    timer.start();
    db.BeginTrans();
    OdbcStatement employee(db), employee2(db), pay(db), job(db);
    QHash<QString, QStringList> byPayroll;
    bareQuery(db,
              QStringLiteral("SELECT [empid], [IncludeInPayroll], [Firstname], [Surname], [PayrollID] FROM "
                             "[Employee] WHERE [PayrollID] IS NOT NULL ORDER BY [empid]"),
              5, [&byPayroll](const QStringList& r) { byPayroll.insert(r[4].toLower(), r); });
    QHash<long, QStringList> newest;
    for (const char* table : {"e-payhist", "e-jobs"})
        bareQuery(
            db,
            QStringLiteral("SELECT [empid], [datefrom], [dateto] FROM [%1] ORDER BY [empid], [datefrom] DESC")
                .arg(QLatin1String(table)),
            3, [&newest](const QStringList& r) { newest.insert(r[0].toLong(), r); });
    QSet<long> second;
    bareQuery(db, QStringLiteral("SELECT [empid] FROM [Employee2]"), 1,
              [&second](const QStringList& r) { second.insert(r[0].toLong()); });
    QStringList columns =
        QStringLiteral("Surname,Firstname,Middle Names,title,dob,NIno,homeadd1,homeadd2,homeadd3,homeadd4,"
                       "homeadd5,homepost,dateemploy,left,dateleft,bankname,bankadd1,bankadd2,bankadd3,"
                       "bankadd4,bankpost,bankacc,banksort,BankAccountName")
            .split(u',');
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("UserDefChar%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("UserDefNumber%1").arg(i);
    QStringList sets;
    for (const QString& c : columns)
        sets << QStringLiteral("[%1] = ?").arg(c);
    employee.prepare(
        db.rewrite(QStringLiteral("UPDATE [Employee] SET %1 WHERE [empid] = ?").arg(sets.join(u','))));
    QStringList sets2;
    for (int i = 11; i <= 20; ++i)
        sets2 << QStringLiteral("[UserDefChar%1] = ?").arg(i);
    for (int i = 6; i <= 10; ++i)
        sets2 << QStringLiteral("[UserDefNumber%1] = ?").arg(i);
    employee2.prepare(
        db.rewrite(QStringLiteral("UPDATE [Employee2] SET %1 WHERE [empid] = ?").arg(sets2.join(u','))));
    pay.prepare(db.rewrite(
        QStringLiteral("UPDATE [e-payhist] SET [dateto] = ?, [pay] = ?, [period] = ?, [GradeCode] = ? "
                       "WHERE [empid] = ? AND [datefrom] = ?")));
    job.prepare(
        db.rewrite(QStringLiteral("UPDATE [e-jobs] SET [dateto] = ?, [position] = ?, [SalaryBand] = ? WHERE "
                                  "[empid] = ? AND [datefrom] = ?")));
    const QString payStart = QStringLiteral("2004-01-01 00:00:00");
    applied = 0;
    for (int id = 1; id <= kEmployees; ++id) {
        if (!byPayroll.contains(QStringLiteral("p%1").arg(id)) || !newest.contains(id) ||
            !second.contains(id))
            continue;
        std::vector<QVariant> values;
        for (const QString& c : columns)
            values.push_back(c == QLatin1String("Surname") ? QVariant(QStringLiteral("Surname%1").arg(id))
                                                           : QVariant());
        values.emplace_back(id);
        employee.bindParameters(values);
        employee.execute();
        std::vector<QVariant> values2(15, QVariant(0.0));
        values2.emplace_back(id);
        employee2.bindParameters(values2);
        employee2.execute();
        pay.bindParameters({QVariant(), 21000.0 + id, QStringLiteral("Monthly"), QVariant(), id, payStart});
        pay.execute();
        job.bindParameters({QVariant(), QVariant(), QVariant(), id, jobStart(id)});
        job.execute();
        ++applied;
    }
    if (!db.CommitTrans())
        applied = 0;
    return double(timer.nsecsElapsed()) / 1e6;
}

// What a bare round trip costs, in microseconds: straight to the server, and what each proxy
// adds (the delaying one beyond its delay), none less than nothing.
struct RoundTripCost
{
    double straight = 0;
    double plain = 0;
    double delaying = 0;
};

// The best time, in microseconds, of a one-row query on a connection, from a few batches of
// many run one after another.
double QueryMicroseconds(const QString& connect)
{
    CDatabase db;
    db.OpenEx(connect);
    OdbcStatement st(db);
    st.prepare(QStringLiteral("SELECT 1"));
    const auto query = [&st] {
        st.execute();
        while (st.fetch()) {
        }
        st.closeCursor();
    };
    for (int i = 0; i < 100; ++i)
        query();
    constexpr int kQueries = 500;
    double best = 1e300;
    for (int batch = 0; batch < 5; ++batch) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kQueries; ++i)
            query();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e3 / kQueries);
    }
    return best;
}

// The cost of a round trip through each proxy, from bare queries straight to the server and
// through both in turn, each a few times; the delaying proxy counts the round trips a query
// takes.
RoundTripCost MeasureRoundTrips(const QString& straight, const QString& plain, const QString& delaying,
                                DelayProxy& counting, double delayMicroseconds)
{
    double direct = 1e300;
    double viaPlain = 1e300;
    double viaDelaying = 1e300;
    double tripsPerQuery = 1;
    for (int round = 0; round < 3; ++round) {
        direct = std::min(direct, QueryMicroseconds(straight));
        viaPlain = std::min(viaPlain, QueryMicroseconds(plain));
        counting.ResetCount();
        viaDelaying = std::min(viaDelaying, QueryMicroseconds(delaying));
        // The connection's start and the warming queries are counted too: a few in a thousand.
        tripsPerQuery = std::max(1.0, std::round(double(counting.RoundTrips()) / (100 + 5 * 500)));
    }
    RoundTripCost cost;
    cost.straight = direct / tripsPerQuery;
    cost.plain = std::max(0.0, (viaPlain - direct) / tripsPerQuery);
    cost.delaying = std::max(0.0, (viaDelaying - direct) / tripsPerQuery - delayMicroseconds);
    return cost;
}

// Both exports, then both imports, then the refused-first file against the applied-first
// one; false when a figure misses its goal.
bool runOn(const QString& engine, const QString& connect)
{
    CDatabase db;
    db.OpenEx(connect);
    Schema::CreateOptions options;
    options.adminPassword = QStringLiteral("ADMIN");
    options.organisationName = QStringLiteral("Bench Ltd");
    Schema::create(db, options);
    fill(db);
    // The program on the same database, for the import's window.
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    if (!GetSystemParameters().Load())
        throw std::runtime_error("the system parameters were not read");
    const QTemporaryDir dir;
    const QString ourFile = dir.filePath(QStringLiteral("ours.csv"));
    const QString bareFile = dir.filePath(QStringLiteral("bare.csv"));
    double ours = 1e300;
    double bare = 1e300;
    int ourLines = 0;
    int bareLines = 0;
    // Each goes first in turn, so that neither always meets what the other left.
    for (int run = 0; run < 2 * kRuns; ++run) {
        if (run % 2 == 0) {
            bare = std::min(bare, timedBareExport(db, bareFile, bareLines));
            forgetSnapshot(db);
        }
        ours = std::min(ours, timedExport(db, ourFile, ourLines));
        forgetSnapshot(db);
        if (run % 2 == 1) {
            bare = std::min(bare, timedBareExport(db, bareFile, bareLines));
            forgetSnapshot(db);
        }
    }
    if (ourLines != bareLines)
        throw std::runtime_error("the two exports did not write the same lines");
    std::printf("%-10s payroll export of %d employees (%d lines): export %7.1f ms, bare statements %7.1f ms, "
                "ratio %.2f (goal <= 1.5)\n",
                qPrintable(engine), kEmployees, ourLines, ours, bare, ours / bare);
    bool ok = ours / bare <= 1.5;

    const QString importPath = dir.filePath(QStringLiteral("import.csv"));
    {
        QFile file(importPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(importFile()) < 0 || !file.flush())
            throw std::runtime_error("cannot write the import file");
    }
    double oursImport = 1e300;
    double bareImport = 1e300;
    int ourApplied = 0;
    int bareApplied = 0;
    for (int run = 0; run < kRuns; ++run) {
        bareImport = std::min(bareImport, timedBareImport(db, bareApplied));
        oursImport = std::min(oursImport, timedWindowImport(importPath, ourApplied));
    }
    if (ourApplied != kEmployees || bareApplied != kEmployees)
        throw std::runtime_error("the imports did not apply every line");
    // The import checks every field and sets a savepoint a group of lines; a transaction a
    // line made it some eighty times the bare figure.
    std::printf("%-10s payroll import of %d lines, Import pressed to its audit in preview: %7.1f ms, bare "
                "statements in one transaction %7.1f ms, ratio %.2f (goal <= 2)\n",
                qPrintable(engine), kEmployees, oursImport, bareImport, oursImport / bareImport);
    // What a user waits for 10,000 lines, whatever the bare statements take.
    const double ceiling = 15000.0 * kEmployees / 10000;
    std::printf(
        "%-10s payroll import of %d lines in its window: %7.1f ms against %.0f ms, ratio %.2f (goal <= 1)\n",
        qPrintable(engine), kEmployees, oursImport, ceiling, oursImport / ceiling);
    ok = ok && oursImport / bareImport <= 2 && oursImport <= ceiling;

    // The server 0.2 ms away: the import's connection through a proxy that delays each round
    // trip by that much and counts them. The proxy's own forwarding (two more hops a message,
    // each a thread's wake-up) is no part of a network: many bare round trips, straight to the
    // server and through each proxy in the same run, measure what a round trip through the
    // delaying proxy costs beyond its delay, and that cost is taken off each of the import's.
    if (db.engine() == SqlEngine::PostgreSQL) {
        const int serverPort = DataSource::attribute(connect, QStringLiteral("Port")).toInt();
        const auto to = [&](int port) {
            return QString(connect).replace(QStringLiteral("Port=%1").arg(serverPort),
                                            QStringLiteral("Port=%1").arg(port));
        };
        double far = 1e300;
        long trips = 0;
        int farApplied = 0;
        RoundTripCost cost;
        {
            DelayProxy proxy(serverPort, std::chrono::microseconds(200));
            DelayProxy plain(serverPort, std::chrono::microseconds(0));
            cost = MeasureRoundTrips(connect, to(plain.Port()), to(proxy.Port()), proxy, 200.0);
            app.SetDataSourceName(to(proxy.Port()));
            for (int run = 0; run < kRuns; ++run) {
                proxy.ResetCount();
                far = std::min(far, timedWindowImport(importPath, farApplied));
                trips = proxy.RoundTrips();
            }
            app.SetDataSourceName(connect);
        }
        if (farApplied != kEmployees)
            throw std::runtime_error("the import across the network did not apply every line");
        const double away = far - double(trips) * cost.delaying / 1000.0;
        // At 0.2 ms each, one round trip a line is 2 s of 10,000 lines' waiting.
        const double farCeiling = 10000.0 * kEmployees / 10000;
        // The connection's own start (its session, the names of the tables) shares them out.
        const double perLine = double(trips) / kEmployees;
        std::printf("%-10s payroll import of %d lines, round trips to the server: %ld, a line: ratio %.2f (goal <= 1.1)\n",
                    qPrintable(engine), kEmployees, trips, perLine);
        std::printf("%-10s payroll import of %d lines in its window, the server 0.2 ms a round trip away: through "
                    "the delaying proxy %.1f ms, less the proxy's own forwarding (%.1f us a round trip beyond the "
                    "delay; a bare round trip %.1f us straight, %.1f us more through a plain proxy) %7.1f ms, "
                    "against %.0f ms, ratio %.2f (goal <= 1)\n",
                    qPrintable(engine), kEmployees, far, cost.delaying, cost.straight, cost.plain, away, farCeiling,
                    away / farCeiling);
        ok = ok && perLine <= 1.1 && away <= farCeiling;
    }

    // Half the lines refused by the database, first or last: a refused line that left its
    // savepoint open made every later statement dearer, the refused-first file many times
    // slower than the other.
    refuseMarkedUpdates(db);
    const int half = kEmployees / 2;
    const QByteArray refusedFirst = importFile([half](int id) { return id <= half; });
    const QByteArray appliedFirst = importFile([half](int id) { return id > half; });
    double first = 1e300;
    double last = 1e300;
    int firstApplied = 0;
    int lastApplied = 0;
    for (int run = 0; run < kRuns; ++run) {
        first = std::min(first, timedImport(db, refusedFirst, firstApplied));
        last = std::min(last, timedImport(db, appliedFirst, lastApplied));
    }
    if (firstApplied != kEmployees - half || lastApplied != half)
        throw std::runtime_error("the database did not refuse the lines it was meant to");
    std::printf(
        "%-10s payroll import of %d lines, half refused: refused first %7.1f ms, applied first %7.1f ms, "
        "ratio %.2f (goal <= 1.5)\n",
        qPrintable(engine), kEmployees, first, last, first / last);
    return ok && first / last <= 1.5;
}

} // namespace

int run(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    ProgramBench::UsePrivateFolder(dir);
    QApplication app(argc, argv);
    ProgramBench::PrepareProgram(dir);
    // Message boxes answer OK; all but the import's word that it is complete are printed.
    SetMessageBoxHook([](const QString& text, unsigned) {
        if (text != QLatin1String("Payroll Import Complete."))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return IDOK;
    });
    try {
        bool ok = runOn(QStringLiteral("SQLite"), DataSource::connectString(DataSource::sqliteOptions(
                                                      dir.filePath(QStringLiteral("bench.sqlite")))));
        PostgresBench::Run(QStringLiteral("bench_payroll"), [&](const QString& connect) {
            ok = runOn(QStringLiteral("PostgreSQL"), connect) && ok;
        });
        return BenchRun::Exit(ok);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_payroll: %s\n", e.what());
        return 2;
    }
}

} // namespace bench_payroll
