/*
 * Runs recordsets derived from CBaseSet, and the helpers that open, save, key and list through
 * them, against a real database. For each test init makes an empty database, an app on it and the
 * table [v-dept], and then starts recording message boxes; cleanup takes these down in reverse
 * order. Most expected failures are checked twice, by the returned value and by the messages
 * recorded, since the helpers report to the user themselves. Where another user matters, a second
 * connection or a statement run behind the set's back plays that part.
 */
#include "BaseSet.h"
#include "CountSets.h"
#include "DBException.h"
#include "DataSource.h"
#include "ExecuteStatement.h"
#include "Database.h"
#include "KybApp.h"
#include "LongBinary.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "NextKey.h"
#include "OdbcStatement.h"
#include "RfxHelpers.h"
#include "Settings.h"
#include "TabSet.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

namespace {

// Binds a text key, a text, a date kept as text and a memo. The memo takes two members:
// m_NotesColumn is bound to the column itself and m_Notes is its text, the one the tests read and
// write.
class BaseDeptSet : public CBaseSet
{
public:
    using CBaseSet::CBaseSet;
    QString m_DeptCode;
    QString m_Description;
    QString m_Opened;
    CLongBinary m_NotesColumn;
    QString m_Notes;
    QString GetDefaultSQL() override { return QStringLiteral("[v-dept]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[Description]", m_Description);
        RFX_DateText(pFX, "[Opened]", m_Opened);
        RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
        // Takes the long binary bound on the line above as its source and column, so the two calls
        // belong together.
        RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    }
};

// Fails to open with a database error that has no text.
class SilentFailureSet : public CBaseSet
{
public:
    // Throws instead of answering false, so OpenSet has to catch the error, and has no text to
    // show for it.
    bool Open(unsigned, const QString&, unsigned) override { throw CDBException(QString()); }
};

} // namespace

class BaseSetTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CKybApp> app;
    // Borrowed from app, not owned: init sets it anew, and it must not be used once cleanup has
    // reset app.
    CDatabase* db = nullptr;
    std::unique_ptr<MessageBoxRecorder> boxes;

    void exec(const char* sql) { db->ExecuteSQL(QString::fromUtf8(sql)); }

    // A connection of another user, or the program's own, that waits for another's lock only
    // a moment.
    std::unique_ptr<CDatabase> briefWaiter()
    {
        // Puts Timeout=100 in place of the number in the connection string. The captured start or
        // semicolon is written back, so the options stay separated and a longer option name that
        // ends in Timeout is not touched; a string without the option stays as it is.
        auto connection = TestDb::open(
            QString(connect).replace(QRegularExpression(QStringLiteral("(^|;)Timeout=\\d+")), QStringLiteral("\\1Timeout=100")));
        // On PostgreSQL the wait for a lock is a setting of the session, here 200 milliseconds, so
        // it is made by a statement on the open connection.
        if (connection->engine() == SqlEngine::PostgreSQL)
            connection->ExecuteSQL(QStringLiteral("SET lock_timeout = 200"));
        return connection;
    }

private slots:
    void init()
    {
        connect = TestDb::freshEmpty();
        app = TestApp::on(connect);
        db = app->GetDatabase(false);
        QVERIFY(db->IsOpen());
        exec(
            "CREATE TABLE [v-dept] ([DeptCode] TEXT(10) NOT NULL, [Description] TEXT(50), [Opened] DATETIME, "
            "[Notes] MEMO, PRIMARY KEY ([DeptCode]))");
        db->refreshIdentifiers();
        // The recorder starts after the setup, so the counts in the tests begin at 0.
        boxes = std::make_unique<MessageBoxRecorder>();
    }
    void cleanup()
    {
        boxes.reset();
        app.reset();
    }

    void openSetUsesTheSharedConnectionWithoutCursorLibrary()
    {
        // A connection given to the constructor is kept by OpenSet, while a set built without one
        // gets the connection from GetDatabase(false).
        BaseDeptSet own(app->GetDatabase(true));
        QVERIFY(OpenSet(QString(), &own));
        QCOMPARE(own.m_pDatabase, app->GetDatabase(true));
        BaseDeptSet shared;
        QVERIFY(OpenSet(QString(), &shared));
        QCOMPARE(shared.m_pDatabase, app->GetDatabase(false));
        QVERIFY(shared.m_pDatabase != app->GetDatabase(true));
    }

    void sharedConnectionsOpenTheNamedDataSource()
    {
        // The data source as scripts/run writes it: a user DSN, opened with the user and
        // password of the settings.
        QStringList options;
        // The user and password are left out of the options that are written, so the data source
        // itself holds no login.
        for (const QString& option : TestDb::freshEmpty().split(QLatin1Char(';')))
            if (!option.startsWith(QLatin1String("UID=")) && !option.startsWith(QLatin1String("PWD=")))
                options << option;
        // The process number keeps test programs that run side by side from writing the same data
        // source name.
        const QString name = QStringLiteral("PersonnelShared%1").arg(QCoreApplication::applicationPid());
        QString error;
        QVERIFY2(DataSource::writeUserDsn(name, options, &error), qPrintable(error));
        QVERIFY(!DataSource::writeUserDsn(name, options, &error)); // never overwritten
        CKybApp named;
        named.SetDataSourceName(name);
        QVERIFY(named.GetDatabase(false)->IsOpen());
        QVERIFY(named.GetDatabase(true)->IsOpen());
        // The flag chooses between two separate connections, so a transaction begun on one does
        // not cover work done on the other.
        QVERIFY(named.GetDatabase(false) != named.GetDatabase(true));
        QVERIFY(!named.GetDatabase(false)->GetConnect().contains(Settings::databasePassword()));
        QVERIFY(boxes->messages.isEmpty());

        CKybApp missing;
        missing.SetDataSourceName(QStringLiteral("NoSuchDataSource"));
        // A connection that fails still gives a database object, just not an open one, so callers
        // ask IsOpen. The user is told once, and the message must not show the password.
        QVERIFY(!missing.GetDatabase(false)->IsOpen());
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY(!boxes->messages.first().contains(Settings::databasePassword()));
    }

    void openSetShowsTheDatabaseErrorOnce()
    {
        BaseDeptSet set;
        QVERIFY(!OpenSet(QStringLiteral("[NoSuchTable]"), &set));
        QVERIFY(!set.IsOpen());
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY(!boxes->messages.first().isEmpty());
        SilentFailureSet silent;
        QVERIFY(!OpenSet(QString(), &silent));
        // The count is still 1: an error without text makes OpenSet answer false but opens no
        // empty box.
        QCOMPARE(boxes->messages.size(), 1);
    }

    void addOrEditAddsOnlyForExactlyAdd()
    {
        // An edit needs a current record, so there has to be a row before AddOrEdit can go that
        // way.
        exec("INSERT INTO [v-dept] ([DeptCode], [Description]) VALUES ('SAL', 'Sales')");
        BaseDeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        // The word is compared with case, so "add" edits the current record and its values stay in
        // the members.
        set.AddOrEdit(QStringLiteral("add"));
        QCOMPARE(set.GetEditMode(), CRecordset::edit);
        QCOMPARE(set.m_DeptCode, QStringLiteral("SAL"));
        // Leaves the edit mode, so that the next AddOrEdit starts from a set that is neither
        // editing nor adding.
        set.CancelUpdate();
        set.AddOrEdit(QStringLiteral("ADD"));
        QCOMPARE(set.GetEditMode(), CRecordset::addnew);
        set.CancelUpdate();
        set.AddOrEdit(QStringLiteral("UPDATE"));
        QVERIFY(set.SafeUpdate()); // nothing changed is still a successful save
        QVERIFY(boxes->messages.isEmpty());
    }

    void refusedSaveRollsBackAndKeepsWhatWasTyped()
    {
        exec("INSERT INTO [v-dept] ([DeptCode], [Description]) VALUES ('SAL', 'Sales')");
        BaseDeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        // The set works on the shared connection, so this transaction is the one that db reports
        // on below.
        QVERIFY(set.BeginTrans());
        set.AddOrEdit(QStringLiteral("ADD"));
        set.m_DeptCode = QStringLiteral("sal"); // the same code: codes compare without case
        set.m_Description = QStringLiteral("Typed by the user");
        // A duplicate key is told in fixed words and ends the open transaction. The members and
        // the addnew mode survive, so the user can correct the entry without typing it again.
        QVERIFY(!set.SafeUpdate());
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Record already exists")});
        QVERIFY(!db->InTransaction());
        QCOMPARE(set.m_Description, QStringLiteral("Typed by the user"));
        QCOMPARE(set.GetEditMode(), CRecordset::addnew);
        // Corrected, the same edit buffer saves.
        QVERIFY(set.BeginTrans());
        set.m_DeptCode = QStringLiteral("MKT");
        QVERIFY(set.SafeUpdate());
        QVERIFY(set.CommitTrans());
        QCOMPARE(set.m_DeptCode, QStringLiteral("MKT"));
    }

    // The box that tells of a refusal opens after the rollback: while the user reads it,
    // another user's save goes through.
    void anotherUserSavesWhileARefusalIsShown()
    {
        exec("INSERT INTO [v-dept] ([DeptCode], [Description]) VALUES ('SAL', 'Sales')");
        auto other = briefWaiter();
        BaseDeptSet edited;
        QVERIFY(OpenSet(QStringLiteral("[v-dept] where [v-dept].[DeptCode] = 'SAL'"), &edited));
        BaseDeptSet added;
        QVERIFY(OpenSet(QString(), &added));
        // Both sets use the shared connection, so one transaction holds the update that succeeds
        // and the add that is refused.
        QVERIFY(edited.BeginTrans());
        edited.AddOrEdit(QStringLiteral("UPDATE"));
        edited.m_Description = QStringLiteral("Sales and service");
        // The update is not committed yet and keeps its lock until the transaction ends, which is
        // what could hold up the other user.
        QVERIFY(edited.SafeUpdate());
        added.AddOrEdit(QStringLiteral("ADD"));
        added.m_DeptCode = QStringLiteral("SAL");
        QString otherSave;
        // The hook runs in place of the box, at the moment the user would be reading it. Were the
        // transaction still open then, the other connection would give up after its short wait and
        // otherSave would hold the error text instead of "saved".
        SetMessageBoxHook([&](const QString&, unsigned) {
            try {
                other->ExecuteSQL(QStringLiteral("UPDATE [v-dept] SET [Description] = 'Other user' WHERE [DeptCode] = 'SAL'"));
                otherSave = QStringLiteral("saved");
            } catch (const CDBException& e) {
                otherSave = e.m_strError;
            }
            return IDOK;
        });
        QVERIFY(!added.SafeUpdate());
        QCOMPARE(otherSave, QStringLiteral("saved"));
    }

    // A save held up by another user's lock waits a moment, then says in words why it was
    // not done; a second try, after the other user's save, goes through.
    void aSaveHeldUpByAnotherUserSaysSo()
    {
        exec("INSERT INTO [v-dept] ([DeptCode], [Description]) VALUES ('SAL', 'Sales')");
        auto other = briefWaiter();
        // The recorder is told that this connection plays another user for as long as it holds a
        // transaction, and told again once that is rolled back.
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        QVERIFY(other->BeginTrans());
        // The update is left uncommitted, so the row stays locked until the rollback further down.
        other->ExecuteSQL(QStringLiteral("UPDATE [v-dept] SET [Description] = 'Held' WHERE [DeptCode] = 'SAL'"));
        auto own = briefWaiter();
        // The set gets a connection with a short wait; with a long one the refusal would keep the
        // test waiting.
        BaseDeptSet set(own.get());
        QVERIFY(OpenSet(QStringLiteral("[v-dept] where [v-dept].[DeptCode] = 'SAL'"), &set));
        // SaveRecord calls this to put the typed values into the members, and calls it again at
        // the second try, so it must be repeatable.
        auto typed = [&] {
            set.m_Description = QStringLiteral("Typed");
            return true;
        };
        QVERIFY(!set.SaveRecord(QStringLiteral("UPDATE"), typed));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Another user is saving to the database just now, so "
                                                             "this could not be done. Please try again in a moment.")});
        // The refused save must leave no transaction behind on its own connection, or the second
        // try would start inside it.
        QVERIFY(!own->InTransaction());
        QVERIFY(other->Rollback());
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        QVERIFY(set.SaveRecord(QStringLiteral("UPDATE"), typed));
        // Still the one message from the first try: a save that goes through says nothing.
        QCOMPARE(boxes->messages.size(), 1);
    }

    void otherRefusalsShowTheDatabaseText()
    {
        BaseDeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        set.AddOrEdit(QStringLiteral("ADD"));
        set.m_Description = QStringLiteral("No code"); // NOT NULL column left empty
        QVERIFY(!set.SafeUpdate());
        QCOMPARE(boxes->messages.size(), 1);
        // The fixed words are kept for duplicate keys; an empty NOT NULL column must not be told
        // as one.
        QVERIFY(boxes->messages.first() != QLatin1String("Record already exists"));
    }

    // Statements that run together and whose commit the database refuses (a deferred check
    // that fails at the commit) are reported and answered with failure, with nothing kept.
    void statementsTogetherReportARefusedCommit()
    {
        // The deferred reference lets a child row in without its parent and is checked when the
        // transaction commits.
        for (const char* sql : {"CREATE TABLE commit_parent (id INTEGER PRIMARY KEY)",
                                "CREATE TABLE commit_child (id INTEGER, parent INTEGER REFERENCES commit_parent (id) "
                                "DEFERRABLE INITIALLY DEFERRED)"})
            OdbcStatement(*db).execDirect(QString::fromUtf8(sql));
        if (db->engine() == SqlEngine::SQLite)
            OdbcStatement(*db).execDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Starts as true, so the check below passes only if the call itself answers false.
        bool together = true;
        try {
            // Both inserts are accepted as they run; parent 99 does not exist, so the refusal
            // comes at the commit.
            together = ExecuteStatementsTogether({QStringLiteral("INSERT INTO commit_parent (id) VALUES (1)"),
                                                  QStringLiteral("INSERT INTO commit_child (id, parent) VALUES (1, 99)")});
        } catch (const CDBException& e) {
            QFAIL(qPrintable(QStringLiteral("the refused commit escaped: ") + e.m_strError));
        }
        QVERIFY(!together);
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY(!db->InTransaction());
        OdbcStatement rows(*db);
        // The parent row was valid in itself; a count of 0 shows that it was undone together with
        // the child.
        rows.execDirect(QStringLiteral("SELECT COUNT(*) FROM commit_parent"));
        QVERIFY(rows.fetch());
        QCOMPARE(rows.getText(1), QStringLiteral("0"));
    }

    void safeDeleteReportsAChangedRow()
    {
        exec("INSERT INTO [v-dept] ([DeptCode], [Description]) VALUES ('SAL', 'Sales')");
        BaseDeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        // The change goes past the set, which still holds the values it read before.
        exec("UPDATE [v-dept] SET [Description] = 'Changed elsewhere'");
        QVERIFY(!set.SafeDelete());
        QCOMPARE(boxes->messages.size(), 1);
        // The delete looks for the row as it was read, so it is refused until Requery has fetched
        // the changed values; after that the same call succeeds.
        QVERIFY(set.Requery());
        QVERIFY(set.SafeDelete());
    }

    // A record whose save writes only rows of its own changes no column: it is still found as
    // read, so a record another user changed or deleted refuses the save.
    void saveRecordFindsTheRecordAsReadWithNoColumnChanged_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("rowsAfter");
        // The rows expected afterwards are written as code and description with a bar between
        // them.
        QTest::newRow("nobody else: saved") << QString() << true << QStringList{QStringLiteral("SAL|Sales")};
        QTest::newRow("changed by another: refused, his change kept")
            << QStringLiteral("UPDATE [v-dept] SET [Description] = 'Changed elsewhere' WHERE [DeptCode] = 'SAL'")
            << false << QStringList{QStringLiteral("SAL|Changed elsewhere")};
        QTest::newRow("deleted by another: refused")
            << QStringLiteral("DELETE FROM [v-dept] WHERE [DeptCode] = 'SAL'") << false << QStringList{};
    }
    void saveRecordFindsTheRecordAsReadWithNoColumnChanged()
    {
        QFETCH(QString, otherUser);
        QFETCH(bool, saved);
        QFETCH(QStringList, rowsAfter);
        exec("INSERT INTO [v-dept] ([DeptCode], [Description]) VALUES ('SAL', 'Sales')");
        BaseDeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        // The statement runs on the same connection and still stands for another user: what counts
        // is that the row no longer matches what the set has read.
        if (!otherUser.isEmpty())
            db->ExecuteSQL(otherUser);
        // The callback changes no member, so there is no column to write and the refusal has to
        // come from looking for the row as read.
        QCOMPARE(set.SaveRecord(QStringLiteral("UPDATE"), [] { return true; }), saved);
        QVERIFY(!db->InTransaction());
        QCOMPARE(boxes->messages.size(), saved ? 0 : 1);
        if (!saved)
            QVERIFY(boxes->messages.value(0).startsWith(QStringLiteral("The record has been changed or deleted by another user")));
        // The table is read with a plain statement and not through the set, whose members would
        // show its own copy.
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(QStringLiteral("SELECT [DeptCode], [Description] FROM [v-dept]")));
        QStringList rows;
        while (st.fetch())
            rows << st.getText(1) + QLatin1Char('|') + st.getText(2);
        QCOMPARE(rows, rowsAfter);
    }

    void nextKey_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<long>("expected");
        // The default is the last argument given to CNextKey, 1 here; it serves when there is no
        // largest key to add to.
        QTest::newRow("empty table gives the default") << QStringList() << 1L;
        QTest::newRow("only NULL keys give the default") << QStringList{"NULL", "NULL"} << 1L;
        // The largest key stands in the middle, so the answer 41 + 1 = 42 cannot come from the
        // last row or from the number of rows.
        QTest::newRow("largest plus one") << QStringList{"3", "41", "7"} << 42L;
    }
    void nextKey()
    {
        QFETCH(QStringList, rows);
        QFETCH(long, expected);
        exec("CREATE TABLE [Applicant_Action] ([ID] LONG, [Text] TEXT(10))");
        for (const QString& r : rows)
            db->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant_Action] ([ID]) VALUES (%1)").arg(r));
        // -5 is a value no key here can have, so it shows whether GetNextKey wrote to the
        // variable.
        long key = -5;
        {
            // As a save makes a key: inside its transaction, a refusal shown after it.
            const CMessagesAfterSave messagesAfter;
            // The object declared above lives to the end of the block, past the Rollback, so a
            // message it holds back comes after the transaction has ended.
            QVERIFY(db->BeginTrans());
            QVERIFY(CNextKey(*db, QStringLiteral("[Applicant_Action]"), QStringLiteral("ID"), 1).GetNextKey(&key));
            QCOMPARE(key, expected);
            // Set back so that the failing call can be seen to leave it alone: on a refusal the
            // caller's key is not overwritten.
            key = -5;
            QVERIFY(!CNextKey(*db, QStringLiteral("NoTable"), QStringLiteral("ID"), 1).GetNextKey(&key));
            QCOMPARE(key, -5L);
            db->Rollback();
        }
    }

    // A key made with no transaction open on its connection, held by nothing, is told to the
    // tests' guard with its table; one made inside a transaction is not.
    void keyMadeOutsideATransactionIsCaught()
    {
        exec("CREATE TABLE [Applicant_Action] ([ID] LONG)");
        QStringList caught;
        // The call hands back the guard that was in place, which is put back below.
        const KeyOutsideTransactionGuard before =
            SetKeyOutsideTransactionGuard([&caught](const QString& table) { caught << table; });
        const CNextKey maker(*db, QStringLiteral("Applicant_Action"), QStringLiteral("ID"), 1);
        long key = 0;
        // The results are kept in variables and checked later, because a failing QVERIFY returns
        // from the test at once.
        const bool outside = maker.GetNextKey(&key);
        const bool began = db->BeginTrans();
        const bool inside = began && maker.GetNextKey(&key);
        if (began)
            db->Rollback();
        // The earlier guard goes back before the first check. Were a check to fail first, the
        // guard would outlive this function while still referring to its local list.
        SetKeyOutsideTransactionGuard(before);
        QVERIFY(outside && inside);
        // Two keys were made but one is reported, the one outside the transaction; the name went
        // in without brackets and comes back with them.
        QCOMPARE(caught, QStringList{"[Applicant_Action]"});
    }

    void fillListBoxKeepsOrderAndDuplicatesButNotEmptyValues()
    {
        // The column [n] is there to give the query a fixed order; the list takes its items from
        // [keyfield].
        exec("CREATE TABLE [v-ethnic] ([n] LONG, [keyfield] TEXT(10))");
        exec("INSERT INTO [v-ethnic] VALUES (1, '')");
        exec("INSERT INTO [v-ethnic] VALUES (2, 'A')");
        exec("INSERT INTO [v-ethnic] VALUES (3, 'A')");
        exec("INSERT INTO [v-ethnic] VALUES (4, NULL)");
        QListWidget list;
        FillListBoxFromQuery(QStringLiteral("[v-ethnic] ORDER BY [n]"), &list);
        QStringList items;
        for (int i = 0; i < list.count(); ++i)
            items << list.item(i)->text();
        // The first item is a fixed heading entry and not the empty row: the list from a failed
        // query below has it too. The rows with '' and NULL are left out, and both A rows stay.
        QCOMPARE(items, (QStringList{"<<BLANK>>", "A", "A"}));
        QCOMPARE(ListFromQuery(QStringLiteral("[v-missing]")), QStringList{"<<BLANK>>"});
        // The one message is from the missing view, whose list still comes back usable with its
        // blank entry.
        QCOMPARE(boxes->messages.size(), 1);
    }

    void aggregateSetsReadTheirNamedColumns()
    {
        exec(
            "CREATE TABLE [Staff] ([DeptCode] TEXT(10), [Salary] DOUBLE, [Female] YESNO, [Ethnic] TEXT(10))");
        exec("INSERT INTO [Staff] VALUES ('A', 100, TRUE, 'X')");
        exec("INSERT INTO [Staff] VALUES ('A', 300, FALSE, 'Y')");
        exec("INSERT INTO [Staff] VALUES ('B', 50, TRUE, 'X')");
        CCountAverageSet average(true, 1);
        // The aliases in the query are the names of the columns the set binds, so they have to be
        // kept when the query is changed.
        QVERIFY(OpenSet(QStringLiteral("SELECT AVG([Salary]) AS [Average], COUNT(*) AS [Count], [DeptCode] "
                                       "FROM [Staff] GROUP BY [DeptCode] ORDER BY [DeptCode]"),
                        &average));
        QCOMPARE(average.m_nFields, 3);
        // The set stands on the first group, A, with (100 + 300) / 2 = 200 and a count of 2; B
        // would be the next record.
        QCOMPARE(average.m_Average, 200.0);
        QCOMPARE(average.m_Count, 2L);
        QCOMPARE(average.m_GroupCode, QStringLiteral("A"));
        CCountStringSet strings(0);
        QCOMPARE(strings.m_nFields, 2);
        QVERIFY(OpenSet(QStringLiteral("SELECT [Ethnic] AS [String], COUNT(*) AS [Count] FROM [Staff] "
                                       "GROUP BY [Ethnic] ORDER BY [Ethnic]"),
                        &strings));
        QCOMPARE(strings.m_String, QStringLiteral("X"));
        // X occurs in one row of A and one of B, so its count is 2.
        QCOMPARE(strings.m_Count, 2L);
        CSumSet sum;
        QVERIFY(OpenSet(QStringLiteral("SELECT SUM([Salary]) AS [Sum] FROM [Staff]"), &sum));
        // The sum goes over all three rows, 100 + 300 + 50 = 450.
        QCOMPARE(sum.m_Sum, 450.0);
        CTotalSet total; // no query of its own: opened bare, it fails with the database's error
        QVERIFY(!OpenSet(QString(), &total));
        QCOMPARE(boxes->messages.size(), 1);
        CTabSet2 codes;
        // OpenSet gets an empty string below, so the set falls back on this query; ordered by
        // salary, the row with 50 comes first, which is B with X.
        codes.m_strDefaultSQL = QStringLiteral("SELECT [DeptCode] AS [keyfield], [Ethnic] AS [description] "
                                               "FROM [Staff] ORDER BY [Salary]");
        QVERIFY(OpenSet(QString(), &codes));
        QCOMPARE(codes.m_keyfield, QStringLiteral("B"));
        QCOMPARE(codes.m_description, QStringLiteral("X"));
    }

    void dateTextReadsTheEmptyDateAsEmpty()
    {
        exec("INSERT INTO [v-dept] ([DeptCode], [Opened]) VALUES ('OLD', #1899-12-30 00:00:00#)");
        exec("INSERT INTO [v-dept] ([DeptCode], [Opened]) VALUES ('NEW', #2001-02-03#)");
        BaseDeptSet set;
        // The order by code puts NEW before OLD, so the real date is read first and the empty one
        // after MoveNext.
        QVERIFY(OpenSet(QStringLiteral("[v-dept] ORDER BY [DeptCode]"), &set));
        QCOMPARE(set.m_DeptCode, QStringLiteral("NEW"));
        QCOMPARE(set.m_Opened, QStringLiteral("2001-02-03 00:00:00"));
        set.MoveNext();
        QCOMPARE(set.m_Opened, QString());
        // The empty date is not rewritten by an edit of another column, and the row is
        // still found by its values as read.
        set.Edit();
        set.m_Description = QStringLiteral("Old office");
        QVERIFY(set.SafeUpdate());
        // The set reads the empty date as an empty text, so it cannot tell what is stored; the
        // query asks the database for the date itself.
        CTabSet probe;
        QVERIFY(OpenSet(QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept] WHERE [Opened] = "
                                       "#1899-12-30 00:00:00# AND [Description] = 'Old office'"),
                        &probe));
        QVERIFY(!probe.IsEOF());
        // Cleared by the user, it is written as NULL.
        set.Edit();
        set.m_Opened.clear();
        QVERIFY(set.SafeUpdate());
        // The same probe is opened again with another query, without a Close between the two.
        QVERIFY(OpenSet(
            QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept] WHERE [Opened] IS NULL"), &probe));
        QCOMPARE(probe.m_keyfield, QStringLiteral("OLD"));
    }

    void memoTextFollowsItsColumn()
    {
        BaseDeptSet set;
        QVERIFY(OpenSet(QString(), &set));
        set.AddOrEdit(QStringLiteral("ADD"));
        set.m_DeptCode = QStringLiteral("HR");
        // The line break, the long dash and the accented letters have to come back unchanged,
        // which checks the conversion both ways.
        set.m_Notes = QStringLiteral("Line one\nLine two – ünïcode");
        QVERIFY(set.SafeUpdate());
        // A second set reads the memo from the database, not from the members the first one still
        // holds.
        BaseDeptSet again;
        QVERIFY(OpenSet(QString(), &again));
        QCOMPARE(again.m_Notes, QStringLiteral("Line one\nLine two – ünïcode"));
        again.Edit();
        // Clearing the text alone is enough: the save writes NULL to the column, as the query
        // below finds, and not an empty memo.
        again.m_Notes.clear();
        QVERIFY(again.SafeUpdate());
        CTabSet probe;
        QVERIFY(OpenSet(QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept] WHERE [Notes] IS NULL"),
                        &probe));
        QCOMPARE(probe.m_keyfield, QStringLiteral("HR"));
    }
};

PERSONNEL_TEST(BaseSetTest)
#include "tst_BaseSet.moc"
