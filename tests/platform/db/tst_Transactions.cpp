#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

namespace {

class RowSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    long m_Id = 0;
    QString m_Name;
    QString GetDefaultSQL() override { return QStringLiteral("[Rows]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[Id]", m_Id);
        RFX_Text(pFX, "[Name]", m_Name);
    }
};

// The first value of a statement given to the engine as it stands.
QString scalar(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    st.execDirect(sql);
    return st.fetch() ? st.getText(1) : QString();
}

// Ends the connection's server session from another connection, as a server restart does.
void endSession(CDatabase& db, const QString& connect)
{
    const QString pid = scalar(db, QStringLiteral("SELECT pg_backend_pid()"));
    auto admin = TestDb::open(connect);
    QCOMPARE(scalar(*admin, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)), QStringLiteral("1"));
    QTRY_COMPARE(scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)),
                 QStringLiteral("0"));
}

} // namespace

// Transactions and connections as several users and outside programs meet them: a failure
// leaves the connection in a state it knows, time-outs are in force, a lost connection is
// made again.
class TransactionsTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CDatabase> db;

    int rows() { return scalar(*db, db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [Rows]"))).toInt(); }

private slots:
    void init()
    {
        connect = TestDb::freshEmpty();
        db = TestDb::open(connect);
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Rows] ([Id] LONG NOT NULL, [Name] TEXT(50), [Data] LONGBINARY, "
                                      "PRIMARY KEY ([Id]))"));
        db->refreshIdentifiers();
    }
    void cleanup() { db.reset(); }

    void aFullDiskLeavesTransactionsWhole()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's own page limit");
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (1, 'kept')"));
        const int pages = scalar(*db, QStringLiteral("PRAGMA page_count")).toInt();
        db->ExecuteSQL(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));

        QVERIFY(db->BeginTrans());
        OdbcStatement st(*db);
        st.prepare(db->rewrite(QStringLiteral("INSERT INTO [Rows] ([Id], [Data]) VALUES (2, ?)")));
        st.bindParameters({QByteArray(1 << 20, 'x')});
        QString error;
        try {
            st.execute();
        } catch (const CDBException& e) {
            error = e.m_strError;
        }
        QVERIFY2(error.contains(QLatin1String("database or disk is full")), qPrintable(error));
        QVERIFY(!db->CommitTrans());

        // A transaction of two statements rolled back keeps nothing.
        QVERIFY(db->BeginTrans());
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (3, 'a')"));
        db->ExecuteSQL(QStringLiteral("UPDATE [Rows] SET [Name] = 'changed' WHERE [Id] = 1"));
        QVERIFY(db->Rollback());
        QCOMPARE(rows(), 1);
        QCOMPARE(scalar(*db, db->rewrite(QStringLiteral("SELECT [Name] FROM [Rows] WHERE [Id] = 1"))), QStringLiteral("kept"));
        // And one committed keeps both.
        QVERIFY(db->BeginTrans());
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (3, 'a')"));
        db->ExecuteSQL(QStringLiteral("UPDATE [Rows] SET [Name] = 'changed' WHERE [Id] = 1"));
        QVERIFY(db->CommitTrans());
        QCOMPARE(rows(), 2);
    }

    void postgresConnectionsHaveTheirTimeOuts_data()
    {
        QTest::addColumn<bool>("throughDataSource");
        QTest::newRow("opened on a connect string") << false;
        QTest::newRow("opened on a data source") << true;
    }
    void postgresConnectionsHaveTheirTimeOuts()
    {
        if (!TestDb::isPostgres())
            QSKIP("PostgreSQL's settings");
        QFETCH(bool, throughDataSource);
        auto attribute = [this](const char* key) { return DataSource::attribute(connect, QString::fromUtf8(key)); };
        QString opened = connect;
        if (throughDataSource) {
            const QString name = QStringLiteral("PersonnelTimeOuts%1").arg(QCoreApplication::applicationPid());
            QString error;
            QVERIFY2(DataSource::writeUserDsn(name,
                                              DataSource::postgresOptions(attribute("Servername"),
                                                                          attribute("Port").toInt(),
                                                                          attribute("Database")),
                                              &error),
                     qPrintable(error));
            opened = DataSource::connectString({QStringLiteral("DSN=") + name}, attribute("UID"), attribute("PWD"));
        }
        auto connection = TestDb::open(opened);
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW lock_timeout")), QStringLiteral("10s"));
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW statement_timeout")), QStringLiteral("30s"));
    }

    // A read after the server ended the session reads on a new one: it never finds "no rows".
    void aLostConnectionIsMadeAgainForTheNextRead()
    {
        if (!TestDb::isPostgres())
            QSKIP("a server that ends the session");
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (1, 'before')"));
        endSession(*db, connect);
        RowSet read(db.get());
        read.Open(CRecordset::snapshot, QStringLiteral("[Rows] WHERE [Id] = 1"));
        QVERIFY(!read.IsEOF());
        QCOMPARE(read.m_Name, QStringLiteral("before"));
        QCOMPARE(scalar(*db, QStringLiteral("SHOW lock_timeout")), QStringLiteral("10s"));
    }

    // A set read before the loss saves after it: the save that finds the connection lost says
    // so, and the next goes through.
    void anOpenSetSavesAfterTheConnectionIsMadeAgain()
    {
        if (!TestDb::isPostgres())
            QSKIP("a server that ends the session");
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (1, 'before')"));
        RowSet set(db.get());
        set.Open(CRecordset::dynaset, QStringLiteral("[Rows] WHERE [Id] = 1"));
        endSession(*db, connect);

        QVERIFY(db->BeginTrans());
        set.Edit();
        set.m_Name = QStringLiteral("after");
        QString error;
        try {
            set.Update();
        } catch (const CDBException& e) {
            error = e.m_strError;
        }
        QVERIFY2(error.startsWith(QLatin1String("The connection to the database was lost")), qPrintable(error));
        db->Rollback();
        set.CancelUpdate();

        QVERIFY(db->BeginTrans());
        set.Edit();
        set.m_Name = QStringLiteral("after");
        QVERIFY(set.Update());
        QVERIFY(db->CommitTrans());
        QCOMPARE(scalar(*db, db->rewrite(QStringLiteral("SELECT [Name] FROM [Rows] WHERE [Id] = 1"))), QStringLiteral("after"));
    }
};

PERSONNEL_TEST(TransactionsTest)
#include "tst_Transactions.moc"
