/*
 * Fills a new test database with a demonstration company of 200 and checks its holidays and
 * absences, mostly with queries that count offending rows and must give zero. The second test also
 * recomputes each booking's days and each year's entitlement with the program's own functions and
 * compares them with the stored figures. Each test opens and fills its own database, because
 * Demo::fill throws on one that already has employees.
 */
#include "Database.h"
#include "Demo.h"
#include "HolidayYears.h"
#include "Query.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WorkingDays.h"

#include <QDate>
#include <QTest>

#include <tuple>
#include <vector>

using Query::count;

// The demonstration company's holidays and absences hold to the rules the screens enforce.
class DemoAbsenceTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheAbsenceAndHolidayRules()
    {
        auto db = TestDb::openWithSchema();
        Demo::fill(*db, 200);
        CDatabase& d = *db;

        // These counts come first because the rule queries below would also give zero on empty
        // tables. Both kinds of absence must occur, and more than 200 bookings means more than one
        // per employee on average.
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [OpenEnded] = TRUE")) > 0);
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [OpenEnded] = FALSE")) > 0);
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-hols]")) > 200);
        // The employees' profile has a year holding today.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Both ends are inclusive, so a year that starts or ends today holds it. The count runs
        // over the rows of all profiles, so a second profile with a year holding today would fail
        // this too.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [v-holyear] WHERE [StartDate] <= #%1# AND "
                                         "[EndDate] >= #%1#")
                              .arg(today)),
                 1);

        // Each query counts the rows that break a rule. Where a table is joined to itself, the
        // strict comparison of start dates keeps a row from matching itself: absences of 3 to 5
        // March and 5 to 7 March are counted as overlapping, since 3 is before 5 and the first
        // ends on the day the second starts. A null date makes its comparison unknown, so for a
        // current employee, whose leaving date is null, only the start of the employment is a
        // limit.
        const char* const broken[] = {
            // At most one open-ended absence each, and nothing starting after it.
            "SELECT COUNT(*) FROM [e-absence] AS [a], [e-absence] AS [b] WHERE [a].[empid] = [b].[empid] AND "
            "[a].[OpenEnded] = TRUE AND [b].[datefrom] > [a].[datefrom]",
            "SELECT COUNT(*) FROM [e-absence] AS [a], [e-absence] AS [b] WHERE [a].[empid] = [b].[empid] AND "
            "[a].[OpenEnded] = TRUE AND [b].[OpenEnded] = TRUE AND [b].[datefrom] <> [a].[datefrom]",
            // No absence overlaps another, nor a holiday.
            "SELECT COUNT(*) FROM [e-absence] AS [a], [e-absence] AS [b] WHERE [a].[empid] = [b].[empid] AND "
            "[a].[datefrom] < [b].[datefrom] AND [a].[dateto] >= [b].[datefrom]",
            "SELECT COUNT(*) FROM [e-absence], [e-hols] WHERE [e-absence].[empid] = [e-hols].[empid] AND "
            "[e-absence].[datefrom] <= [e-hols].[EndDate] AND [e-absence].[dateto] >= [e-hols].[StartDate]",
            // Within the employment.
            "SELECT COUNT(*) FROM [e-absence], [Employee] WHERE [e-absence].[empid] = [Employee].[empid] AND "
            "([e-absence].[datefrom] < [Employee].[dateemploy] OR [e-absence].[dateto] > "
            "[Employee].[dateleft])",
            "SELECT COUNT(*) FROM [e-hols], [Employee] WHERE [e-hols].[empid] = [Employee].[empid] AND "
            "([e-hols].[StartDate] < [Employee].[dateemploy] OR [e-hols].[EndDate] > [Employee].[dateleft])",
            // Each booking inside a year the employee holds, each of his years a company year.
            "SELECT COUNT(*) FROM [e-hols] WHERE NOT EXISTS (SELECT * FROM [e-holyear] WHERE "
            "[e-holyear].[empid] = "
            "[e-hols].[empid] AND [e-holyear].[Profile] = [e-hols].[Profile] AND [e-holyear].[YearNo] = "
            "[e-hols].[YearNo])",
            "SELECT COUNT(*) FROM [e-hols], [v-holyear] WHERE [e-hols].[Profile] = [v-holyear].[Profile] AND "
            "[e-hols].[YearNo] = [v-holyear].[YearNo] AND ([e-hols].[StartDate] < [v-holyear].[StartDate] OR "
            "[e-hols].[EndDate] > [v-holyear].[EndDate])",
            "SELECT COUNT(*) FROM [e-holyear] WHERE NOT EXISTS (SELECT * FROM [v-holyear] WHERE "
            "[v-holyear].[Profile] = [e-holyear].[Profile] AND [v-holyear].[YearNo] = [e-holyear].[YearNo])",
            "SELECT COUNT(*) FROM [e-absence] WHERE [absreason] NOT IN (SELECT [keyfield] FROM [v-absreas])",
        };
        // The query itself is the failure message, which shows the rule that was broken.
        for (const char* sql : broken)
            QVERIFY2(count(d, QString::fromLatin1(sql)) == 0, sql);
    }

    // A newcomer on the demo company finds what the screens ask for: a profile to give a new
    // user, the analysis codes a training cost must name, each holiday and absence counted
    // by the employee's own working pattern, and each year's entitlement as the holiday screens
    // pro-rate it (by months, for a year begun before its employee started).
    void aNewcomerCanWorkOnTheDemo()
    {
        auto db = TestDb::openWithSchema();
        Demo::fill(*db, 200);
        CDatabase& d = *db;
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [v-profile]")) > 0);

        // The number is part of the table and column names: 2 gives VTAnalysisCode2Mandatory and
        // ValidAnalysisCode2.
        for (int code : {1, 2}) {
            // The flag is tested inside the query and read back as a count, so the result does not
            // depend on how the engine writes a yes/no value as text.
            const bool mandatory = Query::scalar(d, QStringLiteral("SELECT COUNT(*) FROM [SystemParameters] WHERE "
                                                                   "[VTAnalysisCode%1Mandatory] = TRUE")
                                                        .arg(code)) != QLatin1String("0");
            // Costs may go without a code that is not mandatory, so there is nothing to check for
            // it.
            if (!mandatory)
                continue;
            QVERIFY2(count(d, QStringLiteral("SELECT COUNT(*) FROM [ValidAnalysisCode%1] WHERE [InUse] = TRUE").arg(code)) > 0,
                     qPrintable(QString::number(code)));
            // The null test is needed beside NOT IN, which is unknown for a null code and would
            // leave that row uncounted. A code no longer in use still passes here, as the inner
            // list is not limited to those in use.
            for (const char* table : {"DiariedCourse_Cost", "DelegatePlace_Cost"})
                QVERIFY2(count(d, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [AnalysisCode%2] IS NULL OR "
                                                 "[AnalysisCode%2] NOT IN (SELECT [AnalysisCode%2] FROM "
                                                 "[ValidAnalysisCode%2])")
                                      .arg(QLatin1String(table))
                                      .arg(code)) == 0,
                         table);
        }

        // Part-timers are among those counted.
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-hols] INNER JOIN [Employee] ON [e-hols].[empid] = "
                                        "[Employee].[empid] WHERE [Employee].[WDFriday] = 'No'")) > 0);
        // Keeps the date of a value that may carry a time: "2024-03-05 00:00:00" is read as
        // 2024-03-05.
        const auto day = [](const QString& stored) { return QDate::fromString(stored.left(10), Qt::ISODate); };
        QStringList miscounted;
        // Both queries give employee, first day, last day and number of days in that order, so one
        // loop serves holidays and absences alike.
        for (const char* sql : {"SELECT [empid], [StartDate], [EndDate], [Taken] FROM [e-hols]",
                                "SELECT [empid], [datefrom], [dateto], [noofdays] FROM [e-absence]"}) {
            OdbcStatement st(d);
            st.execDirect(d.rewrite(QString::fromLatin1(sql)));
            // All rows are fetched before the first is recounted, since CountWorkingDays is handed
            // the same connection and would otherwise be called in the middle of the fetching.
            std::vector<std::tuple<long, QDate, QDate, double>> rows;
            while (st.fetch())
                rows.emplace_back(st.getText(1).toLong(), day(st.getText(2)), day(st.getText(3)), st.getText(4).toDouble());
            // The tolerance absorbs rounding in the stored number, while a half day's difference,
            // 4.5 against 5, is still reported.
            for (const auto& [empid, first, last, days] : rows)
                if (qAbs(CountWorkingDays(empid, first, last, &d) - days) > 0.001)
                    miscounted << QStringLiteral("%1 %2 %3 %4").arg(empid).arg(first.toString(Qt::ISODate),
                                                                              last.toString(Qt::ISODate)).arg(days);
        }
        // At most five rows go into the message, enough to find a pattern without flooding the
        // log.
        QVERIFY2(miscounted.isEmpty(), qPrintable(miscounted.mid(0, 5).join(u';')));

        QStringList misrated;
        OdbcStatement years(d);
        // The columns are read by position below, so a change in their order must be made in both
        // places. A year with no matching company year drops out of this join; the other test
        // checks that there are none.
        years.execDirect(d.rewrite(QStringLiteral(
            "SELECT [e-holyear].[empid], [Employee].[dateemploy], [Employee].[holdays], [v-holyear].[StartDate], "
            "[v-holyear].[EndDate], [e-holyear].[Entitlement] FROM [e-holyear], [Employee], [v-holyear] WHERE "
            "[e-holyear].[empid] = [Employee].[empid] AND [v-holyear].[Profile] = [e-holyear].[Profile] AND "
            "[v-holyear].[YearNo] = [e-holyear].[YearNo]")));
        while (years.fetch()) {
            const QDate started = day(years.getText(2));
            const QDate yearStart = day(years.getText(4));
            double expected = 0;
            // The second argument receives the result. It is worked out from the start date, the
            // employee's yearly holiday and the two ends of the company year, and a false return
            // fails the test before the figure is used.
            QVERIFY(ProRataEntitlementInYear(started, expected, years.getText(3).toDouble(), yearStart,
                                             day(years.getText(5))));
            // The message gives the stored figure before "not" and the recomputed one after it: "7
            // from 2024-03-05: 20, not 21" means that 20 is stored and 21 was expected.
            if (qAbs(expected - years.getText(6).toDouble()) > 0.001)
                misrated << QStringLiteral("%1 from %2: %3, not %4")
                                .arg(years.getText(1), started.toString(Qt::ISODate), years.getText(6))
                                .arg(expected);
        }
        QCOMPARE(misrated, QStringList{});
    }
};

PERSONNEL_TEST(DemoAbsenceTest)
#include "tst_DemoAbsence.moc"
