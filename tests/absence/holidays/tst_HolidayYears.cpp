/*
 * Checks the holiday year functions against a fixture database and against plain date arithmetic.
 * The helpers insert rows straight into the profile, company year, employee year and employee
 * tables, and the tests then call the functions and compare their return values, the stored rows
 * and the messages the fixture has collected. Qt Test runs init and cleanup around each test and
 * each data row, so no rows or messages carry over and every test sets up what it needs. Tests
 * that depend on the current year build their dates around today, while the others use fixed dates
 * chosen for leap days and year boundaries.
 */
#include "DateFunctions.h"
#include "Database.h"
#include "EmployeeFixture.h"
#include "EmployeeHold.h"
#include "HolProfileYearSet.h"
#include "HolidayYears.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QComboBox>
#include <QTest>

namespace {

// Goes through the stored date form to reach SQL text. The INSERT statements place the result
// without quotes round it, so what comes back has to be a complete SQL literal.
QString sqlDate(const QDate& date)
{
    return StoredDateToSql(QDateToStoredDate(date));
}

} // namespace

// Holiday profiles and years: the look-ups, the dating of personal years, the open and
// closed rules, creating years and the pro-rata entitlement.
class HolidayYearsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;
    // Read once for the object, so all the relative dates in a test are counted from the same day.
    const QDate today = QDate::currentDate();

    // Can be called repeatedly for one profile: the profile code is inserted only if it is not
    // there yet, while the year row is added each time.
    void companyYear(const QString& profile, const QString& year, const QDate& start, const QDate& end)
    {
        // A company year's profile is a code of the profile list, as the program makes it.
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) SELECT '%1' WHERE NOT EXISTS (SELECT * "
                               "FROM [vHolYearProfiles] WHERE [keyfield] = '%1')")
                    .arg(EscapeQuote(profile)));
        // The four texts are filled in by a single arg call, so a percent sign and digit inside a
        // profile name would not be taken for a later marker.
        f->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) "
                               "VALUES ('%1', '%2', %3, %4)")
                    .arg(EscapeQuote(profile), year, sqlDate(start), sqlDate(end)));
    }
    // Leaving out the dates stores NULL, as for a year whose dates belong to the company profile.
    // A personal year such as one of "Any Date" is given its own dates here.
    void employeeYear(long empid, const QString& profile, const QString& year, bool open,
                      const QDate& start = {}, const QDate& end = {})
    {
        // The number takes %1 first, then the one call with five texts fills %2 to %6. The dates
        // bring their own SQL form or the bare word NULL, so those markers must stay unquoted.
        f->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [Profile], [YearNo], [Open], [StartDate], [EndDate]) "
                               "VALUES (%1, '%2', '%3', %4, %5, %6)")
                    .arg(empid)
                    .arg(EscapeQuote(profile), year, open ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                         start.isValid() ? sqlDate(start) : QStringLiteral("NULL"),
                         end.isValid() ? sqlDate(end) : QStringLiteral("NULL")));
    }
    // Doubles each apostrophe for use inside a quoted SQL text: O'Neill Plan becomes O''Neill
    // Plan.
    static QString EscapeQuote(QString text) { return text.replace(QLatin1Char('\''), QStringLiteral("''")); }
    // A null QString stores SQL NULL, meaning no profile at all. An empty but non-null string
    // would be stored as an empty text instead.
    void employee(long empid, const QString& profile)
    {
        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [HolProfile]) VALUES (%1, %2)")
                    .arg(empid)
                    .arg(profile.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + EscapeQuote(profile) + QLatin1Char('\'')));
    }

private slots:
    void init() { f = std::make_unique<EmployeeFixture>(); }
    void cleanup() { f.reset(); }

    // The profile and the current year, a year's first and last days included; the company
    // year combo agrees on the last day.
    void currentYear()
    {
        // The apostrophe makes the look-ups prove that they escape the profile name in their own
        // SQL.
        const QString plan = QStringLiteral("O'Neill Plan");
        employee(1, plan);
        employee(2, QString());
        employee(3, QStringLiteral("Any Date"));
        // The three years leave "now" as the sole one holding today, and today is its last day. A
        // comparison that left out the end date would find no current year.
        companyYear(plan, QStringLiteral("old"), today.addYears(-1), today.addDays(-1));
        companyYear(plan, QStringLiteral("now"), today.addDays(-364), today);
        companyYear(plan, QStringLiteral("next"), today.addDays(1), today.addYears(1));
        employeeYear(3, QStringLiteral("Any Date"), QStringLiteral("mine"), true, today, today.addDays(30));
        QCOMPARE(GetEmployeeHolidayProfile(1), plan);
        QCOMPARE(GetEmployeeHolidayProfile(2), QStringLiteral("NO PROFILE"));
        // Employee 99 has no row, and gets the same answer as employee 2, whose profile is NULL.
        QCOMPARE(GetEmployeeHolidayProfile(99), QStringLiteral("NO PROFILE"));
        QCOMPARE(GetCurrentHolidayYear(1), QStringLiteral("now"));
        QCOMPARE(GetCurrentHolidayYear(2), QStringLiteral("NO YEAR"));
        QCOMPARE(GetCurrentHolidayYear(3), QStringLiteral("mine"));
        QComboBox combo;
        FillCompanyYearCombo(&combo, plan);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentText(), QStringLiteral("now"));
        FillEmployeeYearCombo(&combo, 3, QStringLiteral("Any Date"), true);
        QCOMPARE(combo.count(), 4); // added to what the combo held
        QCOMPARE(combo.currentText(), QStringLiteral("mine"));
        // A missing employee, profile or year is answered by the returned text alone, with no
        // message to the user.
        QVERIFY(f->messages.isEmpty());
    }

    void personalYears_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("name");
        QTest::newRow("calendar year") << QDate(2001, 1, 1) << QDate(2001, 12, 31) << "2001";
        QTest::newRow("from June") << QDate(2001, 6, 15) << QDate(2002, 6, 14) << "2001/02";
        QTest::newRow("from 6 April") << QDate(2000, 4, 6) << QDate(2001, 4, 5) << "2000/01";
        // 2025 has no 29 February, so the anniversary falls on the 28th and the year ends on the
        // 27th.
        QTest::newRow("from 29 February") << QDate(2024, 2, 29) << QDate(2025, 2, 27) << "2024/25";
        // The second part of the name is the end year's last two digits, zero included: 2100 gives
        // "00". A year that starts and ends in the same calendar year is named by that year alone.
        QTest::newRow("into a new century") << QDate(2099, 3, 1) << QDate(2100, 2, 28) << "2099/00";
    }
    void personalYears()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, name);
        QCOMPARE(PersonalHolidayYearEnd(start), end);
        QCOMPARE(HolidayYearName(start, end), name);
        // The next year starts the day after.
        QCOMPARE(HolidayAnniversary(start, start.year() + 1), end.addDays(1));
    }

    // Year after year from a first one: each starts the day after the last, ends the day
    // before its anchor's next anniversary, and (given an anchor) starts on an anniversary of
    // it, which is what the year dialog asks of a birthday or a start of employment.
    void followingYears_data()
    {
        QTest::addColumn<QDate>("anchor"); // invalid: each year's start anchors the next
        QTest::addColumn<QStringList>("years");
        // The anchor matters in the year from 2023-02-28: the next anniversary of 29 February is
        // 2024-02-29, so the year ends on 28 February. Reckoned from its own start it would end on
        // the 27th, as in the row for 28 February.
        QTest::newRow("born 29 February")
            << QDate(1996, 2, 29)
            << QStringList{"2023-02-28|2024-02-28", "2024-02-29|2025-02-27", "2025-02-28|2026-02-27",
                           "2026-02-28|2027-02-27", "2027-02-28|2028-02-28", "2028-02-29|2029-02-27"};
        QTest::newRow("started 1 March")
            << QDate(2020, 3, 1)
            << QStringList{"2023-03-01|2024-02-29", "2024-03-01|2025-02-28", "2025-03-01|2026-02-28",
                           "2026-03-01|2027-02-28", "2027-03-01|2028-02-29", "2028-03-01|2029-02-28"};
        QTest::newRow("started 28 February")
            << QDate(2019, 2, 28)
            << QStringList{"2023-02-28|2024-02-27", "2024-02-28|2025-02-27", "2025-02-28|2026-02-27",
                           "2026-02-28|2027-02-27", "2027-02-28|2028-02-27", "2028-02-28|2029-02-27"};
        QTest::newRow("calendar years")
            << QDate(2001, 1, 1)
            << QStringList{"2023-01-01|2023-12-31", "2024-01-01|2024-12-31", "2025-01-01|2025-12-31",
                           "2026-01-01|2026-12-31", "2027-01-01|2027-12-31", "2028-01-01|2028-12-31",
                           "2029-01-01|2029-12-31"};
        // With no fixed anchor the leap day is lost after the first year. The year from 2027-02-28
        // follows one that began on 2026-02-28, so it ends on 2028-02-27 and does not return to
        // the 29th.
        QTest::newRow("any date, from 29 February")
            << QDate()
            << QStringList{"2024-02-29|2025-02-27", "2025-02-28|2026-02-27", "2026-02-28|2027-02-27",
                           "2027-02-28|2028-02-27", "2028-02-28|2029-02-27"};
        QTest::newRow("any date, from 1 March")
            << QDate()
            << QStringList{"2023-03-01|2024-02-29", "2024-03-01|2025-02-28", "2025-03-01|2026-02-28",
                           "2026-03-01|2027-02-28", "2027-03-01|2028-02-29", "2028-03-01|2029-02-28"};
    }
    void followingYears()
    {
        QFETCH(QDate, anchor);
        QFETCH(QStringList, years);
        // Each row is "start|end" in ISO form; field 0 is the start and field 1 the end.
        const auto day = [](const QString& row, int field) {
            return QDate::fromString(row.section(QLatin1Char('|'), field, field), Qt::ISODate);
        };
        // Only the first start is read from the table. Later ones come from the end just
        // calculated, so an error in one year would show in those after it.
        QDate start = day(years.first(), 0);
        QDate previousStart;
        for (const QString& expected : years) {
            // On the first pass without an anchor previousStart is still an invalid date, so the
            // end has to be worked out from the start alone.
            const QDate end = PersonalHolidayYearEnd(start, anchor.isValid() ? anchor : previousStart);
            QCOMPARE(start.toString(Qt::ISODate) + QLatin1Char('|') + end.toString(Qt::ISODate), expected);
            if (anchor.isValid())
                QCOMPARE(HolidayAnniversary(anchor, start.year()), start);
            // Must be set before start moves on, as the next pass needs the start of the year just
            // checked.
            previousStart = start;
            start = NextHolidayYearStart(end);
            QCOMPARE(start, end.addDays(1));
        }
    }

    // Open and closed years around a year, for a company and for a personal profile.
    void neighbouringYears()
    {
        const QString plan = QStringLiteral("Plan");
        companyYear(plan, QStringLiteral("2023"), QDate(2023, 1, 1), QDate(2023, 12, 31));
        companyYear(plan, QStringLiteral("2024"), QDate(2024, 1, 1), QDate(2024, 12, 31));
        companyYear(plan, QStringLiteral("2025"), QDate(2025, 1, 1), QDate(2025, 12, 31));
        employeeYear(5, plan, QStringLiteral("2023"), true);
        employeeYear(5, plan, QStringLiteral("2024"), true);
        // The neighbour checks take the year's start as stored text, not as a QDate.
        const QString start2024 = QDateToStoredDate(QDate(2024, 1, 1));
        QVERIFY(!IsPreviousHolidayYearClosed(plan, start2024, 5));
        QVERIFY(IsNextHolidayYearOpen(plan, start2024, 5)); // 2025 has no row of his
        QVERIFY(!IsHolidayYearClosed(plan, QStringLiteral("2024"), 5));
        // A year without a row for the employee counts as closed here, although the same missing
        // 2025 row counted as open when asked for as the next year.
        QVERIFY(IsHolidayYearClosed(plan, QStringLiteral("2025"), 5));
        // Selecting by year number is enough, since employee 5 has the only 2023 row at this
        // point. With that row closed, the previous year check turns true.
        f->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [YearNo] = '2023'"));
        QVERIFY(IsPreviousHolidayYearClosed(plan, start2024, 5));

        const QString any = QStringLiteral("Any Date");
        // These years carry their own dates and lie end to end, closed, open, closed, so "b" has a
        // closed neighbour on each side.
        employeeYear(6, any, QStringLiteral("a"), false, QDate(2020, 3, 1), QDate(2021, 2, 28));
        employeeYear(6, any, QStringLiteral("b"), true, QDate(2021, 3, 1), QDate(2022, 2, 28));
        employeeYear(6, any, QStringLiteral("c"), false, QDate(2022, 3, 1), QDate(2023, 2, 28));
        const QString startB = QDateToStoredDate(QDate(2021, 3, 1));
        QVERIFY(IsPreviousHolidayYearClosed(any, startB, 6));
        QVERIFY(!IsNextHolidayYearOpen(any, startB, 6));
        // "c" is the last year, and having no year after it counts as the next one being open.
        QVERIFY(IsNextHolidayYearOpen(any, QDateToStoredDate(QDate(2022, 3, 1)), 6));
    }

    // A year is added once; the days brought forward need an existing year.
    void creatingYears()
    {
        const QString plan = QStringLiteral("O'Neill Plan");
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('O''Neill Plan')"));
        employee(4, plan);
        // The last two numbers are the days brought forward and the entitlement, read back below
        // from PrevYear and Entitlement.
        QVERIFY(CreateEmployeeHolidayYear(4, plan, QStringLiteral("2024"), QStringLiteral("2024-01-01 00:00:00"),
                                          QStringLiteral("2024-12-31 00:00:00"), 2.5, 25));
        // The refused call offers an entitlement of 10; the 25 read back at the end shows that the
        // existing row was left alone.
        QVERIFY(!CreateEmployeeHolidayYear(4, plan, QStringLiteral("2024"), QString(), QString(), 0, 10));
        QCOMPARE(f->messages, QStringList{"Holiday Year record already exists."});
        QVERIFY(SetHolidayYearBroughtForward(4, plan, QStringLiteral("2024"), 4));
        QVERIFY(!SetHolidayYearBroughtForward(4, plan, QStringLiteral("2023"), 4));
        QCOMPARE(f->messages.last(), QStringLiteral("Holiday Year record does not exist."));
        CHolProfileYearSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-holyear] WHERE [e-holyear].[empid] = 4"), &set));
        QCOMPARE(set.m_StartDate, QString()); // a company profile's year keeps no dates
        // The 4 has replaced the 2.5 given at creation. The list holds one value, which also shows
        // that neither refused call added a row.
        QCOMPARE(f->ids(QStringLiteral("[e-holyear]"), QStringLiteral("[PrevYear]")), QList<long>{4});
        QCOMPARE(f->ids(QStringLiteral("[e-holyear]"), QStringLiteral("[Entitlement]")), QList<long>{25});
    }

    // An employee another user deleted meanwhile is given no year: the save holds him, finds
    // him gone and says so, and no row of his is left for a new employee to take.
    void aDeletedEmployeeIsGivenNoYear()
    {
        const QString plan = QStringLiteral("Plan");
        employee(5, plan);
        {
            // The other user's delete, holding him first as the program's deletes do.
            const std::unique_ptr<CDatabase> other = TestDb::open(f->app->GetDataSourceName());
            QVERIFY(other->BeginTrans());
            QVERIFY(HoldEmployee(*other, 5));
            other->ExecuteSQL(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 5"));
            QVERIFY(other->CommitTrans());
        }
        // The delete is committed by now, so this covers an employee already gone before the save
        // begins, not two transactions that overlap.
        QVERIFY(!CreateEmployeeHolidayYear(5, plan, QStringLiteral("2024"), QString(), QString(), 0, 25));
        QCOMPARE(f->messages, QStringList{EmployeeDeletedMessage()});
        // The table is read without a filter, so a row under any employee number would fail the
        // test.
        QCOMPARE(f->ids(QStringLiteral("[e-holyear]"), QStringLiteral("[empid]")), QList<long>{});
    }

    void proRata_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("yearStart");
        QTest::addColumn<QDate>("yearEnd");
        QTest::addColumn<double>("expected");
        const QDate jan(2024, 1, 1), dec(2024, 12, 31);
        // March counts, which leaves ten months: 20 * 10 / 12 is 16.67, given as 17. Starting on
        // the 15th leaves March out, and nine months give 15.
        QTest::newRow("first week counts its month") << QDate(2024, 3, 5) << jan << dec << 17.0;
        QTest::newRow("mid-month") << QDate(2024, 3, 15) << jan << dec << 15.0;
        QTest::newRow("before the year") << QDate(2023, 11, 1) << jan << dec << 20.0;
        QTest::newRow("on the first day") << jan << jan << dec << 20.0;
        // A start outside the year, before or after it, gives the full entitlement and not zero.
        QTest::newRow("after the year") << QDate(2025, 1, 2) << jan << dec << 20.0;
        // Start and year end are both in March but a year apart. Comparing month numbers without
        // the year would find almost nothing left, where the full 20 is due.
        QTest::newRow("same month a year apart") << QDate(2000, 3, 20) << QDate(2000, 3, 15) << QDate(2001, 3, 14)
                                                 << 20.0;
        // November to April makes six months over the turn of the calendar year, and 20 * 6 / 12
        // is 10.
        QTest::newRow("across the year end") << QDate(2024, 10, 20) << QDate(2024, 4, 6) << QDate(2025, 4, 5) << 10.0;
    }
    void proRata()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, yearStart);
        QFETCH(QDate, yearEnd);
        QFETCH(double, expected);
        // Starts at a value no row expects, so a call that returned true without setting the
        // result would fail the comparison.
        double result = -1;
        QVERIFY(ProRataEntitlementInYear(start, result, 20, yearStart, yearEnd));
        QCOMPARE(result, expected);
    }

    // The current company year's dates, or a refusal.
    void proRataInTheCurrentYear()
    {
        double result = -1;
        // No company year exists for the profile yet, so the call returns false. It does so
        // without a message, as the list checked at the end holds just the one from the invalid
        // date.
        QVERIFY(!ProRataEntitlement(today, result, 20, QStringLiteral("Plan")));
        companyYear(QStringLiteral("Plan"), QStringLiteral("now"), today.addDays(-10), today.addDays(300));
        // The start lies ten days before the year found for today, so the whole 20 is given.
        QVERIFY(ProRataEntitlement(today.addDays(-20), result, 20, QStringLiteral("Plan")));
        QCOMPARE(result, 20.0);
        QVERIFY(!ProRataEntitlementInYear(today, result, 20, QDate(), today));
        QCOMPARE(f->messages, QStringList{"Invalid Start date."});
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included below, after the definition. Without it the test slots could not be found and the
// program would not link.
PERSONNEL_TEST(HolidayYearsTest)
#include "tst_HolidayYears.moc"
