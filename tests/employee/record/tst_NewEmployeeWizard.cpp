/*
 * Walks the new employee wizard page by page with its own buttons, and checks the messages shown,
 * the page left active and the rows written. The tests share one window helper, started before and
 * stopped after each of them, and reach a page through nextTo, which presses Next as often as
 * needed. A page must hold acceptable values before it is left, since a refused Next leaves it
 * active and the walk stops there. Messages gather in one list, which is cleared before the step
 * whose messages are checked.
 */
#include "EmpPage1.h"
#include "EmpPage2.h"
#include "EmpPage4.h"
#include "EmpPage21.h"
#include "EmpPageInitialJob.h"
#include "OtherUserProcess.h"
#include "PersonalFixture.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

// A new employee through the whole wizard with every page the program has: Back and Next
// keep what each page holds, a page with a fault keeps the wizard on it, and the save writes
// the employee with the first job, pay and holiday year rows in one go.
class NewEmployeeWizardTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

    // Clicks a sheet button only if a user could. isHidden looks at the button's own state, so the
    // check does not depend on whether the window around it is on screen.
    static void press(CEmpView* view, int button)
    {
        QPushButton* b = view->GetSheet()->GetButton(button);
        QVERIFY(b && b->isEnabled() && !b->isHidden());
        b->click();
        PersonalWindow::settle();
    }
    static CBasePage* active(CEmpView* view) { return static_cast<CBasePage*>(view->GetSheet()->GetActivePage()); }
    // Presses nothing when the page is active already. The number of presses is limited to the
    // number of pages, so a page that refuses to be left ends in a failed compare, not an endless
    // loop. Pages passed on the way must accept what they hold.
    static void nextTo(CEmpView* view, EmpPage page)
    {
        for (int i = 0; i < int(EmpPage::Count) && active(view) != view->GetPage(page); ++i)
            press(view, ID_WIZNEXT);
        QCOMPARE(active(view), view->GetPage(page));
    }
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted here
    // to run what the page has connected to it. The index counts from 0: index 1 needs a list of
    // at least two entries.
    static void chooseAndTell(CBasePage* page, int id, int index)
    {
        auto* combo = page->GetDlgItem<QComboBox>(id);
        QVERIFY(combo && combo->count() > index);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of one
    // that has rows, so the two payroll rows start from separate windows.
    void init()
    {
        w.standIns = false;
        w.start();
    }
    void cleanup() { w.stop(); }

    // Texts typed longer than their edits show their start again when the page comes back;
    // a company e-mail longer than its field is kept whole as typed and named at Next, not
    // cut short.
    void longTextsTyped()
    {
        CEmpView* view = w.openNew();
        QVERIFY(view);
        CBasePage* main = active(view);
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("O'Dalaigh"));
        setText(main, CEmpPage1::IDC_FORENAME, QStringLiteral("Sean"));
        press(view, ID_WIZNEXT);
        CBasePage* address = active(view);
        QCOMPARE(address, view->GetPage(EmpPage::Address));
        // The second address line is reached by arithmetic, so its control id must stay the one
        // directly after IDC_ADDRESS1.
        auto* line2 = address->GetDlgItem<QLineEdit>(CEmpPage2::IDC_ADDRESS1 + 1);
        auto* email = address->GetDlgItem<QLineEdit>(CEmpPage2::IDC_EMAIL);
        const QString street = QStringLiteral("Flat 12, Harbourside Quay Buildings");
        const QString home = QStringLiteral("sean.odalaigh.harbourside@home-example.co.uk");
        // The lengths are pinned because the cursor checks below prove something only with texts
        // too long for their edits.
        QCOMPARE(street.size(), 35);
        QCOMPARE(home.size(), 44);
        // Real key presses leave the cursor behind the last character, at 35 and 44, and Tab does
        // not move it. That is the state the page has to reset when it comes back.
        for (auto [edit, text] : {std::pair{line2, street}, std::pair{email, home}}) {
            edit->setFocus();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Tab);
            QCOMPARE(edit->cursorPosition(), int(text.size()));
        }
        // Next and Back leave the page and show it again. The same edits are then read through the
        // pointers taken before, so the cursor must have gone from the end of the text to 0.
        press(view, ID_WIZNEXT);
        press(view, ID_WIZBACK);
        QCOMPARE(active(view), address);
        QCOMPARE(line2->text(), street);
        QCOMPARE(email->text(), home);
        QCOMPARE(line2->cursorPosition(), 0);
        QCOMPARE(email->cursorPosition(), 0);

        nextTo(view, EmpPage::InitialJob);
        CBasePage* job = active(view);
        chooseAndTell(job, CEmpPageInitialJob::IDC_POST, 1);
        setText(job, CEmpPageInitialJob::IDC_PAY, QStringLiteral("21,500"));
        setText(job, CEmpPageInitialJob::IDC_HOURS, QStringLiteral("37.5"));
        nextTo(view, EmpPage::Work);
        CBasePage* work = active(view);
        setText(work, CEmpPage4::IDC_DATE_EMPLOYED, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        setText(work, CEmpPage4::IDC_HOLIDAYS, QStringLiteral("25"));
        auto* company = work->GetDlgItem<QLineEdit>(CEmpPage4::IDC_EMAIL);
        // This address has 31 characters, one more than the message below allows.
        const QString typed = QStringLiteral("s.odalaigh@demo-company.example");
        company->setFocus();
        QTest::keyClicks(company, typed);
        // Nothing was cut while typing: the edit holds the full 31 characters, and the limit is
        // applied only when the page is left.
        QCOMPARE(company->text(), typed);
        w.boxes->messages.clear();
        press(view, ID_WIZNEXT);
        QCOMPARE(w.boxes->messages,
                 QStringList{QStringLiteral("Company E-mail: Please enter no more than 30 characters.")});
        QCOMPARE(active(view), work);
        QCOMPARE(company->text(), typed);
        // Asking the window for its focus widget gives the edit that would have the focus, even
        // when the window is not the active one.
        QCOMPARE(company->window()->focusWidget(), company);
        // One character off the end of 31 leaves 30, which is just within the limit.
        QTest::keyClick(company, Qt::Key_Backspace);
        w.boxes->messages.clear();
        press(view, ID_WIZNEXT);
        QCOMPARE(w.boxes->messages, QStringList());
        QVERIFY(active(view) != work);
    }

    // The Work page keeps the wizard on it while the day employment started lies outside
    // the employment dates' range, and lets it on once the day is within.
    void startOutsideTheEmploymentDatesKeepsTheWizard()
    {
        CEmpView* view = w.openNew();
        QVERIFY(view);
        CBasePage* main = active(view);
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Quinn"));
        setText(main, CEmpPage1::IDC_FORENAME, QStringLiteral("Aoife"));
        nextTo(view, EmpPage::InitialJob);
        CBasePage* job = active(view);
        chooseAndTell(job, CEmpPageInitialJob::IDC_POST, 1);
        setText(job, CEmpPageInitialJob::IDC_PAY, QStringLiteral("21,500"));
        setText(job, CEmpPageInitialJob::IDC_HOURS, QStringLiteral("37.5"));
        nextTo(view, EmpPage::Work);
        CBasePage* work = active(view);
        setText(work, CEmpPage4::IDC_HOLIDAYS, QStringLiteral("25"));
        // One day lies far beyond the upper end, the other a single day before the lower end,
        // 01/01/1900. Both give the same message.
        for (const char* day : {"01/01/9999", "31/12/1899"}) {
            setText(work, CEmpPage4::IDC_DATE_EMPLOYED, QString::fromLatin1(day));
            w.boxes->messages.clear();
            press(view, ID_WIZNEXT);
            QCOMPARE(w.boxes->messages,
                     QStringList{QStringLiteral("Date Commenced must be between 01/01/1900 and 31/12/2099.")});
            QCOMPARE(active(view), work);
            // The refused date stays as typed, so the user can correct it.
            QCOMPARE(work->GetDlgItemText(CEmpPage4::IDC_DATE_EMPLOYED), QString::fromLatin1(day));
        }
        // Today lies within the range, so the same page can now be left without a message.
        setText(work, CEmpPage4::IDC_DATE_EMPLOYED, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        w.boxes->messages.clear();
        press(view, ID_WIZNEXT);
        QCOMPARE(w.boxes->messages, QStringList());
        QVERIFY(active(view) != work);
    }

    // A payroll number another employee holds is refused as the Work 2 page is left, which
    // keeps the wizard there; one another user's new employee takes while the wizard goes on
    // is refused at Finish, which brings the user back to the number.
    void payrollNumberTaken_data()
    {
        QTest::addColumn<bool>("meanwhile");
        // In this row the number is given to employee 3 before the wizard opens. In the other it
        // is still free when Work 2 is left, so Next has to accept it there.
        QTest::newRow("held already: refused at Next") << false;
        QTest::newRow("taken meanwhile: refused at Finish") << true;
    }
    void payrollNumberTaken()
    {
        QFETCH(bool, meanwhile);
        const QString taken = QStringLiteral("This Payroll Number is in use by another employee.");
        if (!meanwhile)
            w.exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'N1' WHERE [empid] = 3"));
        CEmpView* view = w.openNew();
        QVERIFY(view);
        setText(active(view), CEmpPage1::IDC_SURNAME, QStringLiteral("Nolan"));
        setText(active(view), CEmpPage1::IDC_FORENAME, QStringLiteral("Cara"));
        nextTo(view, EmpPage::InitialJob);
        CBasePage* job = active(view);
        chooseAndTell(job, CEmpPageInitialJob::IDC_POST, 1);
        setText(job, CEmpPageInitialJob::IDC_PAY, QStringLiteral("21,500"));
        nextTo(view, EmpPage::Work);
        setText(active(view), CEmpPage4::IDC_DATE_EMPLOYED, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        nextTo(view, EmpPage::Work2);
        CBasePage* work2 = active(view);
        auto* include = work2->GetDlgItem<QAbstractButton>(CEmpPage21::IDC_INCLUDE);
        // A click toggles the box, so it is clicked only when it is clear; otherwise it would be
        // switched off.
        if (!include->isChecked())
            include->click();
        auto* number = work2->GetDlgItem<QLineEdit>(CEmpPage21::IDC_PAYROLL_ID);
        number->setText(QStringLiteral("N1"));
        w.boxes->messages.clear();
        // This one press serves both rows: the first must be refused here, the second must pass
        // without a message.
        press(view, ID_WIZNEXT);
        if (!meanwhile) {
            QCOMPARE(w.boxes->messages, QStringList{taken});
            QCOMPARE(active(view), work2);
            QCOMPARE(QApplication::focusWidget(), number);
            return;
        }
        QCOMPARE(w.boxes->messages, QStringList());
        // Runs only after Work 2 has been left, because the number must be free at that check and
        // taken by the time of Finish. Any text that comes back is shown as the reason for the
        // failure.
        const QString done =
            OtherUserProcess::Run(QStringLiteral("Work2PageTest"), QStringLiteral("anotherUserMakesAnEmployee"),
                                  {w.connect, QStringLiteral("N1"), QString()});
        QVERIFY2(done.isEmpty(), qPrintable(done));
        // Goes on until the sheet shows Finish, with the same limit on presses as nextTo.
        for (int i = 0; i < int(EmpPage::Count) && !view->GetSheet()->GetButton(ID_WIZFINISH)->isVisible(); ++i)
            press(view, ID_WIZNEXT);
        w.boxes->answer = IDNO; // no further details
        press(view, ID_WIZFINISH);
        // The list was last cleared before Work 2 was left, so the pages after it must have been
        // silent too.
        QCOMPARE(w.boxes->messages, QStringList{taken});
        // The refused Finish has left no employee row behind.
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Nolan'")), QStringLiteral("0"));
        // The wizard has gone back from its last page to Work 2, with the number still in its edit
        // and the focus on it.
        QCOMPARE(active(view), work2);
        QCOMPARE(number->text(), QStringLiteral("N1"));
        QCOMPARE(QApplication::focusWidget(), number);
    }

    void wholeWizard()
    {
        CEmpView* view = w.openNew();
        QVERIFY(view);
        CBasePage* main = active(view);
        QCOMPARE(main, view->GetPage(EmpPage::Main));
        // The number typed here is the key that the queries at the end use to find the new rows.
        setText(main, CEmpPage1::IDC_EMPID, QStringLiteral("130"));
        // The apostrophe has to survive the save: the surname is read back from the table as
        // typed.
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("O'Hara"));
        setText(main, CEmpPage1::IDC_FORENAME, QStringLiteral("Siobhan"));
        choose(main, CEmpPage1::IDC_TITLE, QStringLiteral("Ms"));
        setText(main, CEmpPage1::IDC_DOB, QStringLiteral("03091990"));
        press(view, ID_WIZNEXT);
        setText(active(view), CEmpPage2::IDC_ADDRESS1, QStringLiteral("9 Mill Road"));

        // The first employment page: its job and pay, kept over Back and Next.
        nextTo(view, EmpPage::InitialJob);
        CBasePage* job = active(view);
        chooseAndTell(job, CEmpPageInitialJob::IDC_POST, 1);
        // The text of entry 1 comes from the list, so it is read here and compared later, first
        // after Back and Next and then with the stored position.
        const QString post = job->GetDlgItemText(CEmpPageInitialJob::IDC_POST);
        setText(job, CEmpPageInitialJob::IDC_PAY, QStringLiteral("21,500"));
        setText(job, CEmpPageInitialJob::IDC_HOURS, QStringLiteral("37.5"));
        press(view, ID_WIZBACK);
        press(view, ID_WIZNEXT);
        QCOMPARE(active(view), job);
        QCOMPARE(job->GetDlgItemText(CEmpPageInitialJob::IDC_POST), post);

        // The Work page refuses to be left without the day employment started.
        nextTo(view, EmpPage::Work);
        CBasePage* work = active(view);
        w.boxes->messages.clear();
        // The page is still without a start date, so this Next must be refused. Any message will
        // do, as its text is not compared.
        press(view, ID_WIZNEXT);
        QCOMPARE(active(view), work);
        QVERIFY(!w.boxes->messages.isEmpty());
        // Three days back rather than today, so that the dates checked at the end can be told
        // apart: employment and pay run from this day, the holiday year from today.
        const QDate start = QDate::currentDate().addDays(-3);
        setText(work, CEmpPage4::IDC_DATE_EMPLOYED, start.toString(QStringLiteral("dd/MM/yyyy")));
        setText(work, CEmpPage4::IDC_HOLIDAYS, QStringLiteral("25"));
        // Goes back with the Work page filled in, to prove that both pages keep their values: the
        // hours on the first, the start date on the second.
        press(view, ID_WIZBACK);
        QCOMPARE(active(view), job);
        QCOMPARE(job->GetDlgItemText(CEmpPageInitialJob::IDC_HOURS), QStringLiteral("37.5"));
        press(view, ID_WIZNEXT);
        QCOMPARE(active(view), work);
        QCOMPARE(work->GetDlgItemText(CEmpPage4::IDC_DATE_EMPLOYED), start.toString(QStringLiteral("dd/MM/yyyy")));

        // On to the last page, then Finish.
        for (int i = 0; i < int(EmpPage::Count) && !view->GetSheet()->GetButton(ID_WIZFINISH)->isVisible(); ++i)
            press(view, ID_WIZNEXT);
        w.boxes->messages.clear();
        w.boxes->answer = IDNO; // no further details
        // Calling the save directly, instead of pressing Finish, gives a result that can be
        // checked.
        QVERIFY(view->SaveRecord(true));
        PersonalWindow::settle();
        QCOMPARE(w.column(130, QStringLiteral("Surname")), QStringLiteral("O'Hara"));
        QCOMPARE(w.column(130, QStringLiteral("homeadd1")), QStringLiteral("9 Mill Road"));
        // Only the first ten characters are compared, the yyyy-MM-dd part, so a time stored behind
        // the date does not matter.
        QCOMPARE(w.column(130, QStringLiteral("dateemploy")).left(10), start.toString(Qt::ISODate));
        QCOMPARE(w.text(QStringLiteral("SELECT [position] FROM [e-jobs] WHERE [empid] = 130")), post);
        // The pay was typed as 21,500 and must be stored as the number 21500. Comparing numbers
        // keeps the way the database writes decimals out of the check.
        QCOMPARE(w.text(QStringLiteral("SELECT [pay] FROM [e-payhist] WHERE [empid] = 130")).toDouble(), 21500.0);
        // The first pay row runs from the day employment started, not from the day of the save.
        QCOMPARE(w.text(QStringLiteral("SELECT [datefrom] FROM [e-payhist] WHERE [empid] = 130")).left(10),
                 start.toString(Qt::ISODate));
        // The first holiday year, as the Initial Holiday page offers it: a year of the
        // employee's own from today, with the year's days.
        QCOMPARE(w.column(130, QStringLiteral("HolProfile")), QStringLiteral("Any Date"));
        QCOMPARE(w.text(QStringLiteral("SELECT [Profile] FROM [e-holyear] WHERE [empid] = 130")),
                 QStringLiteral("Any Date"));
        QCOMPARE(w.text(QStringLiteral("SELECT [StartDate] FROM [e-holyear] WHERE [empid] = 130")).left(10),
                 QDate::currentDate().toString(Qt::ISODate));
        // The 25 days typed on the Work page become the year's entitlement in full, though
        // employment began three days before the year.
        QCOMPARE(w.text(QStringLiteral("SELECT [Entitlement] FROM [e-holyear] WHERE [empid] = 130")).toDouble(), 25.0);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included after it.
PERSONNEL_TEST(NewEmployeeWizardTest)
#include "tst_NewEmployeeWizard.moc"
