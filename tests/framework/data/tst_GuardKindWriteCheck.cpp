/*
 * Runs small writers against a database opened anew for each case and compares what the write
 * check says of them with what the case expects. The rows go in first, then noteFault and
 * noteUnread are hooked into OdbcStatement, both adding to the one list found, and last a
 * transaction is begun for the writer to run in. Writes to [StdDocs] turn on whether their row
 * count is read, writes to [v-dept] on whether they go through the recordset. The list is looked
 * at after the writer's statement or set has gone out of scope.
 */
#include "Database.h"
#include "ExecuteSqlMark.h"
#include "FieldExchange.h"
#include "OdbcStatement.h"
#include "Recordset.h"
#include "TableGuards.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QScopeGuard>
#include <QTest>
#include <optional>

namespace {

// What the check found while a test's writer ran, in place of failing the test.
QStringList found;

// GivenThroughExecuteSQL takes no argument, so its answer is about the statement being given now.
// It has to be asked here, not later when the test looks at found.
void noteFault(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    const QString fault = WriteCheck::RecordsetCheckFaultOf(db, sql, values, GivenThroughExecuteSQL());
    if (!fault.isEmpty())
        found << fault;
}

// The text arrives ready made and joins the same list as noteFault's. A write that both of them
// noted would give two entries and fail the tests' count of one.
void noteUnread(const QString& what)
{
    found << what;
}

// A department read and written through the recordset, as a code's window does.
class Departments : public CRecordset
{
public:
    // The 2 is the number of RFX calls in DoFieldExchange; a column added there needs it raised
    // too.
    explicit Departments(CDatabase* db) : CRecordset(db) { m_nFields = 2; }
    QString m_DeptCode;
    QString m_DeptDesc;
    QString GetDefaultSQL() override { return QStringLiteral("[v-dept]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
    }
};

} // namespace

// The tests' write check of the guards that are no owner's hold: a table the list guards by
// a conditional statement has each write's row count read by its writer; a table it guards
// by the recordset's changed-since-read check is updated and deleted through the recordset's
// own write. Each writer here is a scratch one on the real statement road.
class GuardKindWriteCheckTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> db;

private slots:
    void init()
    {
        // Both rows are written before the observers are set, so these inserts leave nothing in
        // found. The cases rely on the values: 'Offer' starts as FALSE and 'FIN' as 'Finance'.
        db = TestDb::openWithSchema();
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO [StdDocs] ([Description], [InUse]) VALUES ('Offer', FALSE)"));
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('FIN', 'Finance')"));
        // The list belongs to the file, not to the test object, so what one case noted would
        // otherwise be counted against the next.
        found.clear();
        OdbcStatement::SetObserver(&noteFault);
        OdbcStatement::SetRowCountObserver(&WriteCheck::RowCountWanted, &noteUnread);
        // Begun after the fixture's rows are in, so the rollback in cleanup takes back the
        // writer's work and not these rows.
        QVERIFY(db->BeginTrans());
    }
    void cleanup()
    {
        // Comes before the rollback and the closing of the connection, so neither is done with
        // this test's observers as init left them.
        WriteCheck::Install();
        if (db && db->InTransaction())
            db->Rollback();
        db.reset();
    }

    void aConditionalWriteHasItsRowCountRead_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("fault"); // a word of what the check finds; empty: nothing
        // The names are local to this function, so the test itself goes by their numbers, Read
        // being 0 and Marked 6. A name added or moved here means changing the switch and the
        // comparisons there.
        enum
        {
            Read,
            NeverRead,
            RunAgainFirst,
            ThroughExecuteSql,
            InsertOfValues,
            InsertOfASelect,
            Marked
        };
        QTest::newRow("count read") << int(Read) << "";
        QTest::newRow("count never read") << int(NeverRead) << "row count was never read";
        QTest::newRow("run again before its count was read")
            << int(RunAgainFirst) << "row count was never read";
        QTest::newRow("given through ExecuteSQL in a transaction")
            << int(ThroughExecuteSql) << "row count was never read";
        QTest::newRow("an insert of values") << int(InsertOfValues) << "";
        QTest::newRow("an insert of a select") << int(InsertOfASelect) << "row count was never read";
        QTest::newRow("marked with its reason") << int(Marked) << "";
    }
    void aConditionalWriteHasItsRowCountRead()
    {
        QFETCH(int, writer);
        QFETCH(QString, fault);
        const QString update =
            QStringLiteral("UPDATE [StdDocs] SET [InUse] = ? WHERE [Description] = ? AND [InUse] = ?");
        {
            // Declared before the statement, so it is destroyed after it: the mark still stands if
            // the unread count is noted as the statement goes. The block around both ends before
            // found is looked at, for the same reason.
            std::optional<GuardKeptAnotherWay> mark;
            if (writer == 6)
                mark.emplace("a test of the check");
            OdbcStatement st(*db);
            switch (writer) {
            case 0:
            case 1:
            case 6:
                st.prepare(db->rewrite(update));
                st.bindParameters({true, QStringLiteral("Offer"), false});
                st.execute();
                if (writer == 0)
                    QCOMPARE(st.rowCount(), SQLLEN(1));
                break;
            // The first run turns InUse from FALSE to TRUE, and the second asks for TRUE and turns
            // it back, so each finds the one row. The count of 1 read at the end is the second
            // run's; the first run's is lost, and that is the one fault expected.
            case 2:
                st.prepare(db->rewrite(update));
                st.bindParameters({true, QStringLiteral("Offer"), false});
                st.execute();
                st.bindParameters({false, QStringLiteral("Offer"), true});
                st.execute();
                QCOMPARE(st.rowCount(), SQLLEN(1));
                break;
            // The prepared statement st has no part here: the delete goes by the database's own
            // road, and this writer gets no row count to look at.
            case 3:
                db->ExecuteSQL(QStringLiteral("DELETE FROM [StdDocs] WHERE [Description] = 'Offer'"));
                break;
            case 4:
                st.execDirect(
                    db->rewrite(QStringLiteral("INSERT INTO [StdDocs] ([Description], [InUse]) VALUES "
                                               "('Welcome', FALSE)")));
                break;
            // Unlike an insert of values, this one can put in no row at all: with no 'FIN' in
            // [v-dept] the select gives nothing. Its count is therefore wanted, though here one
            // row is found.
            case 5:
                st.execDirect(
                    db->rewrite(QStringLiteral("INSERT INTO [StdDocs] ([Description], [InUse]) SELECT "
                                               "'Welcome', FALSE FROM [v-dept] WHERE [DeptCode] = 'FIN'")));
                break;
            }
        }
        if (fault.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        } else {
            // Exactly one, so a fault noted twice for one write fails as well. The table's name is
            // looked for too, as the words alone could come from another statement.
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().contains(fault) && found.first().contains(QLatin1String("[StdDocs]")),
                     qPrintable(found.first()));
        }
    }

    void aChangedSinceReadTableIsWrittenThroughTheRecordset_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("faulty");
        enum
        {
            RecordsetEdit,
            RecordsetDelete,
            RecordsetAdd,
            OwnUpdate,
            OwnDelete,
            OwnInsert,
            OwnUpdateMarked
        };
        QTest::newRow("the recordset's update") << int(RecordsetEdit) << false;
        QTest::newRow("the recordset's delete") << int(RecordsetDelete) << false;
        QTest::newRow("the recordset's add") << int(RecordsetAdd) << false;
        QTest::newRow("an update of its own") << int(OwnUpdate) << true;
        QTest::newRow("a delete of its own") << int(OwnDelete) << true;
        QTest::newRow("an insert of its own, by its key") << int(OwnInsert) << false;
        QTest::newRow("an update of its own, marked with its reason") << int(OwnUpdateMarked) << false;
    }
    void aChangedSinceReadTableIsWrittenThroughTheRecordset()
    {
        QFETCH(int, writer);
        QFETCH(bool, faulty);
        // The numbers 0 to 2 are the recordset's writers, the rest write by a statement of their
        // own.
        if (writer <= 2) {
            Departments set(db.get());
            QVERIFY(set.Open(CRecordset::dynaset));
            QVERIFY(!set.IsEOF());
            if (writer == 0) {
                set.Edit();
                set.m_DeptDesc = QStringLiteral("Money");
                QVERIFY(set.Update());
            } else if (writer == 1) {
                set.Delete();
            } else {
                // The fields are filled after AddNew, which starts the new row; the members hold
                // the values of the row 'FIN' until then.
                set.AddNew();
                set.m_DeptCode = QStringLiteral("HR");
                set.m_DeptDesc = QStringLiteral("People");
                QVERIFY(set.Update());
            }
            set.Close();
        } else {
            std::optional<GuardKeptAnotherWay> mark;
            if (writer == 6)
                mark.emplace("a test of the check");
            OdbcStatement st(*db);
            // Writers 3 and 6 share the last statement, the update, and differ just by the mark.
            // No row count is read in this branch, yet one fault at most is expected, so for this
            // table the unread count must not be noted as well.
            st.execDirect(db->rewrite(
                writer == 4 ? QStringLiteral("DELETE FROM [v-dept] WHERE [DeptCode] = 'FIN'")
                : writer == 5
                    ? QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('HR', 'People')")
                    : QStringLiteral("UPDATE [v-dept] SET [DeptDesc] = 'Money' WHERE [DeptCode] = 'FIN'")));
        }
        if (!faulty) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(found.size(), 1);
            QVERIFY2(
                found.first().contains(QLatin1String("around the recordset's changed-since-read check")) &&
                    found.first().contains(QLatin1String("[v-dept]")),
                qPrintable(found.first()));
        }
    }
};

// The class has Q_OBJECT and is declared in a source file, so moc's output for it has to be
// included after it, below.
PERSONNEL_TEST(GuardKindWriteCheckTest)
#include "tst_GuardKindWriteCheck.moc"
