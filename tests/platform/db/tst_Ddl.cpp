/*
 * Creates tables with Access column types on the test engine, then checks what the driver reports
 * and what comes back from the stored rows. One connection, opened by initTestCase, serves the
 * class and keeps the tables, so each test needs table names of its own. ExecuteSQL is handed
 * Access SQL as it stands, while text for an OdbcStatement goes through rewrite first or is
 * already in the engine's own SQL. The last test opens another database and compares two ways of
 * reading PostgreSQL's catalogue.
 */
#include "DBException.h"
#include "Database.h"
#include "DialectTestSupport.h"
#include "OdbcStatement.h"
#include "SqlRewriter.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>
#include <sqlext.h>

using DialectTestSupport::rowsOf;

// Tables declared with Access column types, created on the engine the tests are given: the
// driver must report each column with the ODBC type the program's sets expect, and the
// columns must keep Access behaviour.
class DdlTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> db;
    // Number of the last table columnTypes made. That test runs once for each of its 20 data rows
    // on the same database, so the counter goes into the name, Types1 to Types20, and no table is
    // created twice.
    int tables = 0;

    // Gives the ODBC type of the table's first column, the only one columnTypes declares. The
    // condition 1 = 0 yields no rows, but the result still has its columns, so nothing need be
    // stored first.
    SQLSMALLINT reportedType(const QString& table)
    {
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(table)));
        SQLWCHAR name[64];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        st.check(SQLDescribeColW(st.handle(), 1, name, 64, &nameLength, &type, &size, &digits, &nullable));
        return type;
    }

private slots:
    void initTestCase() { db = TestDb::openEmpty(); }

    void cleanupTestCase() { db.reset(); }

    // Each row pairs an Access type with the ODBC types accepted for it: a list, because drivers
    // may report the same kind of column differently, as with narrow and wide text.
    void columnTypes_data()
    {
        QTest::addColumn<QString>("accessType");
        QTest::addColumn<QList<int>>("reported");
        const QList<int> text = {SQL_VARCHAR, SQL_WVARCHAR};
        const QList<int> memo = {SQL_LONGVARCHAR, SQL_WLONGVARCHAR};
        const QList<int> floating = {SQL_DOUBLE, SQL_FLOAT};
        const QList<int> timestamp = {SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP};
        QTest::newRow("text") << "TEXT(50)" << text;
        QTest::newRow("text without a size") << "TEXT" << text;
        QTest::newRow("varchar") << "VARCHAR(20)" << text;
        QTest::newRow("memo") << "MEMO" << memo;
        QTest::newRow("long text") << "LONGTEXT" << memo;
        QTest::newRow("yes/no") << "YESNO" << QList<int>{SQL_BIT};
        QTest::newRow("bit") << "BIT" << QList<int>{SQL_BIT};
        QTest::newRow("byte") << "BYTE" << QList<int>{SQL_TINYINT, SQL_SMALLINT};
        QTest::newRow("short") << "SHORT" << QList<int>{SQL_SMALLINT};
        QTest::newRow("long") << "LONG" << QList<int>{SQL_INTEGER};
        QTest::newRow("integer") << "INTEGER" << QList<int>{SQL_INTEGER};
        QTest::newRow("counter") << "COUNTER" << QList<int>{SQL_INTEGER};
        QTest::newRow("single") << "SINGLE" << QList<int>{SQL_REAL, SQL_FLOAT, SQL_DOUBLE};
        QTest::newRow("double") << "DOUBLE" << floating;
        // Currency must come back as a floating type: a column reported as SQL_DECIMAL or
        // SQL_NUMERIC fails this row.
        QTest::newRow("currency") << "CURRENCY" << floating;
        QTest::newRow("float") << "FLOAT" << floating;
        QTest::newRow("datetime") << "DATETIME" << timestamp;
        QTest::newRow("date") << "DATE" << timestamp;
        QTest::newRow("long binary") << "LONGBINARY" << QList<int>{SQL_LONGVARBINARY};
        QTest::newRow("OLE object") << "OLEOBJECT" << QList<int>{SQL_LONGVARBINARY};
    }

    void columnTypes()
    {
        QFETCH(QString, accessType);
        QFETCH(QList<int>, reported);
        const QString table = QStringLiteral("Types%1").arg(++tables);
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [%1] ([Column] %2)").arg(table, accessType));
        const int type = reportedType(table);
        QVERIFY2(reported.contains(type), qPrintable(QStringLiteral("reported as SQL type %1").arg(type)));
    }

    // Neither INSERT names [ID], so the numbers must come from the counter, and the last one,
    // asked on the same connection, must be 2.
    void counterNumbersNewRows()
    {
        db->ExecuteSQL("CREATE TABLE [Numbered] ([ID] COUNTER, [Name] TEXT(10), CONSTRAINT [Numbered_Key] "
                       "PRIMARY KEY ([ID]))");
        db->ExecuteSQL("INSERT INTO [Numbered] ([Name]) VALUES ('first')");
        db->ExecuteSQL("INSERT INTO [Numbered] ([Name]) VALUES ('second')");
        OdbcStatement last(*db);
        last.execDirect(SqlRewriter(db->engine()).lastInsertedIdQuery());
        QVERIFY(last.fetch());
        QCOMPARE(last.getText(1), QString("2"));
        QCOMPARE(rowsOf(*db, "SELECT [ID], [Name] FROM [Numbered] ORDER BY [ID]"),
                 QString("1|first,2|second"));
    }

    // Access wrote true as -1; the engines store 1 or true, and read back as 1.
    void yesNoDefaults()
    {
        // The insert names only [K], so the other columns take their defaults: TRUE and -1 must
        // both be stored as yes, 0 and FALSE as no, and [E], having no default, stays NULL.
        db->ExecuteSQL("CREATE TABLE [Flags] ([K] LONG, [A] YESNO DEFAULT TRUE, [B] YESNO DEFAULT -1, "
                       "[C] YESNO DEFAULT 0, [D] YESNO DEFAULT FALSE, [E] YESNO)");
        db->ExecuteSQL("INSERT INTO [Flags] ([K]) VALUES (1)");
        QCOMPARE(rowsOf(*db, "SELECT [A], [B], [C], [D], [E] FROM [Flags]"), QString("1|1|0|0|<null>"));
        // PostgreSQL has no comparison of boolean with integer, so <> 0 and = 0 on a yes/no column
        // work there only once the SQL has been translated.
        QCOMPARE(
            rowsOf(*db,
                   "SELECT COUNT(*) FROM [Flags] WHERE [A] = TRUE AND [B] <> 0 AND [C] = 0 AND [D] = FALSE"),
            QString("1"));
    }

    // Text compares as Access compares it, so a key cannot hold one code twice in two cases.
    void textKeyIgnoresCase()
    {
        db->ExecuteSQL(
            "CREATE TABLE [Codes] ([Code] TEXT(10) NOT NULL, [Description] MEMO, PRIMARY KEY ([Code]))");
        db->ExecuteSQL("INSERT INTO [Codes] ([Code], [Description]) VALUES ('abc', 'first')");
        try {
            db->ExecuteSQL("INSERT INTO [Codes] ([Code], [Description]) VALUES ('ABC', 'second')");
            QFAIL("a code differing only in case was accepted");
        } catch (const CDBException& e) {
            QVERIFY2(e.isDuplicateKey(), qPrintable(e.sqlState() + ": " + e.m_strError));
        }
        // A third spelling, AbC, must find the row stored as abc, and its description shows that
        // the refused insert changed nothing.
        QCOMPARE(rowsOf(*db, "SELECT [Description] FROM [Codes] WHERE [Code] = 'AbC'"), QString("first"));
    }

    void longValuesRoundTrip()
    {
        db->ExecuteSQL("CREATE TABLE [Documents] ([ID] LONG NOT NULL, [Body] MEMO, [Data] LONGBINARY, "
                       "PRIMARY KEY ([ID]))");
        // Grows to 34,890 characters: 5 fixed ones in each of 4,000 pieces, plus 14,890 digits.
        QString body;
        for (int i = 0; i < 4000; ++i)
            body += QStringLiteral("Zoë %1 ").arg(i);
        QByteArray data(1024 * 1024, '\0');
        // The cast keeps the low byte: 0, 7, 14 and, at i = 37, 259 - 256 = 3. The pattern takes
        // every byte value, zero included, so a value cut at a zero byte would show.
        for (int i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 7);
        {
            // One statement executed again: each execution sends its own value whole, an
            // empty value as empty and not as NULL.
            OdbcStatement insert(*db);
            insert.prepare(db->rewrite("INSERT INTO [Documents] ([ID], [Body], [Data]) VALUES (?, ?, ?)"));
            insert.bindParameters({1, body, data});
            insert.execute();
            insert.bindParameters({2, QStringLiteral("empty"), QByteArray("")});
            insert.execute();
            // The size must be given because the data starts with a zero byte: without it the
            // constructor would stop there and make an empty array.
            insert.bindParameters({3, QStringLiteral("short"), QByteArray("\0\1\2", 3)});
            insert.execute();
        }
        OdbcStatement read(*db);
        read.execDirect(db->rewrite("SELECT [Body], [Data] FROM [Documents] ORDER BY [ID]"));
        QVERIFY(read.fetch());
        QCOMPARE(read.getText(1), body);
        QCOMPARE(read.getBinary(2), data);
        QVERIFY(read.fetch());
        // isEmpty holds for a null array too, so this line cannot tell empty from NULL; the count
        // of NULL rows at the end does.
        QVERIFY(read.getBinary(2).isEmpty());
        QVERIFY(read.fetch());
        QCOMPARE(read.getBinary(2), QByteArray("\0\1\2", 3));
        QCOMPARE(rowsOf(*db, "SELECT COUNT(*) FROM [Documents] WHERE [Data] IS NULL"), QString("0"));
    }

    // Dates go in and come out as "yyyy-mm-dd hh:mm:ss", from literals and from text
    // parameters alike, and compare as dates.
    void datesKeepTheirStoredForm()
    {
        db->ExecuteSQL("CREATE TABLE [Diary] ([When] DATETIME)");
        db->ExecuteSQL("INSERT INTO [Diary] ([When]) VALUES (#2024-02-29 10:11:12#)");
        {
            OdbcStatement insert(*db);
            insert.prepare(db->rewrite("INSERT INTO [Diary] ([When]) VALUES (?)"));
            insert.bindParameters({QStringLiteral("2024-03-01 00:00:00")});
            insert.execute();
        }
        QCOMPARE(rowsOf(*db, "SELECT [When] FROM [Diary] ORDER BY [When]"),
                 QString("2024-02-29 10:11:12,2024-03-01 00:00:00"));
        // The second literal is month first, 1 March. Read as 3 January it would leave an empty
        // range and a count of 0. The row of 1 March at midnight is the bound itself and stays
        // out.
        QCOMPARE(
            rowsOf(*db, "SELECT COUNT(*) FROM [Diary] WHERE [When] >= #2024-02-29# AND [When] < #3/1/2024#"),
            QString("1"));
    }

    // A connection reads the schema's names and yes/no columns from pg_catalog, which costs
    // a new connection a fraction of what the information schema's views do: both give the
    // same, on the program's schema and on the relations and columns the views give or
    // leave out (domains, arrays, dropped columns, views, partitions, other schemas).
    void schemaNamesAreTheInformationSchemas()
    {
        if (!TestDb::isPostgres())
            QSKIP("PostgreSQL's catalog");
        const auto schema = TestDb::openWithSchema();
        // Order matters, since later statements use what earlier ones made: yes before yes_too,
        // Edge before its view, part before its partition.
        for (const char* ddl :
             {"CREATE DOMAIN yes AS boolean", "CREATE DOMAIN yes_too AS yes",
              "CREATE TABLE \"Edge\" (\"Left\" boolean, plain integer, d yes, dd yes_too, flags boolean[], "
              "gone boolean)",
              "ALTER TABLE \"Edge\" DROP COLUMN gone",
              "CREATE VIEW \"vEdge\" AS SELECT \"Left\" AS \"vLeft\", d AS vd FROM \"Edge\"",
              "CREATE MATERIALIZED VIEW kept AS SELECT true AS kept_flag", "CREATE SEQUENCE numbers",
              "CREATE TYPE pair AS (first_half integer, second_half boolean)",
              "CREATE TABLE part (k integer, part_flag boolean) PARTITION BY RANGE (k)",
              "CREATE TABLE part_low PARTITION OF part FOR VALUES FROM (0) TO (10)",
              "CREATE SCHEMA elsewhere", "CREATE TABLE elsewhere.away (away_flag boolean)"}) {
            OdbcStatement st(*schema);
            st.execDirect(QString::fromUtf8(ddl));
        }
        // Sorting is done here and not in the SQL, so both sides follow Qt's order whatever the
        // database's collation.
        auto sortedRows = [&](const QString& sql) {
            QStringList rows;
            OdbcStatement st(*schema);
            st.execDirect(sql);
            while (st.fetch())
                rows << st.getText(1);
            rows.sort();
            rows.removeDuplicates();
            return rows;
        };
        QStringList names;
        QStringList yesNo;
        {
            OdbcStatement st(*schema);
            st.execDirect(SqlRewriter(SqlEngine::PostgreSQL).schemaNamesQuery());
            // The second value is the table when the name is a yes/no column of it, otherwise
            // NULL. A row d, Edge adds d to names and Edge.d to yesNo.
            while (st.fetch()) {
                const QString name = st.getText(1);
                const QString yesNoTable = st.getText(2);
                names << name;
                if (!yesNoTable.isNull())
                    yesNo << yesNoTable + QLatin1Char('.') + name;
            }
        }
        // A column name may occur in several tables, and the UNION below returns it once, so
        // duplicates go. yesNo keeps its own: a pair returned twice would fail the comparison.
        names.sort();
        names.removeDuplicates();
        yesNo.sort();
        QCOMPARE(names,
                 sortedRows(QStringLiteral(
                     "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                     "UNION SELECT column_name FROM information_schema.columns "
                     "WHERE table_schema = current_schema()")));
        QCOMPARE(yesNo, sortedRows(QStringLiteral(
                            "SELECT table_name || '.' || column_name FROM information_schema.columns "
                            "WHERE table_schema = current_schema() AND data_type = 'boolean'")));
        // Two lists can also agree by both lacking something, so a few names that must be there
        // are looked for by hand.
        QVERIFY(names.contains("Employee") && names.contains("vLeft") && names.contains("part_low"));
        QVERIFY(yesNo.contains("Edge.d") && yesNo.contains("vEdge.vd") && yesNo.contains("part.part_flag"));
    }
};

PERSONNEL_TEST(DdlTest)
#include "tst_Ddl.moc"
