/*
 * Runs Access SQL through the rewriter against a live database and compares what comes back.
 * initTestCase opens an empty database and fills the tables that the other slots share, so a row
 * changed by one slot stays changed for those after it. Two data-driven tests, functions and
 * statements, take an expression or a whole statement and its expected text and compare them
 * through rowsOf. The remaining slots cover what a fixed table of texts does not suit: the clock,
 * date averages, a column's ODBC type, updates, quoting and digests.
 */
#include "Database.h"
#include "DialectTestSupport.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <sqlext.h>

using DialectTestSupport::rowsOf;

// The Access functions and statement shapes of the program's SQL, run on the engine the
// tests are given: both engines must give the same answers.
class AccessFunctionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> db;

    // A SELECT without a FROM gives one row of one column, so rowsOf adds no separator of its own:
    // a bar or comma in the result comes from the expression.
    QString value(const QString& expression) { return rowsOf(*db, "SELECT " + expression); }

private slots:
    // Qt Test calls this once before the other slots and skips them if it fails, so they can rely
    // on the tables and rows made here.
    void initTestCase()
    {
        db = TestDb::openEmpty();
        // Left, Date, Order and Group are also function names or SQL keywords, so statements on
        // this table show whether the rewriter tells a column from a function or clause.
        db->ExecuteSQL(
            "CREATE TABLE [Employee] ([empid] LONG NOT NULL, [Surname] TEXT(50), [Firstname] TEXT(50), "
            "[Middle Names] TEXT(50), [Left] YESNO DEFAULT FALSE, [DateLeft] DATETIME, "
            "[DateEmploy] DATETIME, [dob] DATETIME, [DeptCode] TEXT(10), [Notes] MEMO, [Order] LONG, "
            "[Group] TEXT(10), [Date] DATETIME, PRIMARY KEY ([empid]))");
        // The hyphen makes brackets necessary: without them the name would read as a subtraction.
        db->ExecuteSQL("CREATE TABLE [e-jobs] ([EmpID] LONG NOT NULL, [DateFrom] DATETIME NOT NULL, "
                       "[DateTo] DATETIME, [Position] TEXT(20))");
        db->ExecuteSQL("CREATE TABLE [Early] ([Id] LONG NOT NULL, [When] DATETIME)");
        db->ExecuteSQL("CREATE TABLE [Coded] ([Id] LONG NOT NULL, [Code] TEXT(10), [Flag] YESNO)");
        db->ExecuteSQL("CREATE TABLE [Named] ([Id] LONG NOT NULL, [Name] TEXT(255))");
        // Comes after the tables exist and before the first statement that names their columns.
        // md5OfTextAndBytes repeats the call after creating its own table.
        db->refreshIdentifiers();
        // Ids follow the position here, counted from 1, and the expected orders below quote them,
        // so inserting a name in the middle shifts those lists. Ids 11 and 12 agree, apart from
        // case, for 70 characters and differ only in the 71st, so an order that looked at a
        // shorter prefix could not separate them.
        const QString named[] = {"ab", "AC", "Zed", "ärger", "Öl", "ŒUF", "ωmega", "Жук", "€uro", "",
                                 QString(70, u'Ö') + "a", QString(70, u'ö') + "b"};
        // Each name is pasted between the quotes as it stands, so a name holding a single quote
        // would have to be written here with the quote doubled.
        for (int i = 0; i < int(std::size(named)); ++i)
            db->ExecuteSQL(QStringLiteral("INSERT INTO [Named] ([Id], [Name]) VALUES (%1, '%2')").arg(i + 1).arg(named[i]));
        // NULL and 'A' occur once with each flag, and the empty code stands beside NULL, so orders
        // and groups on both columns have ties to break and two kinds of missing code to keep
        // apart.
        const char* const coded[] = {"1, 'B', TRUE", "2, NULL, FALSE", "3, 'A', FALSE", "4, 'C', TRUE",
                                     "5, 'A', TRUE", "6, '', FALSE",   "7, NULL, TRUE"};
        for (const char* row : coded)
            db->ExecuteSQL(QStringLiteral("INSERT INTO [Coded] ([Id], [Code], [Flag]) VALUES (%1)").arg(row));
        db->ExecuteSQL("INSERT INTO [Early] ([Id], [When]) VALUES (1, #0001-01-01#)");
        db->ExecuteSQL("INSERT INTO [Early] ([Id], [When]) VALUES (2, #0050-06-15#)");
        // The year is written with three digits and must still come back as 0999.
        db->ExecuteSQL("INSERT INTO [Early] ([Id], [When]) VALUES (3, #999-12-31#)");
        db->ExecuteSQL("INSERT INTO [Early] ([Id], [When]) VALUES (4, #1899-12-30#)");
        db->ExecuteSQL("INSERT INTO [Early] ([Id], [When]) VALUES (5, #2024-02-29#)");
        db->ExecuteSQL("INSERT INTO [Early] ([Id], [When]) VALUES (6, #9999-12-31#)");
        db->ExecuteSQL(
            "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Left], [DateEmploy], [dob], "
            "[DeptCode], [Notes], [Order], [Group], [Date]) VALUES (1, 'Smith', 'John', FALSE, "
            "#2010-05-01#, #1980-01-01#, 'SALES', 'Works Nights', 3, 'A', #2024-01-02#)");
        db->ExecuteSQL(
            "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [Middle Names], [Left], [DateLeft], "
            "[DateEmploy], [dob], [DeptCode], [Notes], [Order], [Group], [Date]) VALUES (2, 'O''Brien', "
            "'Mary', 'Anne', TRUE, #2023-06-30#, #2015-03-01#, #1990-07-15#, 'IT', 'notes', 1, 'B', "
            "#2024-02-03#)");
        // Left is not given, so it takes its default FALSE. Middle Names, DateLeft, dob, DeptCode
        // and Notes stay NULL, which several expected results below depend on.
        db->ExecuteSQL(
            "INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DateEmploy], [Order], [Group]) "
            "VALUES (3, 'smyth', 'Alan', #2020-01-10#, 2, 'A')");
        db->ExecuteSQL("INSERT INTO [e-jobs] ([EmpID], [DateFrom], [DateTo], [Position]) VALUES "
                       "(1, #2010-05-01#, #2019-12-31#, 'CLERK')");
        // An end date of 30 December 1899 marks a job without an end. The "current job" row
        // accepts it as well as NULL, and so finds MANAGER and not CLERK, which ended in 2019.
        db->ExecuteSQL("INSERT INTO [e-jobs] ([EmpID], [DateFrom], [DateTo], [Position]) VALUES "
                       "(1, #2020-01-01#, #1899-12-30#, 'MANAGER')");
    }

    void cleanupTestCase() { db.reset(); }

    // Expected values are text as rowsOf returns it. Several rows join calls with & to check more
    // than one result in a single statement.
    void functions_data()
    {
        // The column names must match the variable names in QFETCH, which looks them up by that
        // text.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UCase beyond ASCII") << "UCase('abcé')"
                                            << "ABCÉ";
        QTest::newRow("LCase") << "LCase('ÀB')"
                               << "àb";
        QTest::newRow("Len counts characters") << "Len('héllo')"
                                               << "5";
        QTest::newRow("Left") << "Left('héllo', 2)"
                              << "hé";
        QTest::newRow("Right") << "Right('héllo', 3)"
                               << "llo";
        // The first call gives bcd and the second, without a length, runs to the end and gives ef.
        QTest::newRow("Mid") << "Mid('abcdef', 2, 3) & Mid('abcdef', 5)"
                             << "bcdef";
        // The closing bar makes a blank left behind by RTrim visible: it would show as "d |".
        QTest::newRow("Trim, LTrim, RTrim") << "Trim('  a b  ') & LTrim('  c') & RTrim('d  ') & '|'"
                                            << "a bcd|";
        QTest::newRow("InStr ignores case") << "InStr('Hello World', 'WORLD')"
                                            << "7";
        // The search begins at the third character, but the position is still counted from the
        // start of the text: 5, not 3.
        QTest::newRow("InStr from a start") << "InStr(3, 'abcabc', 'b')"
                                            << "5";
        // Blanks between digits are dropped and reading stops at the first character that cannot
        // belong to a number, so 12 and 3 become 123.
        QTest::newRow("Val skips blanks") << "Val(' 12 3abc')"
                                          << "123";
        QTest::newRow("Val with an exponent") << "Val('2.5e1x')"
                                              << "25";
        QTest::newRow("Val without a number") << "Val('x')"
                                              << "0";
        // Str keeps a place for the sign: a blank before 5, the minus before 2.5.
        QTest::newRow("Str") << "Str(5) & '|' & Str(-2.5)"
                             << " 5|-2.5";
        // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. Rounding away from
        // zero would give 3, 4 and -3.
        QTest::newRow("CInt rounds half to even") << "CInt(2.5) & ',' & CInt(3.5) & ',' & CLng(-2.5)"
                                                  << "2,4,-2";
        // Int goes down and Fix goes towards zero, so they differ on negative numbers only: -3 and
        // -2 for -2.5.
        QTest::newRow("Int, Fix, Sgn") << "Int(-2.5) & ',' & Fix(-2.5) & ',' & Sgn(-7)"
                                       << "-3,-2,-1";
        QTest::newRow("Space") << "Space(2) & 'x'"
                               << "  x";
        QTest::newRow("Nz with a default") << "Nz(NULL, 'x')"
                                           << "x";
        QTest::newRow("Nz alone") << "Nz(NULL) & '|'"
                                  << "|";
        QTest::newRow("IIf") << "IIf(1 > 2, 'a', 'b')"
                             << "b";
        QTest::newRow("IsNull") << "IIf(IsNull(NULL), 'y', 'n') & IIf(IsNull('a'), 'y', 'n')"
                                << "yn";
        QTest::newRow("& reads NULL as empty") << "'a' & NULL & 1"
                                               << "a1";
        QTest::newRow("Year, Month, Day")
            << "Year(#2024-02-29#) & '-' & Month(#2024-02-29#) & '-' & Day(#2024-02-29#)"
            << "2024-2-29";
        QTest::newRow("Hour, Minute, Second") << "Hour(#2024-02-29 10:11:12#) & ':' & Minute(#2024-02-29 "
                                                 "10:11:12#) & ':' & Second(#2024-02-29 10:11:12#)"
                                              << "10:11:12";
        // 29 February 2024 is a Thursday. Counted from Sunday as 1 it is day 5; the second
        // argument 2 makes Monday day 1, which gives 4.
        QTest::newRow("Weekday") << "Weekday(#2024-02-29#) & ',' & Weekday(#2024-02-29#, 2)"
                                 << "5,4";
        // May lies in the second quarter, and 6 May of a leap year is day 31 + 29 + 31 + 30 + 6 =
        // 127.
        QTest::newRow("DatePart") << "DatePart('q', #2024-05-06#) & ',' & DatePart('y', #2024-05-06#)"
                                  << "2,127";
        // February has no day 31, so the result stops at the 29th and does not run over into
        // March.
        QTest::newRow("DateAdd keeps the month's last day") << "DateAdd('m', 1, #2024-01-31#)"
                                                            << "2024-02-29 00:00:00";
        QTest::newRow("DateAdd days") << "DateAdd('d', -1, #2024-03-01#)"
                                      << "2024-02-29 00:00:00";
        QTest::newRow("DateAdd hours") << "DateAdd('h', 25, #2024-03-01#)"
                                       << "2024-03-02 01:00:00";
        // January's 31 days and February's 29 make 60.
        QTest::newRow("DateDiff days") << "DateDiff('d', #2024-01-01#, #2024-03-01#)"
                                       << "60";
        // The dates are one day apart, but a month boundary lies between them, and boundaries are
        // what is counted, not whole months.
        QTest::newRow("DateDiff counts month boundaries") << "DateDiff('m', #2024-01-31#, #2024-02-01#)"
                                                          << "1";
        QTest::newRow("DateDiff counts year boundaries") << "DateDiff('yyyy', #2023-12-31#, #2024-01-01#)"
                                                         << "1";
        // Month 14 is two months past December, so it becomes February of the next year.
        QTest::newRow("DateSerial carries months") << "DateSerial(2024, 14, 1)"
                                                   << "2025-02-01 00:00:00";
        // Day 0 is the day before the first, here the last day of February.
        QTest::newRow("DateSerial day 0") << "DateSerial(2024, 3, 0)"
                                          << "2024-02-29 00:00:00";
        QTest::newRow("CDate reads day first") << "CDate('29/02/2024')"
                                               << "2024-02-29 00:00:00";
        // 31 February neither raises an error nor rolls over into March: the result is NULL.
        QTest::newRow("CDate of no date") << "CDate('31/02/2024')"
                                          << "<null>";
        QTest::newRow("DateValue") << "DateValue('2024-02-29 10:11:12')"
                                   << "2024-02-29 00:00:00";
        // In a format mm is the month and nn the minutes, hence 03 in the date and 07 in the time.
        QTest::newRow("Format date and time") << "Format(#2024-03-05 14:07:09#, 'dd/mm/yyyy hh:nn')"
                                              << "05/03/2024 14:07";
        QTest::newRow("Format names") << "Format(#2024-03-05#, 'dddd d mmmm yyyy')"
                                      << "Tuesday 5 March 2024";
        QTest::newRow("Format twelve-hour clock") << "Format(#2024-03-05 14:07:09#, 'h:nn AM/PM')"
                                                  << "2:07 PM";
        // Directly after the hours mm means minutes: 07, where the month would give 03.
        QTest::newRow("Format minutes after hours") << "Format(#2024-03-05 14:07:09#, 'hh:mm')"
                                                    << "14:07";
        QTest::newRow("Format without a format") << "Format(#2024-03-05#)"
                                                 << "05/03/2024";
        QTest::newRow("Format named date") << "Format(#2024-03-05#, 'Short Date')"
                                           << "05/03/2024";
        QTest::newRow("Format thousands") << "Format(1234.567, '#,##0.00')"
                                          << "1,234.57";
        QTest::newRow("Format percent") << "Format(0.5, 'Percent')"
                                        << "50.00%";
        // The section after the semicolon formats negative numbers and replaces the minus sign
        // with whatever it spells out, here the brackets.
        QTest::newRow("Format negative section") << "Format(-5, '0;(0)')"
                                                 << "(5)";
        QTest::newRow("Format of NULL") << "Format(NULL, 'dd/mm/yyyy')"
                                        << "<null>";
        QTest::newRow("CStr") << "CStr(12) & 'x'"
                              << "12x";
    }

    // Qt Test calls this once for each row of functions_data, so a failure names its row and the
    // other rows still run.
    void functions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(value(expression), expected);
    }

    // Now, Date and Time read the clock in the stored date form.
    void clock()
    {
        const QString now = value("Now()");
        const QString today = value("Date()");
        const QString time = value("Time()");
        static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        QVERIFY2(stored.match(now).hasMatch(), qPrintable(now));
        // Date() is today at midnight, so it must share the first ten characters of Now().
        QCOMPARE(today, now.left(10) + " 00:00:00");
        // A time without a date is stored on 30 December 1899, day zero of Access's dates.
        QVERIFY2(time.startsWith("1899-12-30 "), qPrintable(time));
        // Skips the ten characters of the date and the blank after it.
        const QTime a = QTime::fromString(now.mid(11), "HH:mm:ss");
        const QTime b = QTime::fromString(time.mid(11), "HH:mm:ss");
        // The clock is read by separate statements, so two seconds of difference are allowed. The
        // second test covers midnight falling between the readings: from 23:59:59 to 00:00:01
        // secsTo gives -86398.
        QVERIFY(qAbs(a.secsTo(b)) <= 2 || qAbs(a.secsTo(b)) >= 86398);
    }

    // The shapes of statement the program writes, on rows.
    void statements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yes/no compared with 0")
            << "SELECT [empid] FROM [Employee] WHERE [Employee].[left] = 0 ORDER BY [empid]"
            << "1,3";
        QTest::newRow("yes/no compared with TRUE") << "SELECT empid FROM Employee WHERE Left = TRUE"
                                                   << "2";
        // A yes/no column comes back as 1 for TRUE, not as Access's own -1.
        QTest::newRow("yes/no read as a number") << "SELECT [Left] FROM [Employee] ORDER BY [empid]"
                                                 << "0,1,0";
        // Employees 1 and 3 have not left, so the condition is TRUE for two rows. TRUE leads in an
        // ascending order, as -1 sorts before 0 in Access, although it is printed as 1.
        QTest::newRow("grouped on a condition")
            << "SELECT NOT [Employee].[Left] AS [Condition], COUNT(*) AS [Count] FROM [Employee] "
               "GROUP BY NOT [Employee].[Left] ORDER BY 1"
            << "1|2,0|1";
        QTest::newRow("text compares without case")
            << "SELECT [empid] FROM [Employee] WHERE [Surname] = 'SMITH'"
            << "1";
        QTest::newRow("LIKE without case")
            << "SELECT [empid] FROM [Employee] WHERE [Surname] LIKE 'sm%' ORDER BY [empid]"
            << "1,3";
        QTest::newRow("LIKE on a memo") << "SELECT [empid] FROM [Employee] WHERE [Notes] LIKE '%nights%'"
                                        << "1";
        // The C++ literal doubles the backslash, so the SQL compares a\b with itself. Were the
        // backslash an escape, the pattern would mean ab and the count would be 0.
        QTest::newRow("LIKE has no escape character")
            << "SELECT COUNT(*) FROM [Employee] WHERE [empid] = 1 AND 'a\\b' LIKE 'a\\b'"
            << "1";
        QTest::newRow("quote in a literal")
            << "SELECT [Firstname] FROM [Employee] WHERE [Surname] = 'O''Brien'"
            << "Mary";
        // Employees 1 and 3 have no middle name. The NULL adds nothing, but the blank before it
        // stays: "John .".
        QTest::newRow("& with a NULL column")
            << "SELECT [Firstname] & ' ' & [Middle Names] & '.' FROM [Employee] ORDER BY [empid]"
            << "John .,Mary Anne.,Alan .";
        QTest::newRow("TOP") << "SELECT TOP 2 [empid] FROM [Employee] ORDER BY [empid] DESC"
                             << "3,2";
        // The order inside the sub-select decides which row TOP keeps: employee 3, employed last.
        QTest::newRow("TOP in a sub-select")
            << "SELECT [Surname] FROM [Employee] WHERE [empid] IN (SELECT TOP 1 [empid] FROM [Employee] "
               "ORDER BY [DateEmploy] DESC)"
            << "smyth";
        QTest::newRow("date on its boundary")
            << "SELECT [empid] FROM [Employee] WHERE [DateEmploy] <= #2015-03-01# ORDER BY [empid]"
            << "1,2";
        // A slashed date literal is month first, so this is 1 March and employee 2, who began that
        // day, is left out. Read as 3 January it would let employee 2 in. CDate, by contrast,
        // reads its text day first.
        QTest::newRow("American date literal")
            << "SELECT [empid] FROM [Employee] WHERE [DateEmploy] > #3/1/2015#"
            << "3";
        QTest::newRow("ODBC date escape")
            << "SELECT [empid] FROM [Employee] WHERE [DateEmploy] = {d'2020-01-10'}"
            << "3";
        // Employee 1 has not left, employee 2 left only after the date asked about, and employee 3
        // was employed too late.
        QTest::newRow("employed on a date")
            << "SELECT [empid] FROM [Employee] WHERE ([Employee].[Left] = FALSE OR [Employee].[DateLeft] > "
               "#2023-01-01 00:00:00#) AND [Employee].[DateEmploy] <= #2019-01-01 00:00:00# ORDER BY [empid]"
            << "1,2";
        QTest::newRow("current job") << "SELECT [e-jobs].[Position] FROM [e-jobs], [Employee] WHERE "
                                        "[Employee].[empid] = [e-jobs].[EmpID] AND "
                                        "([e-jobs].[DateTo] = #1899-12-30# OR [e-jobs].[DateTo] IS NULL) AND "
                                        "[e-jobs].[datefrom] <= #2025-01-01#"
                                     << "MANAGER";
        // A bare Date without parentheses is the column here, so the stored value is expected and
        // not today's date.
        QTest::newRow("dates read back in the stored form") << "SELECT Date FROM Employee WHERE empid = 2"
                                                            << "2024-02-03 00:00:00";
        // Neither order nor Group is bracketed: the table name and dot in front mark them as
        // columns.
        QTest::newRow("keyword columns")
            << "SELECT [Employee].order FROM [Employee] WHERE [Employee].Group = 'B'"
            << "1";
        QTest::newRow("functions on columns") << "SELECT Year([dob]) & ' ' & Format([DateEmploy], "
                                                 "'dd/mm/yyyy') FROM [Employee] WHERE [empid] = 2"
                                              << "1990 01/03/2015";
        QTest::newRow("IIf on a yes/no column")
            << "SELECT IIf([Left], 'gone', 'here') FROM [Employee] ORDER BY [empid]"
            << "here,gone,here";
        QTest::newRow("Nz on a column") << "SELECT Nz([DeptCode], '-') FROM [Employee] ORDER BY [empid]"
                                        << "SALES,IT,-";
        QTest::newRow("empty or NULL code")
            << "SELECT COUNT(*) AS [Count] FROM [Employee] WHERE ([Employee].[DeptCode] IS NULL OR "
               "[Employee].[DeptCode] = '')"
            << "1";
        // The orders 3, 1 and 2 average 2, and CInt makes the doubled value a whole number, so no
        // decimals appear in the text.
        QTest::newRow("average of a number") << "SELECT CInt(AVG([Order]) * 2) FROM [Employee]"
                                             << "4";

        // Access's order on both engines: NULL before every value (after every value
        // descending), TRUE before FALSE, and groups in key order, empty and NULL codes leading.
        QTest::newRow("code") << "SELECT [Id] FROM [Coded] ORDER BY [Code], [Id]"
                              << "2,7,6,3,5,1,4";
        // Only the code is reversed. Equal codes keep ascending ids, as 3,5 for 'A' and 2,7 for
        // NULL.
        QTest::newRow("code descending") << "SELECT [Id] FROM [Coded] ORDER BY [Code] DESC, [Id]"
                                         << "4,1,3,5,6,2,7";
        QTest::newRow("yes/no") << "SELECT [Id] FROM [Coded] ORDER BY [Flag], [Id]"
                                << "1,4,5,7,2,3,6";
        QTest::newRow("yes/no descending") << "SELECT [Id] FROM [Coded] ORDER BY [Flag] DESC, [Id] ASC"
                                           << "2,3,6,1,4,5,7";
        // The TRUE rows come first in code order, NULL, A, B, C (7,5,1,4), then the FALSE rows,
        // NULL, empty, A (2,6,3).
        QTest::newRow("yes/no, then code") << "SELECT [Id] FROM [Coded] ORDER BY [Flag], [Code], [Id]"
                                           << "7,5,1,4,2,6,3";
        QTest::newRow("qualified through a table alias")
            << "SELECT c.[Id] FROM [Coded] AS c ORDER BY c.[Flag], c.[Id] DESC"
            << "7,5,4,1,6,3,2";
        // The order has to reach the flag through its alias. Sorting the printed values would put
        // the zeros, ids 2, 3 and 6, first.
        QTest::newRow("alias of a yes/no column")
            << "SELECT [Id], [Flag] AS [F] FROM [Coded] ORDER BY [F], [Id]"
            << "1|1,4|1,5|1,7|1,2|0,3|0,6|0";
        // The numbers stand for the selected columns, and the same NULL and TRUE rules apply. An
        // empty code shows as nothing between two bars, distinct from <null>.
        QTest::newRow("column number") << "SELECT [Flag], [Code], [Id] FROM [Coded] ORDER BY 1, 2, 3"
                                       << "1|<null>|7,1|A|5,1|B|1,1|C|4,0|<null>|2,0||6,0|A|3";
        // The NULL rows must be sorted to the front before TOP cuts the list, otherwise 2 and 7
        // would be lost.
        QTest::newRow("TOP, NULL first") << "SELECT TOP 3 [Id] FROM [Coded] ORDER BY [Code], [Id]"
                             << "2,7,6";
        QTest::newRow("grouped by code and ordered")
            << "SELECT COUNT(*), MIN([Id]) FROM [Coded] GROUP BY [Code] ORDER BY [Code]"
            << "2|2,1|6,2|3,1|1,1|4";
        // Names in one order on both engines: every letter folded (Latin, Greek, Cyrillic), then
        // by character code, a long name as a short one.
        QTest::newRow("names") << "SELECT [Id] FROM [Named] ORDER BY [Name]" << "10,1,2,3,4,5,11,12,6,7,8,9";
        // The exact reverse of the ascending list, which is possible because no two names are
        // equal once folded.
        QTest::newRow("names descending") << "SELECT [Id] FROM [Named] ORDER BY [Name] DESC"
                                          << "9,8,7,6,12,11,5,4,3,2,1,10";
        // The outer order sees only the sub-select's alias, yet the names must still be folded as
        // they are on the table itself.
        QTest::newRow("names by an alias, qualified")
            << "SELECT [Id] FROM (SELECT n.[Id], n.[Name] AS [Who] FROM [Named] AS n) AS q ORDER BY q.[Who]"
            << "10,1,2,3,4,5,11,12,6,7,8,9";
        // There is no ORDER BY, but the groups are expected in the same order as when it is
        // written out.
        QTest::newRow("grouped by code") << "SELECT COUNT(*), MIN([Id]) FROM [Coded] GROUP BY [Code]"
                                         << "2|2,1|6,2|3,1|1,1|4";
        QTest::newRow("grouped by yes/no") << "SELECT COUNT(*), MIN([Id]) FROM [Coded] GROUP BY [Flag]"
                                           << "4|1,3|2";
        // The flag orders the groups within one code, TRUE first: 7 before 2 for NULL and 5 before
        // 3 for 'A'.
        QTest::newRow("grouped by code and yes/no")
            << "SELECT MIN([Id]), COUNT(*) FROM [Coded] GROUP BY [Coded].[Code], [Coded].[Flag]"
            << "7|1,2|1,6|1,5|1,3|1,1|1,4|1";
        // The order follows the condition and not the column: the three rows whose flag is FALSE
        // make it TRUE and so lead.
        QTest::newRow("grouped by a condition")
            << "SELECT NOT [Coded].[Flag] AS [Condition], COUNT(*) AS [Count] FROM [Coded] "
               "GROUP BY NOT [Coded].[Flag]"
            << "1|3,0|4";
        // For a NULL code the IN test gives NULL, and the IS NULL part turns the whole condition
        // TRUE. NULL, empty and 'A' therefore show 1, 'B' and 'C' show 0.
        QTest::newRow("grouped by code and a condition")
            << "SELECT ([Code] IN ('A', '') OR [Coded].[Code] IS NULL) AS [Condition], COUNT(*) AS [Count], "
               "MIN([Id]) FROM [Coded] GROUP BY [Coded].[Code], ([Code] IN ('A', '') OR [Coded].[Code] IS NULL)"
            << "1|2|2,1|1|6,1|2|3,0|1|1,0|1|4";
        QTest::newRow("grouped, having") << "SELECT [Code], COUNT(*) FROM [Coded] GROUP BY [Code] HAVING COUNT(*) > 1"
                                         << "<null>|2,A|2";

        // Dates of any year from 1 to 9999 are written, stored and compared alike; reports
        // use #0050-01-01# for "no start date".
        QTest::newRow("stored with four-digit years")
            << "SELECT [When] FROM [Early] ORDER BY [When]"
            << "0001-01-01 00:00:00,0050-06-15 00:00:00,0999-12-31 00:00:00,1899-12-30 00:00:00,"
               "2024-02-29 00:00:00,9999-12-31 00:00:00";
        QTest::newRow("no start date") << "SELECT COUNT(*) FROM [Employee] WHERE [DateEmploy] > #0050-01-01#"
                                       << "3";
        QTest::newRow("early date equal") << "SELECT [Id] FROM [Early] WHERE [When] = #0050-06-15#"
                               << "2";
        // Id 3 was written with the year 999. Compared as text without its leading zero it would
        // sort after 1000 and drop out.
        QTest::newRow("between early years")
            << "SELECT [Id] FROM [Early] WHERE [When] > #0050-01-01# AND [When] < #1000-01-01# ORDER BY [Id]"
            << "2,3";
        QTest::newRow("before year 100") << "SELECT [Id] FROM [Early] WHERE [When] < #0100-01-01# ORDER BY [Id]"
                                         << "1,2";
        // Month first with the year last: 0050 must stay the year 50, and the equal date, id 2, is
        // included.
        QTest::newRow("year last") << "SELECT [Id] FROM [Early] WHERE [When] <= #6/15/0050# ORDER BY [Id]"
                                   << "1,2";
    }

    // Runs once for each row of statements_data, on the shared tables and without changing them.
    void statements()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(rowsOf(*db, sql), expected);
    }

    // AVG of a date column is the average date serial, which the age profile reads.
    void averageOfDates()
    {
        // A serial counts days from 30 December 1899. The condition leaves out employee 3, whose
        // dob is NULL, and would leave out a dob of day zero, which would pull the average down.
        // The two dates left average 31145.
        const double average =
            rowsOf(*db, "SELECT AVG([Employee].[dob]) AS [Average] FROM [Employee] WHERE NOT "
                        "([Employee].[dob] IS NULL OR [Employee].[dob] = #1899-12-30#)")
                .toDouble();
        // 1 January 1980 is serial 29221, 15 July 1990 serial 33069.
        QCOMPARE(average, (29221.0 + 33069.0) / 2);
        // The only row has no dob, so there is nothing to average and the result is NULL rather
        // than 0.
        QCOMPARE(rowsOf(*db, "SELECT AVG([dob]) FROM [Employee] WHERE [empid] = 3"), QString("<null>"));
    }

    // The sets read counts as numbers; PostgreSQL's BIGINT would not be read as one.
    void countIsInteger()
    {
        // Uses a statement of its own because rowsOf returns only text, which looks the same for
        // any integer type.
        OdbcStatement st(*db);
        st.execDirect(
            db->rewrite("SELECT COUNT(*) AS [Count], [DeptCode] FROM [Employee] GROUP BY [DeptCode]"));
        SQLWCHAR name[64];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        st.check(SQLDescribeColW(st.handle(), 1, name, 64, &nameLength, &type, &size, &digits, &nullable));
        // QCOMPARE needs both sides to have the same type, hence the casts to int.
        QCOMPARE(int(type), int(SQL_INTEGER));
        // The alias must come back with its capital letter. The cast relies on SQLWCHAR being a
        // 16-bit unit, and the length is passed because ODBC reports it in characters.
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(name), nameLength), QString("Count"));
    }

    // PostgreSQL refuses a table name in front of a column being set, so the qualifiers have to go
    // there, while the one in WHERE may stay. Employee 3 keeps the new Notes and Date for the
    // slots that follow.
    void updateWithQualifiedColumn()
    {
        db->ExecuteSQL(
            "UPDATE [Employee] SET [Employee].[Notes] = 'moved' & ' on', [Employee].[Date] = #2025-01-02# "
            "WHERE [Employee].[empid] = 3");
        QCOMPARE(rowsOf(*db, "SELECT [Notes], [Date] FROM [Employee] WHERE [empid] = 3"),
                 QString("moved on|2025-01-02 00:00:00"));
    }

    // A typed value can only ever be a literal: the tokenizer never leaves a string early.
    void literalsStayLiterals()
    {
        // Each doubled quote stands for one quote inside the literal, so the OR is plain text. In
        // the second literal the date, the bracketed name and the comment dashes must pass through
        // unchanged, although outside quotes each would mean something.
        QCOMPARE(value("'a'' OR ''1''=''1' & '#2020-01-01# [Left] -- x'"),
                 QString("a' OR '1'='1#2020-01-01# [Left] -- x"));
    }

    // md5() of a text and of bytes, on the lengths around the digest's 64-byte blocks and its
    // 56-byte padding limit, and on a value large enough to take many blocks: every verified
    // document write compares by it. Text is digested as its UTF-8 bytes; NULL gives NULL.
    // The expected digests were worked out apart from the program.
    void md5OfTextAndBytes()
    {
        db->ExecuteSQL("CREATE TABLE [Digested] ([Id] LONG NOT NULL, [Text] MEMO, [Bytes] LONGBINARY)");
        db->refreshIdentifiers();
        // Repeats a to z for n characters. The letters are ASCII, so n characters are also n bytes
        // of UTF-8 and the lengths below hold for text and bytes alike.
        const auto text = [](int n) {
            QByteArray bytes(n, Qt::Uninitialized);
            for (int i = 0; i < n; ++i)
                bytes[i] = char('a' + i % 26);
            return QString::fromLatin1(bytes);
        };
        // Steps by 7, which shares no factor with 256, so every byte value turns up within 256
        // bytes. The large value therefore holds zero bytes, and would be digested short if
        // anything stopped at one.
        const auto binary = [](int n) {
            QByteArray bytes(n, Qt::Uninitialized);
            for (int i = 0; i < n; ++i)
                bytes[i] = char((i * 7 + 3) % 256);
            return bytes;
        };
        // A default QVariant stands for NULL, which keeps it apart from an empty text or an empty
        // byte array: the first has no digest, the others do.
        struct Row
        {
            QVariant text;
            QVariant bytes;
            const char* textDigest;
            const char* bytesDigest;
        };
        // MD5 adds one marker byte and an eight-byte length before filling up a block. 55 bytes
        // are the most that fit in one block, as 55 + 1 + 8 = 64; 56 already need a second. The
        // large value is 1,048,576 bytes, or 16,384 full blocks and one of padding.
        const QList<Row> rows{
            {QVariant(), QVariant(), "<null>", "<null>"},
            {QString(""), QByteArray(""), "d41d8cd98f00b204e9800998ecf8427e", "d41d8cd98f00b204e9800998ecf8427e"},
            {text(55), binary(55), "0d7ae056b2f015cd7dc67494efd658f1", "52c0e574e1198de5fe3f8f11440dcb1b"},
            {text(56), binary(56), "31fcfb5165169eb55898e7e4cf34d19a", "46c9907fc908ee68b1e7b8e71286a518"},
            {text(64), binary(64), "a2eaf6295c32adc403865fd96a2f182b", "7160b8fb5e9e4023d549c3971fbaeead"},
            {text(65), binary(65), "eba2cce0ca8df47e62414a736b3105a2", "70bd662e7aefbda85a0f7244167b7897"},
            {text(1 << 20), binary(1 << 20), "b63ba06de0e8a9626d5bcf27e93bf32d", "d8a469bb35fb5fad7156842ba2242434"},
            {QStringLiteral("Zoë's résumé, naïve café"), QVariant(),
             "0e98eaabfeab881d6e7160a9a1c73df1", "<null>"},
        };
        QStringList expected;
        for (int id = 0; id < rows.size(); ++id) {
            OdbcStatement st(*db);
            st.prepare(db->rewrite("INSERT INTO [Digested] ([Id], [Text], [Bytes]) VALUES (?, ?, ?)"));
            // The values go in the order of the question marks. Binding them keeps the large
            // values and the raw bytes out of the SQL text.
            st.bindParameters({id, rows[id].text, rows[id].bytes});
            st.execute();
            // Builds the line in rowsOf's form, columns joined by bars. Ids rise with the loop, so
            // the list matches the ORDER BY of the query below.
            expected << QStringLiteral("%1|%2|%3").arg(id).arg(QLatin1String(rows[id].textDigest),
                                                           QLatin1String(rows[id].bytesDigest));
        }
        QCOMPARE(rowsOf(*db, "SELECT [Id], md5([Text]), md5([Bytes]) FROM [Digested] ORDER BY [Id]"),
                 expected.join(QLatin1Char(',')));
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it; without that its meta-object would be undefined at link time.
PERSONNEL_TEST(AccessFunctionsTest)
#include "tst_AccessFunctions.moc"
