#include "ChangeAtThePause.h"
#include "Demo.h"
#include "EmployeeFixture.h"
#include "KeyMakerGate.h"
#include "LookupCombo.h"
#include "OtherUserProcess.h"
#include "Resources.h"
#include "SystemParameters.h"
#include "SaveUnderWay.h"
#include "TestMain.h"
#include "TrainingCostMaintSheet.h"
#include "TrainingCostSet.h"
#include "TrainingHarness.h"

#include <QTest>

using namespace CodeListHarness;
using namespace TrainingHarness;

namespace {

CLookupCombo* combo(int id)
{
    return qobject_cast<CLookupCombo*>(control(id));
}

// Chooses the holder as the user does, so that the budget types follow.
void chooseHolder(const QString& holder)
{
    CLookupCombo* holders = combo(CTrainingCostMainPage::IDC_HOLDER);
    holders->setCurrentIndex(holders->findText(holder));
    emit holders->activated(holders->currentIndex());
}

} // namespace

// Training costs against training budgets: a cost is saved only with a budget of its
// holder and type for a year containing its date, after the sheet's checks in their order.
class TrainingCostsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<EmployeeFixture> otherUser; // in the other user's process

    // Runs the sheet on a set of the kind; body fills the pages, then OK, and Cancel when
    // the sheet stays open. True when the cost was saved.
    bool runSheet(CTrainingCostSet& set, const QString& mode, const CTrainingCostOwner& owner,
                  std::function<void()> body)
    {
        whenUp<CTrainingCostMaintSheet>([body](CTrainingCostMaintSheet*) {
            if (body)
                body();
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        return mode == QLatin1String("ADD") ? AddTrainingCost(&set, owner) : EditTrainingCost(&set);
    }

    bool addCourseCost(const Values& values, long course = 7)
    {
        CTrainingCostSet set(nullptr, true);
        OpenSet(QString(), &set);
        return runSheet(set, QStringLiteral("ADD"), {course, -1}, [values] { fill(values); });
    }

    // A course's cost, or a delegate's of the employee, of the typical values.
    bool addCost(bool courseCost, long employee)
    {
        CTrainingCostSet set(nullptr, courseCost);
        OpenSet(QString(), &set);
        return runSheet(set, QStringLiteral("ADD"), {7, courseCost ? -1 : employee}, [] { fill(typical()); });
    }

    static Values typical()
    {
        return {{CTrainingCostMainPage::IDC_DATE, "15/06/2024"},
                {CTrainingCostMainPage::IDC_DESCRIPTION, "Course fee"},
                {CTrainingCostMainPage::IDC_COST, "250.00"}};
    }

private slots:
    void init()
    {
        if (const QStringList other = KeyMakerGate::OtherUserLines(); !other.isEmpty()) {
            RegisterFrameworkControls();
            otherUser = std::make_unique<EmployeeFixture>(other.at(0));
            return;
        }
        fx = std::make_unique<Fixture>();
        for (const char* sql : {
                 // The delegates whose costs the tests add: a delegate's cost is saved under
                 // his hold, which finds him.
                 "INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (12, 'Reed', 'Cy'), "
                 "(13, 'Shaw', 'Di')",
                 // The course the costs are for, held by the sheet and found, with both delegates'
                 // places; course 8 has nobody on it.
                 "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], "
                 "[EndDate], [Duration], [Status], [Type]) VALUES (7, 'FIRST', 'First', #2024-06-17#, "
                 "#2024-06-18#, 2, 'Scheduled', 'Ad Hoc'), (8, 'SECOND', 'Second', #2024-06-17#, #2024-06-18#, 2, "
                 "'Scheduled', 'Ad Hoc')",
                 "INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES (7, 12, "
                 "'Scheduled'), (7, 13, 'Scheduled')",
                 "INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('TRAINING', TRUE)",
                 "INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) VALUES ('FY24', 1, "
                 "#2024-04-01 00:00:00#, #2025-03-31 00:00:00#)",
                 "INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) VALUES ('FY25', 1, "
                 "#2025-04-01 00:00:00#, #2026-03-31 00:00:00#)",
                 "INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, TrainingBudget) VALUES "
                 "('TRAINING', 'Corporate', 'FY24', 1000)",
                 "INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, TrainingBudget) VALUES "
                 "('TRAINING', 'Departmental', 'FY25', 1000)",
             })
            fx->exec(QLatin1String(sql));
        CTrainingCostMainPage::RememberBudget(QString(), QString());
    }
    void cleanup()
    {
        GetSystemParameters().m_VTAnalysisCode1Mandatory = false;
        fx.reset();
        otherUser.reset();
    }

    // Each row breaks one rule (or none); the first rule broken is the one reported, and
    // nothing is stored unless every rule holds.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("analysisMandatory");
        QTest::addColumn<QString>("message"); // empty: saved

        const QString range = QStringLiteral("Please enter a number between 0.01 and 100000.");
        const QString date = QStringLiteral("15/06/2024");
        QTest::newRow("amount before date") << "Fee" << "" << "0" << "" << false << range;
        QTest::newRow("over the limit") << "Fee" << date << "100000.01" << "" << false << range;
        QTest::newRow("three decimals") << "Fee" << date << "12.345" << "" << false
                                        << "Please enter a value with only 2 decimal places.";
        QTest::newRow("no date") << "Fee" << "" << "10" << "" << false << "Invalid date.";
        QTest::newRow("no cost type") << "Fee" << date << "10" << "UPDATE ValidCostType SET InUse = FALSE" << false
                                      << LoadResString(65501);
        QTest::newRow("no budget holder") << "Fee" << date << "10" << "DELETE FROM ValidBudgetHolder" << false
                                          << "Budget holder must be entered.";
        QTest::newRow("no budget type") << "Fee" << date << "10" << "DELETE FROM TrainingBudget" << false
                                        << "Budget type must be entered.";
        QTest::newRow("analysis code 1 required") << "Fee" << date << "10" << "" << true
                                                  << "Analysis code 1 must be entered.";
        QTest::newRow("no budget on the date") << "Fee" << "15/06/2023" << "10" << "" << false << LoadResString(234);
        QTest::newRow("first day of the year") << "Fee" << "01/04/2024" << "0.01" << "" << false << "";
        QTest::newRow("last day of the year") << "Fee" << "31/03/2025" << "100000" << "" << false << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, description);
        QFETCH(QString, date);
        QFETCH(QString, cost);
        QFETCH(QString, setup);
        QFETCH(bool, analysisMandatory);
        QFETCH(QString, message);
        if (!setup.isEmpty())
            fx->exec(setup);
        GetSystemParameters().m_VTAnalysisCode1Mandatory = analysisMandatory;
        const bool saved = addCourseCost({{CTrainingCostMainPage::IDC_DATE, date},
                                          {CTrainingCostMainPage::IDC_DESCRIPTION, description},
                                          {CTrainingCostMainPage::IDC_COST, cost}});
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(fx->messages.value(0), message);
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse_Cost")), message.isEmpty() ? 1L : 0L);
    }

    // Another user's delete of the budget is under way (its row deleted, not yet committed)
    // when this user's cost against it is saved: the save waits for the delete, finds the
    // budget gone and refuses, storing no cost against a budget that is no more.
    void aCostWhileItsBudgetIsBeingDeletedIsRefused()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's delete holds the write lock: the save waits for it whole");
        SaveUnderWay other(fx->app->GetDataSourceName(),
                           QStringLiteral("DELETE FROM TrainingBudget WHERE BudgetHolder = 'TRAINING' AND BudgetType = "
                                          "'Corporate' AND BudgetYear = 'FY24'"));
        const bool saved = addCourseCost(typical());
        other.ended();
        QVERIFY(!saved);
        QCOMPARE(fx->messages, QStringList{LoadResString(234)});
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse_Cost")), 0L);
    }

    // Course and delegate costs are numbered from 0, each in its own table, and belong to
    // the owner the sheet was given.
    void newCostsBelongToTheirOwner()
    {
        QVERIFY(addCourseCost(typical()));
        QVERIFY(addCourseCost(typical()));
        CTrainingCostSet delegate(nullptr, false);
        OpenSet(QString(), &delegate);
        QVERIFY(runSheet(delegate, QStringLiteral("ADD"), {7, 12}, [] { fill(typical()); }));
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse_Cost WHERE DiariedCourseID = 7 AND CourseCostID IN (0, 1)")),
                 2L);
        QCOMPARE(fx->count(QStringLiteral("DelegatePlace_Cost WHERE DelegateCostID = 0 AND DiariedCourseID = 7 AND "
                                          "EmployeeID = 12 AND BudgetHolder = 'TRAINING' AND BudgetType = "
                                          "'Corporate' AND Cost = 250 AND [Date] = #2024-06-15 00:00:00#")),
                 1L);
    }

    // Two users add a cost of one kind at the same moment, each through the sheet (the other
    // user in a process of his own): both are stored, under keys of their own, and neither
    // is refused for a key he never typed.
    void twoUsersAddCostsAtOnce_data()
    {
        QTest::addColumn<bool>("courseCost");
        QTest::newRow("course costs") << true;
        QTest::newRow("delegate costs") << false;
    }
    void twoUsersAddCostsAtOnce()
    {
        QFETCH(bool, courseCost);
        const QString connect = fx->app->GetDataSourceName();
        const QString table = courseCost ? QStringLiteral("DiariedCourse_Cost") : QStringLiteral("DelegatePlace_Cost");
        KeyMakerGate gate(connect, QLatin1Char('[') + table + QLatin1Char(']'));
        QVERIFY(gate.StartOtherUser(QStringLiteral("TrainingCostsTest"), QStringLiteral("anotherUserAddsACost"),
                                    {connect, courseCost ? QStringLiteral("course") : QStringLiteral("delegate")}));
        gate.OpenWhenBothWait();
        const bool saved = addCost(courseCost, 12);
        const QString theirs = gate.OtherUsersEnd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.join(QLatin1Char('|'))));
        QCOMPARE(fx->count(table + (courseCost ? QStringLiteral(" WHERE CourseCostID IN (0, 1)")
                                               : QStringLiteral(" WHERE DelegateCostID IN (0, 1)"))),
                 2L);
    }
    // The other user's cost of twoUsersAddCostsAtOnce; nothing to do in a run of its own.
    void anotherUserAddsACost()
    {
        const QStringList other = KeyMakerGate::OtherUserLines();
        if (other.size() != 2)
            QSKIP("The other user of twoUsersAddCostsAtOnce, run by it");
        KeyMakerGate::UnderWay();
        QVERIFY2(addCost(other.at(1) == QLatin1String("course"), 13),
                 qPrintable(otherUser->messages.join(QLatin1Char('|'))));
    }

    // Another user deletes the course, or takes the delegate off it, while the sheet stands:
    // OK finds that under the course's hold and refuses in words, storing no cost that no
    // window would show.
    void ownerGoneWhileTheSheetStood_data()
    {
        QTest::addColumn<bool>("courseCost");
        QTest::addColumn<QString>("message");
        QTest::newRow("course deleted") << true << "This course no longer exists.";
        QTest::newRow("delegate taken off") << false << "This delegate place no longer exists.";
    }
    void ownerGoneWhileTheSheetStood()
    {
        QFETCH(bool, courseCost);
        QFETCH(QString, message);
        const QString connect = fx->app->GetDataSourceName();
        const long course = courseCost ? 8 : 7;
        CTrainingCostSet set(nullptr, courseCost);
        OpenSet(QString(), &set);
        QString theirs;
        const bool saved = runSheet(set, QStringLiteral("ADD"), {course, courseCost ? -1 : 12}, [&] {
            fill(typical());
            theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                           QStringLiteral("anotherUserChangesACourse"),
                                           {connect, courseCost ? QStringLiteral("delete") : QStringLiteral("remove"),
                                            QString::number(course), QStringLiteral("12")});
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!saved);
        QCOMPARE(fx->messages, QStringList{message});
        QCOMPARE(fx->count(courseCost ? QStringLiteral("DiariedCourse_Cost") : QStringLiteral("DelegatePlace_Cost")), 0L);
    }

    // A code the sheet has chosen that another user deletes while it stands (no cost used it,
    // so his delete passes) refuses the cost in words, nothing stored; still there, it is saved.
    void aCodeDeletedWhileTheSheetStood_data()
    {
        QTest::addColumn<bool>("courseCost");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, bool courseCost, int control, const char* list, const char* column,
                            bool deleted, const char* message) {
            QTest::newRow(name) << courseCost << control << QString::fromLatin1(list) << QString::fromLatin1(column)
                                << deleted << QString::fromLatin1(message);
        };
        row("course cost, cost type there: saved", true, CTrainingCostMainPage::IDC_COST_TYPE, "ValidCostType",
            "CostType", false, "");
        row("course cost, cost type deleted: refused", true, CTrainingCostMainPage::IDC_COST_TYPE, "ValidCostType",
            "CostType", true, "This cost type has been deleted by another user.");
        row("delegate cost, cost type deleted: refused", false, CTrainingCostMainPage::IDC_COST_TYPE,
            "ValidCostType", "CostType", true, "This cost type has been deleted by another user.");
        row("course cost, analysis code 1 deleted: refused", true, CTrainingCostMainPage::IDC_ANALYSIS1,
            "ValidAnalysisCode1", "AnalysisCode1", true, "This analysis code has been deleted by another user.");
        row("delegate cost, analysis code 2 deleted: refused", false, CTrainingCostMainPage::IDC_ANALYSIS2,
            "ValidAnalysisCode2", "AnalysisCode2", true, "This analysis code has been deleted by another user.");
    }
    void aCodeDeletedWhileTheSheetStood()
    {
        QFETCH(bool, courseCost);
        QFETCH(int, control);
        QFETCH(QString, list);
        QFETCH(QString, column);
        QFETCH(bool, deleted);
        QFETCH(QString, message);
        fx->exec(QStringLiteral("INSERT INTO %1 (%2, InUse) VALUES ('ZZ Chosen', TRUE)").arg(list, column));
        CTrainingCostSet set(nullptr, courseCost);
        OpenSet(QString(), &set);
        const bool saved = runSheet(set, QStringLiteral("ADD"), {7, courseCost ? -1 : 12}, [&] {
            fill(typical());
            CLookupCombo* codes = combo(control);
            codes->setCurrentIndex(codes->findText(QStringLiteral("ZZ Chosen")));
            QCOMPARE(codes->currentText(), QStringLiteral("ZZ Chosen"));
            if (deleted) {
                const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
                other->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = 'ZZ Chosen'").arg(list, column));
            }
        });
        const QString table = courseCost ? QStringLiteral("DiariedCourse_Cost") : QStringLiteral("DelegatePlace_Cost");
        QCOMPARE(saved, !deleted);
        QCOMPARE(fx->messages.value(0), message);
        QCOMPARE(fx->count(QStringLiteral("%1 WHERE %2 = 'ZZ Chosen'").arg(table, column)), deleted ? 0L : 1L);
    }

    // The budget holder or type a sheet has chosen, deleted by another user while it stands
    // (its budget first, as the program lets him), refuses the cost in words, nothing stored:
    // the budget the cost is checked against is found under the save's hold, and a holder or
    // type whose budget stands cannot be deleted. Still there, the cost is saved.
    void aBudgetCodeDeletedWhileTheSheetStood_data()
    {
        QTest::addColumn<bool>("courseCost");
        QTest::addColumn<QString>("deletes");
        QTest::newRow("course cost, holder and type there: saved") << true << QString();
        QTest::newRow("course cost, holder deleted: refused")
            << true << "DELETE FROM ValidBudgetHolder WHERE BudgetHolder = 'ZZ Holder'";
        QTest::newRow("delegate cost, type deleted: refused")
            << false << "DELETE FROM ValidBudgetType WHERE BudgetType = 'ZZ Type'";
    }
    void aBudgetCodeDeletedWhileTheSheetStood()
    {
        QFETCH(bool, courseCost);
        QFETCH(QString, deletes);
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('ZZ Holder', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetType (BudgetType, InUse) VALUES ('ZZ Type', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear) VALUES ('ZZ Holder', "
                                "'ZZ Type', 'FY24')"));
        CTrainingCostSet set(nullptr, courseCost);
        OpenSet(QString(), &set);
        QString type;
        const bool saved = runSheet(set, QStringLiteral("ADD"), {7, courseCost ? -1 : 12}, [&] {
            fill(typical());
            chooseHolder(QStringLiteral("ZZ Holder"));
            type = combo(CTrainingCostMainPage::IDC_TYPE)->currentText();
            if (!deletes.isEmpty()) {
                const std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
                other->ExecuteSQL(QStringLiteral("DELETE FROM TrainingBudget WHERE BudgetHolder = 'ZZ Holder'"));
                other->ExecuteSQL(deletes);
            }
        });
        QCOMPARE(type, QStringLiteral("ZZ Type"));
        const QString table = courseCost ? QStringLiteral("DiariedCourse_Cost") : QStringLiteral("DelegatePlace_Cost");
        QCOMPARE(saved, deletes.isEmpty());
        QCOMPARE(fx->messages, deletes.isEmpty() ? QStringList() : QStringList{LoadResString(234)});
        QCOMPARE(fx->count(QStringLiteral("%1 WHERE BudgetHolder = 'ZZ Holder' AND BudgetType = 'ZZ Type'").arg(table)),
                 deletes.isEmpty() ? 1L : 0L);
    }

    // Another user moves the dates of the budget year the cost's date lies in at the moment
    // the save has found the year's budget: the save holds the year it read, so his change
    // waits and gives up, and the cost is stored inside its year's dates.
    void budgetYearMovedAsTheCostIsWritten()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidCostType (CostType, InUse) VALUES ('Room', TRUE)"));
        fx->exec(QStringLiteral(
            "INSERT INTO DiariedCourse_Cost (CourseCostID, DiariedCourseID, CostType, Description, [Date], Cost, "
            "BudgetHolder, BudgetType) VALUES (4, 7, 'Room', 'Kept', #2024-06-15#, 20, 'TRAINING', 'Corporate')"));
        CTrainingCostSet set(nullptr, true);
        OpenSet(QString(), &set);
        ChangeAtThePause another(fx->app->GetDataSourceName(),
                                 QStringLiteral("UPDATE ValidBudgetYear SET StartDate = #2024-07-01 00:00:00# WHERE "
                                                "BudgetYear = 'FY24'"));
        QVERIFY(runSheet(set, QStringLiteral("UPDATE"), {}, [] { fill({{CTrainingCostMainPage::IDC_COST, "25"}}); }));
        QVERIFY(another.came());
        QVERIFY(!another.stored());
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse_Cost c WHERE Cost = 25 AND EXISTS (SELECT 1 FROM "
                                          "ValidBudgetYear y WHERE y.BudgetYear = 'FY24' AND y.StartDate <= c.[Date] "
                                          "AND y.EndDate >= c.[Date])")),
                 1L);
    }

    // A code no longer in use still shows on its cost, selected, and is kept on saving.
    void editKeepsACodeNoLongerInUse()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidCostType (CostType, InUse) VALUES ('Old Fee', FALSE)"));
        fx->exec(QStringLiteral(
            "INSERT INTO DiariedCourse_Cost (CourseCostID, DiariedCourseID, CostType, Description, [Date], Cost, "
            "BudgetHolder, BudgetType) VALUES (4, 7, 'Old Fee', 'Kept', #2024-05-01#, 20, 'TRAINING', 'Corporate')"));
        CTrainingCostSet set(nullptr, true);
        OpenSet(QString(), &set);
        QString shown;
        QVERIFY(runSheet(set, QStringLiteral("UPDATE"), {}, [&] {
            shown = combo(CTrainingCostMainPage::IDC_COST_TYPE)->currentText();
            fill({{CTrainingCostMainPage::IDC_COST, "25"}});
        }));
        QCOMPARE(shown, QStringLiteral("Old Fee"));
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse_Cost WHERE CourseCostID = 4 AND CostType = 'Old Fee' AND "
                                          "Cost = 25 AND Description = 'Kept'")),
                 1L);
    }

    // The budget types offered are those the holder has a budget for in the year of the
    // date, or all of them without a date; the next cost starts on the last one's budget.
    void budgetTypesFollowHolderAndDate()
    {
        QStringList withDate;
        QStringList withoutDate;
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('ADMIN', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear) VALUES ('ADMIN', "
                                "'Corporate', 'FY24')"));
        CTrainingCostSet first(nullptr, true);
        OpenSet(QString(), &first);
        QVERIFY(runSheet(first, QStringLiteral("ADD"), {7, -1}, [] {
            fill(typical());
            chooseHolder(QStringLiteral("TRAINING"));
        }));
        CTrainingCostSet set(nullptr, true);
        OpenSet(QString(), &set);
        QString holder;
        QString type;
        runSheet(set, QStringLiteral("ADD"), {7, -1}, [&] {
            holder = combo(CTrainingCostMainPage::IDC_HOLDER)->currentText();
            type = combo(CTrainingCostMainPage::IDC_TYPE)->currentText();
            const auto types = [] {
                QStringList texts;
                CLookupCombo* c = combo(CTrainingCostMainPage::IDC_TYPE);
                for (int i = 0; i < c->count(); ++i)
                    texts << c->itemText(i);
                return texts;
            };
            chooseHolder(QStringLiteral("TRAINING"));
            withoutDate = types();
            fill({{CTrainingCostMainPage::IDC_DATE, "01/05/2025"}});
            chooseHolder(QStringLiteral("TRAINING"));
            withDate = types();
            press(IDCANCEL);
        });
        QCOMPARE(holder, QStringLiteral("TRAINING"));
        QCOMPARE(type, QStringLiteral("Corporate"));
        QCOMPARE(withoutDate, (QStringList{"Corporate", "Departmental"}));
        QCOMPARE(withDate, QStringList{"Departmental"});
    }

    // A stored cost is shown with its own holder's budget types for its date, whatever
    // holder the last cost accepted had.
    void storedCostShowsItsHoldersTypes()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('ADMIN', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear) VALUES ('ADMIN', "
                                "'Admin Only', 'FY24')"));
        fx->exec(QStringLiteral(
            "INSERT INTO DiariedCourse_Cost (CourseCostID, DiariedCourseID, CostType, Description, [Date], Cost, "
            "BudgetHolder, BudgetType) VALUES (4, 7, 'Course Fee', 'Kept', #2024-05-01#, 20, 'TRAINING', "
            "'Corporate')"));
        CTrainingCostMainPage::RememberBudget(QStringLiteral("ADMIN"), QStringLiteral("Admin Only"));
        CTrainingCostSet set(nullptr, true);
        OpenSet(QStringLiteral("DiariedCourse_Cost WHERE CourseCostID = 4"), &set);
        QStringList types;
        QString holder;
        runSheet(set, QStringLiteral("UPDATE"), {}, [&] {
            holder = combo(CTrainingCostMainPage::IDC_HOLDER)->currentText();
            CLookupCombo* c = combo(CTrainingCostMainPage::IDC_TYPE);
            for (int i = 0; i < c->count(); ++i)
                types << c->itemText(i);
            types << QStringLiteral("shown: ") + c->currentText();
            press(IDCANCEL);
        });
        QCOMPARE(holder, QStringLiteral("TRAINING"));
        QCOMPARE(types, (QStringList{"Corporate", "shown: Corporate"}));
    }

    // The demonstration company's costs are charged to budgets it has, as the sheet demands.
    void demoCostsHaveTheirBudgets()
    {
        fx = std::make_unique<Fixture>();
        Demo::fill(*fx->db(), 40);
        QVERIFY(fx->count(QStringLiteral("DiariedCourse_Cost")) > 0);
        QVERIFY(fx->count(QStringLiteral("DelegatePlace_Cost")) > 0);
        for (const char* table : {"DiariedCourse_Cost", "DelegatePlace_Cost"})
            QCOMPARE(fx->count(QStringLiteral("%1 AS c WHERE NOT EXISTS (SELECT * FROM TrainingBudget AS b, "
                                              "ValidBudgetYear AS y WHERE b.BudgetYear = y.BudgetYear AND "
                                              "b.BudgetHolder = c.BudgetHolder AND b.BudgetType = c.BudgetType AND "
                                              "y.StartDate <= c.[Date] AND y.EndDate >= c.[Date])")
                                   .arg(QLatin1String(table))),
                     0L);
    }

    // Codes holding a quote reach the database intact.
    void quotedHolder()
    {
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('O''NEIL', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear) VALUES ('O''NEIL', "
                                "'Corporate', 'FY24')"));
        CTrainingCostSet set(nullptr, true);
        OpenSet(QString(), &set);
        QVERIFY(runSheet(set, QStringLiteral("ADD"), {7, -1}, [] {
            fill(typical());
            chooseHolder(QStringLiteral("O'NEIL"));
        }));
        QCOMPARE(fx->messages, QStringList());
        QCOMPARE(fx->count(QStringLiteral("DiariedCourse_Cost WHERE BudgetHolder = 'O''NEIL'")), 1L);
    }
};

PERSONNEL_TEST(TrainingCostsTest)
#include "tst_TrainingCosts.moc"
