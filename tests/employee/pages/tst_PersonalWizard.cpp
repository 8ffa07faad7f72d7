/*
 * Takes a new employee through the wizard with its own Back and Next buttons, brings in a
 * converted applicant, and tries each page under a read-only right. Every press acts on the page
 * that is active at that moment, so the steps of a test depend on where the previous one ended.
 * What is typed stays in the pages until the view saves the record, after which the columns are
 * compared with it. The rights test takes its pages and controls from one table and runs each
 * entry on an existing and on a new employee.
 */
#include "EmpPage1.h"
#include "EmpPage16.h"
#include "EmpPage18.h"
#include "EmpPage2.h"
#include "EmpPage20.h"
#include "EmpPage3.h"
#include "EmpPage5.h"
#include "PersonalFixture.h"
#include "TestMain.h"

#include <QPushButton>

namespace {

// One entry of the rights test: the page to show, the right that governs it and a control on it
// that must follow that right.
struct RightCase
{
    const char* name;
    EmpPage page;
    // A pointer to member names the right without a profile at hand; the test applies it to the
    // running profile with .* and so needs no switch over the pages.
    int CProfileSet::*right;
    int control; // an edit, or a button, that the right makes unusable
};

// Main, Bank and Benefits come twice with different controls, because a page could lock its
// ordinary edits and still miss a list, the sort code or a check box.
const RightCase kRightCases[] = {
    {"Main", EmpPage::Main, &CProfileSet::m_Main, CEmpPage1::IDC_SURNAME},
    {"Main's list", EmpPage::Main, &CProfileSet::m_Main, CEmpPage1::IDC_TITLE},
    {"Address", EmpPage::Address, &CProfileSet::m_Address, CEmpPage2::IDC_ADDRESS1},
    {"Next Of Kin", EmpPage::NextOfKin, &CProfileSet::m_NOK, CEmpPage3::IDC_NOK1_NAME},
    {"Medical Details", EmpPage::Medical, &CProfileSet::m_Medical, CEmpPage20::IDC_NOTES},
    {"Bank", EmpPage::Bank, &CProfileSet::m_Bank, CEmpPage16::IDC_ACCOUNT},
    {"Bank's sort code", EmpPage::Bank, &CProfileSet::m_Bank, CEmpPage16::IDC_SORT_CODE},
    {"Benefits", EmpPage::Benefits, &CProfileSet::m_Benefit, CEmpPage5::IDC_COMMISSION},
    {"Benefits' check box", EmpPage::Benefits, &CProfileSet::m_Benefit, CEmpPage5::IDC_PENSION},
    {"Picture", EmpPage::Picture, &CProfileSet::m_Picture, CEmpPage18::IDC_IMPORT},
};

} // namespace

// A new employee entered through the personal pages of the wizard, and the pages made
// read-only by their rights.
class PersonalWizardTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

    // Clicks a wizard button as a user could, refusing one that is disabled or hidden. A failed
    // QVERIFY here leaves only this helper: the test is marked as failed, but its caller carries
    // on.
    static void press(CEmpView* view, int button)
    {
        QPushButton* b = view->GetSheet()->GetButton(button);
        // isHidden() asks whether the button itself was hidden, so the check also holds when the
        // window is not on screen.
        QVERIFY(b && b->isEnabled() && !b->isHidden());
        b->click();
        PersonalWindow::settle();
    }
    // The cast is unchecked, so it relies on the sheet holding nothing but pages derived from
    // CBasePage.
    static CBasePage* active(CEmpView* view)
    {
        return static_cast<CBasePage*>(view->GetSheet()->GetActivePage());
    }
    // Next until the page is reached (pages of other subsystems may come between).
    static void nextTo(CEmpView* view, EmpPage page)
    {
        // The limit stops the loop when a page refuses to be left, since Next would then stay on
        // it for ever. Already on the wanted page, it presses nothing. It moves forward only, so a
        // page behind the current one is not found.
        for (int i = 0; i < int(EmpPage::Count) && active(view) != view->GetPage(page); ++i)
            press(view, ID_WIZNEXT);
        QCOMPARE(active(view), view->GetPage(page));
    }

private slots:
    void init() { w.start(); }
    void cleanup() { w.stop(); }

    // Next refuses to leave a page with a fault; Back and Next keep what each page holds;
    // what was typed on every page is saved.
    void newEmployeeThroughTheWizard()
    {
        CEmpView* view = w.openNew();
        QVERIFY(view);
        QVERIFY(view->GetSheet()->IsWizard());
        CBasePage* main = active(view);
        QCOMPARE(main, view->GetPage(EmpPage::Main));
        // The Main page comes first, so there is nowhere to go back to.
        QVERIFY(!view->GetSheet()->GetButton(ID_WIZBACK)->isEnabled());
        press(view, ID_WIZNEXT);
        // Nothing has been typed yet, and the missing surname alone is reported.
        QCOMPARE(w.boxes->messages, QStringList{"Surname must be entered."});
        QCOMPARE(active(view), main);

        setText(main, CEmpPage1::IDC_EMPID, QStringLiteral("120"));
        setText(main, CEmpPage1::IDC_SURNAME, QStringLiteral("Marsh"));
        setText(main, CEmpPage1::IDC_FORENAME, QStringLiteral("Tom"));
        choose(main, CEmpPage1::IDC_TITLE, QStringLiteral("Mr"));
        setText(main, CEmpPage1::IDC_DOB, QStringLiteral("14021985"));
        press(view, ID_WIZNEXT);

        CBasePage* address = active(view);
        QCOMPARE(address, view->GetPage(EmpPage::Address));
        setText(address, CEmpPage2::IDC_ADDRESS1, QStringLiteral("4 Quay Street"));
        // Relies on the address lines having consecutive control ids; this second line is what
        // homeadd2 must hold after the save.
        setText(address, CEmpPage2::IDC_ADDRESS1 + 1, QStringLiteral("Harbourside"));
        press(view, ID_WIZNEXT);

        CBasePage* kin = active(view);
        QCOMPARE(kin, view->GetPage(EmpPage::NextOfKin));
        setText(kin, CEmpPage3::IDC_NOK1_NAME, QStringLiteral("Jane Marsh"));
        // The first line equals the employee's own address. Return in that edit must then bring
        // over the second line, Harbourside, which was typed on the Address page and never here.
        kin->SetDlgItemText(CEmpPage3::IDC_NOK1_ADDRESS1, QStringLiteral("4 Quay Street"));
        QTest::keyClick(kin->GetDlgItem(CEmpPage3::IDC_NOK1_ADDRESS1), Qt::Key_Return);
        QCOMPARE(kin->GetDlgItemText(CEmpPage3::IDC_NOK1_ADDRESS2), QStringLiteral("Harbourside"));
        press(view, ID_WIZBACK);
        QCOMPARE(active(view), address);
        QCOMPARE(address->GetDlgItemText(CEmpPage2::IDC_ADDRESS1), QStringLiteral("4 Quay Street"));
        press(view, ID_WIZBACK);
        QCOMPARE(active(view), main);
        QCOMPARE(main->GetDlgItemText(CEmpPage1::IDC_SURNAME), QStringLiteral("Marsh"));
        // The age was not typed; it follows from the date of birth, and changes with the day of
        // the run, so only its presence is checked.
        QCOMPARE(main->GetDlgItemText(CEmpPage1::IDC_AGE).isEmpty(), false);
        press(view, ID_WIZNEXT);
        press(view, ID_WIZNEXT);
        QCOMPARE(active(view), kin);
        QCOMPARE(kin->GetDlgItemText(CEmpPage3::IDC_NOK1_NAME), QStringLiteral("Jane Marsh"));

        // Medical, Picture, Bank and Benefits are visited in the wizard's own order, as nextTo()
        // cannot go back.
        nextTo(view, EmpPage::Medical);
        setText(active(view), CEmpPage20::IDC_DOCTOR, QStringLiteral("Dr Hale"));
        nextTo(view, EmpPage::Picture);
        nextTo(view, EmpPage::Bank);
        QCOMPARE(active(view)->GetDlgItemText(CEmpPage16::IDC_ACCOUNT_NAME), QStringLiteral("Mr Tom Marsh"));
        setText(active(view), CEmpPage16::IDC_SORT_CODE, QStringLiteral("201510"));
        nextTo(view, EmpPage::Benefits);
        // The pension has to be ticked first, because its joining date is read-only while the box
        // is empty.
        click(active(view), CEmpPage5::IDC_PENSION);
        setText(active(view), CEmpPage5::IDC_JOINED, QStringLiteral("01012020"));

        w.boxes->messages.clear();
        // Answers No to any question that saving the new employee may raise, so the save does not
        // wait.
        w.boxes->answer = IDNO;
        QVERIFY(view->SaveRecord(true));
        PersonalWindow::settle();
        QCOMPARE(w.column(120, QStringLiteral("Surname")), QStringLiteral("Marsh"));
        QCOMPARE(w.column(120, QStringLiteral("KnownAs")), QStringLiteral("Tom"));
        QCOMPARE(w.column(120, QStringLiteral("dob")).left(10), QStringLiteral("1985-02-14"));
        QCOMPARE(w.column(120, QStringLiteral("homeadd2")), QStringLiteral("Harbourside"));
        QCOMPARE(w.column(120, QStringLiteral("nok1address2")), QStringLiteral("Harbourside"));
        QCOMPARE(w.column(120, QStringLiteral("DoctorsName")), QStringLiteral("Dr Hale"));
        QCOMPARE(w.column(120, QStringLiteral("BankAccountName")), QStringLiteral("Mr Tom Marsh"));
        QCOMPARE(w.column(120, QStringLiteral("banksort")), QStringLiteral("20-15-10"));
        QCOMPARE(w.column(120, QStringLiteral("pendatejoin")).left(10), QStringLiteral("2020-01-01"));
        // Saving must also write a row under the same number, 120, in the second table, Employee2.
        QCOMPARE(w.column(120, QStringLiteral("empid"), QStringLiteral("Employee2")), QStringLiteral("120"));
    }

    // A converted applicant's home e-mail longer than the employee's column stops Next with a
    // refusal that names the field and keeps the address; one the column holds comes across
    // whole.
    void convertedApplicantsLongEmail_data()
    {
        QTest::addColumn<int>("length");
        // The column holds 50 characters: 60 is clearly too long, and 50 is the longest that still
        // fits.
        QTest::newRow("longer than the column, refused by name") << 60;
        QTest::newRow("as long as the column, kept whole") << 50;
    }
    void convertedApplicantsLongEmail()
    {
        QFETCH(int, length);
        // "@example.org" has 12 characters, so a length of 60 takes 48 letters before it and a
        // length of 50 takes 38.
        const QString email = QString(length - 12, u'e') + QStringLiteral("@example.org");
        w.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname], [Forename], [HomeEmail], "
                              "[EmpID]) VALUES (33, 'Lind', 'Eva', '%1', 0)")
                   .arg(email));
        // The applicant's number is handed over through the application, as the call below takes
        // no argument; it must be set first.
        w.app->SetPendingNumber(33);
        CEmpDoc* doc = NewEmployeeFromApplicant();
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        nextTo(view, EmpPage::Address);
        CBasePage* address = active(view);
        w.boxes->messages.clear();
        press(view, ID_WIZNEXT);
        QWidget* edit = address->GetDlgItem(CEmpPage2::IDC_EMAIL);
        if (length > 50) {
            QCOMPARE(w.boxes->messages,
                     QStringList{QStringLiteral("Home E-mail: Please enter no more than 50 characters.")});
            QCOMPARE(active(view), address);
            // The address stays at its full 60 characters, so the user shortens it himself and
            // nothing is cut off silently.
            QCOMPARE(address->GetDlgItemText(CEmpPage2::IDC_EMAIL), email);
            QCOMPARE(edit->window()->focusWidget(), edit);
            return;
        }
        QVERIFY2(w.boxes->messages.isEmpty(), qPrintable(w.boxes->messages.join(u'|')));
        QCOMPARE(active(view), view->GetPage(EmpPage::NextOfKin));
        w.boxes->answer = IDNO;
        QVERIFY(view->SaveRecord(true));
        PersonalWindow::settle();
        // Finds the employee by surname, because this test never chose a number for the new
        // record.
        QCOMPARE(w.text(QStringLiteral("SELECT [homeemail] FROM [Employee] WHERE [Surname] LIKE 'Lind%'")),
                 email);
    }

    // A right of 2 makes a page read-only for an existing employee only; a new employee's
    // pages stay editable.
    void readOnlyByRight_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("existing");
        for (int i = 0; i < int(std::size(kRightCases)); ++i) {
            QTest::addRow("%s, existing", kRightCases[i].name) << i << true;
            QTest::addRow("%s, new", kRightCases[i].name) << i << false;
        }
    }
    void readOnlyByRight()
    {
        QFETCH(int, index);
        QFETCH(bool, existing);
        const RightCase& c = kRightCases[index];
        // Set before the window is opened, so that the pages come up under the changed right.
        w.profile().*c.right = 2;
        CEmpView* view = existing ? w.open(2) : w.openNew();
        QVERIFY(view);
        if (!existing) { // the wizard leaves the Main page only when it is complete
            setText(view->GetPage(EmpPage::Main), CEmpPage1::IDC_SURNAME, QStringLiteral("Marsh"));
            setText(view->GetPage(EmpPage::Main), CEmpPage1::IDC_FORENAME, QStringLiteral("Tom"));
        }
        auto* page = PersonalWindow::show<CBasePage>(view, c.page);
        QVERIFY(page);
        // The control and the page are asked separately: a page could report itself read-only
        // while the control still took input.
        QCOMPARE(isReadOnly(page, c.control), existing);
        QCOMPARE(page->IsReadOnly(), existing);
    }
};

PERSONNEL_TEST(PersonalWizardTest)
#include "tst_PersonalWizard.moc"
