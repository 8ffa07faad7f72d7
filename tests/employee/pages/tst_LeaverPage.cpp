#include "WorkPagesFixture.h"

#include "AbsenceDlg.h"
#include "AbsenceSet.h"
#include "JobDlg.h"
#include "JobSet.h"
#include "MaskedEdit.h"
#include "OtherUserProcess.h"
#include "PayHistoryDlg.h"
#include "SalarySet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr long kEmployee = 2;
constexpr long kReportee = 3;

const QString kCloseRows = QStringLiteral("This employee has a job or salary record open. Do you wish to close it?");
const QString kEndAbsence =
    QStringLiteral("Do you wish to set the end date of the employee's open ended absence to their leaving date?");
const QString kDeleteAbsence =
    QStringLiteral("The employee has an open ended absence starting after they left. Do you wish to delete it?");
const QString kOpenActions =
    QStringLiteral("This employee has open actions against them in the Veltro Personnel Action Diary.");

} // namespace

// The Leaver page: its checks, and the tidying of a leaver's open job and pay rows, open-ended
// absence and diary inside the window's one save.
class LeaverPageTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

    const QDate started{2020, 1, 6};
    const QDate leaving{2024, 5, 31};

    CEmpPage15* openLeaver(long empid, CEmpView** viewOut = nullptr)
    {
        CEmpView* view = open(empid);
        if (viewOut)
            *viewOut = view;
        return view ? show<CEmpPage15>(view, EmpPage::Leaver) : nullptr;
    }
    static void tickLeft(CEmpPage15* page, bool on)
    {
        auto* box = page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT);
        if (box->isChecked() != on)
            box->click();
    }
    static void setDateLeft(CEmpPage15* page, const QString& date)
    {
        page->GetDlgItem<CMaskedEdit>(CEmpPage15::IDC_DATE_LEFT)->SetData(date);
    }
    QString rowEnd(const char* table, const QDate& from)
    {
        return day(QStringLiteral("SELECT [dateto] FROM %1 WHERE [empid] = %2 AND [datefrom] = %3")
                       .arg(QLatin1String(table))
                       .arg(kEmployee)
                       .arg(sql(from)));
    }
    void addOpenEndedAbsence(const QDate& from)
    {
        exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [OpenEnded]) "
                            "VALUES (%1, %2, %2, 1, TRUE)")
                 .arg(kEmployee)
                 .arg(sql(from)));
    }
    // The database refuses to write the employee whose surname is "Refuse".
    void refuseSurname()
    {
        if (TestDb::isPostgres())
            exec(QStringLiteral("ALTER TABLE [Employee] ADD CONSTRAINT [NoRefuse] CHECK ([Surname] <> 'Refuse')"));
        else
            exec(QStringLiteral("CREATE TRIGGER [NoRefuse] BEFORE UPDATE ON [Employee] WHEN NEW.[Surname] = 'Refuse' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    // The employee a leaver whose job in Back Clerk (of the places given) is still current,
    // and the reportee holding it beside him.
    void leaverWithAHolderBeside(int places)
    {
        exec(QStringLiteral("DELETE FROM [v-position] WHERE [keyfield] = 'Back Clerk'"));
        exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) VALUES ('Back Clerk', "
                            "%1, 1, TRUE)")
                 .arg(places));
        exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = %1 WHERE [empid] = %2")
                 .arg(sql(leaving))
                 .arg(kEmployee));
        for (long empid : {kEmployee, kReportee})
            exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (%1, %2, 'Back Clerk')")
                     .arg(empid)
                     .arg(sql(started)));
    }

    // leaverWithAHolderBeside with the post's two places, a third employee (77) who holds no
    // job, and the leaver's page open with Left unticked.
    CEmpPage15* leaverTakenBackBesideAThird(CEmpView** view)
    {
        leaverWithAHolderBeside(2);
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [left]) VALUES (77, 'Third', FALSE)"));
        CEmpPage15* page = openLeaver(kEmployee, view);
        if (page)
            tickLeft(page, false);
        return page;
    }

private slots:
    void init()
    {
        if (setUpOrJoin())
            return;
        for (long empid : {kEmployee, kReportee})
            exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = %1, [left] = FALSE, [dateleft] = NULL, "
                                "[leavereas] = NULL, [reemploy] = FALSE, [ReportsTo] = 0 WHERE [empid] = %2")
                     .arg(sql(started))
                     .arg(empid));
        for (const char* table : {"[e-jobs]", "[e-payhist]", "[e-absence]", "[e-hols]", "[Action_Diary_Personnel]"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    void cleanup() { tearDown(); }

    // The date's checks: required while Left is ticked, a date in any case, not before the
    // start; the first refusal is shown and the page keeps what was typed.
    void dateChecks_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("left without a date") << true << "" << "Invalid date.";
        QTest::newRow("left with no such day") << true << "31/02/2024" << "Invalid date.";
        QTest::newRow("not left, no such day") << false << "31/02/2024" << "Invalid date.";
        QTest::newRow("not left, no date") << false << "" << "";
        QTest::newRow("before the start") << true << "05/01/2020" << "Date must be after employee join date.";
        QTest::newRow("on the first day") << true << "06/01/2020" << "";
        const QString range = QStringLiteral("Date Left must be between 01/01/1900 and 31/12/2099.");
        QTest::newRow("past the employment dates' range") << true << "01/01/9999" << range;
        QTest::newRow("on the employment dates' last day") << true << "31/12/2099" << "";
    }
    void dateChecks()
    {
        QFETCH(bool, left);
        QFETCH(QString, date);
        QFETCH(QString, message);
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, left);
        setDateLeft(page, date);
        messages.clear();
        QCOMPARE(view->SaveRecord(true), message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = %2")
                               .arg(kEmployee)
                               .arg(left ? "TRUE" : "FALSE")),
                     1L);
            return;
        }
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(QApplication::focusWidget(), page->GetDlgItem(CEmpPage15::IDC_DATE_LEFT));
        QCOMPARE(page->GetDlgItemText(CEmpPage15::IDC_DATE_LEFT).trimmed(), date.isEmpty() ? "/  /" : date);
        QVERIFY(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked() == left);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = TRUE").arg(kEmployee)),
                 0L);
    }

    // One save closes the open pay and job rows at the leaving date (a row starting later on
    // its own first day), ends the open-ended absence on that day and warns of open actions.
    void leavingTidiesInOneSave()
    {
        const QDate payFrom(2024, 6, 1), jobFrom(2024, 5, 1);
        exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay]) VALUES (%1, %2, NULL, 1)")
                 .arg(kEmployee)
                 .arg(sql(payFrom)));
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto]) VALUES (%1, %2, #1899-12-30#)")
                 .arg(kEmployee)
                 .arg(sql(jobFrom)));
        addOpenEndedAbsence(leaving);
        exec(QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [EmpID], [Status]) VALUES (900, %1, FALSE)")
                 .arg(kEmployee));
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, true);
        setDateLeft(page, shown(leaving));
        messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(messages, (QStringList{kCloseRows, kEndAbsence, kOpenActions}));
        QCOMPARE(rowEnd("[e-payhist]", payFrom), payFrom.toString(Qt::ISODate));
        QCOMPARE(rowEnd("[e-jobs]", jobFrom), leaving.toString(Qt::ISODate));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [empid] = %1 AND [OpenEnded] = FALSE AND "
                                      "[dateto] = %2")
                           .arg(kEmployee)
                           .arg(sql(leaving))),
                 1L);
        QCOMPARE(day(QStringLiteral("SELECT [dateleft] FROM [Employee] WHERE [empid] = %1").arg(kEmployee)),
                 leaving.toString(Qt::ISODate));
    }

    // Another user ends the open pay row and adds a newer one while the question to close the
    // open rows is shown: the question comes before the save holds anything, and the save
    // reads the rows again under its hold of the employee and closes the newer one. Never is
    // the other user's row opened again or a second row left open.
    void rowsFollowedWhileTheQuestionIsOpen()
    {
        const QDate from(2024, 1, 1), theirs(2024, 5, 1);
        exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay]) VALUES (%1, %2, NULL, 1)")
                 .arg(kEmployee)
                 .arg(sql(from)));
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, true);
        setDateLeft(page, shown(leaving));
        messages.clear();
        whileShown = [&](const QString& text) {
            if (text != kCloseRows)
                return;
            exec(QStringLiteral("UPDATE [e-payhist] SET [dateto] = %1 WHERE [empid] = %2")
                     .arg(sql(theirs.addDays(-1)))
                     .arg(kEmployee));
            exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay]) VALUES (%1, %2, NULL, 2)")
                     .arg(kEmployee)
                     .arg(sql(theirs)));
        };
        const bool saved = view->SaveRecord(true);
        whileShown = {};
        QCOMPARE(rowEnd("[e-payhist]", from), theirs.addDays(-1).toString(Qt::ISODate));
        QVERIFY2(saved, qPrintable(messages.join(QLatin1Char('|'))));
        QCOMPARE(rowEnd("[e-payhist]", theirs), leaving.toString(Qt::ISODate));
    }

    // When the database refuses the employee's row, the rows closed in the same save open
    // again: job, pay and absence are all as they were, and the window keeps what was typed.
    void refusedSaveLeavesEverything()
    {
        exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay]) VALUES (%1, %2, 1)")
                 .arg(kEmployee)
                 .arg(sql(started)));
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (%1, %2)").arg(kEmployee).arg(sql(started)));
        addOpenEndedAbsence(leaving.addDays(-3));
        refuseSurname();
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, true);
        setDateLeft(page, shown(leaving));
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_surname = QStringLiteral("Refuse");
        messages.clear();
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(messages.mid(0, 2), (QStringList{kCloseRows, kEndAbsence}));
        QCOMPARE(rowEnd("[e-payhist]", started), QString());
        QCOMPARE(rowEnd("[e-jobs]", started), QString());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [empid] = %1 AND [OpenEnded] = TRUE")
                           .arg(kEmployee)),
                 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = TRUE").arg(kEmployee)),
                 0L);
        QVERIFY(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked());
        QCOMPARE(page->GetDlgItemText(CEmpPage15::IDC_DATE_LEFT), shown(leaving));

        // Saved once the refusal is gone, everything is closed.
        WorkPagesFixture::page<CTestEmpPage>(view, EmpPage::Main)->m_surname = QStringLiteral("Accepted");
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(rowEnd("[e-jobs]", started), leaving.toString(Qt::ISODate));
    }

    // The answers decide: No leaves the rows open and asks again at the next save; an
    // absence starting after the leaving day is offered for deletion instead.
    void answers_data()
    {
        QTest::addColumn<QDate>("absenceFrom");
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("rowEnd"); // the job row's end after the save
        QTest::addColumn<long>("openEnded"); // open-ended absences left
        QTest::addColumn<long>("absences");
        const QDate leavingDay(2024, 5, 31);
        QTest::newRow("no to both") << leavingDay << int(IDNO) << kEndAbsence << "" << 1L << 1L;
        QTest::newRow("absence after leaving, deleted")
            << leavingDay.addDays(1) << int(IDYES) << kDeleteAbsence << "2024-05-31" << 0L << 0L;
        QTest::newRow("absence after leaving, kept") << leavingDay.addDays(1) << int(IDNO) << kDeleteAbsence << "" << 1L << 1L;
    }
    void answers()
    {
        QFETCH(QDate, absenceFrom);
        QFETCH(int, reply);
        QFETCH(QString, asked);
        QFETCH(QString, rowEnd);
        QFETCH(long, openEnded);
        QFETCH(long, absences);
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (%1, %2)").arg(kEmployee).arg(sql(started)));
        addOpenEndedAbsence(absenceFrom);
        answer = reply;
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, true);
        setDateLeft(page, shown(leaving));
        messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(messages, (QStringList{kCloseRows, asked}));
        QCOMPARE(this->rowEnd("[e-jobs]", started), rowEnd);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [OpenEnded] = TRUE")), openEnded);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-absence]")), absences);

        // The next save of the leaver asks about what is still open.
        view = nullptr;
        page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        messages.clear();
        answer = IDNO;
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(messages.contains(kCloseRows), rowEnd.isEmpty());
    }

    // Holidays starting after the leaving date are named and deleted in the save when the
    // user agrees (one on the leaving day stays); No stores nothing and keeps the typing. One
    // another user books after the leaving date while the question stands refuses the save.
    void holidaysAfterLeaving_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("bookedMeanwhile");
        QTest::addColumn<bool>("saved");
        QTest::newRow("deleted") << int(IDYES) << false << true;
        QTest::newRow("kept: not saved") << int(IDNO) << false << false;
        QTest::newRow("another booked while asked") << int(IDYES) << true << false;
    }
    void holidaysAfterLeaving()
    {
        QFETCH(int, reply);
        QFETCH(bool, bookedMeanwhile);
        QFETCH(bool, saved);
        const auto book = [this](const QDate& from, const QDate& to) {
            exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken]) "
                                "VALUES (%1, 'P', '2024', %2, %3, %4)")
                     .arg(kEmployee)
                     .arg(sql(from), sql(to))
                     .arg(from.daysTo(to) + 1));
        };
        book(leaving, leaving);
        book(leaving.addDays(5), leaving.addDays(7));
        book(leaving.addDays(20), leaving.addDays(20));
        const QString asked = QStringLiteral("The employee has holidays starting after they left:\n05/06/2024 to "
                                             "07/06/2024\n20/06/2024 to 20/06/2024\nDo you wish to delete them? If "
                                             "not, the employee is not saved.");
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, true);
        setDateLeft(page, shown(leaving));
        messages.clear();
        answer = reply;
        if (bookedMeanwhile)
            whileShown = [&](const QString& text) {
                if (text == asked)
                    book(leaving.addDays(10), leaving.addDays(10));
            };
        const bool result = view->SaveRecord(true);
        whileShown = {};
        QCOMPARE(result, saved);
        QCOMPARE(messages.value(0), asked);
        if (bookedMeanwhile)
            QCOMPARE(messages.value(1), QStringLiteral("Another user has booked a holiday for this employee after the "
                                                       "leaving date since the save was checked (10/06/2024 to "
                                                       "10/06/2024). Nothing has been stored: please save again."));
        QCOMPARE(messages.size(), bookedMeanwhile ? 2 : 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = TRUE").arg(kEmployee)),
                 saved ? 1L : 0L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [empid] = %1").arg(kEmployee)),
                 saved ? 1L : bookedMeanwhile ? 4L : 3L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [empid] = %1 AND [StartDate] = %2")
                           .arg(kEmployee)
                           .arg(sql(leaving))),
                 1L);
        QVERIFY(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked());
        QCOMPARE(page->GetDlgItemText(CEmpPage15::IDC_DATE_LEFT), shown(leaving));
    }

    // Unticking Left empties the leaving details; rows closed before stay closed.
    void untickingEmptiesDetails()
    {
        exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = %1, [reemploy] = TRUE, [leavereas] = "
                            "'X' WHERE [empid] = %2")
                 .arg(sql(leaving))
                 .arg(kEmployee));
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto]) VALUES (%1, %2, %3)")
                 .arg(kEmployee)
                 .arg(sql(started), sql(leaving)));
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        QVERIFY(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked());
        tickLeft(page, false);
        QVERIFY(page->GetDlgItem<QLineEdit>(CEmpPage15::IDC_DATE_LEFT)->isReadOnly());
        QVERIFY(!page->GetDlgItem(CEmpPage15::IDC_REASON)->isEnabled());
        messages.clear();
        QVERIFY(view->SaveRecord(true));
        QVERIFY(messages.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = FALSE AND "
                                     "[reemploy] = FALSE AND [dateleft] IS NULL AND ([leavereas] IS NULL OR [leavereas] = '')")
                          .arg(kEmployee)),
                 QStringLiteral("1"));
        QCOMPARE(rowEnd("[e-jobs]", started), leaving.toString(Qt::ISODate));
    }

    // Taking back a leaver whose job is still current makes him a holder of its post again:
    // refused in the post's own words when its other holders fill it, nothing stored and the
    // page keeping what was typed; stored when it has room.
    void takingALeaverBack_data()
    {
        QTest::addColumn<int>("holders");
        QTest::addColumn<QString>("message");
        QTest::newRow("post full: refused") << 1 << "No more employees are permitted for this post.";
        QTest::newRow("post with room: stored") << 2 << "";
    }
    void takingALeaverBack()
    {
        QFETCH(int, holders);
        QFETCH(QString, message);
        leaverWithAHolderBeside(holders);
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        tickLeft(page, false);
        messages.clear();
        QCOMPARE(view->SaveRecord(true), message.isEmpty());
        QCOMPARE(messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = TRUE").arg(kEmployee)),
                 message.isEmpty() ? 0L : 1L);
        QCOMPARE(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked(), false);
    }

    // Another user gives the post's last place to a third employee, through the job dialog in
    // a program of his own, while this user's page takes back a leaver whose job in it is
    // current: the save counts the holders again under the post's hold and refuses in the
    // post's words; nothing stored, the page keeping what was typed.
    void aLeaverTakenBackAfterAnotherUserFilledThePost()
    {
        CEmpView* view = nullptr;
        CEmpPage15* page = leaverTakenBackBesideAThird(&view);
        QVERIFY(page);
        const QString theirs = OtherUserProcess::Run(
            QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserGivesAPlace"),
            {WorkPagesFixture::connect, QStringLiteral("77"), QStringLiteral("Back Clerk"), shown(started)});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        messages.clear();
        QVERIFY(!view->SaveRecord(true));
        QCOMPARE(messages, QStringList{QStringLiteral("No more employees are permitted for this post.")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = TRUE").arg(kEmployee)),
                 1L);
        QCOMPARE(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked(), false);
    }

    // Another user gives the post's last place to a third employee through the job dialog in
    // a program of his own, his save under way (the post held and its holders counted, before
    // his write), when this user's page takes back a leaver whose job in it is current: the
    // save waits for the post, then counts his job and refuses in the post's words. His save
    // goes on only once this one waits.
    void aLeaverTakenBackWhileAnotherUserGivesThePostsLastPlace()
    {
        CEmpView* view = nullptr;
        CEmpPage15* page = leaverTakenBackBesideAThird(&view);
        QVERIFY(page);
        const std::unique_ptr<CDatabase> watch = TestDb::open(WorkPagesFixture::connect);
        QTemporaryDir gateDir;
        const QString go = gateDir.filePath(QStringLiteral("go"));
        OtherUserProcess::Running other(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserGivesAPlace"),
                                        {WorkPagesFixture::connect, QStringLiteral("77"), QStringLiteral("Back Clerk"),
                                         shown(started), go});
        const QString ready = other.Ready();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        messages.clear();
        const bool saved = OtherUserProcess::LetGoOnceThisWaits(*watch, go, [&] { return view->SaveRecord(true); });
        const QString theirs = other.End();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!saved);
        QCOMPARE(messages, QStringList{QStringLiteral("No more employees are permitted for this post.")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = TRUE").arg(kEmployee)),
                 1L);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [e-jobs] WHERE [empid] = 77")), 1L);
        QCOMPARE(page->GetDlgItem<QAbstractButton>(CEmpPage15::IDC_LEFT)->isChecked(), false);
    }

    // Ticking Left for a manager of current employees says so at once; leavers do not count.
    void managerWarnedAtOnce_data()
    {
        QTest::addColumn<bool>("reporteeLeft");
        QTest::newRow("current reportee") << false;
        QTest::newRow("reportee who left") << true;
    }
    void managerWarnedAtOnce()
    {
        QFETCH(bool, reporteeLeft);
        exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = %1, [left] = %2 WHERE [empid] = %3")
                 .arg(kEmployee)
                 .arg(reporteeLeft ? "TRUE" : "FALSE")
                 .arg(kReportee));
        CEmpPage15* page = openLeaver(kEmployee);
        QVERIFY(page);
        messages.clear();
        tickLeft(page, true);
        QCOMPARE(messages.contains(LoadResString(CEmpPage15::IDS_HAS_REPORTEES)), !reporteeLeft);
    }

    // [Leaver] = 2: every control read-only, and saving a stored leaver still tidies.
    void readOnlyRightStillTidies()
    {
        exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = %1 WHERE [empid] = %2")
                 .arg(sql(leaving))
                 .arg(kEmployee));
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (%1, %2)").arg(kEmployee).arg(sql(started)));
        profile().m_Leaver = 2;
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(kEmployee, &view);
        QVERIFY(page);
        QVERIFY(!page->GetDlgItem(CEmpPage15::IDC_LEFT)->isEnabled());
        QVERIFY(!page->GetDlgItem(CEmpPage15::IDC_REASON)->isEnabled());
        QVERIFY(page->GetDlgItem<QLineEdit>(CEmpPage15::IDC_DATE_LEFT)->isReadOnly());
        QVERIFY(page->GetDlgItem<QPlainTextEdit>(CEmpPage15::IDC_NOTES)->isReadOnly());
        messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(messages, QStringList{kCloseRows});
        QCOMPARE(rowEnd("[e-jobs]", started), leaving.toString(Qt::ISODate));
    }

    // A pay row, a job row or an absence typed while another user makes the employee a leaver
    // from his own record window: its save reads the leaving date as stored under the
    // employee's hold and refuses a row starting or ending after it, the dialog keeping what was typed;
    // a row inside the employment is stored. A leaver when the window opened, whom the other
    // user takes back meanwhile, is no longer refused by the leaving date the window read.
    void aRowAfterALeavingDateSavedMeanwhile_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QString>("theirs"); // the leaving date he saves, or "back"
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("Another user has saved this employee as leaving on 31/12/2027. Date "
                                               "must be before employee leaver date.");
        const QString leaves = QStringLiteral("31/12/2027");
        QTest::newRow("pay after leaving: refused") << "pay" << "01/06/2028" << leaves << refused;
        QTest::newRow("job after leaving: refused") << "job" << "01/06/2028" << leaves << refused;
        QTest::newRow("absence after leaving: refused") << "absence" << "01/06/2028" << leaves << refused;
        QTest::newRow("absence before leaving: stored") << "absence" << "01/06/2027" << leaves << "";
        QTest::newRow("absence ending after leaving: refused") << "absence" << "20/12/2027|05/01/2028" << leaves << refused;
        QTest::newRow("absence ending on leaving: stored") << "absence" << "20/12/2027|31/12/2027" << leaves << "";
        QTest::newRow("pay after a date cleared: stored") << "pay" << "01/06/2028" << "back" << "";
        QTest::newRow("job after a date cleared: stored") << "job" << "01/06/2028" << "back" << "";
        QTest::newRow("absence after a date cleared: stored") << "absence" << "01/06/2028" << "back" << "";
    }
    void aRowAfterALeavingDateSavedMeanwhile()
    {
        QFETCH(QString, record);
        QFETCH(QString, dates); // from, or from|to
        QFETCH(QString, theirs);
        const QString from = dates.section(QLatin1Char('|'), 0, 0);
        const QString to = dates.contains(QLatin1Char('|')) ? dates.section(QLatin1Char('|'), 1) : from;
        QFETCH(QString, message);
        const bool back = theirs == QLatin1String("back");
        if (back)
            exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2027-12-31# WHERE [empid] = %1")
                     .arg(kEmployee));
        QVERIFY(open(kEmployee));
        const QString table = record == QLatin1String("pay")   ? QStringLiteral("[e-payhist]")
                              : record == QLatin1String("job") ? QStringLiteral("[e-jobs]")
                                                               : QStringLiteral("[e-absence]");
        bool keptOpen = false;
        QString ran;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->SetDlgItemText(CPayHistoryDlg::IDC_FROM, from); // the same control on each
            if (record == QLatin1String("absence")) {
                auto* reason = dlg->GetDlgItem<QComboBox>(CAbsenceDlg::IDC_REASON);
                reason->setCurrentIndex(reason->count() - 1);
                dlg->SetDlgItemText(CAbsenceDlg::IDC_TO, to);
                dlg->SetDlgItemText(CAbsenceDlg::IDC_DAYS, QStringLiteral("1"));
            }
            ran = OtherUserProcess::Run(QStringLiteral("LeaverPageTest"), QStringLiteral("anotherUserMakesHimALeaver"),
                                        {WorkPagesFixture::connect, QString::number(kEmployee), theirs});
            messages.clear();
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            keptOpen = dlg->isVisible();
            if (keptOpen) {
                QCOMPARE(dlg->GetDlgItemText(CPayHistoryDlg::IDC_FROM), from);
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
            }
        });
        if (record == QLatin1String("pay")) {
            CSalarySet set;
            QVERIFY(OpenSet(QStringLiteral("[e-payhist] WHERE [empid] = %1").arg(kEmployee), &set));
            RunRecordDialog<CPayHistoryDlg>(&set, "ADD");
        } else if (record == QLatin1String("job")) {
            CJobSet set;
            QVERIFY(OpenSet(QStringLiteral("[e-jobs] WHERE [empid] = %1").arg(kEmployee), &set));
            RunRecordDialog<CJobDlg>(&set, "ADD");
        } else {
            CAbsenceSet set;
            QVERIFY(OpenSet(QStringLiteral("[e-absence] WHERE [empid] = %1").arg(kEmployee), &set));
            AddAbsence(&set);
        }
        QVERIFY2(ran.isEmpty(), qPrintable(ran));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = %1 AND [left] = %2")
                           .arg(kEmployee)
                           .arg(back ? "FALSE" : "TRUE")),
                 1L);
        if (!back)
            QCOMPARE(day(QStringLiteral("SELECT [dateleft] FROM [Employee] WHERE [empid] = %1").arg(kEmployee)),
                     QStringLiteral("2027-12-31"));
        QCOMPARE(messages.value(0), message);
        QCOMPARE(keptOpen, !message.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [empid] = %2").arg(table).arg(kEmployee)),
                 message.isEmpty() ? 1L : 0L);
    }
    // The other user of aRowAfterALeavingDateSavedMeanwhile: his record window makes the
    // employee a leaver on the day given, or takes him back ("back"). Nothing to do in a run
    // of its own.
    void anotherUserMakesHimALeaver()
    {
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() != 3)
            QSKIP("The other user of a test that sees an employee made a leaver, run by it");
        CEmpView* view = nullptr;
        CEmpPage15* page = openLeaver(lines.at(1).toLong(), &view);
        QVERIFY(page);
        const bool back = lines.at(2) == QLatin1String("back");
        tickLeft(page, !back);
        if (!back)
            setDateLeft(page, lines.at(2));
        QVERIFY2(view->SaveRecord(true), qPrintable(messages.join(QLatin1Char('|'))));
    }
};

PERSONNEL_TEST(LeaverPageTest)
#include "tst_LeaverPage.moc"
