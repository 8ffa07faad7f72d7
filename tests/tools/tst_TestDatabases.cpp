/*
 * Opens a PostgreSQL test database, drops the run's databases while that connection is still held,
 * then checks both the helper's own list and the server's catalogue for its name.
 */
#include "Database.h"
#include "Query.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

// The throwaway cluster must not fill up with the databases of a run.
class TestDatabasesTest : public QObject
{
    Q_OBJECT

private slots:
    void aTestsDatabasesAreDroppedEvenWithAConnectionOpen()
    {
        if (!TestDb::isPostgres())
            QSKIP("SQLite test databases are files in the run's temporary folder");
        // Stays in scope across the drop, since PostgreSQL refuses a plain DROP DATABASE while a
        // session is connected.
        auto kept = TestDb::openWithSchema();
        const QString name = Query::scalar(*kept, QStringLiteral("SELECT current_database()"));
        QVERIFY(TestDb::databasesMade().contains(name));

        TestDb::dropTestDatabases();

        QVERIFY(!TestDb::databasesMade().contains(name));
        // The count needs a fresh connection because the first one's database should be gone;
        // pg_database covers the whole cluster, so any database can answer.
        auto other = TestDb::openEmpty();
        QCOMPARE(Query::count(*other, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'")
                                          .arg(name)),
                 0);
    }
};

PERSONNEL_TEST(TestDatabasesTest)
#include "tst_TestDatabases.moc"
