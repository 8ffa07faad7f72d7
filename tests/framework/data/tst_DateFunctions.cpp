/*
 * Checks the conversions between the ways a date is written: typed day first, stored as 1999-03-05
 * 00:00:00, as an SQL literal and as a QDate, and the counting of years, months and days between
 * dates. Most tests come in pairs: Qt Test runs the slot ending in _data to build a table, then
 * calls its partner once per row, which fetches the columns by name. An empty string stands for
 * "no date" in the text forms.
 */
#include "DateFunctions.h"
#include "TestMain.h"

#include <QTest>

class DateFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Two-digit years turn over between 38 and 39: 00 to 38 belong to 2000 to 2038, 39 to 99 to
    // 1939 to 1999. A year written with more digits is taken as it stands.
    void normalise_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored"); // the text afterwards

        auto ok = [](const char* name, const char* typed, const char* stored) {
            QTest::newRow(name) << QString::fromLatin1(typed) << true << QString::fromLatin1(stored);
        };
        // The typed text is also the expected text, so these rows demand that a refused input is
        // left exactly as the user typed it.
        auto refused = [](const char* name, const char* typed) {
            QTest::newRow(name) << QString::fromLatin1(typed) << false << QString::fromLatin1(typed);
        };
        ok("full date", "05/03/1999", "1999-03-05 00:00:00");
        ok("one-digit day and month get a zero", "5/3/1999", "1999-03-05 00:00:00");
        ok("year 38 is 2038", "1/2/38", "2038-02-01 00:00:00");
        ok("year 39 is 1939", "1/2/39", "1939-02-01 00:00:00");
        ok("year 0 is 2000", "1/2/00", "2000-02-01 00:00:00");
        ok("year 99 is 1999", "31/12/99", "1999-12-31 00:00:00");
        ok("blanks of the mask ignored", " 5/ 3/1999 ", "1999-03-05 00:00:00");
        // Separators with nothing but blanks around them count as an empty field, which is
        // accepted and becomes the empty string. Once a digit is present, as in the half-typed row
        // at the end, the date must be complete.
        ok("untouched masked field is empty", "  /  /    ", "");
        ok("untouched dashes are empty", " - - ", "");
        ok("empty text", "", "");
        ok("29 February of a leap year", "29/02/2000", "2000-02-29 00:00:00");
        ok("29 February of 2004", "29/2/04", "2004-02-29 00:00:00");
        ok("31 in a long month", "31/12/2001", "2001-12-31 00:00:00");
        // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 above is one.
        refused("29 February 1900", "29/02/1900");
        refused("29 February of a common year", "29/02/2001");
        refused("30 February", "30/02/2000");
        refused("31 April", "31/04/2001");
        refused("31 June", "31/06/2001");
        refused("31 September", "31/09/2001");
        refused("31 November", "31/11/2001");
        refused("day 0", "0/1/2001");
        refused("day 32", "32/1/2001");
        refused("month 13", "1/13/2001");
        // Only nine characters long, so a limit on the length of the text alone would not catch
        // it.
        refused("year 10000", "1/1/10000");
        refused("three-digit year", "01/02/999");
        refused("year 100", "01/02/100");
        // Four digits are not enough: the value must be at least 1000, the lowest year accepted
        // below.
        refused("four digits below 1000", "01/02/0999");
        refused("year 1 in four digits, not completed", "01/01/0001");
        refused("year 38 in four digits, not completed", "01/01/0038");
        refused("year 99 in three digits, not completed", "31/12/099");
        ok("year 1000", "01/02/1000", "1000-02-01 00:00:00");
        refused("too short", "1/1/1");
        refused("too long", "01/01/20011");
        refused("no slashes", "01012001");
        refused("dashes", "01-01-2001");
        refused("letters", "1/Jan/2001");
        refused("missing month", "1//2001");
        refused("ends with a slash", "1/1/2001/");
        refused("half-typed mask", " 1/  /    ");
    }
    void normalise()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        // The function rewrites its argument in place, so it gets a copy, and the text is compared
        // after refusals too.
        QString text = typed;
        QCOMPARE(NormaliseDateString(text), accepted);
        QCOMPARE(text, stored);
    }

    void storedToDisplay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("displayed");
        QTest::newRow("four-digit year") << "1999-03-05 00:00:00"
                                         << "05/03/1999";
        // Display is more lenient than typing: a stored year 999 is shown, although normalise_data
        // has 01/02/999 refused.
        QTest::newRow("three-digit year") << "999-03-05 00:00:00"
                                          << "05/03/999";
        QTest::newRow("empty date") << ""
                                    << "";
    }
    void storedToDisplay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, displayed);
        QCOMPARE(StoredDateToDisplay(stored), displayed);
    }

    void typedDateShowsAgainAsDayMonthYear()
    {
        // Starts with a text that is no date, so the comparison shows that success overwrites the
        // output.
        QString stored = QStringLiteral("unchanged");
        QVERIFY(DisplayDateToStored(QStringLiteral("5/3/1999"), stored));
        QCOMPARE(stored, QStringLiteral("1999-03-05 00:00:00"));
        QCOMPARE(StoredDateToDisplay(stored), QStringLiteral("05/03/1999"));

        // A refused date must leave the output alone, so the 5 March stored above is still there.
        QVERIFY(!DisplayDateToStored(QStringLiteral("31/04/2001"), stored));
        QCOMPARE(stored, QStringLiteral("1999-03-05 00:00:00"));
    }

    void storedToSql_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sql");
        QTest::newRow("date") << "1999-03-05 00:00:00"
                              << "#1999-03-05 00:00:00#";
        QTest::newRow("empty date is NULL") << ""
                                            << "NULL";
        QTest::newRow("not a date") << "31/12/2001"
                                    << "NULL";
        QTest::newRow("impossible date") << "2001-02-30 00:00:00"
                                         << "NULL";
        // The text begins with a valid date, so checking only the start would let the rest into
        // the statement. The whole string has to match.
        QTest::newRow("SQL after a date") << "2001-01-01 00:00:00# OR 1=1 OR #2001-01-01"
                                          << "NULL";
    }
    void storedToSql()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sql);
        QCOMPARE(StoredDateToSql(stored), sql);
    }

    void qdateConversions()
    {
        QCOMPARE(StoredDateToQDate(QStringLiteral("1999-03-05 00:00:00")), QDate(1999, 3, 5));
        // The time part may be left out when reading, but QDateToStoredDate writes it.
        QCOMPARE(StoredDateToQDate(QStringLiteral("1999-03-05")), QDate(1999, 3, 5));
        QCOMPARE(StoredDateToQDate(QStringLiteral("999-03-05 00:00:00")), QDate(999, 3, 5));
        QVERIFY(!StoredDateToQDate(QString()).isValid());
        QVERIFY(!StoredDateToQDate(QStringLiteral("05/03/1999")).isValid());
        QCOMPARE(QDateToStoredDate(QDate(2038, 2, 1)), QStringLiteral("2038-02-01 00:00:00"));
        QCOMPARE(QDateToStoredDate(QDate()), QString());
    }

    void dateDifference_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("days");
        // 16 years, 0 months and -5 days: borrowing the 31 days of January gives 26 days, and the
        // month taken away turns 16 years into 15 years and 11 months.
        QTest::newRow("days borrowed over a year end")
            << QDate(1985, 2, 15) << QDate(2001, 2, 10) << 15 << 11 << 26;
        QTest::newRow("days borrowed within a year")
            << QDate(2000, 3, 15) << QDate(2000, 4, 10) << 0 << 0 << 26;
        QTest::newRow("same day") << QDate(2000, 3, 15) << QDate(2000, 3, 15) << 0 << 0 << 0;
        QTest::newRow("whole years") << QDate(1990, 6, 1) << QDate(2000, 6, 1) << 10 << 0 << 0;
        QTest::newRow("months wrap") << QDate(1999, 11, 20) << QDate(2000, 2, 25) << 0 << 3 << 5;
        QTest::newRow("borrow from January") << QDate(1999, 12, 20) << QDate(2000, 1, 5) << 0 << 0 << 16;
        // 5 - 20 is -15, and the 29 days of February 2000 make it 14, leaving one of the two
        // months.
        QTest::newRow("borrow from leap February") << QDate(2000, 1, 20) << QDate(2000, 3, 5) << 0 << 1 << 14;
        // Borrowing the 28 days of February is not enough here: 1 - 31 + 28 is still -2. The
        // expected result counts one month from 31 January to 28 February, then one day to 1
        // March.
        QTest::newRow("start day beyond previous month")
            << QDate(2001, 1, 31) << QDate(2001, 3, 1) << 0 << 1 << 1;
        QTest::newRow("to before from") << QDate(2001, 2, 10) << QDate(1985, 2, 15) << 0 << 0 << 0;
    }
    void dateDifference()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // No row expects -1, so an output that is never set fails the test. Dates in the wrong
        // order still return true, with three zeros.
        int years = -1, months = -1, days = -1;
        QVERIFY(DateDifference(from, to, years, months, days));
        QTEST(years, "years");
        QTEST(months, "months");
        QTEST(days, "days");
    }

    void yearsMonthsSince_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        // Today is 4 March 2001 in every row.
        QTest::newRow("stored form") << "1985-02-15 00:00:00" << 16 << 0;
        // Read day first this is 5 March 1999, one day short of two years. Read month first it
        // would be 3 May and give 1 year and 10 months, the result of the next row, so the two
        // rows catch a swap.
        QTest::newRow("displayed form is day first") << "05/03/1999" << 1 << 11;
        QTest::newRow("displayed, ambiguous as month first") << "03/05/1999" << 1 << 10;
        QTest::newRow("yesterday") << "2001-03-03 00:00:00" << 0 << 0;
        QTest::newRow("today") << "2001-03-04 00:00:00" << 0 << 0;
        QTest::newRow("future") << "2010-01-01 00:00:00" << 0 << 0;
        QTest::newRow("not a date") << "soon" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }
    void yearsMonthsSince()
    {
        QFETCH(QString, date);
        int years = -1, months = -1;
        // The fixed last argument replaces today's date, which keeps the expected numbers valid on
        // any day.
        GetYearsMonthsSince(date, years, months, QDate(2001, 3, 4));
        QTEST(years, "years");
        QTEST(months, "months");
    }

    void yearsMonthsSinceCountsToToday()
    {
        int years = -1, months = -1;
        // Without the last argument the count runs to the real current date. On 29 February
        // addYears gives 28 February, which is still 3 years and 0 months.
        GetYearsMonthsSince(QDateToStoredDate(QDate::currentDate().addYears(-3)), years, months);
        QCOMPARE(years, 3);
        QCOMPARE(months, 0);
        GetYearsMonthsSince(QDateToStoredDate(QDate::currentDate().addDays(1)), years, months);
        QCOMPARE(years, 0);
        QCOMPARE(months, 0);
    }
};

PERSONNEL_TEST(DateFunctionsTest)
#include "tst_DateFunctions.moc"
