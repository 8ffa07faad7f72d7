/*
 * Exercises the recordset layer against a real database: opening and scrolling sets, adding,
 * editing and deleting rows, transactions, and conflicts with other users. The tests work through
 * two small sets whose members are bound to columns, filling rows with addPerson and checking what
 * was really stored with scalar, which reads past the set under test. A write follows a fixed
 * course: AddNew or Edit, then assignments to the members, then Update or CancelUpdate. A row
 * changed since it was read must make Update throw and not overwrite it. Every test gets a
 * database of its own from init, so keys and names can be used again.
 */
#include "DBException.h"
#include "Database.h"
#include "LongBinary.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

namespace {

// Only [Id] is NOT NULL; the other columns must accept NULL for the tests on untouched and emptied
// fields. columnsAreListedInTableOrder expects the columns in this order.
const char* const kCreatePeople =
    "CREATE TABLE [People] ([Id] LONG NOT NULL, [Name] TEXT(50), [Salary] DOUBLE, [Active] YESNO, "
    "[Born] DATETIME, [Grade] SHORT, PRIMARY KEY ([Id]))";

// A set over a table with a key, as the program's sets are written.
class PeopleSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    long m_Id = 0;
    QString m_Name;
    double m_Salary = 0;
    bool m_Active = false;
    QString m_Born;
    int m_Grade = 0;

    QString GetDefaultSQL() override { return QStringLiteral("[People]"); }
    // The order of these calls is the order of the columns in the SELECT that a set builds from a
    // bare table name. A member's address identifies its field later, as in
    // IsFieldNull(&set.m_Salary).
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[Id]", m_Id);
        RFX_Text(pFX, "[Name]", m_Name);
        RFX_Double(pFX, "[Salary]", m_Salary);
        RFX_Bool(pFX, "[Active]", m_Active);
        RFX_Text(pFX, "[Born]", m_Born);
        RFX_Int(pFX, "[Grade]", m_Grade);
    }
};

// A set with a long binary column. The title is bound after the data, so the tests also show that
// a column following the long one is read correctly.
class DocumentSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    long m_Id = 0;
    CLongBinary m_Data;
    QString m_Title;
    QString GetDefaultSQL() override { return QStringLiteral("[Documents]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[Id]", m_Id);
        RFX_LongBinary(pFX, "[Data]", m_Data);
        RFX_Text(pFX, "[Title]", m_Title);
    }
};

} // namespace

class RecordsetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> db;
    // Kept so that a test can open a second connection to the same database and act as another
    // user.
    QString connect;

    // Adds one row through a set of its own, opened on no rows since it only inserts. An exception
    // from Update passes to the caller, which the duplicate key in
    // transactionWithAFailedStatementIsNeverCommitted relies on. It writes on the shared
    // connection, so it joins any transaction open there.
    void addPerson(long id, const QString& name, double salary, bool active = true)
    {
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset, QStringLiteral("[People] WHERE 1 = 0"));
        set.AddNew();
        set.m_Id = id;
        set.m_Name = name;
        set.m_Salary = salary;
        set.m_Active = active;
        // id % 9 + 1 stays within 1 to 9 for the ids used here, so the day always has two digits:
        // id 2 gives 1970-01-03, id 9 gives 1970-01-01.
        set.m_Born = QStringLiteral("1970-01-0%1 00:00:00").arg(id % 9 + 1);
        set.m_Grade = 0;
        QVERIFY(set.Update());
    }

    QString scalar(const QString& sql)
    {
        PeopleSet probe(db.get());
        struct One : CRecordset {
            using CRecordset::CRecordset;
            QString v;
            void DoFieldExchange(CFieldExchange* pFX) override { RFX_Text(pFX, "[v]", v); }
        } one(db.get());
        one.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        return one.IsEOF() ? QStringLiteral("<none>") : one.v;
    }

private slots:
    // Qt Test runs this before each test function, so every test starts with an empty [People]
    // table.
    void init()
    {
        connect = TestDb::freshEmpty();
        db = TestDb::open(connect);
        db->ExecuteSQL(QString::fromLatin1(kCreatePeople));
        db->refreshIdentifiers();
    }
    void cleanup() { db.reset(); }

    void tableFormExpandsToBoundColumns()
    {
        addPerson(1, QStringLiteral("Ann"), 100.5);
        addPerson(2, QStringLiteral("Bob"), 200);
        PeopleSet set(db.get());
        // A table name followed by a condition is still the table form: the set puts its own
        // SELECT and column list in front and keeps the rest as written.
        set.Open(CRecordset::snapshot, QStringLiteral("[People] where [People].Name = 'Bob'"));
        QVERIFY(set.GetSQL().startsWith(QLatin1String("SELECT [Id],[Name],[Salary],[Active],[Born],[Grade] FROM [People] where")));
        QVERIFY(!set.IsEOF());
        QCOMPARE(set.m_Id, 2L);
        QCOMPARE(set.m_Name, QStringLiteral("Bob"));
        QCOMPARE(set.m_Salary, 200.0);
        QCOMPARE(set.m_Active, true);
        QCOMPARE(set.m_Born, QStringLiteral("1970-01-03 00:00:00"));
        set.MoveNext();
        QVERIFY(set.IsEOF());
    }

    // A window deleted after the program closed its connection still closes its sets: the
    // connection freed their statements, and the sets neither crash nor pretend to work.
    void setOutlivingItsConnectionClosesQuietly()
    {
        addPerson(1, QStringLiteral("Ann"), 100);
        auto open = std::make_unique<PeopleSet>(db.get());
        open->Open(CRecordset::dynaset);
        QVERIFY(!open->IsEOF());
        // Two sets, because they are tested differently: reopened must refuse to be used after the
        // close, while open is not touched again until it is destroyed.
        auto reopened = std::make_unique<PeopleSet>(db.get());
        reopened->Open(CRecordset::dynaset);
        db->Close();
        QVERIFY_THROWS_EXCEPTION(CDBException, reopened->Requery());
        // The connection object goes first and the sets after it, so their destructors run with no
        // connection left.
        db.reset();
        open.reset();
        reopened.reset();
    }

    void filterAndSortAreAppended()
    {
        for (int i = 1; i <= 5; ++i)
            addPerson(i, QStringLiteral("P%1").arg(i), i * 10);
        PeopleSet set(db.get());
        set.m_strFilter = QStringLiteral("[Salary] >= 20");
        set.m_strSort = QStringLiteral("[Salary] DESC");
        set.Open(CRecordset::snapshot);
        QStringList names;
        for (; !set.IsEOF(); set.MoveNext())
            names << set.m_Name;
        // Salaries run from 10 to 50; the filter drops P1 with 10, and the sort puts P5 first.
        QCOMPARE(names, QStringList({"P5", "P4", "P3", "P2"}));
        // A changed filter takes effect at Requery, on the set already open. Only P1, with 10, is
        // below 20.
        set.m_strFilter = QStringLiteral("[Salary] < 20");
        QVERIFY(set.Requery());
        QCOMPARE(set.m_Name, QStringLiteral("P1"));
    }

    void scrollsBothWays()
    {
        for (int i = 1; i <= 4; ++i)
            addPerson(i, QStringLiteral("P%1").arg(i), i);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [People] ORDER BY [Id]"));
        QVERIFY(!set.IsBOF());
        set.MoveLast();
        QCOMPARE(set.m_Id, 4L);
        QCOMPARE(set.GetRecordCount(), 4L);
        set.MovePrev();
        QCOMPARE(set.m_Id, 3L);
        set.MoveFirst();
        QCOMPARE(set.m_Id, 1L);
        // Moving back from the first row leaves the set before it, with IsBOF true; the next
        // MoveNext must land on row 1, not row 2.
        set.MovePrev();
        QVERIFY(set.IsBOF());
        set.MoveNext();
        QCOMPARE(set.m_Id, 1L);
    }

    void emptySetIsBothBofAndEof()
    {
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset);
        QVERIFY(set.IsBOF());
        QVERIFY(set.IsEOF());
        PeopleSet forward(db.get());
        forward.Open(CRecordset::forwardOnly, QString(), CRecordset::readOnly);
        QVERIFY(forward.IsEOF());
        // A forward-only set cannot go back, and must say so even when it has no rows.
        QVERIFY_THROWS_EXCEPTION(CDBException, forward.MoveFirst());
    }

    void addNewMakesTheNewRowCurrent()
    {
        addPerson(1, QStringLiteral("Ann"), 1);
        addPerson(3, QStringLiteral("Cid"), 3);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [People] ORDER BY [Id]"));
        // The new key 2 falls between the rows already read, so a set that stayed on 1 or jumped
        // to 3 after Update would show the wrong Id.
        set.AddNew();
        set.m_Id = 2;
        set.m_Name = QStringLiteral("Bea");
        QVERIFY(set.Update());
        QCOMPARE(set.m_Id, 2L);
        QCOMPARE(set.m_Name, QStringLiteral("Bea"));
        // The untouched members were written as NULL and read back as empty / 0.
        QVERIFY(set.IsFieldNull(&set.m_Salary));
        QCOMPARE(set.m_Salary, 0.0);
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People] WHERE [Id] = 2")), QStringLiteral("Bea"));
        QCOMPARE(scalar(QStringLiteral("SELECT [Salary] AS v FROM [People] WHERE [Id] = 2 AND [Salary] IS NULL")),
                 QString());
        // Editing it now changes that row, not the last one read.
        set.Edit();
        set.m_Name = QStringLiteral("Beatrice");
        QVERIFY(set.Update());
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People] WHERE [Id] = 2")), QStringLiteral("Beatrice"));
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People] WHERE [Id] = 3")), QStringLiteral("Cid"));
    }

    // Zero assigned after AddNew must be told apart from a member left alone, although both look
    // like 0. m_Active is not assigned here, yet the row must match FALSE, so a yes/no column left
    // alone may not become NULL. [Name] was not set, hence the empty result.
    void zeroAndFalseSetAfterAddNewAreWrittenNotNull()
    {
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset);
        set.AddNew();
        set.m_Id = 7;
        set.m_Salary = 0;
        set.m_Grade = 0;
        QVERIFY(set.Update());
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People] WHERE [Salary] = 0 AND [Grade] = 0 "
                                       "AND [Active] = FALSE")),
                 QString());
    }

    void updateWritesOnlyChangedColumnsAndNothingWhenUnchanged()
    {
        addPerson(1, QStringLiteral("Ann"), 10);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset);
        set.Edit();
        QVERIFY(!set.Update()); // nothing changed
        set.Edit();
        set.m_Salary = 11;
        QVERIFY(set.IsFieldDirty(&set.m_Salary));
        QVERIFY(!set.IsFieldDirty(&set.m_Name));
        // Another user changes a column this edit does not touch...
        db->ExecuteSQL(QStringLiteral("UPDATE [People] SET [Grade] = 5 WHERE [Id] = 1"));
        // ...which is still reported: the row is no longer the one that was read.
        QVERIFY_THROWS_EXCEPTION(CDBException, set.Update());
        // The refused Update keeps the edit open and the typed 11 in place, so the user's entry is
        // not lost. Requery then reads the row afresh, with grade 5, and the same edit goes
        // through.
        QCOMPARE(set.GetEditMode(), CRecordset::edit);
        QCOMPARE(set.m_Salary, 11.0);
        QVERIFY(set.Requery());
        set.Edit();
        set.m_Salary = 11;
        QVERIFY(set.Update());
        // Grade is still 5, the other user's value, after this set saved its new salary.
        QCOMPARE(scalar(QStringLiteral("SELECT [Grade] AS v FROM [People] WHERE [Salary] = 11")), QStringLiteral("5"));
    }

    void computedAmountsAreNotMistakenForChanges()
    {
        // Amounts that need all seventeen digits, as a percentage rise leaves them.
        addPerson(1, QStringLiteral("Ann"), 0.1 + 0.2);
        // Update looks for the row as it was read, so an amount that lost digits on the way would
        // no longer match and would be reported as another user's change. For instance 0.1 + 0.2
        // is 0.30000000000000004, which fifteen digits would turn into 0.3.
        addPerson(2, QStringLiteral("Bob"), 25000 * 1.03);
        addPerson(3, QStringLiteral("Cid"), 1.0 / 3.0);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [People] ORDER BY [Id]"));
        for (; !set.IsEOF(); set.MoveNext()) {
            set.Edit();
            set.m_Name += QStringLiteral(" (checked)");
            QVERIFY(set.Update());
        }
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM [People] WHERE [Name] LIKE '%(checked)'")),
                 QStringLiteral("3"));
    }

    void rowDeletedByAnotherUserIsReported()
    {
        addPerson(1, QStringLiteral("Ann"), 10);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset);
        // The row goes behind the set's back: the set still holds it as read, so Edit works and
        // only the write finds it gone.
        db->ExecuteSQL(QStringLiteral("DELETE FROM [People] WHERE [Id] = 1"));
        set.Edit();
        set.m_Name = QStringLiteral("Changed");
        try {
            set.Update();
            QFAIL("the update of a deleted row was not refused");
        } catch (const CDBException& e) {
            QVERIFY(e.m_strError.contains(QLatin1String("changed or deleted by another user")));
            // Not another user's passing lock: trying the same write again never goes through.
            QVERIFY(e.isChangedByAnotherUser());
            QVERIFY(!e.isBusy());
        }
        try {
            set.Delete();
            QFAIL("the delete of a deleted row was not refused");
        } catch (const CDBException& e) {
            QVERIFY(e.isChangedByAnotherUser());
            QVERIFY(!e.isBusy());
        }
    }

    // Both sets read the row with salary 10 before either writes. The two edits touch different
    // columns, salary and name, and the later one must still be refused.
    void changeByAnotherConnectionIsDetectedNotOverwritten()
    {
        addPerson(1, QStringLiteral("Ann"), 10);
        PeopleSet mine(db.get());
        mine.Open(CRecordset::dynaset);
        {
            // Another user, on a connection of their own, saves first.
            auto other = TestDb::open(connect);
            PeopleSet theirs(other.get());
            theirs.Open(CRecordset::dynaset);
            QVERIFY(other->BeginTrans());
            theirs.Edit();
            theirs.m_Salary = 20;
            QVERIFY(theirs.Update());
            QVERIFY(other->CommitTrans());
        }
        QVERIFY(db->BeginTrans());
        mine.Edit();
        mine.m_Name = QStringLiteral("Anne");
        try {
            mine.Update();
            QFAIL("the update of a row another user changed was not refused");
        } catch (const CDBException& e) {
            QVERIFY(e.m_strError.contains(QLatin1String("changed or deleted by another user")));
            QVERIFY(e.isChangedByAnotherUser());
            QVERIFY(!e.isBusy());
        }
        // The refused update spoils the transaction, so the commit must fail. The row then has the
        // other user's salary and the old name.
        QVERIFY(!db->CommitTrans());
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People] WHERE [Salary] = 20")), QStringLiteral("Ann"));
    }

    // The server's own serialization failure (40001) is another user's passing commit: busy,
    // in the words for it, and never taken for the record window's conflict.
    void aServersSerializationFailureIsBusy()
    {
        if (!TestDb::isPostgres())
            QSKIP("SQLite has no serialization failure: a writer waits for the write lock");
        addPerson(1, QStringLiteral("Ann"), 10);
        QVERIFY(db->BeginTrans());
        db->ExecuteSQL(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        // This read is needed: under REPEATABLE READ the first query fixes the snapshot. The other
        // user's commit comes after it, so the write below meets a row newer than the snapshot and
        // the server refuses it.
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People] WHERE [Id] = 1")), QStringLiteral("Ann"));
        {
            auto other = TestDb::open(connect);
            other->ExecuteSQL(QStringLiteral("UPDATE [People] SET [Salary] = 20 WHERE [Id] = 1"));
        }
        try {
            db->ExecuteSQL(QStringLiteral("UPDATE [People] SET [Name] = 'Anne' WHERE [Id] = 1"));
            QFAIL("the write after another user's commit went through");
        } catch (const CDBException& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("40001"));
            QVERIFY(e.isBusy());
            QVERIFY(!e.isChangedByAnotherUser());
            QVERIFY2(e.m_strError.startsWith(QLatin1String("Another user is saving")), qPrintable(e.m_strError));
        }
        QVERIFY(!db->CommitTrans());
    }

    void deleteSkipsTheRowAfterwards()
    {
        for (int i = 1; i <= 3; ++i)
            addPerson(i, QStringLiteral("P%1").arg(i), i);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [People] ORDER BY [Id]"));
        // Deletes the middle row of three. The set stays on the deleted row until it is moved;
        // then MoveNext gives 3 and MovePrev gives 1, passing over the gap.
        set.MoveNext();
        set.Delete();
        QVERIFY(set.IsDeleted());
        set.MoveNext();
        QCOMPARE(set.m_Id, 3L);
        set.MovePrev();
        QCOMPARE(set.m_Id, 1L);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM [People]")), QStringLiteral("2"));
    }

    void cancelUpdateRestoresTheRecord()
    {
        addPerson(1, QStringLiteral("Ann"), 10);
        PeopleSet set(db.get());
        set.Open(CRecordset::dynaset);
        set.Edit();
        set.m_Name = QStringLiteral("Typed");
        set.CancelUpdate();
        QCOMPARE(set.m_Name, QStringLiteral("Ann"));
        // Cancelling an addition must bring back the row that was current before AddNew, not leave
        // the blank new one.
        set.AddNew();
        set.CancelUpdate();
        QCOMPARE(set.m_Id, 1L);
        QCOMPARE(set.m_Name, QStringLiteral("Ann"));
    }

    void readOnlyAndJoinedSetsRefuseWrites()
    {
        addPerson(1, QStringLiteral("Ann"), 10);
        PeopleSet set(db.get());
        set.Open(CRecordset::snapshot, QString(), CRecordset::readOnly);
        QVERIFY(!set.CanUpdate());
        QVERIFY_THROWS_EXCEPTION(CDBException, set.Edit());
        // This set is not opened read-only, and a.* supplies every bound column. It is refused
        // because the rows come from two tables, even if both are [People].
        PeopleSet joined(db.get());
        joined.Open(CRecordset::snapshot,
                    QStringLiteral("SELECT a.* FROM [People] a, [People] b WHERE a.[Id] = b.[Id]"));
        QVERIFY(!joined.CanUpdate());
    }

    void textRoundTripsUnicodeAndApostrophes()
    {
        // The apostrophe would end an SQL literal if the name were pasted into one, and the other
        // letters are lost in a single-byte character set.
        const QString name = QStringLiteral("Zoë O'Brien – Łódź 東京");
        addPerson(1, name, 1);
        PeopleSet set(db.get());
        set.Open(CRecordset::forwardOnly, QString(), CRecordset::readOnly);
        QCOMPARE(set.m_Name, name);
        // An empty text is stored as NULL, as the program has always done.
        PeopleSet edit(db.get());
        edit.Open(CRecordset::dynaset);
        edit.Edit();
        edit.m_Name.clear();
        QVERIFY(edit.Update());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM [People] WHERE [Name] IS NULL")), QStringLiteral("1"));
    }

    void rollbackDiscardsAndCommitKeeps()
    {
        QVERIFY(db->BeginTrans());
        // The row is written by a set, yet belongs to the connection's transaction, so the
        // rollback must remove it. Only the row of the second transaction is left for the last
        // query.
        addPerson(1, QStringLiteral("Gone"), 1);
        QVERIFY(db->Rollback());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM [People]")), QStringLiteral("0"));
        QVERIFY(db->BeginTrans());
        addPerson(2, QStringLiteral("Kept"), 2);
        QVERIFY(db->CommitTrans());
        QCOMPARE(scalar(QStringLiteral("SELECT [Name] AS v FROM [People]")), QStringLiteral("Kept"));
    }

    void transactionWithAFailedStatementIsNeverCommitted()
    {
        QVERIFY(db->BeginTrans());
        addPerson(1, QStringLiteral("First"), 1);
        // A duplicate key: the database refuses this statement only.
        QVERIFY_THROWS_EXCEPTION(CDBException, addPerson(1, QStringLiteral("Duplicate"), 1));
        // Must succeed although the statement before it failed. The commit is still refused, so
        // neither First nor Second is kept, and the transaction is over afterwards.
        addPerson(2, QStringLiteral("Second"), 2);
        QVERIFY(!db->CommitTrans());
        QVERIFY(!db->InTransaction());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS v FROM [People]")), QStringLiteral("0"));
    }

    void duplicateKeyIsAConstraintViolation()
    {
        addPerson(1, QStringLiteral("Ann"), 1);
        try {
            db->ExecuteSQL(QStringLiteral("INSERT INTO [People] ([Id]) VALUES (1)"));
            QFAIL("duplicate accepted");
        } catch (const CDBException& e) {
            QVERIFY2(e.isDuplicateKey(), qPrintable(e.sqlState() + QLatin1Char(' ') + e.m_strError));
        }
        // A different failure must not be taken for a duplicate key, and must still carry a
        // message.
        try {
            db->ExecuteSQL(QStringLiteral("INSERT INTO [NoSuchTable] ([Id]) VALUES (1)"));
            QFAIL("missing table accepted");
        } catch (const CDBException& e) {
            QVERIFY(!e.isDuplicateKey());
            QVERIFY(!e.m_strError.isEmpty());
        }
    }

    void columnsAreListedInTableOrder()
    {
        // Asked in lower case for a table created as [People], so the lookup must ignore case. The
        // names are compared in lower case for the same reason.
        const QList<CDatabase::ColumnInfo> columns = db->GetColumns(QStringLiteral("people"));
        QStringList names;
        for (const auto& c : columns)
            names << c.name.toLower();
        QCOMPARE(names, (QStringList{"id", "name", "salary", "active", "born", "grade"}));
        QVERIFY(!columns.first().nullable);
        QVERIFY(columns.at(1).nullable);
    }

    void longBinaryOfOneMegabyteRoundTrips()
    {
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Documents] ([Id] LONG NOT NULL, [Data] LONGBINARY, "
                                      "[Title] TEXT(50), PRIMARY KEY ([Id]))"));
        db->refreshIdentifiers();
        QByteArray data(1024 * 1024, '\0');
        // The product passes the range of a 32-bit int before the end (1,048,575 * 7919 is about
        // 8.3 billion), hence qint64. Bytes run 0, 138, 25 and so on, repeating after 251, a
        // length that does not divide the usual power-of-two block sizes, so misplaced blocks
        // would show.
        for (int i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>((qint64(i) * 7919) % 251);
        {
            DocumentSet set(db.get());
            set.Open(CRecordset::dynaset);
            set.AddNew();
            set.m_Id = 1;
            set.m_Data.m_hData = data;
            set.m_Title = QStringLiteral("Contract");
            QVERIFY(set.Update());
            QCOMPARE(set.m_Data.m_hData.size(), data.size());
        }
        DocumentSet set(db.get());
        set.Open(CRecordset::snapshot);
        // The length was not set when the row was added; reading the row must fill it in.
        QCOMPARE(set.m_Data.m_dwDataLength, qint64(data.size()));
        QVERIFY(set.m_Data.m_hData == data);
        QCOMPARE(set.m_Title, QStringLiteral("Contract"));
        // Editing another column leaves the document as it is.
        set.Edit();
        set.m_Title = QStringLiteral("Contract v2");
        QVERIFY(set.Update());
        DocumentSet again(db.get());
        again.Open(CRecordset::forwardOnly, QString(), CRecordset::readOnly);
        // Read by a new set, so the data comes from the database and not from the members of the
        // set that saved the title.
        QVERIFY(again.m_Data.m_hData == data);
        QCOMPARE(again.m_Title, QStringLiteral("Contract v2"));
    }
};

PERSONNEL_TEST(RecordsetTest)
#include "tst_Recordset.moc"
