#include "ChangeAtThePause.h"
#include "CodeListHarness.h"
#include "HeldWriteLock.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "OtherUserProcess.h"
#include "PostList.h"
#include "SalaryBandList.h"
#include "SalaryGradeList.h"
#include "ProfileSet.h"
#include "ShiftList.h"
#include "ShownText.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QTest>

using namespace CodeListHarness;

namespace {
// Runs the list's Add or Edit with the values typed and OK pressed once; the window is
// cancelled when it stays open. Gives whether it stayed open.
bool RunRecord(CCodeList& list, void (CCodeList::*command)(), const Values& values)
{
    bool stayedOpen = false;
    whenModalUp([&] {
        fill(values);
        press(IDOK);
        stayedOpen = QApplication::activeModalWidget() != nullptr;
        if (stayedOpen)
            press(IDCANCEL);
    });
    (list.*command)();
    return stayedOpen;
}

// The band B1 alone, limits 100 to 200, with employee 7's job in it, paid the amount from 2021.
void OneJobInBandB1(Fixture& fx, int pay)
{
    fx.exec(QStringLiteral("DELETE FROM [v-salaryband]"));
    fx.exec(QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], [uppersalarylimit]) "
                           "VALUES ('B1', 100, 200)"));
    fx.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [SalaryBand]) VALUES (7, "
                           "#2020-01-01 00:00:00#, 'B1')"));
    fx.exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, "
                           "#2021-01-01 00:00:00#, %1)")
                .arg(pay));
}
} // namespace

// The rules of the pay-structure lists beyond the shared ones.
class PayStructureTest : public QObject
{
    Q_OBJECT

private slots:
    // Every job of a band must be paid within the limits; its pay is the newest pay-history
    // row overlapping the job, 0 without one.
    void bandLimitsKeepTheJobsOfTheBand_data()
    {
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no pay, limits from 0") << QString() << "0"
                                               << "0" << false;
        QTest::newRow("no pay counts as 0") << QString() << "100"
                                            << "200" << true;
        QTest::newRow("pay within") << "150"
                                    << "100"
                                    << "200" << false;
        QTest::newRow("pay on the limits") << "150"
                                           << "150"
                                           << "150" << false;
        QTest::newRow("pay above") << "250"
                                   << "100"
                                   << "200" << true;
    }
    void bandLimitsKeepTheJobsOfTheBand()
    {
        QFETCH(QString, pay);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(bool, refused);
        Fixture fx;
        fx.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [SalaryBand]) VALUES (7, "
                               "#2020-01-01 00:00:00#, 'B1')"));
        if (!pay.isEmpty()) {
            fx.exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, "
                                   "#2019-01-01 00:00:00#, 1)"));
            fx.exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, "
                                   "#2021-01-01 00:00:00#, %1)")
                        .arg(pay));
        }
        CSalaryBandList list;
        list.OnInitialUpdate();
        QCOMPARE(RunRecord(list, &CCodeList::OnAdd, {{1481, "B1"}, {1483, lower}, {1484, upper}}), refused);
        QCOMPARE(fx.count(QStringLiteral("[v-salaryband] WHERE [SalaryBand] = 'B1'")), refused ? 0L : 1L);
        QCOMPARE(fx.messages.contains(
                     QStringLiteral("The new salary band will invalidate an existing employee record")),
                 refused);
    }

    // Another user stores a pay row for a job of the band, held as a pay save holds it,
    // between this edit's check of the band's jobs and its commit: whichever comes second
    // waits for the first and finds what it stored, so no job is left paid outside its band.
    void bandLimitsKeptWhileAnotherUserStoresAPay_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("upper limit lowered below his new pay") << "100" << "160";
        QTest::newRow("lower limit raised above his new pay") << "170" << "200";
    }
    void bandLimitsKeptWhileAnotherUserStoresAPay()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        Fixture fx;
        OneJobInBandB1(fx, lower == QLatin1String("100") ? 150 : 180);
        // The pay save's hold of the band, then its write.
        const QString payRow =
            QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) SELECT 7, #2022-01-01 00:00:00#, "
                           "%1 FROM held")
                .arg(lower == QLatin1String("100") ? 190 : 150);
        const QString held = QStringLiteral("WITH held AS (SELECT [SalaryBand] FROM [v-salaryband] WHERE "
                                            "[SalaryBand] = 'B1'%1) ")
                                 .arg(fx.db()->engine() == SqlEngine::SQLite ? QString()
                                                                            : QStringLiteral(" FOR SHARE"));
        CSalaryBandList list;
        list.OnInitialUpdate();
        bool payStored = false;
        bool stayedOpen = false;
        {
            ChangeAtThePause otherUser(fx.app->GetDataSourceName(), held + payRow);
            stayedOpen = RunRecord(list, &CCodeList::OnEdit,
                                   {{CSalaryBandDlg::IDC_LOWER, lower}, {CSalaryBandDlg::IDC_UPPER, upper}});
            QVERIFY(otherUser.came());
            payStored = otherUser.stored();
        }
        const bool limitsStored =
            fx.count(QStringLiteral("[v-salaryband] WHERE [lowersalarylimit] = %1 AND [uppersalarylimit] = %2")
                         .arg(lower, upper)) == 1;
        QVERIFY2(!(payStored && limitsStored), "a pay was stored outside the band's new limits");
        QCOMPARE(stayedOpen, !limitsStored);
        QCOMPARE(fx.count(QStringLiteral("[e-payhist]")), payStored ? 2L : 1L);
        QVERIFY(!fx.db()->InTransaction());
    }

    // A pay save under way holds the employee and then the band, as the pay dialog does, while
    // the band's limits are edited: the edit waits for it, is refused in words with what was
    // typed kept and nothing stored; pressed again once the pay save has ended, it stores the
    // limits when every job's pay, the new one included, keeps within them, and refuses them
    // when the pay the other user stored does not.
    void bandEditAfterAPaySaveUnderWay_data()
    {
        QTest::addColumn<bool>("payStored");
        QTest::addColumn<bool>("limitsStored");
        QTest::newRow("pay save rolled back: limits stored at the second press") << false << true;
        QTest::newRow("pay save committed within: limits stored at the second press") << true << true;
        QTest::newRow("pay save committed past the new limits: refused at the second press") << true << false;
    }
    void bandEditAfterAPaySaveUnderWay()
    {
        QFETCH(bool, payStored);
        QFETCH(bool, limitsStored);
        const QString connect = TestDb::freshWithSchema();
        Fixture fx(HeldWriteLock::ShortLockWait(connect));
        OneJobInBandB1(fx, 165);
        const bool pg = fx.db()->engine() == SqlEngine::PostgreSQL;
        std::unique_ptr<CDatabase> other = TestDb::open(connect);
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        const auto run = [&](const QString& sql) { OdbcStatement(*other).execDirect(other->rewrite(sql)); };
        if (pg) {
            other->BeginTrans();
            run(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [empid] = 7 FOR UPDATE"));
            run(QStringLiteral("SELECT [SalaryBand] FROM [v-salaryband] WHERE [SalaryBand] = 'b1' FOR SHARE"));
        } else {
            run(QStringLiteral("BEGIN IMMEDIATE"));
        }
        run(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (7, #2022-01-01 00:00:00#, "
                           "%1)")
                .arg(limitsStored ? 170 : 190));
        const auto endOtherSave = [&] {
            if (pg)
                payStored ? other->CommitTrans() : other->Rollback();
            else
                run(payStored ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        };
        CSalaryBandList list;
        list.OnInitialUpdate();
        bool openAfterFirst = false;
        QString typedAfterFirst;
        bool openAfterSecond = true;
        QStringList firstAnswer;
        whenModalUp([&] {
            fill({{CSalaryBandDlg::IDC_LOWER, QStringLiteral("160")}, {CSalaryBandDlg::IDC_UPPER, QStringLiteral("180")}});
            press(IDOK);
            openAfterFirst = QApplication::activeModalWidget() != nullptr;
            typedAfterFirst = qobject_cast<QLineEdit*>(control(CSalaryBandDlg::IDC_UPPER))->text();
            firstAnswer = fx.messages;
            fx.messages.clear();
            endOtherSave();
            press(IDOK);
            openAfterSecond = QApplication::activeModalWidget() != nullptr;
            if (openAfterSecond)
                press(IDCANCEL);
        });
        list.OnEdit();
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        other.reset();
        QVERIFY(openAfterFirst);
        QVERIFY2(typedAfterFirst.contains(QStringLiteral("180")), qPrintable(typedAfterFirst));
        QCOMPARE(firstAnswer, QStringList{QStringLiteral("Another user is saving to the database just now, so this "
                                                         "could not be done. Please try again in a moment.")});
        QCOMPARE(openAfterSecond, !limitsStored);
        QCOMPARE(fx.messages, limitsStored ? QStringList()
                                           : QStringList{QStringLiteral("The new salary band will invalidate an "
                                                                        "existing employee record")});
        QCOMPARE(fx.count(QStringLiteral("[v-salaryband] WHERE [lowersalarylimit] = 160 AND [uppersalarylimit] = 180")),
                 limitsStored ? 1L : 0L);
        QCOMPARE(fx.count(QStringLiteral("[e-payhist]")), payStored ? 2L : 1L);
        QVERIFY(!fx.db()->InTransaction());
    }

    void gradeSalaryChangeWarnsAndSaves_data()
    {
        QTest::addColumn<QString>("salary");
        QTest::addColumn<bool>("warned");
        QTest::newRow("unchanged") << "100" << false;
        QTest::newRow("a penny more") << "100.01" << true;
        QTest::newRow("a penny less") << "99.99" << true;
    }
    void gradeSalaryChangeWarnsAndSaves()
    {
        QFETCH(QString, salary);
        QFETCH(bool, warned);
        Fixture fx;
        fx.exec(
            QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G1', 100)"));
        CSalaryGradeList list;
        list.OnInitialUpdate();
        QVERIFY(!RunRecord(list, &CCodeList::OnEdit, {{1491, salary}}));
        QCOMPARE(fx.messages.size(), warned ? 1 : 0);
        QCOMPARE(fx.count(QStringLiteral(
                     "[v-salarygrade] WHERE [SalaryAmount] > 100.005 OR [SalaryAmount] < 99.995")),
                 warned ? 1L : 0L);
    }

    // Another user writes while a grade's save stands between its read and its write. On
    // SQLite, which locks the whole database, the save took the lock before it read: he waits,
    // and the save is stored, not refused as busy because another program wrote after its read.
    void gradeSaveHoldsTheDatabaseBeforeItReads()
    {
        Fixture fx;
        fx.exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G1', 100)"));
        fx.exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G2', 200)"));
        CSalaryGradeList list;
        list.OnInitialUpdate();
        bool stayedOpen = true;
        {
            ChangeAtThePause otherUser(fx.app->GetDataSourceName(),
                                       QStringLiteral("UPDATE [v-salarygrade] SET [Description] = 'Other' "
                                                      "WHERE [GradeCode] = 'G2'"));
            stayedOpen = RunRecord(list, &CCodeList::OnEdit, {{1491, QStringLiteral("150")}});
            QVERIFY(otherUser.came());
            if (fx.db()->engine() == SqlEngine::SQLite)
                QVERIFY(!otherUser.stored());
        }
        QVERIFY2(!stayedOpen, qPrintable(fx.messages.join(QLatin1Char('|'))));
        QCOMPARE(fx.count(QStringLiteral("[v-salarygrade] WHERE [GradeCode] = 'G1' AND [SalaryAmount] = 150")), 1L);
    }

    // The notice that employees on the grade need the pay change is a word about a stored
    // salary: a save refused because another user changed or deleted the grade meanwhile
    // stores nothing, and tells only why.
    void gradeSalaryNoticeOnlyWhenStored_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::newRow("another user changed the salary: refused, no notice") << "grade";
        QTest::newRow("another user deleted the grade: refused, no notice") << "grade deleted";
    }
    void gradeSalaryNoticeOnlyWhenStored()
    {
        QFETCH(QString, theirs);
        Fixture fx;
        fx.exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G1', 51234)"));
        CSalaryGradeList list;
        list.OnInitialUpdate();
        QString failed;
        bool stayedOpen = false;
        whenModalUp([&] {
            failed = OtherUserProcess::Run(QStringLiteral("PayStructureTest"),
                                           QStringLiteral("anotherUserChangesTheAmounts"),
                                           {fx.app->GetDataSourceName(), theirs});
            fill({{CSalaryGradeDlg::IDC_SALARY, "60000"}});
            press(IDOK);
            stayedOpen = QApplication::activeModalWidget() != nullptr;
            if (stayedOpen)
                press(IDCANCEL);
        });
        list.OnEdit();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(stayedOpen);
        QCOMPARE(fx.count(QStringLiteral("[v-salarygrade] WHERE ABS([SalaryAmount] - 60000) < 0.001")), 0L);
        QCOMPARE(fx.messages, QStringList{QStringLiteral("The record has been changed or deleted by another user "
                                                         "since it was read. Close the window and open the record "
                                                         "again.")});
        QVERIFY(!fx.db()->InTransaction());
    }

    // The grade's changed salary is told as needing the pay change once, after the save that
    // stored it; never after Cancel, a save that changed only other fields, or a save by a
    // user shown only the mask.
    void gradeSalaryNoticeOnlyOnAStoredChange_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<QString>("salary"); // typed; empty: left alone
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("stored");
        QTest::newRow("salary changed, OK: told once") << false << "60000" << int(IDOK) << true << "60000";
        QTest::newRow("salary changed, Cancel: not told") << false << "60000" << int(IDCANCEL) << false << "51234";
        QTest::newRow("same salary typed again, OK: not told") << false << "51234" << int(IDOK) << false << "51234";
        QTest::newRow("description only, OK: not told") << false << "" << int(IDOK) << false << "51234";
        QTest::newRow("pay hidden, description only, OK: not told") << true << "" << int(IDOK) << false << "51234";
    }
    void gradeSalaryNoticeOnlyOnAStoredChange()
    {
        QFETCH(bool, hidePay);
        QFETCH(QString, salary);
        QFETCH(int, button);
        QFETCH(bool, told);
        QFETCH(QString, stored);
        Fixture fx;
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Salary = hidePay;
        fx.app->SetUserProfile(profile);
        fx.exec(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G1', 51234)"));
        CSalaryGradeList list;
        list.OnInitialUpdate();
        bool closed = false;
        whenModalUp([&] {
            Values values{{CSalaryGradeDlg::IDC_DESCRIPTION, "Typed"}};
            if (!salary.isEmpty())
                values.insert(CSalaryGradeDlg::IDC_SALARY, salary);
            fill(values);
            fx.messages.clear();
            press(button);
            closed = QApplication::activeModalWidget() == nullptr;
            if (!closed)
                press(IDCANCEL);
        });
        list.OnEdit();
        QVERIFY2(closed, qPrintable(fx.messages.join(QLatin1Char('|'))));
        const QString notice = QStringLiteral("The salary associated with this grade has changed.  You must run the "
                                              "Global Pay Change to update any employee using this grade.");
        QCOMPARE(fx.messages.count(notice), told ? 1 : 0);
        QCOMPARE(fx.count(QStringLiteral("[v-salarygrade] WHERE ABS([SalaryAmount] - %1) < 0.001").arg(stored)), 1L);
    }

    // A grade's pay and a band's limits are pays: outside what a pay row may hold they are
    // refused in words, the dialog stays with what was typed and nothing is stored.
    void gradeAndBandTakeOnlyAPay_data()
    {
        QTest::addColumn<bool>("band");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<bool>("refused");
        QTest::newRow("grade past the most: refused") << false << QString() << "10000000" << true;
        QTest::newRow("grade below nothing: refused") << false << QString() << "-1" << true;
        QTest::newRow("grade of the most: stored") << false << QString() << "9999999" << false;
        QTest::newRow("band's upper limit past the most: refused") << true << "0" << "10000000" << true;
        QTest::newRow("band's lower limit below nothing: refused") << true << "-1" << "100" << true;
        QTest::newRow("band from nothing to the most: stored") << true << "0" << "9999999" << false;
    }
    void gradeAndBandTakeOnlyAPay()
    {
        QFETCH(bool, band);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(bool, refused);
        Fixture fx;
        const QString range = QStringLiteral("Please enter a number between 0 and 9999999.");
        if (band) {
            CSalaryBandList list;
            list.OnInitialUpdate();
            QCOMPARE(RunRecord(list, &CCodeList::OnAdd, {{1481, "B1"}, {1483, lower}, {1484, upper}}), refused);
            QCOMPARE(fx.count(QStringLiteral("[v-salaryband] WHERE [SalaryBand] = 'B1'")), refused ? 0L : 1L);
        } else {
            CSalaryGradeList list;
            list.OnInitialUpdate();
            QCOMPARE(RunRecord(list, &CCodeList::OnAdd, {{1490, "G2"}, {1491, upper}}), refused);
            QCOMPARE(fx.count(QStringLiteral("[v-salarygrade] WHERE [GradeCode] = 'G2'")), refused ? 0L : 1L);
        }
        QCOMPARE(fx.messages, refused ? QStringList{range} : QStringList{});
    }

    // A grade's salary and a band's limits name the pay of the employees on them: a user whose
    // profile hides pay sees the mask for those stored and his save keeps them as read (what
    // else he typed stored); he gives a new grade or band its own; a user who may see pay
    // reads and changes them.
    void amountsOfGradesAndBandsFollowHiddenPay_data()
    {
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("hidePay");
        QTest::addColumn<QString>("stored"); // after 70 (and 90) typed into the amounts
        QTest::newRow("grade as read: masked, kept") << false << false << true << "51234";
        QTest::newRow("grade as read: shown, changed") << false << false << false << "70";
        QTest::newRow("new grade: typed, stored") << false << true << true << "70";
        QTest::newRow("band as read: masked, kept") << true << false << true << "41234/61234";
        QTest::newRow("band as read: shown, changed") << true << false << false << "70/90";
        QTest::newRow("new band: typed, stored") << true << true << true << "70/90";
    }
    void amountsOfGradesAndBandsFollowHiddenPay()
    {
        QFETCH(bool, band);
        QFETCH(bool, add);
        QFETCH(bool, hidePay);
        QFETCH(QString, stored);
        Fixture fx;
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Salary = hidePay;
        fx.app->SetUserProfile(profile);
        if (!add)
            fx.exec(band ? QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], "
                                          "[uppersalarylimit]) VALUES ('B1', 41234, 61234)")
                         : QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) "
                                          "VALUES ('G1', 51234)"));
        std::unique_ptr<CCodeList> list;
        if (band)
            list = std::make_unique<CSalaryBandList>();
        else
            list = std::make_unique<CSalaryGradeList>();
        list->OnInitialUpdate();
        const int key = band ? int(CSalaryBandDlg::IDC_BAND) : int(CSalaryGradeDlg::IDC_GRADE);
        QString shown;
        whenModalUp([&] {
            shown = ShownText(QApplication::activeModalWidget());
            Values values{{CSalaryGradeDlg::IDC_DESCRIPTION, "Typed"}};
            if (add)
                values.insert(key, band ? "B1" : "G1");
            if (band) {
                values.insert(CSalaryBandDlg::IDC_LOWER, "70");
                values.insert(CSalaryBandDlg::IDC_UPPER, "90");
            } else {
                values.insert(CSalaryGradeDlg::IDC_SALARY, "70");
            }
            fill(values);
            press(IDOK);
            if (QApplication::activeModalWidget())
                press(IDCANCEL);
        });
        if (add)
            list->OnAdd();
        else
            list->OnEdit();
        const bool masked = hidePay && !add;
        QCOMPARE(shown.contains(QStringLiteral("********")), masked);
        QCOMPARE(HoldsAmount(shown, band ? 41234 : 51234), !masked && !add);
        const QString read =
            band ? QStringLiteral("[v-salaryband] WHERE [SalaryBand] = 'B1' AND [Description] = 'Typed' AND "
                                  "ABS([lowersalarylimit] - %1) < 0.001 AND ABS([uppersalarylimit] - %2) < 0.001")
                       .arg(stored.section(QLatin1Char('/'), 0, 0), stored.section(QLatin1Char('/'), 1))
                 : QStringLiteral("[v-salarygrade] WHERE [GradeCode] = 'G1' AND [Description] = 'Typed' AND "
                                  "ABS([SalaryAmount] - %1) < 0.001")
                       .arg(stored);
        QVERIFY2(fx.count(read) == 1, qPrintable(fx.messages.join(QLatin1Char('|'))));
    }

    // Another user, who may see pay, changes the grade's salary or the band's limits while a
    // user whose profile hides them has the same grade or band open: the masked amounts are
    // never written back over the other user's new ones, whichever way the window ends.
    void maskedAmountsKeepAnotherUsersChange_data()
    {
        QTest::addColumn<bool>("band");
        QTest::addColumn<int>("button");
        QTest::newRow("grade, OK: the other user's salary stays") << false << int(IDOK);
        QTest::newRow("grade, Cancel: the other user's salary stays") << false << int(IDCANCEL);
        QTest::newRow("band, OK: the other user's limits stay") << true << int(IDOK);
        QTest::newRow("band, Cancel: the other user's limits stay") << true << int(IDCANCEL);
    }
    void maskedAmountsKeepAnotherUsersChange()
    {
        QFETCH(bool, band);
        QFETCH(int, button);
        Fixture fx;
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Salary = true;
        fx.app->SetUserProfile(profile);
        fx.exec(band ? QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], "
                                      "[uppersalarylimit]) VALUES ('B1', 41234, 61234)")
                     : QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount]) VALUES ('G1', 51234)"));
        std::unique_ptr<CCodeList> list;
        if (band)
            list = std::make_unique<CSalaryBandList>();
        else
            list = std::make_unique<CSalaryGradeList>();
        list->OnInitialUpdate();
        QString theirs;
        bool stayedOpen = false;
        whenModalUp([&] {
            theirs = OtherUserProcess::Run(QStringLiteral("PayStructureTest"),
                                           QStringLiteral("anotherUserChangesTheAmounts"),
                                           {fx.app->GetDataSourceName(), band ? QStringLiteral("band")
                                                                              : QStringLiteral("grade")});
            fill({{CSalaryGradeDlg::IDC_DESCRIPTION, "Typed"}});
            press(button);
            stayedOpen = QApplication::activeModalWidget() != nullptr;
            if (stayedOpen)
                press(IDCANCEL);
        });
        list->OnEdit();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QString theirsKept =
            band ? QStringLiteral("[v-salaryband] WHERE [SalaryBand] = 'B1' AND ABS([lowersalarylimit] - 42000) < "
                                  "0.001 AND ABS([uppersalarylimit] - 62000) < 0.001")
                 : QStringLiteral("[v-salarygrade] WHERE [GradeCode] = 'G1' AND ABS([SalaryAmount] - 52000) < 0.001");
        QVERIFY2(fx.count(theirsKept) == 1, qPrintable(fx.messages.join(QLatin1Char('|'))));
        QCOMPARE(fx.messages, button == IDOK ? QStringList{QStringLiteral("The record has been changed or deleted by "
                                                                          "another user since it was read. Close the "
                                                                          "window and open the record again.")}
                                             : QStringList{});
        QCOMPARE(stayedOpen, button == IDOK);
        QVERIFY(!fx.db()->InTransaction());
    }
    // The other user of maskedAmountsKeepAnotherUsersChange; nothing to do in a run of its own.
    void anotherUserChangesTheAmounts()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 2)
            QSKIP("The other user of maskedAmountsKeepAnotherUsersChange, run by it");
        Fixture fx(other.at(0));
        if (other.at(1) == QLatin1String("grade deleted")) {
            CSalaryGradeList list;
            list.OnInitialUpdate();
            list.OnDelete();
            QCOMPARE(fx.count(QStringLiteral("[v-salarygrade]")), 0L);
            return;
        }
        const bool band = other.at(1) == QLatin1String("band");
        std::unique_ptr<CCodeList> list;
        if (band)
            list = std::make_unique<CSalaryBandList>();
        else
            list = std::make_unique<CSalaryGradeList>();
        list->OnInitialUpdate();
        QVERIFY(!RunRecord(*list, &CCodeList::OnEdit,
                           band ? Values{{CSalaryBandDlg::IDC_LOWER, "42000"}, {CSalaryBandDlg::IDC_UPPER, "62000"}}
                                : Values{{CSalaryGradeDlg::IDC_SALARY, "52000"}}));
    }

    // A new grade starts on the alphabetically first pay period, and is saved with it when
    // the user leaves the combo alone.
    void newGradeTakesTheFirstPayPeriod()
    {
        Fixture fx;
        fx.exec(QStringLiteral("DELETE FROM [v-period]"));
        for (const char* period : {"WEEKLY", "ANNUAL", "MONTHLY"})
            fx.exec(QStringLiteral("INSERT INTO [v-period] ([keyfield]) VALUES ('%1')")
                        .arg(QLatin1String(period)));
        CSalaryGradeList list;
        list.OnInitialUpdate();
        QString shown;
        whenModalUp([&] {
            shown = qobject_cast<QComboBox*>(control(1105))->currentText();
            fill({{1490, "G2"}, {1491, "100"}});
            press(IDOK);
        });
        list.OnAdd();
        QCOMPARE(shown, QStringLiteral("ANNUAL"));
        QCOMPARE(
            fx.count(QStringLiteral("[v-salarygrade] WHERE [GradeCode] = 'G2' AND [PayPeriod] = 'ANNUAL'")),
            1L);
    }

    // A shift that jobs name keeps its name; an unused one may be renamed.
    void shiftNamedByJobsCannotBeRenamed()
    {
        Fixture fx;
        fx.exec(QStringLiteral("INSERT INTO [v-shift] ([ShiftCode], [InUse]) VALUES ('Graveyard', TRUE)"));
        fx.exec(QStringLiteral(
            "INSERT INTO [e-jobs] ([empid], [datefrom], [Shift]) VALUES (1, #2020-01-01 00:00:00#, "
            "'Graveyard')"));
        CShiftList list;
        list.OnInitialUpdate();
        const QList<QTreeWidgetItem*> found =
            list.GetListCtrl()->findItems(QStringLiteral("Graveyard"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        const int row = list.GetListCtrl()->indexOfTopLevelItem(found.first());
        list.GetListCtrl()->SelectRow(row);
        QVERIFY(RunRecord(list, &CCodeList::OnEdit, {{1200, "Evening"}}));
        QCOMPARE(fx.messages.last(), QStringLiteral("This shift is in use. It cannot be renamed."));
        QCOMPARE(fx.count(QStringLiteral("[v-shift] WHERE [ShiftCode] = 'Graveyard'")), 1L);
        QCOMPARE(list.GetListCtrl()->GetCellText(row, 0), QStringLiteral("Graveyard"));

        fx.exec(QStringLiteral("DELETE FROM [e-jobs]"));
        QVERIFY(!RunRecord(list, &CCodeList::OnEdit, {{1200, "Evening"}}));
        QCOMPARE(fx.count(QStringLiteral("[v-shift] WHERE [ShiftCode] = 'Evening'")), 1L);
        QCOMPARE(list.GetListCtrl()->GetCellText(row, 0), QStringLiteral("Evening"));
    }

    // A post's positions and shares keep within what their columns hold on either engine: a
    // number past it is refused in the program's words and nothing is stored; the most is
    // stored and read back as typed.
    void postNumbersWithinTheirColumns_data()
    {
        QTest::addColumn<QString>("positions");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::newRow("positions past the most") << "70000" << "1" << "Please enter an integer between 0 and 32767.";
        QTest::newRow("positions one past the most")
            << "32768" << "1" << "Please enter an integer between 0 and 32767.";
        QTest::newRow("shares past the most") << "3" << "70000" << "Please enter an integer between 1 and 32767.";
        QTest::newRow("the most of each") << "32767" << "32767" << QString();
    }
    void postNumbersWithinTheirColumns()
    {
        QFETCH(QString, positions);
        QFETCH(QString, shares);
        QFETCH(QString, message);
        Fixture fx;
        CPostList list;
        list.OnInitialUpdate();
        QCOMPARE(RunRecord(list, &CCodeList::OnAdd,
                           {{CPostDlg::IDC_POST, "ZZ Post"}, {CPostDlg::IDC_POSITIONS, positions},
                            {CPostDlg::IDC_SHARES, shares}}),
                 !message.isEmpty());
        QCOMPARE(fx.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(fx.count(QStringLiteral("[v-position] WHERE [keyfield] = 'ZZ Post'")), message.isEmpty() ? 1L : 0L);
        if (message.isEmpty())
            QCOMPARE(fx.count(QStringLiteral("[v-position] WHERE [keyfield] = 'ZZ Post' AND [number] = %1 AND "
                                             "[shares] = %2")
                                  .arg(positions, shares)),
                     1L);
    }

    // The post a post reports to, deleted by another user while its window stood (nothing
    // reported to it, so his delete passed), refuses the save in words and stores nothing;
    // still there, it is stored. A post another reports to is in use.
    void reportsToAPostDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("still there: stored") << false;
        QTest::newRow("deleted meanwhile: refused") << true;
    }
    void reportsToAPostDeletedMeanwhile()
    {
        QFETCH(bool, deleted);
        Fixture fx;
        fx.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [InUse]) VALUES ('ZZ Boss', TRUE)"));
        fx.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [InUse]) VALUES ('ZZ Clerk', TRUE)"));
        CPostList list;
        list.OnInitialUpdate();
        const QList<QTreeWidgetItem*> found = list.GetListCtrl()->findItems(QStringLiteral("ZZ Clerk"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list.GetListCtrl()->SelectRow(list.GetListCtrl()->indexOfTopLevelItem(found.first()));
        bool stayedOpen = false;
        whenModalUp([&] {
            fill({{CPostDlg::IDC_REPORTSTO, "ZZ Boss"}});
            if (deleted) {
                const std::unique_ptr<CDatabase> other = TestDb::open(fx.app->GetDataSourceName());
                other->ExecuteSQL(QStringLiteral("DELETE FROM [v-position] WHERE [keyfield] = 'ZZ Boss'"));
            }
            press(IDOK);
            stayedOpen = QApplication::activeModalWidget() != nullptr;
            if (stayedOpen)
                press(IDCANCEL);
        });
        list.OnEdit();
        QCOMPARE(stayedOpen, deleted);
        QCOMPARE(fx.messages,
                 deleted ? QStringList{QStringLiteral("This post has been deleted by another user.")} : QStringList());
        QCOMPARE(fx.count(QStringLiteral("[v-position] WHERE [keyfield] = 'ZZ Clerk' AND [ReportsTo] = 'ZZ Boss'")),
                 deleted ? 0L : 1L);
        if (deleted)
            return;
        const QList<QTreeWidgetItem*> boss = list.GetListCtrl()->findItems(QStringLiteral("ZZ Boss"), Qt::MatchExactly);
        QCOMPARE(boss.size(), 1);
        list.GetListCtrl()->SelectRow(list.GetListCtrl()->indexOfTopLevelItem(boss.first()));
        list.OnDelete();
        QCOMPARE(fx.messages, QStringList{QStringLiteral("This post is in use. Cannot delete.")});
        QCOMPARE(fx.count(QStringLiteral("[v-position] WHERE [keyfield] = 'ZZ Boss'")), 1L);
    }
};

PERSONNEL_TEST(PayStructureTest)
#include "tst_PayStructure.moc"
