#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProgramEnd.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QProcess>
#include <QTest>

#include <functional>

// Once the program's end is asked, nothing more reaches the database, whichever road a save
// takes, and no question is answered "go on". The end is for the rest of a process, so it is
// asked in a process of the test's own.
class ProgramEndTest : public QObject
{
    Q_OBJECT

    static QString childDatabase() { return qEnvironmentVariable("PERSONNEL_TEST_PROGRAM_END"); }

    static long rows(CDatabase& db)
    {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [EndCheck]")));
        return st.fetch() ? st.getText(1).toLong() : -1;
    }

private slots:
    // Once his login is found gone, his connection asks the database's catalogue nothing
    // either: the tables, a table's columns and its key, which a window's first read of a
    // table asks for.
    void aLostSessionReadsNoCatalogue()
    {
        auto db = TestDb::openEmpty();
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [CatalogueCheck] ([id] INTEGER PRIMARY KEY, [name] VARCHAR(10))"));
        db->SetSessionConnection(true);
        ProgramEnd::RefuseReads(QStringLiteral("Your login has been deleted."));
        const auto refused = [](const std::function<void()>& read) {
            try {
                read();
            } catch (const CDBException&) {
                return true;
            }
            return false;
        };
        const bool tables = refused([&db] { db->GetTables(); });
        const bool columns = refused([&db] { db->GetColumns(QStringLiteral("CatalogueCheck")); });
        const bool key = refused([&db] { db->primaryKey(QStringLiteral("CatalogueCheck")); });
        ProgramEnd::ClearWriteRefusal();
        QVERIFY(tables);
        QVERIFY(columns);
        QVERIFY(key);
        // The live user's connection reads them as before.
        QVERIFY(db->GetTables().contains(QStringLiteral("CatalogueCheck"), Qt::CaseInsensitive));
        QCOMPARE(db->primaryKey(QStringLiteral("CatalogueCheck")).size(), 1);
    }

    // Run by nothingIsStoredAfterTheEnd: a save under way and one begun after the end, and
    // every kind of box, with the end asked in between.
    void afterTheEndIsAsked()
    {
        const QString connect = childDatabase();
        if (connect.isEmpty())
            QSKIP("Run by nothingIsStoredAfterTheEnd in a process of its own.");
        auto db = TestDb::open(connect);
        auto other = TestDb::open(connect);
        QVERIFY(db->BeginTrans());
        db->ExecuteSQL(QStringLiteral("INSERT INTO [EndCheck] ([id]) VALUES (1)"));
        QVERIFY(other->BeginTrans());

        ProgramEnd::Request();
        // A save under way: its next write is refused, its commit rolls it back whole.
        QVERIFY_THROWS_EXCEPTION(CDBException, db->ExecuteSQL(QStringLiteral("INSERT INTO [EndCheck] ([id]) VALUES (2)")));
        QVERIFY(!db->CommitTrans());
        QVERIFY(!db->InTransaction());
        // One whose writes were all made before: its commit too.
        QVERIFY(!other->CommitTrans());
        // None begins, and no write runs outside a transaction either; reading goes on.
        QVERIFY(!db->BeginTrans());
        for (const char* sql : {"INSERT INTO [EndCheck] ([id]) VALUES (3)", "  update [EndCheck] SET [id] = 4",
                                "DELETE FROM [EndCheck]", "DROP TABLE [EndCheck]"})
            QVERIFY_THROWS_EXCEPTION(CDBException, db->ExecuteSQL(QString::fromLatin1(sql)));
        QCOMPARE(rows(*db), 0L);
        // The release of the document marks this program holds, and only it, goes through:
        // nobody confirmed it, but it stores nothing of the user's and others wait for it.
        {
            const ProgramEnd::ReleasingOwnMarks releasing;
            QVERIFY(db->BeginTrans());
            db->ExecuteSQL(QStringLiteral("DELETE FROM [MarkCheck]"));
            QVERIFY(db->CommitTrans());
        }
        QVERIFY(!db->BeginTrans());
        QVERIFY_THROWS_EXCEPTION(CDBException, db->ExecuteSQL(QStringLiteral("INSERT INTO [EndCheck] ([id]) VALUES (6)")));
        QCOMPARE(rows(*db), 0L);

        // Every box answers at once with the button that stops; none is shown.
        int asked = 0;
        SetMessageBoxHook([&asked](const QString&, unsigned) {
            ++asked;
            return int(IDYES);
        });
        const struct {
            unsigned type;
            int answer;
        } boxes[] = {{MB_OK, IDOK},
                     {MB_OKCANCEL, IDCANCEL},
                     {MB_ABORTRETRYIGNORE, IDABORT},
                     {MB_YESNOCANCEL | MB_DEFBUTTON1, IDCANCEL},
                     {MB_YESNO | MB_ICONQUESTION, IDNO},
                     {MB_RETRYCANCEL, IDCANCEL}};
        for (const auto& box : boxes)
            QCOMPARE(AfxMessageBox(QStringLiteral("Do you wish to continue?"), box.type), box.answer);
        SetMessageBoxHook({});
        QCOMPARE(asked, 0);
    }

    void nothingIsStoredAfterTheEnd()
    {
        if (!childDatabase().isEmpty())
            QSKIP("The run of its own.");
        const QString connect = TestDb::freshEmpty();
        auto db = TestDb::open(connect);
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [EndCheck] ([id] INTEGER)"));
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [MarkCheck] ([id] INTEGER)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [MarkCheck] ([id]) VALUES (1)"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PERSONNEL_TEST_PROGRAM_END"), connect);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("ProgramEndTest"), QStringLiteral("afterTheEndIsAsked")});
        QVERIFY(TestWait::Ended(run));
        const QByteArray said = run.readAll();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, said.constData());
        QCOMPARE(rows(*db), 0L);
        OdbcStatement marks(*db);
        marks.execDirect(db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [MarkCheck]")));
        QVERIFY(marks.fetch());
        QCOMPARE(marks.getText(1), QStringLiteral("0"));
    }
};

PERSONNEL_TEST(ProgramEndTest)
#include "tst_ProgramEnd.moc"
