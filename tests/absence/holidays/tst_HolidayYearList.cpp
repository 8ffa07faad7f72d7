#include "CodeListHarness.h"
#include "DBException.h"
#include "DateFunctions.h"
#include "HeldWriteLock.h"
#include "HolidayAllocationRun.h"
#include "HolProfileYearDlg.h"
#include "HolProfileYearList.h"
#include "HolYearDescDlg.h"
#include "HolidayYears.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "SavePause.h"
#include "SaveUnderWay.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "WriteCheck.h"

#include <QScopeGuard>
#include <QTest>

using namespace CodeListHarness;

namespace {

QString shownDate(const QDate& date)
{
    return StoredDateToDisplay(QDateToStoredDate(date));
}

} // namespace

// The company holiday years: the list, the dialog that adds a year and the description
// dialog of a personal year.
class HolidayYearListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fx;

    void companyYear(const char* profile, const char* year, const char* start, const char* end)
    {
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) "
                                "VALUES ('%1', '%2', #%3#, #%4#)")
                     .arg(QLatin1String(profile), QLatin1String(year), QLatin1String(start), QLatin1String(end)));
    }
    // Runs the dialog with the values, saving; the texts of the dates it proposed, and
    // whether it saved.
    bool runDialog(const Values& values, QString* proposed = nullptr)
    {
        CHolProfileYearDlg dialog;
        whenModalUp([&] {
            if (proposed)
                *proposed = qobject_cast<QLineEdit*>(control(CHolProfileYearDlg::IDC_START))->text() +
                            QLatin1Char('-') + qobject_cast<QLineEdit*>(control(CHolProfileYearDlg::IDC_END))->text();
            // The profile first, as a user picks it: choosing it proposes dates.
            fill({{CHolProfileYearDlg::IDC_PROFILE, values.value(CHolProfileYearDlg::IDC_PROFILE)}});
            fill(values);
            press(IDOK);
            if (QApplication::activeModalWidget() == &dialog)
                press(IDCANCEL);
        });
        return dialog.DoModal() == IDOK;
    }

    // The list's Add with 2001 of the profile (01/01/2001-31/12/2001) typed, what is given run
    // just before OK; a refused save keeps the dialog open with what was typed, returned.
    QStringList addTheYear(CHolProfileYearList& list, const char* profile, const std::function<void()>& beforeOk = {})
    {
        QStringList typed;
        whenModalUp([&] {
            fill({{CHolProfileYearDlg::IDC_PROFILE, profile}});
            fill({{CHolProfileYearDlg::IDC_YEAR, "2001"},
                  {CHolProfileYearDlg::IDC_START, "01/01/2001"},
                  {CHolProfileYearDlg::IDC_END, "31/12/2001"}});
            if (beforeOk)
                beforeOk();
            press(IDOK);
            if (QApplication::activeModalWidget()) {
                for (int id : {CHolProfileYearDlg::IDC_YEAR, CHolProfileYearDlg::IDC_START, CHolProfileYearDlg::IDC_END})
                    typed << qobject_cast<QLineEdit*>(control(id))->text();
                press(IDCANCEL);
            }
        });
        list.OnAdd();
        return typed;
    }

    // The one year of the list, and an employee who may book holidays in it.
    void bookableYear()
    {
        fx->exec(QStringLiteral("DELETE FROM [v-holyear]"));
        // A company profile of the profiles' list, as every holiday booked under it names.
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        companyYear("Plan", "2001/02", "2001-04-01", "2002-03-31");
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (7, 'Adams', 'Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open]) VALUES (7, '2001/02', 20, 0, 'Plan', TRUE)"));
    }

private slots:
    void init()
    {
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<Fixture>(other.at(0));
            return;
        }
        fx = std::make_unique<Fixture>();
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Admin')"));
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Company')"));
    }
    void cleanup() { fx.reset(); }

    // A profile's first year runs a year from today; a later one starts the day after its
    // latest year and ends the day before the next anniversary, 29 February included.
    void proposedDates_data()
    {
        QTest::addColumn<QString>("latest"); // "start|end" of the latest year; empty: none
        QTest::addColumn<QString>("proposed");
        const QDate today = QDate::currentDate();
        QTest::newRow("first year") << "" << shownDate(today) + QLatin1Char('-') + shownDate(PersonalHolidayYearEnd(today));
        QTest::newRow("April years") << "1999-04-06|2000-04-05" << "06/04/2000-05/04/2001";
        QTest::newRow("calendar years") << "2027-01-01|2027-12-31" << "01/01/2028-31/12/2028";
        QTest::newRow("after a year ending 28 February") << "2022-03-01|2023-02-28" << "01/03/2023-29/02/2024";
        QTest::newRow("after a year ending 29 February") << "2023-03-01|2024-02-29" << "01/03/2024-28/02/2025";
        QTest::newRow("after a year from 29 February") << "2024-02-29|2025-02-27" << "28/02/2025-27/02/2026";
        QTest::newRow("after a year from 28 February") << "2027-02-28|2028-02-28" << "29/02/2028-27/02/2029";
        QTest::newRow("after a short year") << "2026-01-01|2026-03-31" << "01/04/2026-31/03/2027";
    }
    void proposedDates()
    {
        QFETCH(QString, latest);
        QFETCH(QString, proposed);
        if (!latest.isEmpty()) {
            const QByteArray start = latest.section(QLatin1Char('|'), 0, 0).toLatin1();
            const QByteArray end = latest.section(QLatin1Char('|'), 1, 1).toLatin1();
            companyYear("Admin", "latest", start.constData(), end.constData());
        }
        // The first profile in order is Admin.
        QString dates;
        runDialog({}, &dates);
        QCOMPARE(dates, proposed);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("refusal"); // empty: saved
        const QString overlap = QStringLiteral("Holiday year within this date range already exists for this profile.");
        QTest::newRow("no name") << "Company" << "" << "01/01/2001" << "31/12/2001" << "Holiday year must be entered.";
        QTest::newRow("a bar") << "Company" << "20|01" << "01/01/2001" << "31/12/2001" << "Invalid character entered.";
        QTest::newRow("an apostrophe") << "Company" << "'01" << "01/01/2001" << "31/12/2001"
                                       << "Invalid character entered.";
        QTest::newRow("name taken") << "Company" << "2000" << "01/01/2001" << "31/12/2001"
                                    << "A holiday year with this name already exists for this profile.";
        QTest::newRow("same name, other profile") << "Admin" << "2000" << "01/01/2000" << "31/12/2000" << "";
        QTest::newRow("no such date") << "Company" << "2001" << "31/02/2001" << "31/12/2001" << "Invalid date.";
        QTest::newRow("reversed") << "Company" << "2001" << "01/01/2001" << "31/12/2000" << "Invalid date range.";
        QTest::newRow("starts on the last day") << "Company" << "2001" << "31/12/2000" << "30/12/2001" << overlap;
        QTest::newRow("starts the day after") << "Company" << "2001" << "01/01/2001" << "31/12/2001" << "";
        QTest::newRow("inside") << "Company" << "mid" << "01/03/2000" << "30/06/2000" << overlap;
        QTest::newRow("around") << "Company" << "all" << "01/01/1999" << "31/12/2001" << overlap;
        QTest::newRow("typed name holding %1 and %3")
            << "Company" << WriteCheck::kTypedText << "01/01/2001" << "31/12/2001" << "";
        QTest::newRow("typed name holding %1 and %3, overlapping")
            << "Company" << WriteCheck::kTypedText << "01/03/2000" << "30/06/2000" << overlap;
    }
    void saveChecks()
    {
        QFETCH(QString, profile);
        QFETCH(QString, year);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, refusal);
        companyYear("Company", "2000", "2000-01-01", "2000-12-31");
        const bool saved = runDialog({{CHolProfileYearDlg::IDC_PROFILE, profile},
                                      {CHolProfileYearDlg::IDC_YEAR, year},
                                      {CHolProfileYearDlg::IDC_START, start},
                                      {CHolProfileYearDlg::IDC_END, end}});
        QCOMPARE(saved, refusal.isEmpty());
        QCOMPARE(fx->messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(fx->count(QStringLiteral("[v-holyear]")), refusal.isEmpty() ? 2L : 1L);
    }

    // Profiles in order, each one's years newest first; an added year takes its place; a
    // year with a booking stays.
    void listOrderAddAndDelete()
    {
        companyYear("Company", "2003/04", "2003-04-06", "2004-04-05");
        companyYear("Company", "2001/02", "2001-04-06", "2002-04-05");
        companyYear("Admin", "2001", "2001-01-01", "2001-12-31");
        CHolProfileYearList list;
        list.OnInitialUpdate();
        auto* rows = list.GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);
        QCOMPARE(rowText(rows, 0), QStringLiteral("Admin|2001|01/01/2001|31/12/2001"));
        QCOMPARE(rowText(rows, 1), QStringLiteral("Company|2003/04|06/04/2003|05/04/2004"));
        QCOMPARE(CHolProfileYearList::FindInsertRow(rows, QStringLiteral("Company"), QStringLiteral("2002/03")), 2);
        QCOMPARE(CHolProfileYearList::FindInsertRow(rows, QStringLiteral("Zed"), QStringLiteral("2002")), 3);

        whenModalUp([] {
            fill({{CHolProfileYearDlg::IDC_PROFILE, "Company"}});
            fill({{CHolProfileYearDlg::IDC_YEAR, "2002/03"},
                  {CHolProfileYearDlg::IDC_START, "06/04/2002"},
                  {CHolProfileYearDlg::IDC_END, "05/04/2003"}});
            press(IDOK);
        });
        list.OnAdd();
        QCOMPARE(rowText(rows, 2), QStringLiteral("Company|2002/03|06/04/2002|05/04/2003"));
        QCOMPARE(rows->GetSelectedRow(), 2);

        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) "
                                "VALUES (1, 'Company', '2002/03', #2002-08-01#, #2002-08-02#)"));
        list.OnDelete();
        QCOMPARE(fx->messages.last(), QStringLiteral("Records exist which use this holiday year. Unable to delete."));
        QCOMPARE(rows->GetRowCount(), 4);
        rows->SelectRow(1);
        list.OnDelete();
        QCOMPARE(fx->messages.last(), QStringLiteral("Do you want to permanently delete this holiday year?"));
        QCOMPARE(rows->GetRowCount(), 3);
        QCOMPARE(fx->count(QStringLiteral("[v-holyear] WHERE [YearNo] = '2003/04'")), 0L);
    }

    // Another user books a holiday in the year, through the holiday dialog in a program of his
    // own, while this user answers the delete's question: the delete counts the bookings again
    // under its hold and refuses in the same words, the year kept and still listed.
    void aHolidayBookedWhileTheQuestionStandsKeepsTheYear()
    {
        bookableYear();
        CHolProfileYearList list;
        list.OnInitialUpdate();
        auto* rows = list.GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);
        QString theirs = QStringLiteral("not run");
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            if (shown.size() == 1)
                theirs = OtherUserProcess::Run(QStringLiteral("HolidayDlgTest"), QStringLiteral("anotherUserAddsAHoliday"),
                                               {fx->app->GetDataSourceName(), QStringLiteral("06/06/2001"),
                                                QStringLiteral("07/06/2001")});
            return int(IDYES);
        });
        list.OnDelete();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(shown, (QStringList{QStringLiteral("Do you want to permanently delete this holiday year?"),
                                     QStringLiteral("Records exist which use this holiday year. Unable to delete.")}));
        QCOMPARE(fx->count(QStringLiteral("[v-holyear] WHERE [YearNo] = '2001/02'")), 1L);
        QCOMPARE(fx->count(QStringLiteral("[e-hols] WHERE [YearNo] = '2001/02'")), 1L);
        QCOMPARE(rows->GetRowCount(), 1);
    }

    // Another user's holiday save in the year is under way (written, not yet committed) when
    // the delete runs: the delete waits for it, counts it and refuses.
    void aHolidayBeingSavedWhileTheDeleteRunsKeepsTheYear()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        bookableYear();
        CHolProfileYearList list;
        list.OnInitialUpdate();
        SaveUnderWay other(fx->app->GetDataSourceName(),
                           QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) "
                                          "VALUES (7, 'Plan', '2001/02', #2001-06-06#, #2001-06-07#)"));
        list.OnDelete();
        other.ended();
        QCOMPARE(fx->messages.last(), QStringLiteral("Records exist which use this holiday year. Unable to delete."));
        QCOMPARE(fx->count(QStringLiteral("[v-holyear] WHERE [YearNo] = '2001/02'")), 1L);
    }

    // The global holiday allocation books Adams and Brown (Admin) and then Cole (Company),
    // while another user deletes Company's year through this list in a program of his own:
    // his delete comes once the run has booked Adams, before it reaches Cole. The run holds
    // every year it books into before its first booking, so his delete waits for the run
    // rather than the two waiting for each other, then counts Cole's holiday and is refused
    // in the list's words: the year kept, no holiday in a year that is gone, the audit true.
    // (On SQLite the run's write lock from its start keeps the delete out whole, and no
    // connection is seen waiting for it, so the delete may as well begin after the run.)
    void aYearDeletedWhileTheAllocationRunsWaitsForIt()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the run holds the write lock before it reads: the delete waits for it whole");
        const QString connect = fx->app->GetDataSourceName();
        companyYear("Admin", "2001", "2001-01-01", "2001-12-31");
        companyYear("Company", "2001", "2001-01-01", "2001-12-31");
        const char* names[] = {"Adams", "Brown", "Cole"};
        for (int id = 1; id <= 3; ++id)
            fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile], [dateemploy], "
                                    "[holdays]) VALUES (%1, '%2', '%3', #2000-01-01#, 20)")
                         .arg(id)
                         .arg(QLatin1String(names[id - 1]), id < 3 ? QStringLiteral("Admin") : QStringLiteral("Company")));
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        std::unique_ptr<OtherUserProcess::Running> other;
        int pauses = 0;
        SetSavePauseHook([&] {
            if (++pauses != 2)
                return;
            other = std::make_unique<OtherUserProcess::Running>(
                QStringLiteral("HolidayYearListTest"), QStringLiteral("anotherUserDeletesAYear"),
                QStringList{connect, QStringLiteral("Company"), QStringLiteral("2001")});
            QVERIFY(TestWait::UntilAnotherWaits(
                *watch, [&] { return other->Process().state() == QProcess::NotRunning; }));
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        CHolidayAllocationRun run({QStringLiteral("2001-06-05 00:00:00"), QStringLiteral("2001-06-06 00:00:00"), 2, {}},
                                  {1, 2, 3}, QString(), false);
        const bool ran = run.Run(*fx->db());
        QVERIFY(other);
        const QString theirs = other->End();
        QVERIFY2(ran, qPrintable(run.Error()));
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(run.Updated().size(), size_t(3));
        QCOMPARE(run.Updated().back().profile, QStringLiteral("Company"));
        QCOMPARE(fx->count(QStringLiteral("[v-holyear] WHERE [Profile] = 'Company' AND [YearNo] = '2001'")), 1L);
        QCOMPARE(fx->count(QStringLiteral("[e-hols]")), 3L);
        QCOMPARE(fx->count(QStringLiteral("[e-hols] WHERE NOT EXISTS (SELECT 1 FROM [v-holyear] y WHERE y.[Profile] = "
                                          "[e-hols].[Profile] AND y.[YearNo] = [e-hols].[YearNo])")),
                 0L);
    }

    // The other user's delete of aYearDeletedWhileTheAllocationRunsWaitsForIt: the year named
    // chosen on the list and deleted, Yes answered; refused because of the holiday booked.
    void anotherUserDeletesAYear()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of aYearDeletedWhileTheAllocationRunsWaitsForIt, run by it");
        CHolProfileYearList list;
        list.OnInitialUpdate();
        auto* rows = list.GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);
        int row = -1;
        for (int index = 0; index < rows->GetRowCount(); ++index)
            if (rows->GetCellText(index, 0) == other.at(1) && rows->GetCellText(index, 1) == other.at(2))
                row = index;
        QVERIFY(row >= 0);
        rows->SelectRow(row);
        list.OnDelete();
        QCOMPARE(fx->messages, (QStringList{QStringLiteral("Do you want to permanently delete this holiday year?"),
                                            QStringLiteral("Records exist which use this holiday year. Unable to delete.")}));
    }

    // Another user adds a year, through this dialog in a program of his own, just as this
    // user's Add begins its transaction (before its first statement there): the Add holds
    // before it reads, so it waits for his save rather than being refused as busy, and then
    // checks the name and the dates again against what he stored, refusing in the dialog's
    // words once the transaction is over, the typing kept.
    void anotherUsersYearSavedAsTheAddBegins_data()
    {
        QTest::addColumn<QString>("profile"); // his year
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("refusal"); // of this user's 2001 of Company, 01/01/2001-31/12/2001
        QTest::newRow("another profile's year") << "Admin" << "2001" << "01/01/2001" << "31/12/2001" << "";
        QTest::newRow("another year of the profile") << "Company" << "1999" << "01/01/1999" << "31/12/1999" << "";
        QTest::newRow("the same name") << "Company" << "2001" << "01/01/2003" << "31/12/2003"
                                       << "A holiday year with this name already exists for this profile.";
        QTest::newRow("overlapping dates") << "Company" << "2001/02" << "01/06/2001" << "31/05/2002"
                                           << "Holiday year within this date range already exists for this profile.";
    }
    void anotherUsersYearSavedAsTheAddBegins()
    {
        QFETCH(QString, profile);
        QFETCH(QString, year);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, refusal);
        companyYear("Company", "2000", "2000-01-01", "2000-12-31");
        CHolProfileYearList list;
        list.OnInitialUpdate();
        auto* rows = list.GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);

        static CDatabase* mine = nullptr;
        static QStringList theirs;
        static QString theirEnd;
        static bool ran = false;
        mine = fx->db();
        theirs = {fx->app->GetDataSourceName(), profile, year, start, end};
        theirEnd = QStringLiteral("not run");
        ran = false;
        OdbcStatement::SetObserver([](CDatabase& db, const QString&, const std::vector<QVariant>&) {
            if (&db != mine || ran || !db.InTransaction())
                return;
            ran = true;
            theirEnd = OtherUserProcess::Run(QStringLiteral("HolidayYearListTest"), QStringLiteral("anotherUserAddsAYear"),
                                             theirs);
        });
        const auto restore = qScopeGuard([] { WriteCheck::Install(); });

        const QStringList typed = addTheYear(list, "Company");
        QVERIFY2(theirEnd.isEmpty(), qPrintable(theirEnd));
        QCOMPARE(fx->messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(typed, refusal.isEmpty() ? QStringList() : (QStringList{"2001", "01/01/2001", "31/12/2001"}));
        QCOMPARE(fx->count(QStringLiteral("[v-holyear] WHERE [Profile] = 'Company' AND [YearNo] = '2001' AND "
                                          "[StartDate] = #2001-01-01#")),
                 refusal.isEmpty() ? 1L : 0L);
        QCOMPARE(fx->count(QStringLiteral("[v-holyear] WHERE [Profile] = '%1' AND [YearNo] = '%2'").arg(profile, year)), 1L);
        QCOMPARE(fx->count(QStringLiteral("[v-holyear]")), refusal.isEmpty() ? 3L : 2L);
        QCOMPARE(rows->GetRowCount(), refusal.isEmpty() ? 2 : 1);
    }

    // Another user's delete of the profile commits just as the Add begins its transaction:
    // the Add finds the profile gone under its hold and refuses in words once the transaction
    // is over; no year is stored for a profile that is not there.
    void aProfileDeletedAsTheAddBeginsRefusesTheYear()
    {
        static CDatabase* mine = nullptr;
        static std::unique_ptr<CDatabase> other;
        static bool ran = false;
        mine = fx->db();
        other = TestDb::open(fx->app->GetDataSourceName());
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        ran = false;
        OdbcStatement::SetObserver([](CDatabase& db, const QString&, const std::vector<QVariant>&) {
            if (&db != mine || ran || !db.InTransaction())
                return;
            ran = true;
            other->BeginTrans();
            OdbcStatement(*other).execDirect(
                other->rewrite(QStringLiteral("DELETE FROM [vHolYearProfiles] WHERE [keyfield] = 'Admin'")));
            other->CommitTrans();
        });
        const auto restore = qScopeGuard([] {
            WriteCheck::Install();
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
            other.reset();
        });
        CHolProfileYearList list;
        list.OnInitialUpdate();
        const bool saved = runDialog({{CHolProfileYearDlg::IDC_PROFILE, "Admin"},
                                      {CHolProfileYearDlg::IDC_YEAR, "2001"},
                                      {CHolProfileYearDlg::IDC_START, "01/01/2001"},
                                      {CHolProfileYearDlg::IDC_END, "31/12/2001"}});
        QVERIFY(ran);
        QVERIFY(!saved);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("This holiday year profile has been deleted by another user.")});
        QCOMPARE(fx->count(QStringLiteral("[v-holyear]")), 0L);
    }

    // Another user deleted the profile while this user's Add dialog showed it: OK is refused
    // in words, nothing stored, and the dialog stays open with what was typed.
    void aProfileDeletedWhileTheDialogIsOpenKeepsTheTyping()
    {
        std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
        CHolProfileYearList list;
        list.OnInitialUpdate();
        const QStringList typed = addTheYear(list, "Admin", [&] {
            other->ExecuteSQL(QStringLiteral("DELETE FROM [vHolYearProfiles] WHERE [keyfield] = 'Admin'"));
        });
        QCOMPARE(fx->messages, QStringList{QStringLiteral("This holiday year profile has been deleted by another user.")});
        QCOMPARE(typed, (QStringList{"2001", "01/01/2001", "31/12/2001"}));
        QCOMPARE(fx->count(QStringLiteral("[v-holyear]")), 0L);
    }

    // An Add the database refuses says why in words, whatever refuses it: another user's save
    // that holds the profile past the wait, or a driver failing without a reason of its own.
    // Nothing is stored and the dialog keeps what was typed.
    void aRefusedAddSaysWhy_data()
    {
        QTest::addColumn<bool>("locked"); // else the read fails without a reason
        QTest::addColumn<QString>("refusal");
        QTest::newRow("held past the wait: told to try again")
            << true << "Another user is saving to the database just now, so this could not be done. Please try again in a moment.";
        QTest::newRow("failed without a reason: told so")
            << false << "The database refused this without saying why, so it could not be done. Please try again in a "
                        "moment; if it goes on, tell the administrator.";
    }
    void aRefusedAddSaysWhy()
    {
        QFETCH(bool, locked);
        QFETCH(QString, refusal);
        fx.reset();
        const QString connect = TestDb::freshWithSchema();
        fx = std::make_unique<Fixture>(HeldWriteLock::ShortLockWait(connect));
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Company')"));
        CHolProfileYearList list;
        list.OnInitialUpdate();

        static bool armed = false;
        armed = false;
        OdbcStatement::SetObserver([](CDatabase&, const QString& sql, const std::vector<QVariant>&) {
            if (armed && sql.contains(QLatin1String("v-holyear"))) {
                armed = false;
                throw CDBException(SQL_ERROR, SQL_HANDLE_STMT, SQL_NULL_HSTMT);
            }
        });
        const auto restore = qScopeGuard([] { WriteCheck::Install(); });
        std::unique_ptr<HeldWriteLock> lock;
        if (locked)
            lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[vHolYearProfiles]"),
                                                   QStringLiteral("[keyfield] = 'Company'"));
        const QStringList typed = addTheYear(list, "Company", [&] { armed = !locked; });
        lock.reset();
        QCOMPARE(fx->messages, QStringList{refusal});
        QCOMPARE(typed, (QStringList{"2001", "01/01/2001", "31/12/2001"}));
        QCOMPARE(fx->count(QStringLiteral("[v-holyear]")), 0L);
    }

    // The other user's Add of anotherUsersYearSavedAsTheAddBegins; nothing to do in a run of
    // its own.
    void anotherUserAddsAYear()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 5)
            QSKIP("The other user of anotherUsersYearSavedAsTheAddBegins, run by it");
        QVERIFY2(runDialog({{CHolProfileYearDlg::IDC_PROFILE, other.at(1)},
                            {CHolProfileYearDlg::IDC_YEAR, other.at(2)},
                            {CHolProfileYearDlg::IDC_START, other.at(3)},
                            {CHolProfileYearDlg::IDC_END, other.at(4)}}),
                 qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A new year goes into its profile's block, the blocks ordered as the database orders
    // them, without regard to case.
    void insertRowIgnoresCase_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("row");
        QTest::newRow("first profile, older year") << "admin" << "2000" << 1;
        QTest::newRow("first profile, newer year") << "admin" << "2002" << 0;
        QTest::newRow("between lower and upper case") << "Beta" << "2001" << 1;
        QTest::newRow("inside a block") << "Company" << "2002/03" << 2;
        QTest::newRow("a block typed in another case") << "COMPANY" << "2002/03" << 2;
        QTest::newRow("before the last block") << "Mid" << "2001" << 3;
        QTest::newRow("last block, older year") << "zed" << "2000" << 4;
    }
    void insertRowIgnoresCase()
    {
        QFETCH(QString, profile);
        QFETCH(QString, year);
        QFETCH(int, row);
        companyYear("zed", "2001", "2001-01-01", "2001-12-31");
        companyYear("Company", "2003/04", "2003-04-06", "2004-04-05");
        companyYear("admin", "2001", "2001-01-01", "2001-12-31");
        companyYear("Company", "2001/02", "2001-04-06", "2002-04-05");
        CHolProfileYearList list;
        list.OnInitialUpdate();
        auto* rows = list.GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);
        QCOMPARE(rowText(rows, 0), QStringLiteral("admin|2001|01/01/2001|31/12/2001"));
        QCOMPARE(rowText(rows, 3), QStringLiteral("zed|2001|01/01/2001|31/12/2001"));
        QCOMPARE(CHolProfileYearList::FindInsertRow(rows, profile, year), row);
    }

    // A personal year's name: blanks only and the code characters are refused.
    void description()
    {
        const QByteArray tooLong(51, 'x');
        for (const char* text : {"   ", "a'b", tooLong.constData(), "2024/25"}) {
            CHolYearDescDlg dialog;
            whenModalUp([&] {
                fill({{CHolYearDescDlg::IDC_DESCRIPTION, text}});
                press(IDOK);
                if (QApplication::activeModalWidget() == &dialog)
                    press(IDCANCEL);
            });
            const bool saved = dialog.DoModal() == IDOK;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Holiday Year Description"));
            QCOMPARE(saved, QByteArray(text) == "2024/25");
        }
        QCOMPARE(fx->messages, (QStringList{"Description must be entered.", "Invalid character entered.",
                                            "Description: Please enter no more than 50 characters."}));
    }
};

PERSONNEL_TEST(HolidayYearListTest)
#include "tst_HolidayYearList.moc"
