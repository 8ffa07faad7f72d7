#include "Database.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

#include <sql.h>
#include <sqlext.h>

// A yes/no column read by its text (OdbcStatement::getFlag) says yes or no as the value
// means it, for every form either engine gives back: the forms the program writes (a bound
// flag, TRUE and FALSE in its statements), none, and those another program may have stored;
// and what a record set reads there as a bit, but for -1, which SQLite's driver reads as no.
class FlagTextTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> m_db;

private slots:
    void initTestCase()
    {
        m_db = TestDb::open(TestDb::freshWithSchema());
        QVERIFY(m_db);
    }
    void cleanupTestCase() { m_db.reset(); }

    void flagReadAsTheRecordSetReadsIt_data()
    {
        QTest::addColumn<QString>("stored"); // as the statement gives it
        QTest::addColumn<bool>("yes");
        QTest::newRow("TRUE: yes") << "TRUE" << true;
        QTest::newRow("FALSE: no") << "FALSE" << false;
        QTest::newRow("bound yes: yes") << "?yes" << true;
        QTest::newRow("bound no: no") << "?no" << false;
        QTest::newRow("NULL: no") << "NULL" << false;
        QTest::newRow("'1': yes") << "'1'" << true;
        QTest::newRow("'0': no") << "'0'" << false;
        QTest::newRow("'t': yes") << "'t'" << true;
        QTest::newRow("'f': no") << "'f'" << false;
        QTest::newRow("'true': yes") << "'true'" << true;
        QTest::newRow("'false': no") << "'false'" << false;
        QTest::newRow("'Y': yes") << "'Y'" << true;
        QTest::newRow("'N': no") << "'N'" << false;
        QTest::newRow("'y': yes") << "'y'" << true;
        QTest::newRow("'yes': yes") << "'yes'" << true;
        QTest::newRow("'no': no") << "'no'" << false;
        QTest::newRow("-1: yes") << "-1" << true;
        QTest::newRow("2: yes") << "2" << true;
        QTest::newRow("' 1': yes") << "' 1'" << true;
    }
    void flagReadAsTheRecordSetReadsIt()
    {
        QFETCH(QString, stored);
        QFETCH(bool, yes);
        const bool number = !stored.isEmpty() && (stored.at(0).isDigit() || stored.at(0) == u'-');
        if (number && TestDb::isPostgres())
            QSKIP("PostgreSQL refuses a number in a yes/no column");
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM [v-dept]"));
        if (stored.startsWith(u'?')) {
            OdbcStatement insert(*m_db);
            insert.prepare(m_db->rewrite(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [InUse]) VALUES ('D', ?)")));
            insert.bindParameters({QVariant(stored == QLatin1String("?yes"))});
            insert.execute();
        } else {
            OdbcStatement(*m_db).execDirect(m_db->rewrite(
                QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [InUse]) VALUES ('D', %1)").arg(stored)));
        }
        OdbcStatement read(*m_db);
        read.execDirect(m_db->rewrite(QStringLiteral("SELECT [InUse], [InUse] FROM [v-dept]")));
        QVERIFY(read.fetch());
        const bool byText = read.getFlag(1);
        unsigned char bit = 0;
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(read.handle(), 2, SQL_C_BIT, &bit, sizeof bit, &indicator);
        const bool byBit = SQL_SUCCEEDED(rc) && indicator != SQL_NULL_DATA && bit != 0;
        QCOMPARE(byText, yes);
        if (stored != QLatin1String("-1"))
            QCOMPARE(byText, byBit);
    }
};

PERSONNEL_TEST(FlagTextTest)
#include "tst_FlagText.moc"
