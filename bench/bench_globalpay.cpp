// A global salary change for 10,000 employees: the change (its reads, its writes in one
// transaction) and the audit report written into the report file, against bare statements
// making the same reads and writes and writing nothing else; then the same change made from
// the window, timing how long a queued event waits in it meanwhile. The database is put back
// between runs; each figure is the best of a few runs.

#include "BenchCompany.h"
#include "PayCompany.h"
#include "ChildFrame.h"
#include "DC.h"
#include "DocTemplate.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "OdbcStatement.h"
#include "PayChange.h"
#include "PayChangeRun.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "UserAccess.h"

#include <QImage>
#include <QVariant>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace bench_globalpay {
namespace {

// Measures one salary change by three routes over the same filled company: timedBare issues plain
// SQL, timedChange drives CPayChangeRun and its report, and windowRun drives the CPayChange
// window. Each route leaves its changes in the database, so run() calls PayCompany::Restore after
// each one, and addedPay has to be read before that. The bare route fixes what the run must match:
// the same added pay rows on every pass and, at the end, the same employees listed.
const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(3);

// The pay rows a change added, summed up: two changes that wrote the same rows agree.
QString addedPay(CDatabase& db)
{
    OdbcStatement st(db);
    // The date equals the one timedBare inserts and windowRun enters. Rows dated otherwise stay
    // out of the count and both sums.
    st.prepare(db.rewrite(QStringLiteral("SELECT COUNT(*), SUM([empid]), SUM([pay]) FROM [e-payhist] "
                                         "WHERE [datefrom] = #2025-04-01#")));
    st.execute();
    if (!st.fetch())
        throw std::runtime_error("the added pay rows could not be read");
    return QStringLiteral("%1 rows, ids %2, pay %3").arg(st.getText(1), st.getText(2), st.getText(3));
}

// The clock covers the change, the finished report file and the collecting of ids. The ids come in
// the report's own order, which run() sorts before comparing.
double timedChange(CDatabase& db, const CReportFonts& fonts, CReportFile& file, std::vector<long>& listed)
{
    QElapsedTimer timer;
    timer.start();
    CPayChangeRun run(PayCompany::Criteria());
    if (!run.Update(db))
        throw std::runtime_error(run.Error().toStdString());
    if (!file.Create(10500, fonts.m_nFooterHeight))
        throw std::runtime_error("no report file");
    run.WriteReport(file, fonts, QStringLiteral("Bench Ltd"), true, QStringLiteral("<<ALL>>"),
                    QStringLiteral("<<ALL>>"));
    file.Close();
    listed.clear();
    for (const PayChangeLine& line : run.Lines())
        listed.push_back(line.empid);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The same reads and writes as bare statements.
double timedBare(CDatabase& db, std::vector<long>& listed)
{
    QElapsedTimer timer;
    timer.start();
    // Each call prepares its own statement and reads it to the end, so the statement is gone
    // before the next query starts.
    const auto query = [&db](const QString& sql, auto row) {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.execute();
        while (st.fetch())
            row(st);
    };
    db.BeginTrans();
    struct Pay
    {
        QString from;
        QString to;
        double pay = 0;
        QString grade;
        QString period;
    };
    // The query sorts by empid, so comparing with the last id is enough to keep each employee
    // once. Within an employee the dates ascend and each row overwrites the band: a 2020 row with
    // band A, then a 2023 row with band B, leaves B.
    std::vector<long> order;
    std::unordered_map<long, QString> bands;
    const QString access = QStringLiteral(" WHERE [empid] IN (SELECT [empid] FROM [Employee] WHERE SecLevel >= 0)");
    query(QStringLiteral("SELECT [empid], [datefrom], [position], [SalaryBand] FROM [e-jobs]") + access +
              QStringLiteral(" ORDER BY [empid], [datefrom]"),
          [&](OdbcStatement& st) {
              const long id = st.getText(1).toLong();
              // Read and dropped, so that the bare figure also pays for fetching these columns.
              st.getText(2);
              st.getText(3);
              if (order.empty() || order.back() != id)
                  order.push_back(id);
              bands[id] = st.getText(4);
          });
    std::unordered_map<long, Pay> latest;
    query(QStringLiteral("SELECT [empid], [datefrom], [dateto], [pay], [GradeCode], [period] FROM [e-payhist]") +
              access + QStringLiteral(" ORDER BY [empid], [datefrom] DESC"),
          [&](OdbcStatement& st) {
              const long id = st.getText(1).toLong();
              // Here the dates descend, the reverse of the jobs query, so the first row met for an
              // id is its newest and the older ones are passed over.
              if (!latest.count(id))
                  latest[id] = {st.getText(2), st.getText(3), st.getText(4).toDouble(), st.getText(5), st.getText(6)};
          });
    std::unordered_map<long, bool> left;
    query(QStringLiteral("SELECT [empid], [Surname], [Firstname], [left] FROM [Employee] WHERE SecLevel >= 0"),
          [&](OdbcStatement& st) {
              st.getText(2);
              st.getText(3);
              left[st.getText(1).toLong()] = st.getText(4) == QLatin1String("1");
          });
    std::unordered_map<QString, std::pair<double, double>> limits;
    query(QStringLiteral("SELECT [SalaryBand], [lowersalarylimit], [uppersalarylimit] FROM [v-salaryband]"),
          [&](OdbcStatement& st) { limits[st.getText(1)] = {st.getText(2).toDouble(), st.getText(3).toDouble()}; });
    // Both statements are prepared once and bound again for each employee, which keeps preparing
    // out of the per-row cost.
    OdbcStatement close(db);
    close.prepare(db.rewrite(QStringLiteral("UPDATE [e-payhist] SET [dateto] = ? WHERE [empid] = ? AND [datefrom] = ?")));
    OdbcStatement add(db);
    add.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [changereason], "
                                          "[pay], [GradeCode], [period]) VALUES (?, ?, NULL, ?, ?, ?, ?)")));
    listed.clear();
    for (long id : order) {
        if (left[id])
            continue;
        // Listed before the band check: an employee whose new pay falls outside the band counts as
        // listed although no row is written. Those who have left are not listed at all.
        listed.push_back(id);
        const Pay& row = latest[id];
        // Adds 3.5 percent and rounds to two decimals: 1234.56 gives 1277.7696, stored as 1277.77.
        const double pay = std::round(row.pay * (3.5 * 0.01 + 1) * 100.0) / 100.0;
        // Both limits are inclusive, and a band without a limits row is not checked. With limits
        // 15000 and 20700, a pay of 20000 becomes 20700 and is written; with an upper limit of
        // 20600 it is skipped.
        if (const auto band = limits.find(bands[id]); band != limits.end() && (pay < band->second.first || pay > band->second.second))
            continue;
        // Ends the newest pay row the day before the new one starts. The start date is bound as
        // the text read earlier, so it picks out that row.
        close.bindParameters({QStringLiteral("2025-03-31 00:00:00"), qlonglong(id), row.from});
        close.execute();
        // The period carries over from the old row, while the grade is written as null. The new
        // row's dateto is null in the statement itself, which leaves it open.
        add.bindParameters({qlonglong(id), QStringLiteral("2025-04-01 00:00:00"), QStringLiteral("Global Pay Change"),
                            pay, QVariant(), row.period});
        add.execute();
    }
    if (!db.CommitTrans())
        throw std::runtime_error("the bare change was not committed");
    return double(timer.nsecsElapsed()) / 1e6;
}

// Both are in milliseconds. Over the runs, run() keeps the largest wait but the smallest preview.
struct WindowRun
{
    double longestWait = 0; // while the change runs
    double preview = 0;     // showing its audit afterwards
};

// The change made from its window: the longest wait of a queued event while it runs, and
// the time the preview of its audit then takes.
WindowRun windowRun(CKybApp& app, CMDIFrameWnd& main)
{
    app.GetDocTemplate(QStringLiteral("CPayChange"))->OpenDocumentFile();
    CMDIChildWnd* frame = main.MDIGetActive();
    auto* view = frame ? dynamic_cast<CPayChange*>(frame->GetActiveView()) : nullptr;
    if (!view)
        throw std::runtime_error("the window did not open");
    view->m_nKind = PayChangeCriteria::Percentage;
    view->m_dPercentage = 3.5;
    view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
    // Follows the assignments because it moves the members into the controls, as in MFC; called
    // earlier, it would show the old values.
    view->UpdateData(false);
    // Answers Yes to each message, so no box waits for a user; texts other than the confirmation
    // go to stderr. It captures no locals, so it may stay set after this function returns.
    SetMessageBoxHook([](const QString& text, unsigned) {
        if (!text.startsWith(QStringLiteral("Are you sure")))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return IDYES;
    });
    bool finished = false;
    ProgramBench::Prober prober;
    QElapsedTimer shown;
    // The hand-back splits the two figures: probing stops there and the preview clock starts. Both
    // connections are made before the command is sent, so neither signal can be missed.
    QObject::connect(view, &CPayChangeBase::runHandedBack, view, [&] {
        prober.Stop();
        shown.start();
    });
    QObject::connect(view, &CPayChangeBase::runFinished, view, [&finished] { finished = true; });
    // Posted first, so a probe is already queued when the change starts.
    prober.Post();
    view->OnCmdMsg(CPayChange::IDC_UPDATE, nullptr);
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    WindowRun run;
    run.preview = double(shown.nsecsElapsed()) / 1e6;
    run.longestWait = prober.longest;
    if (!view->LastRun())
        throw std::runtime_error("the window's change did not run");
    frame->close();
    QCoreApplication::processEvents();
    // The closed window and its preview go now, not while the next change runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return run;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "bench_globalpay", [&](const QTemporaryDir& dir) {
        CDatabase db;
        const QString connect = ProgramBench::SchemaDatabase(dir, db);
        PayCompany::Fill(db, kEmployees, true);

        CKybApp app;
        app.SetDataSourceName(connect);
        ProgramBench::RunAsAdministrator(app);
        CMDIFrameWnd main;
        main.resize(1000, 700);
        main.show();
        auto* docTemplate =
            new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CChildFrame>(), Factory<CPayChange>());
        app.AddDocTemplate(docTemplate);
        // windowRun looks the template up by this same name.
        app.SetDocTemplate(QStringLiteral("CPayChange"), docTemplate);

        QImage page(850, 1100, QImage::Format_RGB32);
        // 3937 dots per metre is 100 per inch, so 850 by 1100 pixels measure as 8.5 by 11 inches.
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        CDC dc(&page);
        CReportFonts fonts;
        // Done once, outside the timings, and before timedChange passes the footer height to the
        // report file.
        fonts.MeasureLineHeights(dc);
        CReportFile file;

        double ours = 1e300;
        double bare = 1e300;
        double longestWait = 0;
        double preview = 1e300;
        std::vector<long> ourListed;
        std::vector<long> bareListed;
        for (int run = 0; run < kRuns; ++run) {
            bare = std::min(bare, timedBare(db, bareListed));
            const QString bareAdded = addedPay(db);
            PayCompany::Restore(db);
            ours = std::min(ours, timedChange(db, fonts, file, ourListed));
            const QString ourAdded = addedPay(db);
            BenchRun::RequireSame(ourAdded == bareAdded, "the two changes did not add the same pay rows: " +
                                                             ourAdded.toStdString() + " against " +
                                                             bareAdded.toStdString());
            PayCompany::Restore(db);
            const WindowRun window = windowRun(app, main);
            longestWait = std::max(longestWait, window.longestWait);
            preview = std::min(preview, window.preview);
            PayCompany::Restore(db);
        }
        // The bare list is already ascending from its ORDER BY. Both lists are cleared on each
        // call, so this compares those of the last pass.
        std::sort(ourListed.begin(), ourListed.end());
        BenchRun::RequireSame(ourListed == bareListed && !ourListed.empty(),
                              "the two changes did not list the same employees");
        const int ourLines = int(ourListed.size());
        std::printf("globalpay  salary change of %d employees (%d listed, %d report pages): change and audit %7.1f ms, "
                    "bare statements %7.1f ms, preview of the audit %6.1f ms, longest wait of the window while the "
                    "change runs %5.1f ms (goal <= 50 ms), ratio %.2f (goal <= 2)\n",
                    kEmployees, ourLines, file.GetPageCount(), ours, bare, preview, longestWait, ours / bare);
        // The ratio comes from the best times and the wait from the worst run; the preview is
        // printed without a goal.
        return BenchRun::Exit(ours / bare <= 2 && longestWait <= 50);
    });
}

} // namespace bench_globalpay
