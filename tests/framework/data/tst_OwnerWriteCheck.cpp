/*
 * Hands SQL text to WriteCheck::OwnerFaultOf and compares the fault it returns with the one each
 * data row expects. The first test covers rows that belong to an owner, such as the places on a
 * course, where the result turns on which hold hold() took. The second covers updates of an
 * owner's own row, where a mark decides and a hold does not. Neither runs the statement it asks
 * about. The third sends a real recordset update through a statement observer, which gathers its
 * findings in ownerFaults. The holds and marked checks sit inside a transaction that is rolled
 * back before the results are verified.
 */
#include "CourseHold.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "ExecuteSqlMark.h"
#include "FieldExchange.h"
#include "OdbcStatement.h"
#include "RecordHold.h"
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
QStringList ownerFaults;

// A user read and written through the recordset, as the users' window does.
class ScratchUsers : public CRecordset
{
public:
    // The count has to agree with the two RFX_Text calls in DoFieldExchange; a column added there
    // needs it raised.
    explicit ScratchUsers(CDatabase* db) : CRecordset(db) { m_nFields = 2; }
    QString m_Initials;
    QString m_UserName;
    QString GetDefaultSQL() override { return QStringLiteral("[Users]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Initials]", m_Initials);
        RFX_Text(pFX, "[UserName]", m_UserName);
    }
};

} // namespace

// The tests' write check on the owners the list of table guards names: a row of a table
// guarded by its owner's hold is written holding the owner its condition or values name.
class OwnerWriteCheckTest : public QObject
{
    Q_OBJECT

    // Holds the owner by its own hold, as its writers do.
    static bool hold(CDatabase& db, const QString& owner)
    {
        // The keys in these branches are the ones the first test's fixtures insert and its
        // statements name, so they have to be changed together.
        if (owner == QLatin1String("course"))
            return HoldCourse(db, 7);
        // The fixture stores 'JB' and the hold asks for 'jb', while the statements use both, so
        // the held cases also cover initials that differ only in case.
        if (owner == QLatin1String("user"))
            return HoldRecord(db, QStringLiteral("[Users]"), QStringLiteral("[Initials]"), QStringLiteral("jb"));
        if (owner == QLatin1String("profile"))
            return HoldRecord(db, QStringLiteral("[v-profile]"), QStringLiteral("[Profile]"), QStringLiteral("CLERK"));
        if (owner == QLatin1String("payroll profile"))
            return HoldRecord(db, QStringLiteral("[v-ProfileHeader]"), QStringLiteral("[Name]"), QStringLiteral("Weekly"));
        if (owner == QLatin1String("budget year"))
            return HoldRecord(db, QStringLiteral("[ValidBudgetYear]"), QStringLiteral("[BudgetYear]"),
                              QStringLiteral("FY24"));
        // A training budget is known by three columns together; names and values are paired by
        // position in the two lists.
        if (owner == QLatin1String("training budget"))
            return HoldRecord(db, QStringLiteral("[TrainingBudget]"),
                              {QStringLiteral("[BudgetHolder]"), QStringLiteral("[BudgetType]"),
                               QStringLiteral("[BudgetYear]")},
                              {QStringLiteral("Training"), QStringLiteral("Corporate"), QStringLiteral("FY24")});
        if (owner == QLatin1String("TNA profile"))
            return HoldRecord(db, QStringLiteral("[ValidTNAProfile]"), QStringLiteral("[TNAProfile]"),
                              QStringLiteral("Starter"));
        if (owner == QLatin1String("employee"))
            return HoldEmployee(db, 5);
        // A name that matches no branch takes no hold and still returns true, so a new owner in
        // the data needs a branch of its own above.
        return true;
    }

private slots:
    // The nine statements of the array give three rows each, and six single cases follow, 33 rows
    // in all.
    void theCheckFailsEveryOwnerNotHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("owner"); // the owner the write needs
        QTest::addColumn<QString>("held");  // the owner held, or ""
        QTest::addColumn<QString>("fault"); // a word of the failure; empty: passes
        const struct {
            const char* owner;
            const char* sql;
        } writes[] = {
            {"course", "INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID]) VALUES (7, 5)"},
            {"course", "UPDATE [DelegatePlace] SET [Notes] = 'x' WHERE [DiariedCourseID] = 7 AND [EmployeeID] = 5"},
            {"user", "INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('JB', 'FIN', 'N')"},
            {"user", "DELETE FROM [Action_Diary_Access] WHERE [UserID] = 'jb' AND [Diary] = 'AB'"},
            {"profile", "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('clerk', 'PAY')"},
            {"payroll profile", "INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) VALUES ('Weekly', "
                                "'N', 'Surname', 2)"},
            {"budget year", "UPDATE [ValidBudgetYearPeriod] SET [EndDate] = NULL WHERE [BudgetYear] = 'FY24' AND "
                            "[period] = 1"},
            {"training budget", "INSERT INTO [Period_TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear], "
                                "[period], [Amount]) VALUES ('Training', 'Corporate', 'FY24', 1, 10)"},
            {"TNA profile", "DELETE FROM [TNAProfile_StandardTrainingNeed] WHERE [TNAProfile] = 'Starter' AND "
                            "[TrainingNeed] = 'First aid'"},
        };
        // For the first statement this gives: course held, no fault; nothing held, "without
        // holding course"; user held, again "without holding course".
        for (const auto& w : writes) {
            const QString owner = QLatin1String(w.owner);
            QTest::addRow("%s, held: %s", w.owner, w.sql) << w.sql << owner << owner << "";
            QTest::addRow("%s, not held: %s", w.owner, w.sql) << w.sql << owner << "" << "without holding " + owner;
            // Another owner's hold is no hold of this one.
            const QString other = owner == QLatin1String("user") ? QStringLiteral("profile") : QStringLiteral("user");
            // The other owner is "user", or "profile" when the user is the one under test, so the
            // two are never the same.
            QTest::addRow("%s, another held: %s", w.owner, w.sql) << w.sql << owner << other
                                                                << "without holding " + owner;
        }
        // Course 7 is held here, yet the condition gives no course to compare it with, so the
        // expected fault is about the missing name and not about the hold.
        QTest::newRow("places found by their status alone")
            << "UPDATE [DelegatePlace] SET [Notes] = 'x' WHERE [Status] = 'Cancelled'" << "course" << "course"
            << "names no course";
        // The row being added is the owner itself, so no hold is expected before it exists.
        QTest::newRow("a new user's own row") << "INSERT INTO [Users] ([Initials]) VALUES ('NEW')" << "user" << ""
                                             << "";
        QTest::newRow("a user's own row deleted, which holds him")
            << "DELETE FROM [Users] WHERE [Initials] = 'jb' AND [UserName] = 'Jo'" << "user" << "" << "";
        // The same key twice in the list is still one course, and the single hold of course 7
        // covers it.
        QTest::newRow("courses held, named in a list")
            << "UPDATE [DelegatePlace] SET [Status] = 'Completed' WHERE [DiariedCourseID] IN (7, 7)" << "course"
            << "course" << "";
        // The same statement stands in this row and the next: holding employee 5 stands in for the
        // course, and with nothing held the check complains that no course is named.
        QTest::newRow("a delegate's places found by him alone, he held")
            << "DELETE FROM [DelegatePlace] WHERE [EmployeeID] = 5" << "course" << "employee" << "";
        QTest::newRow("a delegate's places found by him alone, not held")
            << "DELETE FROM [DelegatePlace] WHERE [EmployeeID] = 5" << "course" << "" << "names no course";
    }
    // Asks the check about one statement three times: with the row's hold, again under a mark, and
    // once more when the transaction is over.
    void theCheckFailsEveryOwnerNotHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QString, owner);
        QFETCH(QString, held);
        QFETCH(QString, fault);
        auto db = TestDb::openWithSchema();
        // Every owner that hold() can name gets its row here, before the transaction begins, so
        // the later rollback leaves these rows alone.
        for (const char* fixture :
             {"INSERT INTO [Employee] ([empid], [Surname]) VALUES (5, 'Cole')",
              "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode]) VALUES (7, 'FA')",
              "INSERT INTO [Users] ([Initials], [UserName]) VALUES ('JB', 'Jo')",
              "INSERT INTO [v-profile] ([Profile]) VALUES ('CLERK')",
              "INSERT INTO [v-ProfileHeader] ([Name]) VALUES ('Weekly')",
              "INSERT INTO [ValidBudgetYear] ([BudgetYear]) VALUES ('FY24')",
              "INSERT INTO [TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear]) VALUES ('Training', "
              "'Corporate', 'FY24')",
              "INSERT INTO [ValidTNAProfile] ([TNAProfile]) VALUES ('Starter')"})
            db->ExecuteSQL(QString::fromLatin1(fixture));
        QVERIFY(db->BeginTrans());
        if (!held.isEmpty())
            QVERIFY(hold(*db, held));
        // Only the text is judged. The value list is empty because the values are written in the
        // statement itself, and the last argument is the one for which the third test passes
        // GivenThroughExecuteSQL().
        const QString found = WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false);
        QString marked;
        {
            // The inner braces end the mark before the last check of the method, which must find
            // its fault without it. Under the mark every row is expected to pass, held or not.
            const EmployeeWriteNeedsNoHold mark("a test of the check");
            marked = WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false);
        }
        // The rollback comes before the results are verified because a failing QVERIFY2 returns
        // from the method at once. The last check also needs the transaction to be over.
        db->Rollback();
        QVERIFY2(marked.isEmpty(), qPrintable(marked));
        // Every string contains the empty string, so a row that expects no fault needs this
        // branch; the contains() test below would accept any fault for it.
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(fault, Qt::CaseInsensitive), qPrintable(found));
        // Outside a transaction every such write fails.
        QVERIFY(WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false).contains(QLatin1String("outside")));
    }

    // An owner's own columns are guarded by the recordset's changed-since-read check: an update
    // of its own row by another road fails the check, held or not, unless it is a hold (each
    // column set to itself) or marked with the way its condition finds the row as read.
    void anOwnersOwnRowIsUpdatedThroughItsCheck_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("owner");
        // Whether the statement is checked under a GuardKeptAnotherWay mark; "faulty" then says
        // whether a fault is expected.
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("faulty");
        const struct {
            const char* owner;
            const char* sql;
        } writes[] = {
            {"course", "UPDATE [DiariedCourse] SET [Status] = 'Completed' WHERE [DiariedCourseID] IN (7)"},
            {"user", "UPDATE [Users] SET [UserName] = 'Jo' WHERE [Initials] = 'jb' AND [UserName] = 'Jon'"},
            {"profile", "UPDATE [v-profile] SET [ProfileDesc] = 'Clerks' WHERE [Profile] = 'CLERK'"},
            {"payroll profile", "UPDATE [v-ProfileHeader] SET [Frequency] = 'Weekly' WHERE [Name] = 'Weekly'"},
            {"budget year", "UPDATE [ValidBudgetYear] SET [Periods] = 12 WHERE [BudgetYear] = 'FY24'"},
            {"training budget", "UPDATE [TrainingBudget] SET [BudgetYear] = 'FY24' WHERE [BudgetHolder] = 'Training' "
                                "AND [BudgetType] = 'Corporate' AND [BudgetYear] = 'FY25'"},
            {"TNA profile", "UPDATE [ValidTNAProfile] SET [InUse] = FALSE WHERE [TNAProfile] = 'Starter'"},
        };
        // Seven statements give two rows each, which differ only in the mark: without it the
        // update is a fault, with it the same text passes.
        for (const auto& w : writes) {
            QTest::addRow("around the check: %s", w.sql) << w.sql << w.owner << false << true;
            QTest::addRow("marked: %s", w.sql) << w.sql << w.owner << true << false;
        }
        // Setting [Initials] to itself changes nothing in the row, so it passes with no mark.
        QTest::newRow("a hold of the row") << "UPDATE [Users] SET [Initials] = [Initials] WHERE [Initials] = 'jb'"
                                           << "user" << false << false;
    }
    // No fixture rows are inserted and the result of hold() is dropped, since the expected answer
    // is the same whether or not the hold succeeded.
    void anOwnersOwnRowIsUpdatedThroughItsCheck()
    {
        QFETCH(QString, sql);
        QFETCH(QString, owner);
        QFETCH(bool, marked);
        QFETCH(bool, faulty);
        auto db = TestDb::openWithSchema();
        QVERIFY(db->BeginTrans());
        // Held or not: its holds do not stand for the check of what it writes over.
        (void)hold(*db, owner);
        // The optional lets the mark be made only for marked rows and still live until the method
        // ends. A mark declared inside the if would be gone before the check is asked.
        std::optional<GuardKeptAnotherWay> mark;
        if (marked)
            mark.emplace("a test of the check");
        const QString found = WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false);
        db->Rollback();
        if (faulty)
            QVERIFY2(found.contains(QLatin1String("around the recordset's changed-since-read check")), qPrintable(found));
        else
            QVERIFY2(found.isEmpty(), qPrintable(found));
    }

    // The recordset's own write of an owner's row passes.
    void anOwnersOwnRowThroughTheRecordsetPasses()
    {
        // The user is inserted before the observer is set, so this plain INSERT is not among the
        // statements it judges.
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('JB', 'Jo')"));
        // The list outlives a single test, so anything left in it would count against this one.
        ownerFaults.clear();
        // The lambda captures nothing and so reports through ownerFaults. It notes each fault and
        // lets the statement go on; the test fails only at the end, with all of them joined.
        OdbcStatement::SetObserver([](CDatabase& on, const QString& sql, const std::vector<QVariant>& values) {
            const QString fault = WriteCheck::OwnerFaultOf(on, sql, values, GivenThroughExecuteSQL());
            if (!fault.isEmpty())
                ownerFaults << fault;
        });
        // The guard runs however the method ends, also when a QVERIFY fails and returns early, so
        // the tests that follow get the usual check back.
        const auto restore = qScopeGuard([] { WriteCheck::Install(); });
        QVERIFY(db->BeginTrans());
        QVERIFY(hold(*db, QStringLiteral("user")));
        {
            // The braces close the recordset before the transaction is rolled back.
            ScratchUsers set(db.get());
            QVERIFY(set.Open(CRecordset::dynaset));
            QVERIFY(!set.IsEOF());
            // As in MFC, the member is changed between Edit and Update. 'Jo' becoming 'Joan' is a
            // real change, so there is an update for the observer to judge.
            set.Edit();
            set.m_UserName = QStringLiteral("Joan");
            QVERIFY(set.Update());
        }
        db->Rollback();
        QVERIFY2(ownerFaults.isEmpty(), qPrintable(ownerFaults.join(QLatin1Char('\n'))));
    }
};

PERSONNEL_TEST(OwnerWriteCheckTest)
#include "tst_OwnerWriteCheck.moc"
