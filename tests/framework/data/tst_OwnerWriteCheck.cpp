#include "CourseHold.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "RecordHold.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QTest>
#include <optional>

// The tests' write check on the owners the list of table guards names: a row of a table
// guarded by its owner's hold is written holding the owner its condition or values name.
class OwnerWriteCheckTest : public QObject
{
    Q_OBJECT

    // Holds the owner by its own hold, as its writers do.
    static bool hold(CDatabase& db, const QString& owner)
    {
        if (owner == QLatin1String("course"))
            return HoldCourse(db, 7);
        if (owner == QLatin1String("user"))
            return HoldRecord(db, QStringLiteral("[Users]"), QStringLiteral("[Initials]"), QStringLiteral("jb"));
        if (owner == QLatin1String("profile"))
            return HoldRecord(db, QStringLiteral("[v-profile]"), QStringLiteral("[Profile]"), QStringLiteral("CLERK"));
        if (owner == QLatin1String("payroll profile"))
            return HoldRecord(db, QStringLiteral("[v-ProfileHeader]"), QStringLiteral("[Name]"), QStringLiteral("Weekly"));
        if (owner == QLatin1String("budget year"))
            return HoldRecord(db, QStringLiteral("[ValidBudgetYear]"), QStringLiteral("[BudgetYear]"),
                              QStringLiteral("FY24"));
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
        return true;
    }

private slots:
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
        for (const auto& w : writes) {
            const QString owner = QLatin1String(w.owner);
            QTest::addRow("%s, held: %s", w.owner, w.sql) << w.sql << owner << owner << "";
            QTest::addRow("%s, not held: %s", w.owner, w.sql) << w.sql << owner << "" << "without holding " + owner;
            // Another owner's hold is no hold of this one.
            const QString other = owner == QLatin1String("user") ? QStringLiteral("profile") : QStringLiteral("user");
            QTest::addRow("%s, another held: %s", w.owner, w.sql) << w.sql << owner << other
                                                                << "without holding " + owner;
        }
        QTest::newRow("places found by their status alone")
            << "UPDATE [DelegatePlace] SET [Notes] = 'x' WHERE [Status] = 'Cancelled'" << "course" << "course"
            << "names no course";
        QTest::newRow("a new user's own row") << "INSERT INTO [Users] ([Initials]) VALUES ('NEW')" << "user" << ""
                                             << "";
        QTest::newRow("a user's own row deleted, which holds him")
            << "DELETE FROM [Users] WHERE [Initials] = 'jb' AND [UserName] = 'Jo'" << "user" << "" << "";
        QTest::newRow("a user's own columns, by the changed-since-read check")
            << "UPDATE [Users] SET [UserName] = 'Jo' WHERE [Initials] = 'jb' AND [UserName] = 'Jon'" << "user" << ""
            << "";
        QTest::newRow("courses held, named in a list")
            << "UPDATE [DelegatePlace] SET [Status] = 'Completed' WHERE [DiariedCourseID] IN (7, 7)" << "course"
            << "course" << "";
        QTest::newRow("a delegate's places found by him alone, he held")
            << "DELETE FROM [DelegatePlace] WHERE [EmployeeID] = 5" << "course" << "employee" << "";
        QTest::newRow("a delegate's places found by him alone, not held")
            << "DELETE FROM [DelegatePlace] WHERE [EmployeeID] = 5" << "course" << "" << "names no course";
    }
    void theCheckFailsEveryOwnerNotHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QString, owner);
        QFETCH(QString, held);
        QFETCH(QString, fault);
        auto db = TestDb::openWithSchema();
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
        const QString found = WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false);
        QString marked;
        {
            const EmployeeWriteNeedsNoHold mark("a test of the check");
            marked = WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false);
        }
        db->Rollback();
        QVERIFY2(marked.isEmpty(), qPrintable(marked));
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(fault, Qt::CaseInsensitive), qPrintable(found));
        // Outside a transaction every such write fails.
        QVERIFY(WriteCheck::OwnerFaultOf(*db, db->rewrite(sql), {}, false).contains(QLatin1String("outside")));
    }
};

PERSONNEL_TEST(OwnerWriteCheckTest)
#include "tst_OwnerWriteCheck.moc"
