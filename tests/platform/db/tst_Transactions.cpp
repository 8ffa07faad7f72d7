#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "EmployeeTables.h"
#include "FileSizeLimit.h"
#include "HeldWriteLock.h"
#include "OdbcStatement.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// An employee's personal details, as the record window reads and saves them.
class EmployeeSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    long m_empid = 0;
    QString m_Surname, m_NIno, m_homeadd1, m_homepost, m_bankname, m_banksort, m_bankacc, m_BankAccountName;
    QString GetDefaultSQL() override { return QStringLiteral("[Employee]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[NIno]", m_NIno);
        RFX_Text(pFX, "[homeadd1]", m_homeadd1);
        RFX_Text(pFX, "[homepost]", m_homepost);
        RFX_Text(pFX, "[bankname]", m_bankname);
        RFX_Text(pFX, "[banksort]", m_banksort);
        RFX_Text(pFX, "[bankacc]", m_bankacc);
        RFX_Text(pFX, "[BankAccountName]", m_BankAccountName);
    }
};

// The test cluster's server log (scripts/pg-up).
QByteArray serverLog()
{
    QFile log(qEnvironmentVariable("PERSONNEL_PG_DIR") + QStringLiteral("/log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// What the server logged since `before` for one session (other tests may share the cluster).
QByteArray serverLogOf(const QString& pid, const QByteArray& before)
{
    QByteArray lines;
    const QByteArray tag = QStringLiteral("[%1] ").arg(pid).toUtf8();
    for (const QByteArray& line : serverLog().mid(before.size()).split('\n'))
        if (line.contains(tag))
            lines += line + '\n';
    return lines;
}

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
    QTRY_COMPARE_WITH_TIMEOUT(
        scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)),
        QStringLiteral("0"), TestWait::kBoundMs);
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

    // A SQLite write that the file-size limit stops, whether a statement on its own or a
    // transaction's commit, is said in words naming the database and the limit, never as
    // the driver's "disk I/O error"; nothing of it is kept.
    void aWriteStoppedByAFileSizeLimitIsSaidInWords_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("a statement on its own") << false;
        QTest::newRow("a transaction's commit") << true;
    }
    void aWriteStoppedByAFileSizeLimitIsSaidInWords()
    {
        QFETCH(bool, inTransaction);
        if (TestDb::isPostgres())
            QSKIP("The limit is on the files this process writes: a SQLite database.");
        QString said;
        {
            const FileSizeLimit limit;
            try {
                if (inTransaction)
                    QVERIFY(db->BeginTrans());
                OdbcStatement st(*db);
                st.prepare(db->rewrite(QStringLiteral("INSERT INTO [Rows] ([Id], [Data]) VALUES (1, ?)")));
                st.bindParameters({QByteArray(1 << 16, 'x')});
                st.execute();
                if (inTransaction)
                    db->CommitTrans();
            } catch (const CDBException& e) {
                said = e.m_strError;
            }
            if (db->InTransaction())
                db->Rollback();
        }
        const QString file = QFileInfo(db->GetDatabaseName()).canonicalFilePath();
        QCOMPARE(said, QStringLiteral("The database file %1 cannot be written: the file-size limit (ulimit -f) of %2 "
                                      "bytes stops its file, or its journal, from growing.")
                           .arg(file)
                           .arg(FileSizeLimit::kBytes));
        QCOMPARE(rows(), 0);
    }

    // A full database (its page limit here; a full disk is said alike) leaves transactions
    // whole, and is said naming the database.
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
        // Said as SQLite says it, and with the file: a user with more than one database knows
        // which is full.
        QCOMPARE(error, QStringLiteral("The database file %1 cannot be written: it is full, or the disk it is on is "
                                       "(database or disk is full).")
                            .arg(QFileInfo(db->GetDatabaseName()).canonicalFilePath()));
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

    // Opened on a connect string, on a data source as the tool writes it, or on one of an older
    // form (its session settings with an encoded ";", which the server cannot read, and
    // values inlined): every connection has its time-outs and its compression, and the server
    // logs no error.
    void postgresConnectionsHaveTheirTimeOuts_data()
    {
        QTest::addColumn<bool>("throughDataSource");
        QTest::addColumn<QStringList>("older");
        QTest::newRow("opened on a connect string") << false << QStringList();
        QTest::newRow("opened on a data source") << true << QStringList();
        QTest::newRow("opened on an older data source")
            << true
            << QStringList{QStringLiteral("UseServerSidePrepare=0"),
                           QStringLiteral("ConnSettings=SET statement_timeout=30000%3BSET lock_timeout=10000")};
    }
    void postgresConnectionsHaveTheirTimeOuts()
    {
        if (!TestDb::isPostgres())
            QSKIP("PostgreSQL's settings");
        QFETCH(bool, throughDataSource);
        QFETCH(QStringList, older);
        auto attribute = [this](const char* key) { return DataSource::attribute(connect, QString::fromUtf8(key)); };
        QString opened = connect;
        if (throughDataSource) {
            static int n = 0;
            const QString name = QStringLiteral("PersonnelTimeOuts%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
            auto keyOf = [](const QString& option) { return option.section(QLatin1Char('='), 0, 0); };
            QStringList options = older;
            for (const QString& option : DataSource::postgresOptions(attribute("Servername"), attribute("Port").toInt(),
                                                                     attribute("Database")))
                if (std::none_of(older.begin(), older.end(), [&](const QString& o) { return keyOf(o) == keyOf(option); }))
                    options << option;
            QString error;
            QVERIFY2(DataSource::writeUserDsn(name, options, &error), qPrintable(error));
            opened = DataSource::connectString({QStringLiteral("DSN=") + name}, attribute("UID"), attribute("PWD"));
        }
        const QByteArray logBefore = serverLog();
        auto connection = TestDb::open(opened);
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW lock_timeout")), QStringLiteral("10s"));
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW statement_timeout")), QStringLiteral("30s"));
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW log_min_error_statement")), QStringLiteral("error"));
        // Debian's server has lz4, which stores a zipped document without reading it twice.
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW default_toast_compression")), QStringLiteral("lz4"));
        const QByteArray logged = serverLogOf(scalar(*connection, QStringLiteral("SELECT pg_backend_pid()")), logBefore);
        QVERIFY2(!logged.contains("ERROR"), logged.constData());
    }

    // A statement refused inside a savepoint (a file's line) is undone back to it, many
    // times over, and the transaction goes on to commit what the other lines wrote; on a
    // connection with its own savepoints only, a kept line's is released as the next is set.
    // There PostgreSQL's driver undoes nothing itself: until the rollback to the savepoint,
    // the transaction refuses every statement.
    void aRefusalGoesBackToItsSavepoint_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("the driver's savepoints too") << false;
        QTest::newRow("its own savepoints only") << true;
    }
    void aRefusalGoesBackToItsSavepoint()
    {
        QFETCH(bool, own);
        CDatabase mine;
        mine.SetOwnSavepoints(own);
        mine.OpenEx(connect);
        QVERIFY(mine.BeginTrans());
        OdbcStatement insert(mine);
        insert.prepare(mine.rewrite(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (?, 'line')")));
        bool kept = false;
        for (int line : {1, 2, 1, 3, 2, 4}) {
            if (kept && own)
                mine.NextSavepoint(QStringLiteral("line"));
            else
                mine.Savepoint(QStringLiteral("line"));
            kept = false;
            try {
                insert.bindParameters({line});
                insert.execute();
                kept = true;
                if (!own)
                    mine.ReleaseSavepoint(QStringLiteral("line"));
            } catch (const CDBException& e) {
                QVERIFY2(e.isDuplicateKey(), qPrintable(e.m_strError));
                bool refused = false;
                try {
                    scalar(mine, QStringLiteral("SELECT 1"));
                } catch (const CDBException&) {
                    refused = true;
                }
                QCOMPARE(refused, own && TestDb::isPostgres());
                mine.RollbackToSavepoint(QStringLiteral("line"));
            }
        }
        if (kept && own)
            mine.ReleaseSavepoint(QStringLiteral("line"));
        QVERIFY(mine.CommitTrans());
        QCOMPARE(rows(), 4);
    }

    // A write held up by another user's lock waits the five seconds the user is told of,
    // then is refused as busy.
    void aWriteWaitsFiveSecondsForAnotherUsersLock()
    {
        if (TestDb::isPostgres())
            QSKIP("PostgreSQL's lock time-out is its setting (above)");
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (1, 'held')"));
        HeldWriteLock lock(connect, QStringLiteral("[Rows]"), QStringLiteral("[Id] = 1"));
        QElapsedTimer waited;
        waited.start();
        bool busy = false;
        try {
            db->ExecuteSQL(QStringLiteral("UPDATE [Rows] SET [Name] = 'mine' WHERE [Id] = 1"));
        } catch (const CDBException& e) {
            busy = e.isBusy();
        }
        const qint64 ms = waited.elapsed();
        QVERIFY(busy);
        // Its own five seconds, not a longer wait (PostgreSQL's ten, or for good): told apart
        // from the time-out by a wide margin, whatever the machine's load.
        QVERIFY2(ms >= 4500 && ms < 2 * 5000, qPrintable(QStringLiteral("waited %1 ms").arg(ms)));
    }

    // A shorter wait set when the session starts (by the server, or the connect string as the
    // tests' short lock wait does) is kept: the program's time-outs are ceilings.
    void aShorterLockWaitIsKept()
    {
        if (!TestDb::isPostgres())
            QSKIP("PostgreSQL's settings");
        auto connection = TestDb::open(HeldWriteLock::ShortLockWait(connect));
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW lock_timeout")), QStringLiteral("300ms"));
        QCOMPARE(scalar(*connection, QStringLiteral("SHOW statement_timeout")), QStringLiteral("30s"));
    }

    // A save refused because another user holds the row: the server logs the refused
    // statement, and nothing of the person in it.
    void aLockTimeOutLeavesNoPersonalDataInTheServerLog()
    {
        if (!TestDb::isPostgres())
            QSKIP("the PostgreSQL server's log");
        const QByteArray logBefore = serverLog();
        QVERIFY2(!logBefore.isEmpty(), "no server log: start the test cluster with scripts/pg-up");
        const QString withSchema = TestDb::freshWithSchema();
        const QStringList personal{QStringLiteral("Quennell"),      QStringLiteral("QX 91 27 36 D"),
                                   QStringLiteral("7 Larkspur Row"), QStringLiteral("ZZ9 4QT"),
                                   QStringLiteral("Ambleforth Bank"), QStringLiteral("71-93-04"),
                                   QStringLiteral("80427719"),      QStringLiteral("Q M Quennell"),
                                   QStringLiteral("Quennell-Hart")};
        auto owner = TestDb::open(withSchema);
        OdbcStatement insert(*owner);
        insert.prepare(owner->rewrite(QStringLiteral(
            "INSERT INTO [Employee] ([empid], [Surname], [NIno], [homeadd1], [homepost], [bankname], [banksort], "
            "[bankacc], [BankAccountName]) VALUES (41, ?, ?, ?, ?, ?, ?, ?, ?)")));
        insert.bindParameters({personal[0], personal[1], personal[2], personal[3], personal[4], personal[5],
                               personal[6], personal[7]});
        {
            const EmployeeWriteNeedsNoHold fixture("a test's fixture: what the database held before");
            insert.execute();
        }

        auto own = TestDb::open(HeldWriteLock::ShortLockWait(withSchema));
        const QString ownSession = scalar(*own, QStringLiteral("SELECT pg_backend_pid()"));
        EmployeeSet set(own.get());
        set.Open(CRecordset::dynaset, QStringLiteral("[Employee] WHERE [empid] = 41"));
        QCOMPARE(set.m_bankacc, personal[6]);
        QString error;
        {
            HeldWriteLock lock(withSchema, QStringLiteral("[Employee]"), QStringLiteral("[empid] = 41"));
            QVERIFY(own->BeginTrans());
            // The set's own write refused by a row lock, not a save of the program.
            const EmployeeWriteNeedsNoHold why("a test's own data");
            set.Edit();
            set.m_Surname = personal[8];
            try {
                set.Update();
            } catch (const CDBException& e) {
                error = e.m_strError;
            }
            own->Rollback();
        }
        QVERIFY2(error.startsWith(QLatin1String("Another user is saving")), qPrintable(error));

        const QByteArray refused = serverLogOf(ownSession, logBefore);
        QVERIFY2(refused.contains("lock timeout") && refused.contains("STATEMENT:  UPDATE"), refused.constData());
        const QByteArray logged = serverLog().mid(logBefore.size());
        for (const QString& value : personal)
            QVERIFY2(!logged.contains(value.toUtf8()), qPrintable(value + QStringLiteral(" is in the log:\n") +
                                                                  QString::fromUtf8(logged)));
    }

    // No server answers (stopped, or restarting after the connection was lost): the message
    // names the server in words, not the client library's.
    void anUnreachableServerIsNamed_data()
    {
        QTest::addColumn<bool>("throughDataSource");
        QTest::newRow("opened on a connect string") << false;
        QTest::newRow("opened on a data source") << true;
    }
    void anUnreachableServerIsNamed()
    {
        if (!TestDb::isPostgres())
            QSKIP("a database server");
        QFETCH(bool, throughDataSource);
        // Nothing listens on port 1.
        const QStringList options = DataSource::postgresOptions(QStringLiteral("127.0.0.1"), 1, QStringLiteral("gone"));
        QString opened = DataSource::connectString(options, QStringLiteral("Personnel"), QStringLiteral("secret"));
        if (throughDataSource) {
            const QString name = QStringLiteral("PersonnelGone%1").arg(QCoreApplication::applicationPid());
            QString error;
            QVERIFY2(DataSource::writeUserDsn(name, options, &error), qPrintable(error));
            opened = DataSource::connectString({QStringLiteral("DSN=") + name}, QStringLiteral("Personnel"),
                                               QStringLiteral("secret"));
        }
        CDatabase gone;
        QString message;
        QString state;
        try {
            gone.OpenEx(opened);
        } catch (const CDBException& e) {
            message = e.m_strError;
            state = e.sqlState();
        }
        QCOMPARE(state, QStringLiteral("08001"));
        QCOMPARE(message, QStringLiteral("The database server 127.0.0.1 (port 1) cannot be reached just now (it may be "
                                         "stopped or restarting), so this could not be done. Please try again in a "
                                         "moment; if it goes on, tell the administrator."));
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

    // A snapshot reads the moment its first read saw, whatever another connection commits,
    // until it ends; a write on its connection, in a transaction or outside one, ends it first
    // and is stored (on SQLite the snapshot's rollback would otherwise take it back).
    void aSnapshotReadsOneMomentAndGivesWayToAWrite_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("a write outside a transaction") << false;
        QTest::newRow("a transaction") << true;
    }
    void aSnapshotReadsOneMomentAndGivesWayToAWrite()
    {
        QFETCH(bool, inTransaction);
        auto other = TestDb::open(connect);
        QVERIFY(db->BeginReadSnapshot());
        QVERIFY(!db->BeginReadSnapshot());
        QCOMPARE(rows(), 0);
        other->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (1, 'theirs')"));
        QCOMPARE(rows(), 0);
        if (inTransaction)
            QVERIFY(db->BeginTrans());
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Rows] ([Id], [Name]) VALUES (2, 'mine')"));
        if (inTransaction)
            QVERIFY(db->CommitTrans());
        QVERIFY(!db->InReadSnapshot());
        db->EndReadSnapshot();
        QCOMPARE(rows(), 2);
        QCOMPARE(scalar(*other, other->rewrite(QStringLiteral("SELECT COUNT(*) FROM [Rows]"))), QStringLiteral("2"));
    }
};

PERSONNEL_TEST(TransactionsTest)
#include "tst_Transactions.moc"
