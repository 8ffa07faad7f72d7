/*
 * Feeds Access-style SQL to SqlRewriter and compares the text it returns, character for character,
 * with the text SQLite and PostgreSQL are meant to receive; no statement is run against a database
 * here. Rows of input and expected text are built first, and a short test body then runs once for
 * each row. Rows that depend on the spelling of schema names go through one helper that loads the
 * name list into a new rewriter. The other tests build their own rewriter, with no names or with
 * yes/no columns added. Only the test of one spelling per name keeps a rewriter across several
 * statements, because there the carried state is the point.
 */
#include "SqlRewriter.h"
#include "TestMain.h"

#include <QTest>

namespace {

// Names as the schema spells them; PostgreSQL needs them back in exactly this case.
const QStringList kSchemaNames = {"Employee",
                                  "empid",
                                  "Surname",
                                  "Firstname",
                                  "Middle Names",
                                  "title",
                                  "Left",
                                  "DateLeft",
                                  "DateEmploy",
                                  "DeptCode",
                                  "LocCode",
                                  "dob",
                                  "Disabled",
                                  "e-jobs",
                                  "DateFrom",
                                  "DateTo",
                                  "position",
                                  "e-absence",
                                  "NoOfDays",
                                  "AbsReason",
                                  "OpenEnded",
                                  "v-dept",
                                  "InUse",
                                  "v-ProfileLines",
                                  "Name",
                                  "Category",
                                  "Order",
                                  "StdDocs",
                                  "Group",
                                  "Action_Diary_Personnel",
                                  "UserID",
                                  "ActionID",
                                  "DelegatePlace_Cost",
                                  "Date",
                                  "EmployeeID",
                                  "DiariedCourseID",
                                  "Applicant_Action",
                                  "Closed",
                                  "VacancyRef",
                                  "keyfield",
                                  "e-payhist",
                                  "Pay",
                                  "Period",
                                  "EmployType",
                                  "ValidBudgetYearPeriod",
                                  "BudgetYear",
                                  "EndDate"};

SqlEngine engineNamed(const QString& name)
{
    // Only the exact lower-case text "postgres" selects PostgreSQL. Every other value gives
    // SQLite, so a row's engine column has to be spelled precisely.
    return name == QLatin1String("postgres") ? SqlEngine::PostgreSQL : SqlEngine::SQLite;
}

// Builds a new rewriter for each call. A rewriter remembers the names it meets in CREATE TABLE, as
// oneSpellingPerName shows, so sharing one would let an earlier row change the spelling expected
// by a later one. The names are loaded before the rewrite that looks them up.
QString rewritten(const QString& engine, const QString& sql)
{
    SqlRewriter rewriter(engineNamed(engine));
    rewriter.setIdentifiers(kSchemaNames);
    return rewriter.rewrite(sql);
}

} // namespace

// Qt Test finds the private slots through moc and pairs each test with the slot of the same name
// plus _data. A row depends on no other row, so rows can be added, removed or run alone.
class SqlRewriterTest : public QObject
{
    Q_OBJECT

private slots:
    // Statements the program writes, as each engine must receive them.
    void programStatements_data()
    {
        // QFETCH looks these columns up by name and type, while each row streams its values in the
        // order declared here. A plain literal streamed into a row is stored as a QString, which
        // is why the rows need no conversions.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        // Starts at the table name, without SELECT, so the rewriter has to cope with a fragment.
        // The column is typed in lower case on purpose: a quoted PostgreSQL name must match in
        // case, so deptcode has to come back as "DeptCode", while 'SALES' keeps its single quotes.
        const QString deptSql = "[v-dept] where [v-dept].deptcode = 'SALES'";
        QTest::newRow("table and condition, postgres")
            << "postgres" << deptSql << R"("v-dept" where "v-dept"."DeptCode" = 'SALES')";
        // SQLite accepts names in square brackets and matches them without regard to case, so the
        // input is also the expected output.
        QTest::newRow("table and condition, sqlite") << "sqlite" << deptSql << deptSql;

        // Brings several rewrites together: a count, bracketed names, dates between hashes, an
        // empty string and a GROUP BY with no ORDER BY.
        const QString employed = "SELECT COUNT(*) AS [Count], [Employee].[DeptCode] FROM [Employee] WHERE "
                                 "([Employee].[Left] = FALSE OR "
                                 "[Employee].[DateLeft] > #2025-03-31 00:00:00#) AND [Employee].[DateEmploy] "
                                 "<= #2025-03-31 00:00:00# AND "
                                 "NOT ([Employee].[DeptCode] IS NULL OR [Employee].[DeptCode] = '') GROUP BY "
                                 "[Employee].[DeptCode]";
        // PostgreSQL counts in a 64-bit type, so the cast brings the result down to a 32-bit
        // integer. The ORDER BY at the end is not in the input; it is added from the GROUP BY key
        // to give the groups a fixed order.
        QTest::newRow("headcount by department, postgres")
            << "postgres" << employed
            << R"(SELECT CAST(COUNT(*) AS INTEGER) AS "Count", "Employee"."DeptCode" FROM "Employee" WHERE )"
               R"(("Employee"."Left" = FALSE OR "Employee"."DateLeft" > '2025-03-31 00:00:00') AND )"
               R"("Employee"."DateEmploy" <= '2025-03-31 00:00:00' AND NOT ("Employee"."DeptCode" IS NULL OR )"
               R"("Employee"."DeptCode" = '') GROUP BY "Employee"."DeptCode" ORDER BY "Employee"."DeptCode" NULLS FIRST)";
        // The count needs no cast here, but the ORDER BY is added as well. FOLDCASE is not one of
        // SQLite's built-in collations, so the connection has to register it before such a
        // statement can run.
        QTest::newRow("headcount by department, sqlite")
            << "sqlite" << employed
            << "SELECT COUNT(*) AS [Count], [Employee].[DeptCode] FROM [Employee] WHERE ([Employee].[Left] = "
               "FALSE OR "
               "[Employee].[DateLeft] > '2025-03-31 00:00:00') AND [Employee].[DateEmploy] <= '2025-03-31 "
               "00:00:00' "
               "AND NOT ([Employee].[DeptCode] IS NULL OR [Employee].[DeptCode] = '') GROUP BY "
               "[Employee].[DeptCode] ORDER BY [Employee].[DeptCode] COLLATE FOLDCASE";

        // Bare names, one of them the keyword-like column Left.
        const QString pay =
            "SELECT [e-payhist].EmpID, DateFrom, DateTo, Pay, Period, DOB, EmployType, Surname, "
            "FirstName, DateEmploy, Left FROM [e-payhist], Employee WHERE Employee.EmpID = "
            "[e-payhist].EmpID AND (DateTo = #1899-12-30# OR DateTo IS NULL)";
        // PostgreSQL folds unquoted names to lower case, so bare names that are in the schema list
        // must be quoted too, in the list's spelling: EmpID becomes "empid" and DOB becomes "dob".
        // Left is a column here because neither JOIN nor an opening bracket follows it. A date
        // without a time gains midnight.
        QTest::newRow("bare names, postgres")
            << "postgres" << pay
            << R"(SELECT "e-payhist"."empid", "DateFrom", "DateTo", "Pay", "Period", "dob", "EmployType", )"
               R"("Surname", "Firstname", "DateEmploy", "Left" FROM "e-payhist", "Employee" WHERE )"
               R"("Employee"."empid" = "e-payhist"."empid" AND ("DateTo" = '1899-12-30 00:00:00' OR "DateTo" IS NULL))";
        // Bare names keep the case they were typed in. Only the date changes; SQLite has no date
        // type and compares such values as text, so two equal dates match only if both are written
        // in the same full form.
        QTest::newRow("bare names, sqlite")
            << "sqlite" << pay
            << "SELECT [e-payhist].EmpID, DateFrom, DateTo, Pay, Period, DOB, EmployType, Surname, "
               "FirstName, "
               "DateEmploy, Left FROM [e-payhist], Employee WHERE Employee.EmpID = [e-payhist].EmpID AND "
               "(DateTo = '1899-12-30 00:00:00' OR DateTo IS NULL)";

        // Keywords standing as column names after a dot.
        const QString lines =
            "[v-ProfileLines] where [v-ProfileLines].Name = 'P' and [v-ProfileLines].Category = "
            "'D' order by [v-ProfileLines].order";
        // The first "order" opens the clause and stays a keyword, while the one after the dot is a
        // column and becomes "Order". PostgreSQL puts NULL last in an ascending sort unless told
        // otherwise, hence NULLS FIRST.
        QTest::newRow("keyword column after a dot, postgres")
            << "postgres" << lines
            << R"("v-ProfileLines" where "v-ProfileLines"."Name" = 'P' and "v-ProfileLines"."Category" = 'D' )"
               R"(order by "v-ProfileLines"."Order" NULLS FIRST)";
        // A reserved word after a dot needs brackets before SQLite will read it as a name. It
        // keeps the case typed, so the result is [order] and not the schema's Order. In this
        // fragment the sort key gets no collation, unlike the column keys in top_data.
        QTest::newRow("keyword column after a dot, sqlite")
            << "sqlite" << lines
            << "[v-ProfileLines] where [v-ProfileLines].Name = 'P' and [v-ProfileLines].Category = 'D' order "
               "by "
               "[v-ProfileLines].[order]";
        QTest::newRow("group column, sqlite") << "sqlite"
                                              << "[StdDocs] where [StdDocs].Group = 'G'"
                                              << "[StdDocs] where [StdDocs].[Group] = 'G'";

        const QString costs = "DelegatePlace_Cost where DiariedCourseID = 4 ORDER BY Date, EmployeeID";
        // Date without brackets is a column; with empty brackets it is the clock function tested
        // in functions_data. Each key in the list gets its own NULLS FIRST, since the clause
        // applies to one key only.
        QTest::newRow("column named Date, postgres")
            << "postgres" << costs
            << R"("DelegatePlace_Cost" where "DiariedCourseID" = 4 ORDER BY "Date" NULLS FIRST, "EmployeeID" NULLS FIRST)";

        // Neither engine lets the table qualify the column that SET assigns.
        QTest::newRow("qualified SET target, postgres")
            << "postgres"
            << "UPDATE [Action_Diary_Personnel] SET [Action_Diary_Personnel].[UserID] = 'AB' WHERE "
               "[Action_Diary_Personnel].[ActionID] IN (3,5)"
            << R"(UPDATE "Action_Diary_Personnel" SET "UserID" = 'AB' WHERE "Action_Diary_Personnel"."ActionID" IN (3,5))";
        // The qualifier goes from every assignment in the list, bracketed or bare, so [T].[A]
        // becomes [A] and T.B becomes B. WHERE ends the list, and [T].[A] after it keeps its
        // table.
        QTest::newRow("qualified SET target, sqlite")
            << "sqlite"
            << "UPDATE [T] SET [T].[A] = 1, T.B = 2 WHERE [T].[A] = 0"
            << "UPDATE [T] SET [A] = 1, B = 2 WHERE [T].[A] = 0";

        // A yes/no column compared with 0 stays as written: PostgreSQL gets the comparison
        // operators from the functions file.
        QTest::newRow("yes/no compared with zero")
            << "postgres"
            << "[Employee] WHERE [Employee].[empid] = 7 AND [Employee].[left] = 0"
            << R"("Employee" WHERE "Employee"."empid" = 7 AND "Employee"."Left" = 0)";

        // The one ODBC escape the program writes.
        QTest::newRow("ODBC date escape")
            << "sqlite"
            << "[e-jobs] WHERE [e-jobs].[empid] = 3 AND [e-jobs].[datefrom] <= {d'2025-06-30'} AND "
               "([e-jobs].[dateto] >= {d'2025-06-30'}  OR [e-jobs].[dateto] IS NULL)"
            << "[e-jobs] WHERE [e-jobs].[empid] = 3 AND [e-jobs].[datefrom] <= '2025-06-30 00:00:00' AND "
               "([e-jobs].[dateto] >= '2025-06-30 00:00:00'  OR [e-jobs].[dateto] IS NULL)";
        // A first part of four digits is read as the year, whether the separator is a slash or a
        // dash, so 2025/04/30 becomes 2025-04-30. The names in the INSERT column list are quoted
        // one by one.
        QTest::newRow("year/month/day date from the budget periods")
            << "postgres"
            << "INSERT INTO ValidBudgetYearPeriod (BudgetYear, Period, EndDate) VALUES ('2025', 1, "
               "#2025/04/30#)"
            << R"(INSERT INTO "ValidBudgetYearPeriod" ("BudgetYear", "Period", "EndDate") VALUES ('2025', 1, '2025-04-30 00:00:00'))";
        // With the year last the month is read first: 03/14/2024 is 14 March.
        QTest::newRow("American date of a selected row")
            << "sqlite"
            << "[e-absence] where [e-absence].empid = 2 and [e-absence].datefrom = #03/14/2024#"
            << "[e-absence] where [e-absence].empid = 2 and [e-absence].datefrom = '2024-03-14 00:00:00'";

        // Result names keep the case asked for; later references to them follow.
        QTest::newRow("aliases")
            << "postgres"
            << "SELECT EmployType, COUNT(*) AS EmpNumber FROM Employee GROUP BY EmployType ORDER BY EmpNumber"
            << R"(SELECT "EmployType", CAST(COUNT(*) AS INTEGER) AS "EmpNumber" FROM "Employee" GROUP BY "EmployType" )"
               R"(ORDER BY "EmpNumber" NULLS FIRST)";
        // E is declared with AS and is quoted there and at every use. J is declared without AS and
        // stays bare in both places, so PostgreSQL folds both to the same lower-case name; quoting
        // only one of them would break the match. LEFT stays a keyword because JOIN follows.
        QTest::newRow("table alias")
            << "postgres"
            << "SELECT E.Surname FROM Employee AS E LEFT JOIN [e-jobs] J ON J.empid = E.empid"
            << R"(SELECT "E"."Surname" FROM "Employee" AS "E" LEFT JOIN "e-jobs" J ON J."empid" = "E"."empid")";
        QTest::newRow("lookup alias")
            << "postgres"
            << "SELECT [DeptCode] AS [keyfield] FROM [v-dept] WHERE [InUse] = TRUE"
            << R"(SELECT "DeptCode" AS "keyfield" FROM "v-dept" WHERE "InUse" = TRUE)";
        // PostgreSQL does not take square brackets around names, so a bracketed name is quoted as
        // written even if the schema list lacks it. A bare unknown name is left alone, and
        // PostgreSQL folds it to lower case as usual.
        QTest::newRow("unknown names") << "postgres"
                                       << "SELECT [Not In Schema], other FROM [x-y]"
                                       << R"(SELECT "Not In Schema", other FROM "x-y")";
        // Double-quoted names are looked up without regard to case as well, so "EMPLOYEE" turns
        // into "Employee".
        QTest::newRow("names already quoted") << "postgres"
                                              << R"(SELECT "surname" FROM "EMPLOYEE")"
                                              << R"(SELECT "Surname" FROM "Employee")";

        // PostgreSQL's LIKE is case-sensitive, so ILIKE takes its place to search as Access does.
        // The empty ESCAPE switches off the backslash, which PostgreSQL would otherwise treat as
        // an escape inside the pattern. The doubled quote in O''Br% must survive unchanged.
        QTest::newRow("prefix search, postgres")
            << "postgres"
            << "SELECT * FROM Employee WHERE [Employee].[Surname] LIKE 'O''Br%' ORDER BY Surname"
            << R"(SELECT * FROM "Employee" WHERE "Employee"."Surname" ILIKE 'O''Br%' ESCAPE '' ORDER BY "Surname" NULLS FIRST)";
        // SQLite's LIKE already ignores the case of ASCII letters and has no escape character by
        // default, so nothing is added.
        QTest::newRow("prefix search, sqlite")
            << "sqlite"
            << "SELECT * FROM Employee WHERE [Employee].[Surname] LIKE 'O''Br%'"
            << "SELECT * FROM Employee WHERE [Employee].[Surname] LIKE 'O''Br%'";
        // ESCAPE has to follow the pattern directly. Here the pattern is a placeholder, so the
        // clause goes between the question mark and AND.
        QTest::newRow("NOT LIKE with a parameter")
            << "postgres"
            << "SELECT 1 FROM Employee WHERE Surname NOT LIKE ? AND 1 = 1"
            << R"(SELECT 1 FROM "Employee" WHERE "Surname" NOT ILIKE ? ESCAPE '' AND 1 = 1)";
    }

    void programStatements()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(rewritten(engine, sql), expected);
    }

    // Sorting in Access's order: NULL first ascending, yes/no keys TRUE first, groups in key
    // order. The rows each engine then returns are checked in tst_AccessFunctions.
    void accessOrder_data()
    {
        // One input with both expected texts side by side; accessOrder rewrites it once for each
        // engine.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        // SQLite puts NULL first in an ascending sort by itself and needs only the collation,
        // which must stand before ASC. The collation is added to empid too; it affects only
        // comparisons between texts, so numbers sort as before.
        QTest::newRow("code") << "SELECT empid FROM Employee ORDER BY DeptCode ASC, empid"
                              << "SELECT empid FROM Employee ORDER BY DeptCode COLLATE FOLDCASE ASC, empid COLLATE FOLDCASE"
                              << R"(SELECT "empid" FROM "Employee" ORDER BY "DeptCode" ASC NULLS FIRST, "empid" NULLS FIRST)";
        // Descending order turns the place of NULL round. PostgreSQL would put NULL first here, so
        // it is told NULLS LAST; SQLite already puts it last.
        QTest::newRow("code descending")
            << "SELECT empid FROM Employee ORDER BY DeptCode DESC"
            << "SELECT empid FROM Employee ORDER BY DeptCode COLLATE FOLDCASE DESC"
            << R"(SELECT "empid" FROM "Employee" ORDER BY "DeptCode" DESC NULLS LAST)";
        // Access holds TRUE as -1, so an ascending sort gives TRUE before FALSE, while in both
        // engines TRUE is the greater value. The direction is therefore reversed: ascending
        // becomes DESC and DESC becomes ASC. That would move NULL as well, so its place is written
        // out on both engines. E has to be traced to Employee to find the columns.
        QTest::newRow("yes/no column, table alias")
            << "SELECT E.empid FROM [Employee] AS E ORDER BY E.[Disabled], E.Left DESC"
            << "SELECT E.empid FROM [Employee] AS E ORDER BY E.[Disabled] DESC NULLS FIRST, E.Left ASC NULLS LAST"
            << R"(SELECT "E"."empid" FROM "Employee" AS "E" ORDER BY "E"."Disabled" DESC NULLS FIRST, "E"."Left" ASC NULLS LAST)";
        // accessOrder marks position as yes/no for v-ProfileLines only. In e-jobs the same name is
        // an ordinary column, so the lookup must use the table together with the column.
        QTest::newRow("yes/no in one table only")
            << "SELECT position FROM [e-jobs] ORDER BY position"
            << "SELECT position FROM [e-jobs] ORDER BY position COLLATE FOLDCASE"
            << R"(SELECT "position" FROM "e-jobs" ORDER BY "position" NULLS FIRST)";
        // The number 1 stands for the first item selected. That item is a NOT condition, so the
        // key is treated as yes/no even though it is no plain column.
        QTest::newRow("condition by number")
            << "SELECT NOT [Left] AS [Condition] FROM Employee ORDER BY 1"
            << "SELECT NOT [Left] AS [Condition] FROM Employee ORDER BY 1 DESC NULLS FIRST"
            << R"(SELECT NOT "Left" AS "Condition" FROM "Employee" ORDER BY 1 DESC NULLS FIRST)";
        // The added ORDER BY repeats the GROUP BY keys in their order, including one that is not
        // selected. The NOT condition is put in brackets and sorted as a yes/no key, with its
        // direction reversed.
        QTest::newRow("grouped by a code and a condition")
            << "SELECT COUNT(*) AS [Count], [Employee].[DeptCode] FROM [Employee] GROUP BY "
               "[Employee].[DeptCode], NOT [Employee].[Disabled]"
            << "SELECT COUNT(*) AS [Count], [Employee].[DeptCode] FROM [Employee] GROUP BY "
               "[Employee].[DeptCode], NOT [Employee].[Disabled] ORDER BY [Employee].[DeptCode] COLLATE FOLDCASE, "
               "(NOT [Employee].[Disabled]) DESC NULLS FIRST"
            << R"(SELECT CAST(COUNT(*) AS INTEGER) AS "Count", "Employee"."DeptCode" FROM "Employee" GROUP BY )"
               R"("Employee"."DeptCode", NOT "Employee"."Disabled" ORDER BY "Employee"."DeptCode" NULLS FIRST, )"
               R"((NOT "Employee"."Disabled") DESC NULLS FIRST)";
        // A column's text sorts with every letter folded on SQLite, as citext sorts on
        // PostgreSQL; a computed text keeps the code point order both engines give it.
        QTest::newRow("name by its alias")
            << "SELECT [Surname] AS [Name] FROM Employee ORDER BY [Name]"
            << "SELECT [Surname] AS [Name] FROM Employee ORDER BY [Name] COLLATE FOLDCASE"
            << R"(SELECT "Surname" AS "Name" FROM "Employee" ORDER BY "Name" NULLS FIRST)";
        // The 2 points at Firstname, a plain column, so it gets the collation like a key given by
        // name. The number itself is kept and not replaced by the column.
        QTest::newRow("name by number")
            << "SELECT DISTINCT [Surname], [Firstname] FROM Employee ORDER BY 2 DESC"
            << "SELECT DISTINCT [Surname], [Firstname] FROM Employee ORDER BY 2 COLLATE FOLDCASE DESC"
            << R"(SELECT DISTINCT "Surname", "Firstname" FROM "Employee" ORDER BY 2 DESC NULLS LAST)";
        // Name is an alias for a call, so the rewriter has to look behind the alias to see that no
        // collation belongs there. The second key is a call itself, and Mid is still turned into
        // substr inside it. On PostgreSQL both keys get NULLS FIRST, computed or not.
        QTest::newRow("computed text")
            << "SELECT UCase([Surname]) AS [Name] FROM Employee ORDER BY [Name], Mid([Firstname], 2)"
            << "SELECT UCase([Surname]) AS [Name] FROM Employee ORDER BY [Name], substr([Firstname], 2)"
            << R"(SELECT UCase("Surname") AS "Name" FROM "Employee" ORDER BY "Name" NULLS FIRST, substr("Firstname", 2) NULLS FIRST)";
        // A key that already states where NULL goes is left whole on both engines, so it gets no
        // collation either.
        QTest::newRow("NULLs already placed") << "SELECT a FROM t ORDER BY a NULLS LAST"
                                              << "SELECT a FROM t ORDER BY a NULLS LAST"
                                              << "SELECT a FROM t ORDER BY a NULLS LAST";
        // An ORDER BY before UNION is a syntax error in both engines, and one after the last
        // SELECT would sort the whole union. So neither GROUP BY may bring in a sort here.
        QTest::newRow("union groups left to the union")
            << "SELECT a FROM t GROUP BY a UNION SELECT b FROM u GROUP BY b"
            << "SELECT a FROM t GROUP BY a UNION SELECT b FROM u GROUP BY b"
            << "SELECT a FROM t GROUP BY a UNION SELECT b FROM u GROUP BY b";
        // IN tests for membership, so the order of the inner rows cannot change the result and a
        // sort would be wasted. An ORDER BY that is written in a sub-select is still adapted, as
        // top_data shows.
        QTest::newRow("grouped sub-select left unordered")
            << "SELECT a FROM t WHERE a IN (SELECT b FROM u GROUP BY b)"
            << "SELECT a FROM t WHERE a IN (SELECT b FROM u GROUP BY b)"
            << "SELECT a FROM t WHERE a IN (SELECT b FROM u GROUP BY b)";
    }

    void accessOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        // QCOMPARE leaves the function at the first mismatch, so when the SQLite text differs the
        // PostgreSQL text of that row is not compared.
        for (const auto& [engine, expected] : {std::pair{SqlEngine::SQLite, sqlite}, std::pair{SqlEngine::PostgreSQL, postgres}}) {
            SqlRewriter rewriter(engine);
            rewriter.setIdentifiers(kSchemaNames);
            // Pairs of table and column. They decide which sort keys are reversed; rewritten()
            // sets none, so this test builds its own rewriter. The position entry serves the row
            // in which e-jobs has a column of the same name.
            rewriter.setYesNoColumns({{"Employee", "Left"}, {"Employee", "Disabled"}, {"v-ProfileLines", "position"}});
            QCOMPARE(rewriter.rewrite(sql), expected);
        }
    }

    // Literals, comments and quoted names are copied as they stand, whatever they hold.
    void literalsUntouched_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The doubled quote must not end the string, or the bracket, date, ampersand and TOP after
        // it would be rewritten. The bracketed table behind the string shows that rewriting
        // resumes once the string has closed.
        QTest::newRow("string with brackets, dates and &")
            << "postgres"
            << "SELECT 'O''Neil [Left] #2020-01-01# a & b TOP 5' FROM [Employee]"
            << R"(SELECT 'O''Neil [Left] #2020-01-01# a & b TOP 5' FROM "Employee")";
        // The comment ends at the line break, so Employee on the next line is quoted again. Raw
        // literals would not turn \n into a line break, which is why these strings are ordinary
        // ones.
        QTest::newRow("line comment") << "postgres"
                                      << "SELECT empid -- [Left] & #1/1/2000#\nFROM Employee"
                                      << "SELECT \"empid\" -- [Left] & #1/1/2000#\nFROM \"Employee\"";
        QTest::newRow("block comment") << "sqlite"
                                       << "SELECT /* IIf(a, b, c) & [x] */ 1"
                                       << "SELECT /* IIf(a, b, c) & [x] */ 1";
        // Text between double dollar signs is a string in PostgreSQL, so the ampersand inside must
        // not become concat(). The alias after it is handled as usual.
        QTest::newRow("dollar-quoted body") << "postgres"
                                            << "SELECT $$ [Left] & x $$ AS [v]"
                                            << R"(SELECT $$ [Left] & x $$ AS "v")";
        // In PostgreSQL a lone hash is the bitwise exclusive-or operator. The text between this
        // hash and the next one does not form a date, so both stay.
        QTest::newRow("hash that is no date") << "postgres"
                                              << "SELECT 5 # 3, '#'"
                                              << "SELECT 5 # 3, '#'";
        // A string with no closing quote runs to the end of the input. It is passed on unchanged,
        // so [x] is not taken for a name and the engine can report the error.
        QTest::newRow("unterminated string") << "postgres"
                                             << "SELECT 'abc [x]"
                                             << "SELECT 'abc [x]";
        QTest::newRow("invalid date stays for the engine to refuse") << "sqlite"
                                                                     << "SELECT 1 WHERE x = #2020-02-30#"
                                                                     << "SELECT 1 WHERE x = #2020-02-30#";
    }

    void literalsUntouched()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(rewritten(engine, sql), expected);
    }

    // Accepted literals come out in one form, year-month-day with a 24-hour time, padded with
    // zeros and in single quotes. Where both columns of a row hold the same text between hashes,
    // the literal is refused and must pass through unchanged.
    void dateLiterals_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("stored");
        QTest::newRow("date") << "#2025-03-16#"
                              << "'2025-03-16 00:00:00'";
        QTest::newRow("date and time") << "#2025-03-16 09:05:07#"
                                       << "'2025-03-16 09:05:07'";
        // 30 December 1899 is day zero of Access dates, so it must be handled as a normal date and
        // not dropped as empty.
        QTest::newRow("stored empty date") << "#1899-12-30 00:00:00#"
                                           << "'1899-12-30 00:00:00'";
        QTest::newRow("slashes, year first") << "#2025/3/6#"
                                             << "'2025-03-06 00:00:00'";
        QTest::newRow("month first, as Access reads it") << "#3/6/2025#"
                                                         << "'2025-03-06 00:00:00'";
        // 16 cannot be a month, so the first two parts change places: day 16, month 3. When both
        // parts could be a month, as in the row before, the first is the month.
        QTest::newRow("day first when the month cannot be first") << "#16/03/2025#"
                                                                  << "'2025-03-16 00:00:00'";
        // Fixes that 29 is read as 2029. Years of three or four digits, tested further down, are
        // not moved into a century.
        QTest::newRow("two-digit year") << "#3/6/29#"
                                        << "'2029-03-06 00:00:00'";
        QTest::newRow("afternoon") << "#2025-03-16 2:30 PM#"
                                   << "'2025-03-16 14:30:00'";
        // On a 12-hour clock 12 AM is hour 0, so the 12 may not be kept. In the row before, 2 PM
        // becomes 2 + 12 = 14.
        QTest::newRow("midnight hour") << "#2025-03-16 12:00 AM#"
                                       << "'2025-03-16 00:00:00'";
        // A time without a date is placed on Access's day zero, the same day that Time() is given
        // for PostgreSQL in functions_data.
        QTest::newRow("time alone") << "#10:30#"
                                    << "'1899-12-30 10:30:00'";
        QTest::newRow("leap day") << "#2024-02-29#"
                                  << "'2024-02-29 00:00:00'";
        // 2023 does not divide by 4 and so has no 29 February. The hashes stay, so the value is
        // never moved silently to a neighbouring day.
        QTest::newRow("not a leap year") << "#2023-02-29#"
                                         << "#2023-02-29#";
        QTest::newRow("month 13") << "#2023-13-01#"
                                  << "#2023-13-01#";
        QTest::newRow("year 1") << "#0001-01-01#"
                                << "'0001-01-01 00:00:00'";
        // The number of digits decides, not the value: 0050 is the year 50, while a two-digit 50
        // would be given a century.
        QTest::newRow("year below 100") << "#0050-01-01#"
                                        << "'0050-01-01 00:00:00'";
        // Padded to four digits, because dates compared as text sort properly only when all years
        // have the same width.
        QTest::newRow("three-digit year") << "#999-03-05 00:00:00#"
                                          << "'0999-03-05 00:00:00'";
        QTest::newRow("year 9999") << "#9999-12-31 23:59:59#"
                                   << "'9999-12-31 23:59:59'";
        // The same rule with the year at the end: the four digits of 0050 are kept, and 1/2 is
        // read as 2 January.
        QTest::newRow("year below 100, year last") << "#1/2/0050#"
                                                   << "'0050-01-02 00:00:00'";
        // Neither QDate nor PostgreSQL has a year 0, so the literal is refused; year 1, tested
        // above, is the lowest one accepted.
        QTest::newRow("year 0") << "#0000-01-01#"
                                << "#0000-01-01#";
    }

    void dateLiterals()
    {
        QFETCH(QString, literal);
        QFETCH(QString, stored);
        // Both engines must get the same date text, so one expected column serves both. A literal
        // alone after SELECT brings in no name or sort key that the engines would write
        // differently.
        for (const char* engine : {"sqlite", "postgres"})
            QCOMPARE(rewritten(QLatin1String(engine), "SELECT " + literal), "SELECT " + stored);
    }

    // & joins with concat(), which both engines give NULL-as-empty; the operands reach to
    // the nearest comparison, keyword, comma or bracket.
    void concatenation_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // A chain becomes one call with three arguments, not a call nested in another.
        QTest::newRow("chain") << "SELECT Surname & ', ' & Firstname FROM Employee"
                               << "SELECT concat(Surname, ', ', Firstname) FROM Employee";
        // In Access & binds looser than + and *, so all of b + 1 * c is the right operand. The
        // comma ends the first chain, and the minus sign belongs to the operand -x of the second.
        QTest::newRow("arithmetic binds tighter") << "SELECT a & b + 1 * c, -x & y"
                                                  << "SELECT concat(a, b + 1 * c), concat(-x, y)";
        // The equals sign ends an operand, so each side gets its own concat(). AND ends the
        // right-hand chain and leaves e outside it.
        QTest::newRow("comparison binds looser") << "SELECT 1 WHERE a & b = c & 'd' AND e"
                                                 << "SELECT 1 WHERE concat(a, b) = concat(c, 'd') AND e";
        // Inner chains are rewritten within their own brackets, and a call or a bracketed group
        // counts as one operand of the outer chain. So does a qualified name such as t.x.
        QTest::newRow("function calls and groups")
            << "SELECT UCase(a & b) & (c & d), t.x & [y]"
            << "SELECT concat(UCase(concat(a, b)), (concat(c, d))), concat(t.x, [y])";
        // THEN and ELSE bound the inner chain, so only b and c are joined there. The whole of CASE
        // to END is then a single operand of the outer &.
        QTest::newRow("inside CASE") << "SELECT CASE WHEN a THEN b & c ELSE d END & 'e'"
                                     << "SELECT concat(CASE WHEN a THEN concat(b, c) ELSE d END, 'e')";
        // The left operand starts at a, after the row count; otherwise the 5 would slip into
        // concat(). AS ends the right operand.
        QTest::newRow("after a keyword") << "SELECT TOP 5 a & b AS n FROM t"
                                         << "SELECT concat(a, b) AS n FROM t LIMIT 5";
        // With an operand lacking on either side there is nothing to join, so the text is left for
        // the engine to reject.
        QTest::newRow("lone ampersand") << "SELECT & a, a &"
                                        << "SELECT & a, a &";
    }

    void concatenation()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // No schema names are loaded, and on SQLite bare names stay as typed, so a row shows the
        // effect of & without quoting.
        QCOMPARE(SqlRewriter(SqlEngine::SQLite).rewrite(sql), expected);
    }

    void top_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // TOP stands at the front but LIMIT must come last, so the number is carried past the
        // ORDER BY to the end of the statement.
        QTest::newRow("statement") << "SELECT TOP 10 * FROM t ORDER BY a"
                                   << "SELECT * FROM t ORDER BY a COLLATE FOLDCASE LIMIT 10";
        // DISTINCT stays where it is. LIMIT counts rows after duplicates are removed, so three
        // different values are returned.
        QTest::newRow("distinct") << "SELECT DISTINCT TOP 3 a FROM t"
                                  << "SELECT DISTINCT a FROM t LIMIT 3";
        // The count belongs to the inner SELECT, so LIMIT 1 goes before the closing bracket and
        // the outer statement gets none. Each level has its own sort key adapted.
        QTest::newRow("sub-select")
            << "SELECT a FROM t WHERE b IN (SELECT TOP 1 b FROM u ORDER BY c) ORDER BY a"
            << "SELECT a FROM t WHERE b IN (SELECT b FROM u ORDER BY c COLLATE FOLDCASE LIMIT 1) ORDER BY a COLLATE FOLDCASE";
        // LIMIT has to go before the semicolon; after it, it would start a new statement.
        QTest::newRow("before a semicolon and comment") << "SELECT TOP 2 a FROM t; -- end"
                                                        << "SELECT a FROM t LIMIT 2; -- end";
        // LIMIT takes a number of rows and cannot express a share of them, so neither TOP nor
        // PERCENT is touched.
        QTest::newRow("percent is left alone") << "SELECT TOP 10 PERCENT a FROM t"
                                               << "SELECT TOP 10 PERCENT a FROM t";
    }

    void top()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(SqlRewriter(SqlEngine::SQLite).rewrite(sql), expected);
    }

    // Rows hold bare expressions; functions() puts SELECT in front of the input and of both
    // expected texts.
    void functions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        // The commas at the outer level split the call into condition, THEN and ELSE. The third
        // argument is rewritten in turn, so its & becomes concat().
        QTest::newRow("IIf") << "IIf(a > 1, 'x', b & 'y')"
                             << "CASE WHEN a > 1 THEN 'x' ELSE concat(b, 'y') END"
                             << "CASE WHEN a > 1 THEN 'x' ELSE concat(b, 'y') END";
        QTest::newRow("Nz with a default") << "Nz(a, 0)"
                                           << "COALESCE(a, 0)"
                                           << "COALESCE(a, 0)";
        // PostgreSQL needs COALESCE arguments of one type, and '' does not convert to a number, so
        // nz(a) stays a call that the database has to define. SQLite mixes types freely and takes
        // the empty string.
        QTest::newRow("Nz alone") << "Nz(a)"
                                  << "COALESCE(a, '')"
                                  << "nz(a)";
        // The brackets keep the test together when the call is part of a larger expression, for
        // example when its result is compared with another value.
        QTest::newRow("IsNull") << "IsNull(a)"
                                << "(a IS NULL)"
                                << "(a IS NULL)";
        // Mid and substr take the same arguments and both count from 1, so only the name changes.
        // The call nested in Len is rewritten as well.
        QTest::newRow("Len, Mid") << "Len(a) + Len(Mid(a, 2, 3))"
                                  << "length(a) + length(substr(a, 2, 3))"
                                  << "length(a) + length(substr(a, 2, 3))";
        // The opening bracket marks these as functions and not as parts of a join. PostgreSQL has
        // both built in; SQLite is given access_left and access_right, which the connection must
        // supply.
        QTest::newRow("Left, Right") << "Left(a, 2) & Right(a, 1)"
                                     << "concat(access_left(a, 2), access_right(a, 1))"
                                     << "concat(Left(a, 2), Right(a, 1))";
        // Access patterns such as dd/mm/yyyy are not understood by the formatting functions of
        // either engine, so both call access_format and the pattern goes through untouched.
        QTest::newRow("Format") << "Format(d, 'dd/mm/yyyy')"
                                << "access_format(d, 'dd/mm/yyyy')"
                                << "access_format(d, 'dd/mm/yyyy')";
        // Int rounds down and Fix cuts towards zero: -2.5 gives -3 and -2, hence floor and trunc.
        // SQLite keeps the Access names, so functions with those names have to be registered
        // there.
        QTest::newRow("Int, Fix, Sgn") << "Int(x) + Fix(x) + Sgn(x)"
                                       << "Int(x) + Fix(x) + Sgn(x)"
                                       << "floor(x) + trunc(x) + sign(x)";
        // REAL is an 8-byte number in SQLite but only 4 bytes in PostgreSQL, so PostgreSQL needs
        // DOUBLE PRECISION to keep the digits.
        QTest::newRow("CStr, CDbl") << "CStr(x), CDbl(y)"
                                    << "CAST(x AS TEXT), CAST(y AS REAL)"
                                    << "CAST(x AS TEXT), CAST(y AS DOUBLE PRECISION)";
        // On PostgreSQL all three give a timestamp without fractions of a second or a time zone. A
        // plain LOCALTIME would have no date, so it is added to Access's day zero.
        QTest::newRow("clock") << "Now(), Date(), Time()"
                               << "now(), date(), time()"
                               << "LOCALTIMESTAMP(0), CAST(CURRENT_DATE AS TIMESTAMP(0)), "
                                  "(TIMESTAMP '1899-12-30' + LOCALTIME(0))";
        // With an argument, date is not the Access clock function, so the call is left alone on
        // both engines.
        QTest::newRow("SQLite's own date function") << "date('now')"
                                                    << "date('now')"
                                                    << "date('now')";
        // Neither engine has these functions built in. They pass through by name and must be
        // defined in the database or on the connection.
        QTest::newRow("kept by name") << "Year(d), UCase(s), Val(s), DateAdd('m', 1, d)"
                                      << "Year(d), UCase(s), Val(s), DateAdd('m', 1, d)"
                                      << "Year(d), UCase(s), Val(s), DateAdd('m', 1, d)";
        // The {fn } wrapper is removed and the call inside goes through the same mapping:
        // CURDATE() ends up like Date(), and SUBSTRING like Mid.
        QTest::newRow("ODBC scalar functions")
            << "{fn UCASE(s)}, {fn CURDATE()}, {fn SUBSTRING(s, 1, 2)}"
            << "UCASE(s), date(), substr(s, 1, 2)"
            << "UCASE(s), CAST(CURRENT_DATE AS TIMESTAMP(0)), substr(s, 1, 2)";
        // A type inside CAST is no column definition. In CREATE TABLE the same VARCHAR would
        // become citext on PostgreSQL.
        QTest::newRow("CAST keeps its type") << "CAST(a AS VARCHAR(10))"
                                             << "CAST(a AS VARCHAR(10))"
                                             << "CAST(a AS VARCHAR(10))";
        QTest::newRow("MOD") << "a MOD 3"
                             << "a % 3"
                             << "a % 3";
    }

    void functions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QCOMPARE(SqlRewriter(SqlEngine::SQLite).rewrite("SELECT " + sql), "SELECT " + sqlite);
        QCOMPARE(SqlRewriter(SqlEngine::PostgreSQL).rewrite("SELECT " + sql), "SELECT " + postgres);
    }

    void ddl_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        // SQLite allows AUTOINCREMENT only directly on an INTEGER PRIMARY KEY, so the counter
        // carries its key with it. TEXT without a length gets 255 on SQLite; citext takes no
        // length, so PostgreSQL drops it. PostgreSQL has no one-byte integer, hence SMALLINT for
        // BYTE. The word BLOB in the binary type makes SQLite store values without converting
        // them.
        QTest::newRow("every column type")
            << "CREATE TABLE [All] ([Id] COUNTER, [T] TEXT(50) NOT NULL, [T2] TEXT, [M] MEMO, [Y] YESNO, "
               "[B] BYTE, [S] SHORT, [L] LONG, [F] SINGLE, [D] DOUBLE, [C] CURRENCY, [W] DATETIME, [P] "
               "LONGBINARY)"
            << "CREATE TABLE [All] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [T] VARCHAR(50) COLLATE NOCASE "
               "NOT NULL, "
               "[T2] VARCHAR(255) COLLATE NOCASE, [M] TEXT COLLATE NOCASE, [Y] BIT, [B] TINYINT, [S] "
               "SMALLINT, "
               "[L] INTEGER, [F] REAL, [D] DOUBLE PRECISION, [C] DOUBLE PRECISION, [W] DATETIME, "
               "[P] LONGVARBINARY BLOB)"
            << R"(CREATE TABLE "All" ("Id" SERIAL PRIMARY KEY, "T" citext NOT NULL, "T2" citext, "M" text, )"
               R"("Y" BOOLEAN, "B" SMALLINT, "S" SMALLINT, "L" INTEGER, "F" REAL, "D" DOUBLE PRECISION, )"
               R"("C" DOUBLE PRECISION, "W" TIMESTAMP(0), "P" BYTEA))";
        // Type words come out in upper case, while create table keeps the case typed. The bare
        // names are quoted although the schema list lacks them, because this statement defines
        // them.
        QTest::newRow("other spellings of the types")
            << "create table t (a varchar(20), b longtext, c bit, d integer, e double precision, f image)"
            << "create table t (a VARCHAR(20) COLLATE NOCASE, b TEXT COLLATE NOCASE, c BIT, d INTEGER, "
               "e DOUBLE PRECISION, f LONGVARBINARY BLOB)"
            << R"(create table "t" ("a" citext, "b" text, "c" BOOLEAN, "d" INTEGER, "e" DOUBLE PRECISION, "f" BYTEA))";
        // The default follows the column's type: -1 and FALSE become TRUE and FALSE, or 1 and 0,
        // on yes/no columns, while the 0 of a LONG column stays. PostgreSQL refuses a number as
        // the default of a BOOLEAN.
        QTest::newRow("yes/no defaults")
            << "CREATE TABLE [P] ([A] YESNO DEFAULT -1, [B] YESNO DEFAULT FALSE, [C] LONG DEFAULT 0)"
            << "CREATE TABLE [P] ([A] BIT DEFAULT 1, [B] BIT DEFAULT 0, [C] INTEGER DEFAULT 0)"
            << R"(CREATE TABLE "P" ("A" BOOLEAN DEFAULT TRUE, "B" BOOLEAN DEFAULT FALSE, "C" INTEGER DEFAULT 0))";
        // SQLite accepts a function call as a default only inside brackets; PostgreSQL takes the
        // expression without them.
        QTest::newRow("date default")
            << "CREATE TABLE [P] ([D] DATETIME DEFAULT #1899-12-30#, [N] DATETIME DEFAULT Now())"
            << "CREATE TABLE [P] ([D] DATETIME DEFAULT '1899-12-30 00:00:00', [N] DATETIME DEFAULT (now()))"
            << R"(CREATE TABLE "P" ("D" TIMESTAMP(0) DEFAULT '1899-12-30 00:00:00', "N" TIMESTAMP(0) DEFAULT )"
               R"(LOCALTIMESTAMP(0)))";
        QTest::newRow("composite key")
            << "CREATE TABLE [K] ([A] LONG NOT NULL, [B] TEXT(10) NOT NULL, PRIMARY KEY ([A], [B]))"
            << "CREATE TABLE [K] ([A] INTEGER NOT NULL, [B] VARCHAR(10) COLLATE NOCASE NOT NULL, PRIMARY KEY "
               "([A], [B]))"
            << R"(CREATE TABLE "K" ("A" INTEGER NOT NULL, "B" citext NOT NULL, PRIMARY KEY ("A", "B")))";
        // The counter already becomes the primary key, and a table can have only one. The separate
        // clause is therefore dropped together with its constraint name and the comma before it.
        QTest::newRow("counter with its own key clause")
            << "CREATE TABLE [C] ([ID] COUNTER NOT NULL, [N] TEXT(5), CONSTRAINT [PK_C] PRIMARY KEY ([ID]))"
            << "CREATE TABLE [C] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, [N] VARCHAR(5) COLLATE "
               "NOCASE)"
            << R"(CREATE TABLE "C" ("ID" SERIAL PRIMARY KEY NOT NULL, "N" citext))";
        // Here the clause names another column, so dropping it would lose a rule on the data. It
        // becomes UNIQUE, which still refuses duplicates. The PRIMARY KEY written after
        // AUTOINCREMENT must not appear twice.
        QTest::newRow("counter beside a key of other columns")
            << "CREATE TABLE [C] ([ID] AUTOINCREMENT PRIMARY KEY, [N] TEXT(5), PRIMARY KEY ([N]))"
            << "CREATE TABLE [C] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [N] VARCHAR(5) COLLATE NOCASE, "
               "UNIQUE ([N]))"
            << R"(CREATE TABLE "C" ("ID" SERIAL PRIMARY KEY, "N" citext, UNIQUE ("N")))";
        // Only the WITH option is cut, not the space before it, so both expected texts end in a
        // space. Trimming them would make the row fail.
        QTest::newRow("index with Access options")
            << "CREATE UNIQUE INDEX [e-jobs_x] ON [e-jobs] ([empid], [DateFrom] DESC) WITH DISALLOW NULL"
            << "CREATE UNIQUE INDEX [e-jobs_x] ON [e-jobs] ([empid], [DateFrom] DESC) "
            << R"(CREATE UNIQUE INDEX "e-jobs_x" ON "e-jobs" ("empid", "DateFrom" DESC) )";
        // Access index names belong to a table, whereas both engines drop an index by its name
        // alone, so the ON part goes.
        QTest::newRow("drop index") << "DROP INDEX [i] ON [t]"
                                    << "DROP INDEX [i]"
                                    << R"(DROP INDEX "i")";
        QTest::newRow("add column") << "ALTER TABLE [Employee] ADD COLUMN [Extra] TEXT(30)"
                                    << "ALTER TABLE [Employee] ADD COLUMN [Extra] VARCHAR(30) COLLATE NOCASE"
                                    << R"(ALTER TABLE "Employee" ADD COLUMN "Extra" citext)";
        // PostgreSQL wants the word TYPE before the new type. SQLite's ALTER TABLE cannot change a
        // column's type, so the statement is passed on unchanged, with TEXT(80) still in it.
        QTest::newRow("change a column's type")
            << "ALTER TABLE [Employee] ALTER COLUMN [Surname] TEXT(80)"
            << "ALTER TABLE [Employee] ALTER COLUMN [Surname] TEXT(80)"
            << R"(ALTER TABLE "Employee" ALTER COLUMN "Surname" TYPE citext)";
    }

    void ddl()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QCOMPARE(rewritten("sqlite", sql), sqlite);
        QCOMPARE(rewritten("postgres", sql), postgres);
    }

    // The schema writes some names in several cases in different tables. PostgreSQL keeps
    // what it is given, so the first spelling is used everywhere after it.
    void oneSpellingPerName()
    {
        // No names are loaded here, so the spellings below can come only from the statements this
        // one rewriter has already handled. The order of the calls matters.
        SqlRewriter rewriter(SqlEngine::PostgreSQL);
        QCOMPARE(rewriter.rewrite("CREATE TABLE [Employee] ([EmpID] LONG, [Title] TEXT(10))"),
                 R"(CREATE TABLE "Employee" ("EmpID" INTEGER, "Title" citext))");
        // empid and title were first seen as EmpID and Title, so the second table takes those
        // spellings; e-jobs itself is new and is remembered as written here.
        QCOMPARE(rewriter.rewrite("CREATE TABLE [e-jobs] ([empid] LONG, [title] TEXT(10))"),
                 R"(CREATE TABLE "e-jobs" ("EmpID" INTEGER, "Title" citext))");
        // Table names are remembered as well: E-JOBS returns to the spelling used when the table
        // was created.
        QCOMPARE(rewriter.rewrite("SELECT [e-jobs].empid FROM [E-JOBS]"),
                 R"(SELECT "e-jobs"."EmpID" FROM "e-jobs")");
        // The same lookup without a statement around it. The expected value is wrapped in QString
        // because QCOMPARE wants the same type on both sides.
        QCOMPARE(rewriter.exactCase("EMPID"), QString("EmpID"));

        // When a list holds one name in two cases, the first entry wins and the second does not
        // replace it.
        rewriter.setIdentifiers({"DateLeft", "dateleft"});
        QCOMPARE(rewriter.rewrite("SELECT dateLEFT"), R"(SELECT "DateLeft")");
    }

    void severalStatements()
    {
        // Each statement is handled by itself: LIMIT 1 goes before the first semicolon and not to
        // the end of the text, and the SET rule still applies in the second statement.
        QCOMPARE(
            rewritten("postgres",
                      "SELECT TOP 1 [empid] FROM [Employee]; UPDATE [Employee] SET [Employee].[Left] = "
                      "TRUE WHERE [empid] = 1;"),
            R"(SELECT "empid" FROM "Employee" LIMIT 1; UPDATE "Employee" SET "Left" = TRUE WHERE "empid" = 1;)");
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included in the same
// place, after the class.
PERSONNEL_TEST(SqlRewriterTest)
#include "tst_SqlRewriter.moc"
