#include "AmountDlg.h"
#include "LockAtThePause.h"
#include "NewTrainingBudgetDlg.h"
#include "Resources.h"
#include "SaveUnderWay.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TrainingBudgetList.h"
#include "TrainingBudgetMaintSheet.h"
#include "TrainingHarness.h"

#include <QTest>
#include <optional>

using namespace CodeListHarness;
using namespace TrainingHarness;

// Training budgets: adding one and spreading it over its year's periods, changing a
// period, and deleting a budget no cost needs.
class TrainingBudgetsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<CTrainingBudgetList> list;

    // A budget year of the given number of periods from 1 April 2024, each a month long.
    void budgetYear(const QString& name, int periods)
    {
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) VALUES "
                                "('%1', %2, #2024-04-01 00:00:00#, #2025-03-31 00:00:00#)")
                     .arg(name)
                     .arg(periods));
        for (int p = 1; p <= periods; ++p)
            fx->exec(QStringLiteral("INSERT INTO ValidBudgetYearPeriod (BudgetYear, Period, EndDate) VALUES ('%1', %2, "
                                    "%3)")
                         .arg(name)
                         .arg(p)
                         .arg(QDate(2024, 4, 1).addMonths(p).addDays(-1).toString(QStringLiteral("#yyyy-MM-dd#"))));
    }

    QStringList periods(const QString& holder)
    {
        return Amounts(QStringLiteral("SELECT Amount AS [Total] FROM Period_TrainingBudget WHERE BudgetHolder = '%1' "
                                      "ORDER BY Period")
                           .arg(holder.contains(QLatin1Char('\'')) ? QString(holder).replace("'", "''") : holder));
    }

    // Enters the amount in the amount dialog that the button opens.
    static void enterAmount(int button, const QString& amount)
    {
        whenModalUp([amount] {
            fill({{CAmountDlg::IDC_AMOUNT, amount}});
            press(IDOK);
            if (qobject_cast<CAmountDlg*>(QApplication::activeModalWidget()))
                press(IDCANCEL);
        });
        press(button);
    }

    // Adds a budget of the year, holder and type; on the sheet, body runs with the Periods
    // page shown (unless skipped), then OK, and Cancel when the sheet stays open. The
    // messages shown on the way.
    QStringList addBudget(const QString& year, const QString& holder, const QString& type,
                          std::function<void()> body, bool showPeriods = true)
    {
        const qsizetype before = fx->messages.size();
        whenUp<CNewTrainingBudgetDlg>([=](CNewTrainingBudgetDlg*) {
            fill({{CNewTrainingBudgetDlg::IDC_YEAR, year},
                  {CNewTrainingBudgetDlg::IDC_HOLDER, holder},
                  {CNewTrainingBudgetDlg::IDC_TYPE, type}});
            press(IDOK);
            if (qobject_cast<CNewTrainingBudgetDlg*>(QApplication::activeModalWidget())) {
                press(IDCANCEL);
                return;
            }
            whenUp<CTrainingBudgetMaintSheet>([=](CTrainingBudgetMaintSheet* sheet) {
                if (showPeriods)
                    sheet->SetActivePage(1);
                if (body)
                    body();
                press(IDOK);
                if (Sheet())
                    press(IDCANCEL);
            });
        });
        list->OnAdd();
        return fx->messages.mid(before);
    }

private slots:
    void init()
    {
        fx = std::make_unique<Fixture>();
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('TRAINING', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetHolder (BudgetHolder, InUse) VALUES ('O''NEIL', TRUE)"));
        budgetYear(QStringLiteral("FY24"), 3);
        list = std::make_unique<CTrainingBudgetList>();
        list->OnInitialUpdate();
    }
    void cleanup()
    {
        list.reset();
        fx.reset();
    }

    // Pennies are never lost or made: the last period takes what the equal shares leave.
    void autoSplitPutsTheRemainderLast_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("thirds") << 100.0 << 3 << QStringList{"33.33", "33.33", "33.34"};
        QStringList twelfths(11, QStringLiteral("83.33"));
        twelfths << QStringLiteral("83.37");
        QTest::newRow("twelfths") << 1000.0 << 12 << twelfths;
        QTest::newRow("one period") << 250.5 << 1 << QStringList{"250.50"};
        // 0.29 * 100 is 28.999... in binary: a share is counted in whole pennies.
        QTest::newRow("binary fraction") << 0.58 << 2 << QStringList{"0.29", "0.29"};
        QTest::newRow("less than a penny each") << 0.02 << 3 << QStringList{"0.00", "0.00", "0.02"};
        QTest::newRow("no periods") << 100.0 << 0 << QStringList();
    }
    void autoSplitPutsTheRemainderLast()
    {
        QFETCH(double, amount);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        QStringList split;
        for (double share : CTrainingBudgetPeriodsPage::Split(amount, count))
            split << QString::number(share, 'f', 2);
        QCOMPARE(split, expected);
    }

    // Each period shows its dates: from the year's start, or the day after the period before,
    // to its own last day, whatever order its rows were stored in.
    void periodDates_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("monthly periods") << "FY24"
                                         << QStringList{"1|01/04/2024|30/04/2024", "2|01/05/2024|31/05/2024",
                                                        "3|01/06/2024|30/06/2024"};
        QTest::newRow("uneven periods stored last first")
            << "UNEVEN" << QStringList{"1|01/04/2024|30/06/2024", "2|01/07/2024|31/03/2025"};
    }
    void periodDates()
    {
        QFETCH(QString, year);
        QFETCH(QStringList, rows);
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) VALUES "
                                "('UNEVEN', 2, #2024-04-01 00:00:00#, #2025-03-31 00:00:00#)"));
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetYearPeriod (BudgetYear, Period, EndDate) VALUES ('UNEVEN', 2, "
                                "#2025-03-31#)"));
        fx->exec(QStringLiteral("INSERT INTO ValidBudgetYearPeriod (BudgetYear, Period, EndDate) VALUES ('UNEVEN', 1, "
                                "#2024-06-30#)"));
        QStringList shown;
        addBudget(year, QStringLiteral("TRAINING"), QStringLiteral("Corporate"), [&shown] {
            auto* periods = qobject_cast<CTypedListCtrl*>(control(CTrainingBudgetPeriodsPage::IDC_LIST));
            QVERIFY(periods);
            for (int row = 0; row < periods->GetRowCount(); ++row)
                shown << periods->GetCellText(row, 0) + QLatin1Char('|') + periods->GetCellText(row, 1) +
                             QLatin1Char('|') + periods->GetCellText(row, 2);
            press(IDCANCEL);
        });
        QCOMPARE(shown, rows);
    }

    void addingSpreadsTheBudgetOverTheYear()
    {
        QString total;
        QCOMPARE(addBudget("FY24", "TRAINING", "Corporate",
                           [&] {
                               enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "100");
                               Sheet()->SetActivePage(0);
                               total = qobject_cast<QLineEdit*>(control(CTrainingBudgetMainPage::IDC_TOTAL))->text();
                           }),
                 QStringList());
        QCOMPARE(total.toDouble(), 100.0);
        QCOMPARE(periods("TRAINING"), (QStringList{"33.33", "33.33", "33.34"}));
        QCOMPARE(rowText(list->GetListCtrl(), 0), QStringLiteral("FY24|TRAINING|Corporate|100.00"));

        // One period changed moves the total by the change; the periods are rewritten.
        whenUp<CTrainingBudgetMaintSheet>([](CTrainingBudgetMaintSheet* sheet) {
            sheet->SetActivePage(1);
            qobject_cast<CTypedListCtrl*>(control(CTrainingBudgetPeriodsPage::IDC_LIST))->SelectRow(1);
            enterAmount(CTrainingBudgetPeriodsPage::IDC_UPDATE, "63.33");
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        list->OnUpdate();
        QCOMPARE(periods("TRAINING"), (QStringList{"33.33", "63.33", "33.34"}));
        QCOMPARE(Amounts(QStringLiteral("SELECT TrainingBudget AS [Total] FROM TrainingBudget")),
                 QStringList{"130.00"});
        QCOMPARE(rowText(list->GetListCtrl(), 0), QStringLiteral("FY24|TRAINING|Corporate|130.00"));
    }

    // Another user's save of the budget comes while the sheet stands, its Periods page shown
    // and nothing changed on it: the save is refused in words and his budget stays as he
    // left it; with nobody else's change, nothing is written.
    void onlyLookingWritesNothingOverAnotherUser_data()
    {
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("periodsAfter");
        QTest::addColumn<QStringList>("totalAfter");
        QTest::newRow("nobody else: saved, nothing changed")
            << QStringList{} << QString() << QStringList{"8400.00", "8400.00", "8400.00"} << QStringList{"25200.00"};
        QTest::newRow("period raised by another: refused, his period and total kept")
            << QStringList{QStringLiteral("UPDATE Period_TrainingBudget SET Amount = 9000 WHERE BudgetHolder = 'TRAINING' "
                                          "AND BudgetType = 'Corporate' AND BudgetYear = 'FY24' AND Period = 2"),
                           QStringLiteral("UPDATE TrainingBudget SET TrainingBudget = 25800 WHERE BudgetHolder = "
                                          "'TRAINING' AND BudgetType = 'Corporate' AND BudgetYear = 'FY24'")}
            << QStringLiteral("The record has been changed or deleted by another user since it was read. Close the "
                              "window and open the record again.")
            << QStringList{"8400.00", "9000.00", "8400.00"} << QStringList{"25800.00"};
        QTest::newRow("budget deleted by another: refused, no periods left")
            << QStringList{QStringLiteral("DELETE FROM Period_TrainingBudget WHERE BudgetHolder = 'TRAINING'"),
                           QStringLiteral("DELETE FROM TrainingBudget WHERE BudgetHolder = 'TRAINING'")}
            << QStringLiteral("This training budget has been deleted by another user.") << QStringList{}
            << QStringList{};
    }
    void onlyLookingWritesNothingOverAnotherUser()
    {
        QFETCH(QStringList, otherUser);
        QFETCH(QString, message);
        QFETCH(QStringList, periodsAfter);
        QFETCH(QStringList, totalAfter);
        fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, TrainingBudget) "
                                "VALUES ('TRAINING', 'Corporate', 'FY24', 25200)"));
        for (int p = 1; p <= 3; ++p)
            fx->exec(QStringLiteral("INSERT INTO Period_TrainingBudget (BudgetHolder, BudgetType, BudgetYear, Period, "
                                    "Amount) VALUES ('TRAINING', 'Corporate', 'FY24', %1, 8400)")
                         .arg(p));
        list = std::make_unique<CTrainingBudgetList>();
        list->OnInitialUpdate();
        list->GetListCtrl()->SelectRow(0);
        bool refused = false;
        whenUp<CTrainingBudgetMaintSheet>([&](CTrainingBudgetMaintSheet* sheet) {
            sheet->SetActivePage(1);
            for (const QString& sql : otherUser)
                fx->exec(sql);
            const qsizetype before = fx->messages.size();
            press(IDOK);
            QCOMPARE(fx->messages.mid(before), message.isEmpty() ? QStringList{} : QStringList{message});
            refused = Sheet() != nullptr;
            if (refused)
                press(IDCANCEL);
        });
        list->OnUpdate();
        QCOMPARE(refused, !message.isEmpty());
        QCOMPARE(periods("TRAINING"), periodsAfter);
        QCOMPARE(Amounts(QStringLiteral("SELECT TrainingBudget AS [Total] FROM TrainingBudget")), totalAfter);
    }

    // Another user comes for the budget while its save stands between its checks and its
    // write, on a new budget or a stored one, with its Periods page changed or never opened:
    // the save held the budget before it read anything or paused, so he is kept out (on
    // PostgreSQL a new budget has no row to wait for) and the save is stored, where a save
    // that took its lock only at its write met his there and was refused as busy.
    void saveHoldsTheBudgetBeforeItsPause_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("spread");
        QTest::newRow("add, periods never opened") << true << false;
        QTest::newRow("add, spread over the periods") << true << true;
        QTest::newRow("edit, periods never opened") << false << false;
        QTest::newRow("edit, spread over the periods") << false << true;
    }
    void saveHoldsTheBudgetBeforeItsPause()
    {
        QFETCH(bool, adding);
        QFETCH(bool, spread);
        if (!adding) {
            fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, TrainingBudget) "
                                    "VALUES ('TRAINING', 'Corporate', 'FY24', 0)"));
            list = std::make_unique<CTrainingBudgetList>();
            list->OnInitialUpdate();
        }
        LockAtThePause another(fx->app->GetDataSourceName(), QStringLiteral("[TrainingBudget]"),
                               QStringLiteral("[BudgetHolder] = 'TRAINING'"));
        const auto body = [spread] {
            if (spread)
                enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "90");
        };
        QStringList shown;
        if (adding) {
            shown = addBudget("FY24", "TRAINING", "Corporate", body, spread);
        } else {
            whenUp<CTrainingBudgetMaintSheet>([&](CTrainingBudgetMaintSheet* sheet) {
                if (spread)
                    sheet->SetActivePage(1);
                body();
                press(IDOK);
                if (Sheet())
                    press(IDCANCEL);
            });
            list->GetListCtrl()->SelectRow(0);
            list->OnUpdate();
            shown = fx->messages;
        }
        another.release();
        QVERIFY(another.came());
        QCOMPARE(another.taken(), adding && TestDb::isPostgres());
        QCOMPARE(shown, QStringList());
        QCOMPARE(Amounts(QStringLiteral("SELECT TrainingBudget AS [Total] FROM TrainingBudget")),
                 QStringList{spread ? "90.00" : "0.00"});
        QCOMPARE(periods("TRAINING"), spread ? (QStringList{"30.00", "30.00", "30.00"}) : QStringList{});
    }

    // Another user stores a budget of the same year, holder and type while this user's new one
    // stands on its sheet: the save finds the key taken under its hold and refuses in the key
    // dialog's words, the sheet keeping what was spread; his budget stays as he stored it.
    void sameBudgetStoredWhileTheSheetStands_data()
    {
        QTest::addColumn<bool>("spread");
        QTest::newRow("periods never opened") << false;
        QTest::newRow("spread over the periods") << true;
    }
    void sameBudgetStoredWhileTheSheetStands()
    {
        QFETCH(bool, spread);
        QString kept;
        bool keptOpen = false;
        const QStringList shown = addBudget(
            "FY24", "TRAINING", "Corporate",
            [&] {
                if (spread)
                    enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "90");
                fx->exec(QStringLiteral("INSERT INTO TrainingBudget (BudgetHolder, BudgetType, BudgetYear, "
                                        "TrainingBudget) VALUES ('TRAINING', 'Corporate', 'FY24', 7)"));
                press(IDOK);
                keptOpen = Sheet() != nullptr;
                if (keptOpen) {
                    kept = qobject_cast<QLineEdit*>(control(CTrainingBudgetMainPage::IDC_TOTAL))->text();
                    press(IDCANCEL);
                }
            },
            spread);
        QCOMPARE(shown, QStringList{LoadResString(226)});
        QVERIFY(keptOpen);
        QCOMPARE(kept.toDouble(), spread ? 90.0 : 0.0);
        QCOMPARE(Amounts(QStringLiteral("SELECT TrainingBudget AS [Total] FROM TrainingBudget")), QStringList{"7.00"});
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), 0L);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 0);
    }

    void savedWithoutItsPeriods()
    {
        QCOMPARE(addBudget("FY24", "TRAINING", "Corporate", {}, false), QStringList());
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget WHERE TrainingBudget = 0")), 1L);
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), 0L);
        // Editing it later still offers the year's periods to spread over.
        whenUp<CTrainingBudgetMaintSheet>([](CTrainingBudgetMaintSheet* sheet) {
            sheet->SetActivePage(1);
            enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "30");
            press(IDOK);
            if (Sheet())
                press(IDCANCEL);
        });
        list->OnUpdate();
        QCOMPARE(periods("TRAINING"), (QStringList{"10.00", "10.00", "10.00"}));
    }

    // A year without periods has nothing to spread over: the split is refused with the
    // reason, and the budget keeps nothing but its total of 0.
    void zeroPeriodsAreRefused()
    {
        budgetYear(QStringLiteral("EMPTY"), 0);
        QCOMPARE(addBudget("EMPTY", "TRAINING", "Corporate",
                           [] { press(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT); }),
                 QStringList{LoadResString(65500)});
        QCOMPARE(Amounts(QStringLiteral("SELECT TrainingBudget AS [Total] FROM TrainingBudget")), QStringList{"0.00"});
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), 0L);
    }

    // A period the database refuses stops the whole save: neither the budget nor any of its
    // periods is kept, and the user is told why.
    void refusedPeriodLeavesNothingHalfDone()
    {
        fx->exec(QStringLiteral("INSERT INTO Period_TrainingBudget (BudgetHolder, BudgetType, BudgetYear, Period, "
                                "Amount) VALUES ('TRAINING', 'Corporate', 'FY24', 2, 5)"));
        const QStringList shown = addBudget("FY24", "TRAINING", "Corporate", [] {
            enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "90");
        });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget")), 0L);
        QCOMPARE(periods("TRAINING"), QStringList{"5.00"});
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 0);
    }

    // Another user deletes the budget year (it has no budget yet, so his delete passes) while
    // this user's new budget of it stands on its sheet: the save finds the year gone under its
    // hold and refuses in words, and no budget is left that no list would show.
    void budgetYearDeletedWhileTheSheetStands()
    {
        const QStringList shown = addBudget("FY24", "TRAINING", "Corporate", [this] {
            enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "90");
            fx->exec(QStringLiteral("DELETE FROM ValidBudgetYearPeriod WHERE BudgetYear = 'FY24'"));
            fx->exec(QStringLiteral("DELETE FROM ValidBudgetYear WHERE BudgetYear = 'FY24'"));
        });
        QCOMPARE(shown, QStringList{QStringLiteral("This budget year has been deleted by another user.")});
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget")), 0L);
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), 0L);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), 0);
    }

    void duplicateBudgetIsRefused()
    {
        QCOMPARE(addBudget("FY24", "TRAINING", "Corporate", {}, false), QStringList());
        QCOMPARE(addBudget("FY24", "TRAINING", "Corporate", {}, false), QStringList{LoadResString(226)});
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget")), 1L);
    }

    // Codes holding a quote reach the database intact.
    void quotedHolder()
    {
        QCOMPARE(addBudget("FY24", "O'NEIL", "Corporate",
                           [] { enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "3"); }),
                 QStringList());
        QCOMPARE(periods("O'NEIL"), (QStringList{"1.00", "1.00", "1.00"}));
        list->GetListCtrl()->SelectRow(0);
        list->OnDelete();
        QCOMPARE(fx->messages.last(), LoadResString(236));
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget")), 0L);
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), 0L);
    }

    // A budget stays while a cost of its holder and type falls within its year, the year's
    // first and last days included, whatever kind of cost it is.
    void deleteRefusedWhileCostsFallInTheYear_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("whileAsked"); // booked by another user while the question stands
        QTest::addColumn<bool>("underWay");   // his booking being saved as the delete runs
        const QString course = QStringLiteral(
            "INSERT INTO DiariedCourse_Cost (CourseCostID, DiariedCourseID, BudgetHolder, BudgetType, [Date], Cost) "
            "VALUES (0, 1, 'TRAINING', '%1', #%2#, 10)");
        const QString delegate = QStringLiteral(
            "INSERT INTO DelegatePlace_Cost (DelegateCostID, DiariedCourseID, EmployeeID, BudgetHolder, BudgetType, "
            "[Date], Cost) VALUES (0, 1, 1, 'TRAINING', '%1', #%2#, 10)");
        QTest::newRow("course cost on the first day") << course.arg("Corporate", "2024-04-01 00:00:00") << true << false << false;
        QTest::newRow("delegate cost on the last day") << delegate.arg("Corporate", "2025-03-31 00:00:00") << true << false << false;
        QTest::newRow("cost after the year") << course.arg("Corporate", "2025-04-01 00:00:00") << false << false << false;
        QTest::newRow("cost of another type") << delegate.arg("Departmental", "2024-06-01 00:00:00") << false << false << false;
        QTest::newRow("course cost booked while the question stands")
            << course.arg("Corporate", "2024-06-01 00:00:00") << true << true << false;
        QTest::newRow("delegate cost booked while the question stands")
            << delegate.arg("Corporate", "2024-06-01 00:00:00") << true << true << false;
        QTest::newRow("course cost being saved as the delete runs")
            << course.arg("Corporate", "2024-06-01 00:00:00") << true << false << true;
        QTest::newRow("delegate cost being saved as the delete runs")
            << delegate.arg("Corporate", "2024-06-01 00:00:00") << true << false << true;
    }
    void deleteRefusedWhileCostsFallInTheYear()
    {
        QFETCH(QString, cost);
        QFETCH(bool, kept);
        QFETCH(bool, whileAsked);
        QFETCH(bool, underWay);
        if (underWay && !TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        addBudget("FY24", "TRAINING", "Corporate", [] { enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "9"); });
        std::optional<SaveUnderWay> other;
        if (underWay)
            other.emplace(fx->app->GetDataSourceName(), cost);
        else if (!whileAsked)
            fx->exec(cost);
        else
            SetMessageBoxHook([&](const QString& text, unsigned) {
                fx->messages << text;
                if (text != LoadResString(236))
                    return int(IDOK);
                fx->exec(cost);
                return int(IDYES);
            });
        list->GetListCtrl()->SelectRow(0);
        list->OnDelete();
        if (other)
            other->ended();
        SetMessageBoxHook({});
        QCOMPARE(fx->messages.last(), LoadResString(kept ? 235 : 236));
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget")), kept ? 1L : 0L);
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), kept ? 3L : 0L);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), kept ? 1 : 0);
    }

    void answeringNoKeepsTheBudget()
    {
        addBudget("FY24", "TRAINING", "Corporate", [] { enterAmount(CTrainingBudgetPeriodsPage::IDC_AUTO_SPLIT, "9"); });
        fx->answer = IDNO;
        list->GetListCtrl()->SelectRow(0);
        list->OnDelete();
        QCOMPARE(fx->count(QStringLiteral("TrainingBudget")), 1L);
        QCOMPARE(fx->count(QStringLiteral("Period_TrainingBudget")), 3L);
    }

    void amountDialogChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("three decimals") << "12.345" << "Please enter a value with only 2 decimal places.";
        QTest::newRow("too large") << "10000000" << "Please enter a number between 0 and 9999999.99.";
        QTest::newRow("not a number") << "abc" << "Please enter a number.";
        QTest::newRow("largest") << "9999999.99" << "";
    }
    void amountDialogChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CAmountDlg dlg(nullptr, 227, 229);
        QString caption;
        whenModalUp([&] {
            caption = dlg.windowTitle();
            fill({{CAmountDlg::IDC_AMOUNT, typed}});
            press(IDOK);
            if (QApplication::activeModalWidget() == &dlg)
                press(IDCANCEL);
        });
        const bool saved = dlg.DoModal() == IDOK;
        QCOMPARE(caption, LoadResString(227));
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(fx->messages, message.isEmpty() ? QStringList() : QStringList{message});
    }
};

PERSONNEL_TEST(TrainingBudgetsTest)
#include "tst_TrainingBudgets.moc"
