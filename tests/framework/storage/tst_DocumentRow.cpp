#include "Database.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "HeldWriteLock.h"
#include "KybApp.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "ProgramEnd.h"
#include "TableFaults.h"
#include "TestDatabase.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

// Every write of a document either stores exactly the bytes given or is refused with the
// database's reason, the row as it was.
class DocumentRowTest : public QObject
{
    Q_OBJECT

    QString m_connect;
    std::unique_ptr<CKybApp> m_app;
    CDatabase* db() { return m_app->GetDatabase(false); }

    static CDocumentRow offer()
    {
        return CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                            {{QStringLiteral("[Description]"), QStringLiteral("Offer")}});
    }

    // Bytes no engine could take for text: every byte value, a run of zeros, and more than
    // one piece of the data sent at execute time.
    static QByteArray documentBytes(char seed)
    {
        QByteArray bytes;
        for (int i = 0; i < 150000; ++i)
            bytes.append(char((i * 7 + seed) & 0xff));
        bytes.replace(1000, 300, QByteArray(300, '\0'));
        return bytes;
    }

private slots:
    void init()
    {
        m_connect = TestDb::freshWithSchema();
        m_app = TestApp::on(HeldWriteLock::ShortLockWait(m_connect));
        db()->ExecuteSQL(QStringLiteral(
            "INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Offer', 'Letters', FALSE)"));
        QVERIFY(offer().Write(*db(), documentBytes(1), std::nullopt));
    }
    void cleanup() { m_app.reset(); }

    // Another user holds the row past the program's own wait (that of the data source): the
    // write is refused, saying that another user is saving, and the row keeps its document;
    // once the lock goes the same write stores every byte.
    void lockedWriteIsRefusedThenStored()
    {
        m_app.reset();
        m_app = TestApp::on(m_connect);
        const QByteArray edited = documentBytes(2);
        QString error;
        {
            HeldWriteLock lock(m_connect, QStringLiteral("[StdDocs]"),
                               QStringLiteral("[Description] = 'Offer'"));
            QVERIFY(!offer().Write(*db(), edited, std::nullopt, &error));
        }
        QVERIFY2(error.startsWith(QLatin1String("Another user is saving")), qPrintable(error));
        QVERIFY(offer().Holds(*db(), documentBytes(1)));
        QVERIFY(offer().Write(*db(), edited, std::nullopt, &error));
        QVERIFY(offer().Holds(*db(), edited));
    }

    // A write whose transaction cannot begin (here the user's login found gone: nothing more
    // of his is stored) is refused in the begin's own words, the row as it was.
    void refusedAtItsBeginSaysWhy()
    {
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QString error;
        QVERIFY(!offer().Write(*db(), documentBytes(2), std::nullopt, &error));
        QCOMPARE(error, why);
        ProgramEnd::ClearWriteRefusal();
        QVERIFY(offer().Holds(*db(), documentBytes(1)));
        QVERIFY2(offer().Write(*db(), documentBytes(2), std::nullopt, &error), qPrintable(error));
        QVERIFY(offer().Holds(*db(), documentBytes(2)));
    }

    // On SQLite another program writes under its lock and lets go just after the wait: the
    // document written meanwhile, and a new row's, are stored whole or refused as locked;
    // never stored empty and reported done.
    void writeMeetingAnotherProgramsWriteIsWholeOrRefused()
    {
        if (TestDb::isPostgres())
            QSKIP("SQLite's locking: PostgreSQL locks rows, as the test above shows.");
        m_app.reset();
        m_app = TestApp::on(m_connect);
        const QString file = m_connect.section(QStringLiteral("Database="), 1).section(QLatin1Char(';'), 0, 0);
        const CDocumentRow added(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                                 {{QStringLiteral("[Description]"), QStringLiteral("Added")}});
        for (const bool insert : {false, true}) {
            QProcess other;
            other.start(QStringLiteral("sqlite3"),
                        {file, QStringLiteral("BEGIN IMMEDIATE;"),
                         QStringLiteral("UPDATE [StdDocs] SET [Group] = 'Held' WHERE [Description] = 'Offer';"),
                         QStringLiteral(".shell sleep 6"), QStringLiteral("COMMIT;")});
            QVERIFY2(other.waitForStarted(TestWait::kBoundMs),
                     "the sqlite3 program is not installed (scripts/install-deps)");
            // Its write made under its lock, it sleeps in a child of its own until it commits.
            const auto holding = [&other] {
                QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(other.processId()));
                return children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty();
            };
            QTRY_VERIFY_WITH_TIMEOUT(holding() || other.state() == QProcess::NotRunning, TestWait::kBoundMs);
            const QByteArray document = documentBytes(insert ? 3 : 4);
            QString error;
            bool stored = false;
            if (insert) {
                MessageBoxRecorder boxes;
                stored = ExecuteDocumentStatement(
                    *db(), QStringLiteral("INSERT INTO [StdDocs] ([Description], [Document], [InUse]) VALUES (?, ?, ?)"),
                    {QStringLiteral("Added"), document, false}, &added, document);
                error = boxes.messages.join(QLatin1Char('\n'));
            } else {
                stored = offer().Write(*db(), document, std::nullopt, &error);
            }
            QVERIFY(TestWait::Ended(other));
            if (stored) {
                QVERIFY((insert ? added : offer()).Holds(*db(), document));
            } else {
                QVERIFY2(error.startsWith(QLatin1String("Another user is saving")), qPrintable(error));
                QVERIFY(insert ? !added.ReadDocument(*db()) : offer().Holds(*db(), documentBytes(1)));
            }
        }
    }

    // A write the database reports done but that does not read back as written, a commit
    // the database refuses, an update refused, and an empty document (a container that
    // could not be written): each is refused with a reason, and the row keeps its document.
    void unverifiedWriteIsRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("reason");
        QTest::newRow("value lost") << "drop" << documentBytes(2) << "did not reach the database whole";
        QTest::newRow("commit refused") << "commit" << documentBytes(2) << "";
        QTest::newRow("update refused") << "refuse" << documentBytes(2) << "no documents today";
        QTest::newRow("empty document") << "" << QByteArray() << "empty";
    }
    void unverifiedWriteIsRefused()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, document);
        QFETCH(QString, reason);
        if (fault == QLatin1String("drop"))
            TableFaults::DropOnUpdate(*db(), QStringLiteral("StdDocs"), QStringLiteral("Document"),
                                      QStringLiteral("Description"));
        else if (fault == QLatin1String("commit"))
            TableFaults::FailCommitAfterUpdate(*db(), QStringLiteral("StdDocs"));
        else if (fault == QLatin1String("refuse"))
            TableFaults::RefuseUpdates(*db(), QStringLiteral("StdDocs"),
                                       QStringLiteral("no documents today"));
        QString error;
        QVERIFY(!offer().Write(*db(), document, std::nullopt, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!db()->InTransaction());
        QVERIFY(offer().Holds(*db(), documentBytes(1)));
        // The flag goes through the same guard: a refused flag is an answer as well, never an
        // exception (the merge thread clears it from a destructor).
        const bool flagWritable = fault != QLatin1String("commit") && fault != QLatin1String("refuse");
        CDocumentMark mark(offer());
        QCOMPARE(mark.Take(*db()), flagWritable);
        QCOMPARE(offer().IsInUse(*db()), flagWritable);
    }

    // A row's in-use flag is read as yes or no as every other read of a yes/no column reads
    // it, whatever form another program stored it in: a document it marks in use is never
    // offered as free (nor one it marks free as taken).
    void inUseReadAsEveryFlagIsRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("inUse");
        QTest::newRow("TRUE: in use") << "TRUE" << true;
        QTest::newRow("FALSE: free") << "FALSE" << false;
        QTest::newRow("'Y': in use") << "'Y'" << true;
        QTest::newRow("'yes': in use") << "'yes'" << true;
        QTest::newRow("2: in use") << "2" << true;
        QTest::newRow("'N': free") << "'N'" << false;
        QTest::newRow("'0.0': free") << "'0.0'" << false;
    }
    void inUseReadAsEveryFlagIsRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, inUse);
        if (TestDb::isPostgres() && stored != QLatin1String("TRUE") && stored != QLatin1String("FALSE"))
            QSKIP("PostgreSQL keeps a yes/no column as TRUE or FALSE only");
        db()->ExecuteSQL(QStringLiteral("UPDATE [StdDocs] SET [InUse] = %1 WHERE [Description] = 'Offer'").arg(stored));
        QCOMPARE(offer().IsInUse(*db()), inUse);
    }

    // The taking decides free or in use as the read does: a document read free is taken (and
    // marked in use), one read in use is refused, saying nobody named holds it, and keeps the
    // form it had.
    void takenAsItIsRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("taken");
        QTest::newRow("NULL: taken") << "NULL" << true;
        QTest::newRow("FALSE: taken") << "FALSE" << true;
        QTest::newRow("TRUE: refused") << "TRUE" << false;
        QTest::newRow("'N': taken") << "'N'" << true;
        QTest::newRow("'no': taken") << "'no'" << true;
        QTest::newRow("'false': taken") << "'false'" << true;
        QTest::newRow("'': taken") << "''" << true;
        QTest::newRow("'0.0': taken") << "'0.0'" << true;
        QTest::newRow("'Y': refused") << "'Y'" << false;
        QTest::newRow("-1: refused") << "-1" << false;
        QTest::newRow("2: refused") << "2" << false;
    }
    void takenAsItIsRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, taken);
        if (TestDb::isPostgres() && stored != QLatin1String("TRUE") && stored != QLatin1String("FALSE") &&
            stored != QLatin1String("NULL"))
            QSKIP("PostgreSQL keeps a yes/no column as TRUE or FALSE only");
        db()->ExecuteSQL(QStringLiteral("UPDATE [StdDocs] SET [InUse] = %1 WHERE [Description] = 'Offer'").arg(stored));
        QCOMPARE(offer().IsInUse(*db()), !taken);
        CDocumentMark mark(offer());
        QString holder = QStringLiteral("nobody asked");
        QString error;
        QCOMPARE(mark.Take(*db(), CDocumentMark::Way::WhenFree, &holder, &error), taken);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!db()->InTransaction());
        QVERIFY(offer().IsInUse(*db()));
        if (taken) {
            QVERIFY(mark.Release(&error));
            QVERIFY(!offer().IsInUse(*db()));
        } else {
            QCOMPARE(holder, QString());
            OdbcStatement read(*db());
            read.execDirect(db()->rewrite(QStringLiteral("SELECT [InUse] FROM [StdDocs] WHERE [Description] = 'Offer'")));
            QVERIFY(read.fetch());
            const QString kept = read.getText(1);
            if (stored.startsWith(u'\''))
                QCOMPARE(kept, stored.mid(1, stored.size() - 2));
        }
    }
};

PERSONNEL_TEST(DocumentRowTest)
#include "tst_DocumentRow.moc"
