/*
 * Tests the helpers that make text fit for an SQL statement: doubling apostrophes, turning
 * wildcards into those of LIKE, and finding or removing a character. Each escaped text is compared
 * as a string and then read back by a real database as a literal. That database is opened once,
 * before the first test, and shared by all the rows; the other tests only compare strings.
 */
#include "Database.h"
#include "OdbcStatement.h"
#include "SqlText.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QRegularExpression>
#include <QTest>

class SqlTextTest : public QObject
{
    Q_OBJECT

private slots:
    // One empty database serves every row, since the tests only select literals and leave nothing
    // behind.
    void initTestCase() { m_db = TestDb::openEmpty(); }
    void cleanupTestCase() { m_db.reset(); }

    void escape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("inDatabase"); // what the literal reads as

        QTest::newRow("plain text unchanged") << "Smith"
                                              << "Smith"
                                              << "Smith";
        QTest::newRow("apostrophe doubled") << "O'Brien"
                                            << "O''Brien"
                                            << "O'Brien";
        // A pair counts as already escaped and is kept, so this text and "O'Brien" read back as
        // the same value.
        QTest::newRow("existing pair kept") << "O''Brien"
                                            << "O''Brien"
                                            << "O'Brien";
        QTest::newRow("bar removed") << "A|B"
                                     << "AB"
                                     << "AB";
        QTest::newRow("lone apostrophe") << "'"
                                         << "''"
                                         << "'";
        // Apostrophes are taken in pairs from the left: of three, the first two stay and the third
        // is doubled, giving four, which read back as two.
        QTest::newRow("pair then lone at the end") << "a'''"
                                                   << "a''''"
                                                   << "a''";
        QTest::newRow("pair, text, lone") << "''x'"
                                          << "''x''"
                                          << "'x'";
        QTest::newRow("three apostrophes") << "'''"
                                           << "''''"
                                           << "''";
        // The bar has to go before the apostrophes are paired. Doubling each one first would leave
        // four, which would read back as two apostrophes and not one.
        QTest::newRow("bar between apostrophes") << "'|'"
                                                 << "''"
                                                 << "'";
        QTest::newRow("closing attempt") << "x' OR '1'='1"
                                         << "x'' OR ''1''=''1"
                                         << "x' OR '1'='1";
        QTest::newRow("statement attempt") << "'; DELETE FROM t; --"
                                           << "''; DELETE FROM t; --"
                                           << "'; DELETE FROM t; --";
        // The text is a\' and the backslash protects nothing: the apostrophe after it is still
        // doubled.
        QTest::newRow("backslash before apostrophe") << "a\\'"
                                                     << "a\\''"
                                                     << "a\\'";
    }
    void escape()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(QString, inDatabase);

        const QString result = EscapeSqlQuotes(text);
        QCOMPARE(result, escaped);
        // Matches only when every run of apostrophes is even: two or four pass, one or three would
        // end the literal early.
        static const QRegularExpression onlyPairs(QStringLiteral("^(?:[^']|'')*$"));
        QVERIFY(onlyPairs.match(result).hasMatch());
        // Escaping a second time must change nothing, so text that passes through twice does not
        // gain apostrophes.
        QCOMPARE(EscapeSqlQuotes(result), result);

        // The literal must read back as one value and leave the rest of the statement alone.
        OdbcStatement statement(*m_db);
        // The second column is the tell-tale: if the first literal ended early or ran on, the
        // column count or the value 'end' would no longer agree.
        statement.execDirect(m_db->rewrite(QStringLiteral("SELECT '%1', 'end'").arg(result)));
        QCOMPARE(statement.numResultCols(), SQLSMALLINT(2));
        QVERIFY(statement.fetch());
        QCOMPARE(statement.getText(1), inDatabase);
        QCOMPARE(statement.getText(2), QStringLiteral("end"));
    }

    void wildcards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasWildcards");
        QTest::addColumn<QString>("like");
        QTest::newRow("both kinds") << "Sm*th?" << true << "Sm%th_";
        QTest::newRow("star only") << "*son" << true << "%son";
        QTest::newRow("question mark only") << "Sm?th" << true << "Sm_th";
        QTest::newRow("none") << "Smith" << false << "Smith";
    }
    void wildcards()
    {
        QFETCH(QString, text);
        // QTEST compares with the data column of the given name, which is why only "text" is
        // fetched.
        QTEST(HasWildcards(text), "hasWildcards");
        QTEST(WildcardsToSql(text), "like");
    }

    void characters()
    {
        QVERIFY(ContainsChar(QLatin1Char('|'), QStringLiteral("A|B")));
        QVERIFY(!ContainsChar(QLatin1Char('|'), QStringLiteral("AB")));
        // Covers a bar at the start, at the end and two in a row.
        QCOMPARE(RemoveChar(QLatin1Char('|'), QStringLiteral("|A||B|")), QStringLiteral("AB"));
    }

private:
    std::unique_ptr<CDatabase> m_db;
};

PERSONNEL_TEST(SqlTextTest)
#include "tst_SqlText.moc"
