#include "AbsenceSet.h"
#include "DateFunctions.h"
#include "EmployeeFixture.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "HolSet.h"
#include "TestMain.h"
#include "WorkingDays.h"

#include <QTest>

namespace {

QDate day(const char* text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The working-day count and the open-ended absence queries, on the employee's own pattern.
class WorkingDaysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;

    // Employee 7 with the pattern words Sunday first (null: none of the columns set).
    void employeeWithPattern(const QStringList& words)
    {
        static const char* const columns[7] = {"WDSunday",   "WDMonday", "WDTuesday", "WDWednesday",
                                               "WDThursday", "WDFriday", "WDSaturday"};
        QString names = QStringLiteral("[empid]");
        QString values = QStringLiteral("7");
        for (int i = 0; i < words.size(); ++i) {
            names += QStringLiteral(", [%1]").arg(QLatin1String(columns[i]));
            values += QStringLiteral(", '%1'").arg(words[i]);
        }
        f->exec(QStringLiteral("INSERT INTO [Employee] (%1) VALUES (%2)").arg(names, values));
    }

private slots:
    void init() { f = std::make_unique<EmployeeFixture>(); }
    void cleanup() { f.reset(); }

    void count_data()
    {
        QTest::addColumn<QStringList>("pattern"); // Sunday first; empty: no words stored
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<double>("expected");
        const QStringList none;
        const QStringList halfWednesday = {"No", "Yes", "Yes", "1/2 Day", "Yes", "Yes", "No"};
        QTest::newRow("Friday to Monday") << none << day("2024-03-01") << day("2024-03-04") << 2.0;
        QTest::newRow("a Saturday alone") << none << day("2024-03-02") << day("2024-03-02") << 0.0;
        QTest::newRow("Monday to Sunday") << none << day("2024-03-04") << day("2024-03-10") << 5.0;
        QTest::newRow("half Wednesday") << halfWednesday << day("2024-03-04") << day("2024-03-06") << 2.5;
        QTest::newRow("one day") << halfWednesday << day("2024-03-06") << day("2024-03-06") << 0.5;
        QTest::newRow("reversed") << none << day("2024-03-08") << day("2024-03-04") << 0.0;
        QTest::newRow("February of a leap year") << none << day("2024-02-01") << day("2024-02-29") << 21.0;
        QTest::newRow("a leap year") << none << day("2024-01-01") << day("2024-12-31") << 262.0;
        QTest::newRow("across the clocks going forward") << none << day("2024-03-29") << day("2024-04-01") << 2.0;
        QTest::newRow("across the clocks going back") << none << day("2024-10-25") << day("2024-10-28") << 2.0;
        QTest::newRow("quarters and three quarters")
            << QStringList{"1/4 Day", "3/4 Day", "No", "No", "No", "No", "1/4 Day"} << day("2024-03-02")
            << day("2024-03-04") << 1.25;
        // A word that is none of the pattern's counts as the default pattern has it.
        QTest::newRow("unknown words") << QStringList{"yes", "YES", "Half", " ", "", "Yes", "maybe"}
                                       << day("2024-03-03") << day("2024-03-09") << 5.0;
        QTest::newRow("many years, walked day by day") << none << day("1999-01-01") << day("2100-12-31") << -1.0;
    }
    void count()
    {
        QFETCH(QStringList, pattern);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(double, expected);
        employeeWithPattern(pattern);
        if (expected < 0) {
            expected = 0;
            for (QDate d = first; d <= last; d = d.addDays(1))
                expected += d.dayOfWeek() <= 5 ? 1 : 0;
        }
        QCOMPARE(CountWorkingDays(7, first, last), expected);
        QVERIFY(f->messages.isEmpty());
    }

    // A missing employee counts by the default pattern.
    void missingEmployee() { QCOMPARE(CountWorkingDays(99, day("2024-03-04"), day("2024-03-10")), 5.0); }

    // Closing the open-ended absence sets its last day and counts its days; an employee
    // without one is left alone.
    void closeOpenEnded()
    {
        employeeWithPattern({});
        f->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [OpenEnded]) "
                               "VALUES (7, #2024-03-04#, #2024-03-04#, 1, TRUE)"));
        f->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [OpenEnded]) "
                               "VALUES (8, #2024-03-04#, #2024-03-04#, 1, TRUE)"));
        // As the Leaver page's save closes it: in its transaction, with him held.
        QVERIFY(SaveEmployeeRows(7, [] {
            CloseOpenEndedAbsence(7, QStringLiteral("2024-03-12 00:00:00"));
            return true;
        }));
        CloseOpenEndedAbsence(9, QStringLiteral("2024-03-12 00:00:00")); // none of his: nothing written
        CAbsenceSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-absence] ORDER BY [empid]"), &set));
        QCOMPARE(set.m_dateto, QStringLiteral("2024-03-12 00:00:00"));
        QCOMPARE(set.m_noofdays, 7.0);
        QVERIFY(!set.m_OpenEnded);
        set.MoveNext();
        QVERIFY(set.m_OpenEnded); // another employee's
    }

    // A holiday and an absence are written and read back whole, the notes and a NULL date too.
    void bookingsRoundTrip()
    {
        // The sets alone, without the dialogs' saves that hold the employee.
        const EmployeeWriteNeedsNoHold why("a test's own data");
        CHolSet hols;
        QVERIFY(OpenSet(QString(), &hols));
        QVERIFY(hols.SaveRecord(QStringLiteral("ADD"), [&] {
            hols.m_empid = 7;
            hols.m_Profile = QStringLiteral("Financial Year");
            hols.m_YearNo = QStringLiteral("2024/25");
            hols.m_StartDate = QStringLiteral("2024-08-05 00:00:00");
            hols.m_EndDate = QStringLiteral("2024-08-09 00:00:00");
            hols.m_Taken = 4.5;
            hols.m_Nar = QStringLiteral("Fortnight in Whitby\nback on the 12th");
            return true;
        }));
        CAbsenceSet absence;
        QVERIFY(OpenSet(QString(), &absence));
        QVERIFY(absence.SaveRecord(QStringLiteral("ADD"), [&] {
            absence.m_empid = 7;
            absence.m_datefrom = QStringLiteral("2024-09-02 00:00:00");
            absence.m_noofdays = 1.5;
            absence.m_absreason = QStringLiteral("Sickness");
            absence.m_comments = QStringLiteral("Flu");
            absence.m_OpenEnded = true;
            return true;
        }));
        CHolSet readHols;
        QVERIFY(OpenSet(QStringLiteral("[e-hols] WHERE [e-hols].[empid] = 7"), &readHols));
        QCOMPARE(readHols.m_EndDate, QStringLiteral("2024-08-09 00:00:00"));
        QCOMPARE(readHols.m_Taken, 4.5);
        QCOMPARE(readHols.m_Nar, QStringLiteral("Fortnight in Whitby\nback on the 12th"));
        CAbsenceSet readAbsence;
        QVERIFY(OpenSet(QStringLiteral("[e-absence] WHERE [e-absence].[empid] = 7"), &readAbsence));
        QCOMPARE(readAbsence.m_dateto, QString());
        QCOMPARE(readAbsence.m_comments, QStringLiteral("Flu"));
        QVERIFY(readAbsence.m_OpenEnded);
    }

    // Open-ended absences begun by the end of a window, asked for a date inside it.
    void openEndedWithin_data()
    {
        QTest::addColumn<int>("startsIn");   // days from today the open-ended absence starts
        QTest::addColumn<int>("dateIn");     // days from today the date asked for lies
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("expected");
        QTest::newRow("today is already past") << 0 << 0 << 5 << false;
        QTest::newRow("tomorrow, begun tomorrow") << 1 << 1 << 1 << true;
        QTest::newRow("tomorrow, begins after the window") << 3 << 1 << 1 << false;
        QTest::newRow("after the window") << 1 << 6 << 5 << false;
        QTest::newRow("begun long ago") << -30 << 2 << 5 << true;
    }
    void openEndedWithin()
    {
        QFETCH(int, startsIn);
        QFETCH(int, dateIn);
        QFETCH(int, window);
        QFETCH(bool, expected);
        const QDate today = QDate::currentDate();
        f->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [OpenEnded]) "
                               "VALUES (7, %1, %1, TRUE)")
                    .arg(StoredDateToSql(QDateToStoredDate(today.addDays(startsIn)))));
        QCOMPARE(HasOpenEndedAbsenceWithin(7, QDateToStoredDate(today.addDays(dateIn)), window), expected);
        QVERIFY(!HasOpenEndedAbsenceWithin(7, QStringLiteral("not a date"), window));
    }
};

PERSONNEL_TEST(WorkingDaysTest)
#include "tst_WorkingDays.moc"
