// The open-ended absence check after login on a demo company of 10,000 employees, 2,000 of
// them away on an open-ended absence, against bare statements doing the same reads and
// writes; both must bring the same absences up to today. While the check runs, the main
// window is asked over and over to answer a queued event; the longest wait is reported.

#include "OdbcStatement.h"
#include "OpenAbsenceConflictsDlg.h"
#include "OpenEndedAbsenceThread.h"
#include "BenchCompany.h"
#include "KybApp.h"
#include "ProfileSet.h"
#include "UserEvent.h"
#include "SystemParameters.h"
#include "WorkingDays.h"
#include "WorkingPattern.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench_openended {
namespace {

// Prepares one open-ended absence for each of kAway employees, then lets bare statements and the
// program's own check update those same rows in turn. Before each of the two the rows are put back
// to one day, and after each a summary of what was written is read, so the summaries can be
// compared. The check runs through a small window that receives its progress events, and counts as
// finished when the system parameters in memory carry today's date. The two SQL texts for holidays
// and courses are built once in run and passed to the bare version.
const int kEmployees = BenchRun::Size(10000, 300);
const int kAway = BenchRun::Size(2000, 60);
const int kRuns = BenchRun::Runs(3);

QString sqlDate(const QDate& day)
{
    // Gives a literal such as #2024-03-05 00:00:00#. Text for an OdbcStatement goes through
    // db.rewrite first, while ExecuteSQL is given it as it is.
    return QStringLiteral("#%1 00:00:00#").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

// The first kAway employees still working are away from a fortnight ago, open-ended.
void sendAway(CKybApp& app)
{
    CDatabase& db = *app.GetDatabase(false);
    // Open-ended absences already in the demo data are switched off, because bareCheck insists on
    // finding exactly kAway of them.
    db.ExecuteSQL(QStringLiteral("UPDATE [e-absence] SET [OpenEnded] = FALSE"));
    std::vector<long> ids;
    {
        // The block ends this read before the writes below begin.
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [left] = FALSE ORDER BY [empid]")));
        while (st.fetch() && int(ids.size()) < kAway)
            ids.push_back(st.getText(1).toLong());
    }
    if (int(ids.size()) < kAway)
        throw std::runtime_error("the demo company has too few employees at work");
    // A fortnight back makes the absence span weekends, so the working pattern matters to the
    // number of days.
    const QString from = sqlDate(QDate::currentDate().addDays(-14));
    // Every fourth has a holiday coming up.
    const QString holidayFrom = sqlDate(QDate::currentDate().addDays(3));
    const QString holidayTo = sqlDate(QDate::currentDate().addDays(4));
    db.BeginTrans();
    for (long id : ids) {
        // Ids divisible by 4 get the holiday. It starts in three days, so the holiday query finds
        // it only when the warning period is at least 3 days; bareCheck fails if no conflict at
        // all turns up.
        if (id % 4 == 0)
            db.ExecuteSQL(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                         "[Taken]) VALUES (%1, 'Bench', 'Bench', %2, %3, 2)")
                              .arg(id)
                              .arg(holidayFrom, holidayTo));
        // Older absences of the employee are removed, leaving one row for each. The new row starts
        // and ends on the same day with 1 day counted, the state that restore returns to.
        db.ExecuteSQL(QStringLiteral("DELETE FROM [e-absence] WHERE [empid] = %1").arg(id));
        db.ExecuteSQL(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                                     "[OpenEnded]) VALUES (%1, %2, %2, 1, 'Sickness', TRUE)")
                          .arg(id)
                          .arg(from));
    }
    if (!db.CommitTrans())
        throw std::runtime_error("the absences could not be written");
}

// The open-ended absences back as they were sent away, before a check brings them up to today.
void restore(CDatabase& db)
{
    // Setting the end to the start is enough because sendAway wrote one-day absences. The date of
    // the last check is not reset here; runCheck clears its copy in memory.
    db.ExecuteSQL(QStringLiteral("UPDATE [e-absence] SET [dateto] = [datefrom], [noofdays] = 1 WHERE [OpenEnded] = TRUE"));
}

// What a check wrote: the open-ended absences brought up to today, and their days.
QString broughtUpToDate(CDatabase& db)
{
    // Only rows ending today are counted, so a missed absence lowers the count and a wrong day
    // calculation changes the sum. Either one makes the two texts differ.
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*), SUM([noofdays]) FROM [e-absence] WHERE [OpenEnded] = TRUE "
                                            "AND [dateto] = %1")
                                 .arg(sqlDate(QDate::currentDate()))));
    if (!st.fetch())
        throw std::runtime_error("the absences could not be read");
    return st.getText(1) + QStringLiteral(" absences, ") + st.getText(2) + QStringLiteral(" days");
}

// The same reads and writes as bare statements on a connection of their own.
double bareCheck(CKybApp& app, const QString& warningWindowHolidays, const QString& warningWindowCourses)
{
    // The clock starts before the private connection is opened, so the cost of connecting is part
    // of the baseline.
    QElapsedTimer timer;
    timer.start();
    CDatabase db;
    app.OpenPrivateConnection(db);
    const QDate today = QDate::currentDate();
    struct Row
    {
        long empid;
        QString from;
        double days;
    };
    std::vector<Row> rows;
    int conflicts = 0;
    {
        OdbcStatement count(db);
        // The count itself is not needed below; the statement is run and fetched so that its cost
        // is in the time.
        count.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [e-absence].[OpenEnded] = TRUE")));
        count.fetch();
        OdbcStatement absences(db);
        absences.execDirect(db.rewrite(QStringLiteral(
            "SELECT [empid], [datefrom], [dateto], [noofdays], [absreason], [comments], [OpenEnded] FROM [e-absence] "
            "WHERE [e-absence].[OpenEnded] = TRUE ORDER BY [e-absence].[empid]")));
        // The same three queries as the check: holidays, courses and patterns of the absent.
        QHash<long, QString> firstDays;
        // Rows come ordered by employee and start date, so the first one met is the earliest of
        // its query. Holidays are read first: an employee with a holiday on the 9th and a course
        // on the 7th keeps the 9th.
        for (const QString& sql : {warningWindowHolidays, warningWindowCourses}) {
            OdbcStatement found(db);
            found.execDirect(db.rewrite(sql));
            while (found.fetch()) {
                const long empid = found.getText(1).toLong();
                const QString day = found.getText(2);
                if (!firstDays.contains(empid))
                    firstDays.insert(empid, day);
            }
        }
        // This is the number of employees with a conflict, not of bookings: two holidays of one
        // person count once.
        conflicts = int(firstDays.size());
        QHash<long, std::array<double, 7>> patterns;
        OdbcStatement pattern(db);
        pattern.execDirect(db.rewrite(QStringLiteral(
            "SELECT [empid], [WDSunday], [WDMonday], [WDTuesday], [WDWednesday], [WDThursday], [WDFriday], "
            "[WDSaturday] FROM [Employee] WHERE [Employee].[empid] IN (SELECT [e-absence].[empid] FROM [e-absence] "
            "WHERE [e-absence].[OpenEnded] = TRUE)")));
        while (pattern.fetch()) {
            QString words[7];
            // Column 1 holds the employee, so Sunday, day 0, is column 2 and Saturday, day 6, is
            // column 8.
            for (int day = 0; day < 7; ++day)
                words[day] = pattern.getText(SQLUSMALLINT(day + 2));
            // Index 0 is Sunday. The array is filled with a Monday to Friday week before
            // WorkingPatternFractions gets it with the seven words.
            std::array<double, 7> fractions{0, 1, 1, 1, 1, 1, 0};
            WorkingPatternFractions(words, fractions.data());
            patterns.insert(pattern.getText(1).toLong(), fractions);
        }
        // The absences were selected earlier but are fetched only now, since each needs its
        // employee's pattern to count the days.
        while (absences.fetch()) {
            const long empid = absences.getText(1).toLong();
            const QString from = absences.getText(2);
            // These values are dropped; reading them makes the baseline pay for every selected
            // column.
            for (int column = 3; column <= 7; ++column)
                absences.getText(SQLUSMALLINT(column));
            // An employee without a pattern row falls back to Monday to Friday.
            const std::array<double, 7> fractions = patterns.value(empid, {0, 1, 1, 1, 1, 1, 0});
            // The first ten characters are the date, so "2024-03-05 00:00:00" is parsed as
            // 2024-03-05. The whole text is kept in the row, because the update below matches on
            // it.
            rows.push_back({empid, from,
                            CountWorkingDays(fractions.data(),
                                             QDate::fromString(from.left(10), QStringLiteral("yyyy-MM-dd")), today)});
        }
    }
    // The writes start after the block above has closed its statements, and share one transaction
    // so that they are committed together.
    db.BeginTrans();
    const QString to = sqlDate(today);
    // Employee and start date pick out the one absence. Fifteen significant digits keep part days,
    // so 10.5 is written as 10.5.
    for (const Row& row : rows)
        db.ExecuteSQL(QStringLiteral("UPDATE [e-absence] SET [dateto] = %1, [noofdays] = %2 WHERE [empid] = %3 AND "
                                     "[datefrom] = #%4# AND [OpenEnded] = TRUE")
                          .arg(to, QString::number(row.days, 'g', 15))
                          .arg(row.empid)
                          .arg(row.from));
    db.ExecuteSQL(QStringLiteral("UPDATE [SystemParameters] SET [AbsencesUpdated] = %1").arg(to));
    if (!db.CommitTrans())
        throw std::runtime_error("the bare writes failed");
    // A run that found too few absences, or no conflict, did less work than intended, so its time
    // is refused.
    if (int(rows.size()) != kAway || conflicts == 0)
        throw std::runtime_error("the bare check did not find the absences");
    // The time is taken after the commit but before the connection goes out of scope, so closing
    // it is not counted.
    return double(timer.nsecsElapsed()) / 1e6;
}

// The window the check reports to, showing its progress as the main frame's status bar does.
class CheckWindow : public QWidget
{
public:
    // Both members are given this window: the bar as its parent, the check as the place to report
    // to. As members they are destroyed before the QWidget base, so the bar has left the list of
    // children before the base deletes what remains there.
    QProgressBar bar{this};
    COpenEndedAbsenceThread check{this};

    bool event(QEvent* event) override
    {
        // Everything but the progress event, painting included, goes on to QWidget.
        if (event->type() != CUserEvent::TypeOf(108))
            return QWidget::event(event);
        const auto* message = static_cast<CUserEvent*>(event);
        // Read as a signed number so that the marks -1 and -2 can be told from positions. -1 opens
        // the bar with m_lParam as its maximum, so 2000 gives a range of 0 to 2000; -2 hides it;
        // other values move it.
        const qintptr position = qintptr(message->m_wParam);
        if (position == -1) {
            bar.setRange(0, int(message->m_lParam));
            bar.show();
        } else if (position == -2) {
            bar.hide();
        } else {
            bar.setValue(int(position));
        }
        return true;
    }
};

using Check = ProgramBench::WindowWait;

Check runCheck(CKybApp& app, CheckWindow& window)
{
    // The check after login, on a day not yet checked.
    GetOpenAbsenceCriteria().startUpRun = true;
    // The date must be emptied before each run. Left at today by the run before, it could no
    // longer show that this run has finished.
    GetSystemParameters().m_AbsencesUpdated.clear();
    return ProgramBench::TimedOnWindow(
        [&] {
            if (!window.check.Start())
                throw std::runtime_error("the check did not start");
        },
        [&] {
            // Both conditions are needed: the idle event alone does not tell a finished check from
            // one that has yet to begin, and the date alone does not say that the work has come to
            // rest.
            return app.m_eventAbsencesIdle.IsSet() && GetSystemParameters().m_AbsencesUpdated ==
                                                          QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        });
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "benchmark failed", [&](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        app.SetDataSourceName(connect);
        ProgramBench::RunAsAdministrator(app);
        // The list of conflicts would open after each check: it is not what is timed.
        auto profile = std::make_shared<CProfileSet>();
        profile->m_OpenEndedAbsencesConflict = true;
        app.SetUserProfile(profile);
        CheckWindow window;
        window.resize(400, 60);
        window.show();
        // The warning periods used for the query dates below come from these parameters, so they
        // are loaded first.
        if (!GetSystemParameters().Load())
            throw std::runtime_error("the system parameters could not be read");
        sendAway(app);
        const QString today = sqlDate(QDate::currentDate());
        const QString last = sqlDate(QDate::currentDate().addDays(GetSystemParameters().m_AbsenceHolidayWarning));
        const QString lastCourse = sqlDate(QDate::currentDate().addDays(GetSystemParameters().m_AbsenceCourseWarning));
        const QString absent =
            QStringLiteral("(SELECT [e-absence].[empid] FROM [e-absence] WHERE [e-absence].[OpenEnded] = TRUE)");
        // A holiday counts if it starts between today and the last warning day, or is already
        // running today. With today the 10th and 7 days' warning, the 13th to 14th and the 8th to
        // 12th are found, but a start on the 18th is not. bareCheck reads the columns by position
        // and relies on this order.
        const QString holidays =
            QStringLiteral("SELECT [e-hols].[empid], [e-hols].[StartDate] FROM [e-hols] WHERE [e-hols].[empid] IN %1 "
                           "AND (([e-hols].[StartDate] >= %2 AND [e-hols].[StartDate] <= %3) OR ([e-hols].[StartDate] "
                           "<= %2 AND [e-hols].[EndDate] >= %2)) ORDER BY [e-hols].[empid], [e-hols].[StartDate]")
                .arg(absent, today, last);
        // The same date test with the warning period for courses. The employee and the start date
        // must again be the first two columns.
        const QString courses =
            QStringLiteral("SELECT [DelegatePlace].[EmployeeID], [DiariedCourse].[StartDate] FROM [DelegatePlace], "
                           "[DiariedCourse] WHERE [DelegatePlace].[DiariedCourseID] = [DiariedCourse].[DiariedCourseID] "
                           "AND [DelegatePlace].[EmployeeID] IN %1 AND (([DiariedCourse].[StartDate] >= %2 AND "
                           "[DiariedCourse].[StartDate] <= %3) OR ([DiariedCourse].[StartDate] <= %2 AND "
                           "[DiariedCourse].[EndDate] >= %2)) ORDER BY [DelegatePlace].[EmployeeID], "
                           "[DiariedCourse].[StartDate]")
                .arg(absent, today, lastCourse);
        double bare = 1e300;
        double checked = 1e300;
        // A maximum, unlike the two times above: the worst wait of all the runs is what must meet
        // the goal.
        double longestWait = 0;
        CDatabase& db = *app.GetDatabase(false);
        for (int run = 0; run < kRuns; ++run) {
            restore(db);
            bare = std::min(bare, bareCheck(app, holidays, courses));
            const QString bareWrote = broughtUpToDate(db);
            // Without this second restore the rows would already end today, and a check that wrote
            // nothing would still pass the comparison.
            restore(db);
            const Check check = runCheck(app, window);
            const QString checkWrote = broughtUpToDate(db);
            // The times are taken into the result only after both sides are shown to have done the
            // same work.
            BenchRun::RequireSame(checkWrote == bareWrote,
                                  "the check and the bare statements did not bring the same absences up to today: " +
                                      checkWrote.toStdString() + " against " + bareWrote.toStdString());
            checked = std::min(checked, check.ms);
            longestWait = std::max(longestWait, check.longestWait);
        }
        std::printf("openended  the open-ended absence check, %d employees, %d away: bare statements %6.1f ms, "
                    "check %6.1f ms, longest wait of the window %5.1f ms (goal <= 50 ms), ratio %.2f (goal <= 2)\n",
                    kEmployees, kAway, bare, checked, longestWait, checked / bare);
        return BenchRun::Exit(longestWait <= 50 && checked / bare <= 2);
    });
}

} // namespace bench_openended
