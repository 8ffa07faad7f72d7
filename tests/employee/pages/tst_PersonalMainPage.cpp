/*
 * These tests fill in the Main page of new and existing employees, save through the view, and
 * compare the messages, the focus, the controls and the stored columns with what is expected. The
 * window object is started afresh around each test and records the messages shown, so a test
 * clears that list just before the save it wants to examine. Dates are worked out from the current
 * day wherever an age or a future date matters, so the results do not depend on when the tests
 * run. Rights and table rows are changed before a record is opened.
 */
#include "Control.h"
#include "EmpPage1.h"
#include "PersonalFixture.h"
#include "TestMain.h"

#include <algorithm>

namespace {

// Gives a date as the eight digits typed into the date of birth field: 5 April 1990 becomes
// 05041990, which the page then shows with slashes. An invalid date gives an empty string.
QString displayDate(const QDate& date)
{
    return date.toString(QStringLiteral("ddMMyyyy"));
}

// Asks whether the control itself was hidden. Unlike isVisible, isHidden does not depend on
// whether the window around it is on the screen. The id must exist on the page, as the pointer is
// used unchecked.
bool visible(CBasePage* page, int id)
{
    return !page->GetDlgItem(id)->isHidden();
}

} // namespace

// The Main page of the employee record window: its checks in their order, the rules that
// follow what is typed, and the restricted and read-only layouts.
class PersonalMainPageTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;

    // Brings the Main page to the front and returns it typed; the result can be tested for null
    // before use.
    CEmpPage1* mainPage(CEmpView* view) { return PersonalWindow::show<CEmpPage1>(view, EmpPage::Main); }

private slots:
    // Called before each data row too, so an employee saved by one row does not take the number or
    // change the count for the next.
    void init() { w.start(); }
    void cleanup() { w.stop(); }

    // A new employee's Main page refuses the first fault in the order of its checks, with
    // its message and the focus on its field; what was typed stays and nothing is saved.
    void checksInOrder_data()
    {
        // A row named "one before the other" holds both faults, and the message shows which check
        // ran first. The focus column is the id of the control that should have the focus after
        // the refusal.
        QTest::addColumn<QString>("empid");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("forename");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("nino");
        QTest::addColumn<QString>("dependants");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // Tomorrow is a real date but not a possible birth date, so it gets past the date check
        // and fails a later one.
        const QString tomorrow = displayDate(QDate::currentDate().addDays(1));
        const QString ni = QStringLiteral("NI number must be entered in the format, AANNNNNNA.");
        // Both numbers are one past their limits, 21 against 20 and 1000000000 against 999999999.
        // The dependants are reported although the id is also wrong and the surname is missing.
        QTest::newRow("dependants before the id") << "1000000000"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "21"
                                                  << "Please enter an integer between 0 and 20." << 1034;
        // With 0 dependants the first check passes and the same id is now the first fault, ahead
        // of the empty surname.
        QTest::newRow("id before the surname") << "1000000000"
                                               << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "0"
                                               << "Please enter an integer between 0 and 999999999." << 1142;
        // An id of 0 is within the range, so the check moves on to the names; both are empty and
        // the surname is reported.
        QTest::newRow("surname before the forename") << "0"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "0"
                                                     << "Surname must be entered." << 1010;
        // There is no 31 February, but the missing forename is found before the date is looked at.
        QTest::newRow("forename before the date") << "0"
                                                  << "Newcombe"
                                                  << ""
                                                  << "31021970"
                                                  << ""
                                                  << "0"
                                                  << "Forename must be entered." << 1038;
        // The impossible date is reported ahead of the NI number, which has a digit where its
        // second letter belongs.
        QTest::newRow("date before the NI number") << "0"
                                                   << "Newcombe"
                                                   << "Ann"
                                                   << "31021970"
                                                   << "A1123456A"
                                                   << "0"
                                                   << "Invalid date." << 1013;
        QTest::newRow("NI digit in position 2") << "0"
                                                << "Newcombe"
                                                << "Ann"
                                                << ""
                                                << "A1123456A"
                                                << "0" << ni << 1040;
        // Two letters and seven digits have the right length of nine, but the last character must
        // be a letter.
        QTest::newRow("NI digit in position 9") << "0"
                                                << "Newcombe"
                                                << "Ann"
                                                << ""
                                                << "AB1234567"
                                                << "0" << ni << 1040;
        // A space after the number is refused, while spaces before it are accepted, as
        // acceptedValues shows.
        QTest::newRow("NI trailing space") << "0"
                                           << "Newcombe"
                                           << "Ann"
                                           << ""
                                           << "AB123456C "
                                           << "0" << ni << 1040;
        // The id 900 is in the payroll copy, yet the short NI number is reported first, so the
        // format is checked before the copy is searched.
        QTest::newRow("NI before the payroll copy") << "900"
                                                    << "Newcombe"
                                                    << "Ann"
                                                    << ""
                                                    << "AB12"
                                                    << "0" << ni << 1040;
        // Now the NI number is empty, which is allowed, and the id clash is found before the birth
        // date of tomorrow. The focus goes back to the id.
        QTest::newRow("payroll copy before the birth date")
            << "900"
            << "Newcombe"
            << "Ann" << tomorrow << ""
            << "0"
            << "The employee ID is in use by the Payroll export. Please select another ID." << 1142;
        // The date exists, so the message is "Invalid DOB." and not "Invalid date."; the # in the
        // surname waits behind it.
        QTest::newRow("birth date before the surname's #") << "0"
                                                           << "#Newcombe"
                                                           << "Ann" << tomorrow << ""
                                                           << "0"
                                                           << "Invalid DOB." << 1013;
        // With the other fields in order, the leading # is the last fault left to find. Inside a
        // surname the character is accepted.
        QTest::newRow("surname beginning with #") << "0"
                                                  << "#Newcombe"
                                                  << "Ann"
                                                  << ""
                                                  << ""
                                                  << "0"
                                                  << "Invalid surname." << 1010;
    }
    void checksInOrder()
    {
        QFETCH(QString, empid);
        QFETCH(QString, surname);
        QFETCH(QString, forename);
        QFETCH(QString, dob);
        QFETCH(QString, nino);
        QFETCH(QString, dependants);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // Put in for each row, but it matters only to those that use the id 900.
        w.exec(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname]) VALUES (900, 'Gone')"));
        CEmpView* view = w.openNew();
        QVERIFY(view);
        CEmpPage1* page = mainPage(view);
        QVERIFY(page);
        // The id is typed first and the dependants last, so the order of the checks is not simply
        // the order of entry.
        setText(page, CEmpPage1::IDC_EMPID, empid);
        setText(page, CEmpPage1::IDC_SURNAME, surname);
        setText(page, CEmpPage1::IDC_FORENAME, forename);
        setText(page, CEmpPage1::IDC_DOB, dob);
        setText(page, CEmpPage1::IDC_NINO, nino);
        setText(page, CEmpPage1::IDC_DEPENDANTS, dependants);
        w.boxes->messages.clear();

        QVERIFY(!view->SaveRecord(true));
        // The whole list is compared, so a second message would fail the test: the checks must
        // stop at the first fault.
        QCOMPARE(w.boxes->messages, QStringList{message});
        // The page's own focusWidget is asked, which remembers the child that was given the focus
        // even when the window is not the active one.
        QCOMPARE(page->focusWidget(), page->GetDlgItem(focus));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_SURNAME), surname);
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_NINO), nino);
        // The count still equals the number of employees the test data starts with, so no row was
        // added by the refused save.
        QCOMPARE(w.text(QStringLiteral("SELECT COUNT(*) FROM [Employee]")).toInt(),
                 PersonalWindow::kEmployees);
        // The document must still count as new, so that the user can correct the fault and save
        // the same entry again.
        QVERIFY(view->GetDocument()->IsNew());
    }

    // Values at the edges of the checks pass and are saved as typed.
    void acceptedValues_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("nino");
        QTest::addColumn<QString>("storedDob");
        QTest::addColumn<bool>("under16"); // the warning, besides the question after the save
        const QDate today = QDate::currentDate();
        // Today is the latest birth date that passes, one day before the one refused in
        // checksInOrder. The employee is under 16, so the warning is expected as well.
        QTest::newRow("born today") << "Newcombe" << displayDate(today) << ""
                                    << today.toString(QStringLiteral("yyyy-MM-dd")) << true;
        // An empty birth date is allowed: it is stored as no date and brings no warning about age.
        QTest::newRow("# inside the surname, no birth date") << "O#Neil"
                                                             << ""
                                                             << "AB123456C"
                                                             << "" << false;
        // The two leading spaces are accepted and also kept, since the stored number is compared
        // with the text as typed.
        QTest::newRow("NI with leading spaces") << "Newcombe"
                                                << "01011980"
                                                << "  AB123456C"
                                                << "1980-01-01" << false;
    }
    void acceptedValues()
    {
        QFETCH(QString, surname);
        QFETCH(QString, dob);
        QFETCH(QString, nino);
        QFETCH(QString, storedDob);
        QFETCH(bool, under16);
        CEmpView* view = w.openNew();
        CEmpPage1* page = mainPage(view);
        // The id 900 is free here because no row is put into the payroll copy in this test.
        setText(page, CEmpPage1::IDC_EMPID, QStringLiteral("900"));
        setText(page, CEmpPage1::IDC_SURNAME, surname);
        setText(page, CEmpPage1::IDC_FORENAME, QStringLiteral("Ann"));
        setText(page, CEmpPage1::IDC_DOB, dob);
        setText(page, CEmpPage1::IDC_NINO, nino);
        w.boxes->messages.clear();
        QVERIFY(view->SaveRecord(true));
        // The question after the save is counted below, so pending work is given time to finish
        // first.
        PersonalWindow::settle();
        // One message is the question that follows saving a new employee; a birth date under 16
        // adds the warning, making two.
        QCOMPARE(w.boxes->messages.size(), under16 ? 2 : 1);
        QCOMPARE(w.column(900, QStringLiteral("Surname")), surname);
        QCOMPARE(w.column(900, QStringLiteral("NIno")), nino);
        // Only the first ten characters are compared, the yyyy-MM-dd part, so a time of day stored
        // after the date does not matter.
        QCOMPARE(w.column(900, QStringLiteral("dob")).left(10), storedDob);
    }

    // An existing employee is never looked up in the payroll copy, though his id is there.
    void payrollCopyOnlyForNewEmployees()
    {
        // Puts the id of an existing employee into the payroll copy, the situation in which a new
        // employee would be refused.
        w.exec(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname]) VALUES (2, 'Copy')"));
        CEmpView* view = w.open(2);
        CEmpPage1* page = mainPage(view);
        QVERIFY(page);
        setText(page, CEmpPage1::IDC_SURNAME, QStringLiteral("Renamed"));
        // The save succeeding is the point of the test; the changed surname then shows that the
        // row was really written.
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(2, QStringLiteral("Surname")), QStringLiteral("Renamed"));
    }

    // Under 16: the warning is given once in the page's life and the save goes on.
    void under16WarnedOnce()
    {
        CEmpView* view = w.open(3);
        CEmpPage1* page = mainPage(view);
        // Sixteen years back and one month forward again gives an age of 15 years and 11 months.
        // On 10 June 2024 this would be 10 July 2008.
        const QDate dob = QDate::currentDate().addYears(-16).addMonths(1);
        setText(page, CEmpPage1::IDC_DOB, displayDate(dob));
        w.boxes->messages.clear();
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.boxes->messages.size(), 1);
        // The comparison stops before the number of days, which varies with the lengths of the
        // months around the current date.
        QVERIFY(w.boxes->messages.first().startsWith(
            QStringLiteral("Employee is not 16 years of age. Employee is 15 Year(s), 11 Month(s) and ")));
        QCOMPARE(w.column(3, QStringLiteral("dob")).left(10), dob.toString(QStringLiteral("yyyy-MM-dd")));
        // The list is not cleared before this second save, so a size of still 1 means that the
        // warning was not repeated.
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.boxes->messages.size(), 1);
    }

    // The title chooses the sex; the blank entry leaves it as it was.
    void sexFromTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("maleBefore");
        QTest::addColumn<bool>("maleAfter");
        QTest::newRow("Mrs.") << "Mrs." << true << false;
        QTest::newRow("Ms.") << "Ms." << true << false;
        QTest::newRow("Miss") << "Miss" << true << false;
        // The title is recognised with and without its full stop.
        QTest::newRow("Mrs without the stop") << "Mrs" << true << false;
        // Dr starts from female and ends as male, so a title that is not one of the female ones
        // chooses male.
        QTest::newRow("Dr") << "Dr" << false << true;
        QTest::newRow("Mr") << "Mr" << false << true;
        // The blank entry is tried from both sides, since with one alone a fixed choice of that
        // sex would pass unnoticed.
        QTest::newRow("blank, male") << " " << true << true;
        QTest::newRow("blank, female") << " " << false << false;
    }
    void sexFromTitle()
    {
        QFETCH(QString, title);
        QFETCH(bool, maleBefore);
        QFETCH(bool, maleAfter);
        // The titles with a full stop are added before the record is opened, so that they are in
        // the list when the test chooses them.
        w.exec(QStringLiteral("INSERT INTO [v-title] ([keyfield]) VALUES ('Mrs.')"));
        w.exec(QStringLiteral("INSERT INTO [v-title] ([keyfield]) VALUES ('Ms.')"));
        CEmpView* view = w.openNew();
        CEmpPage1* page = mainPage(view);
        click(page, maleBefore ? CEmpPage1::IDC_MALE : CEmpPage1::IDC_FEMALE);
        // Choosing the blank entry has to be a real change, so another title is chosen first. That
        // title switches the sex, Miss to female or Mr to male, and the click below sets it back
        // to the starting value.
        if (title == QLatin1String(" ")) // from another title to the blank one
            choose(page, CEmpPage1::IDC_TITLE, maleBefore ? QStringLiteral("Miss") : QStringLiteral("Mr"));
        click(page, maleBefore ? CEmpPage1::IDC_MALE : CEmpPage1::IDC_FEMALE);
        choose(page, CEmpPage1::IDC_TITLE, title);
        // Both buttons are checked, so a state with neither or both of them set would fail.
        QCOMPARE(page->IsDlgButtonChecked(CEmpPage1::IDC_MALE) != 0, maleAfter);
        QCOMPARE(page->IsDlgButtonChecked(CEmpPage1::IDC_FEMALE) != 0, !maleAfter);
    }

    // Known As follows the forename until it is given a text of its own.
    void knownAsFollowsTheForename()
    {
        CEmpView* view = w.open(2);
        CEmpPage1* page = mainPage(view);
        const QString forename = page->GetDlgItemText(CEmpPage1::IDC_FORENAME);
        // Known As is made equal to the forename first, so the test does not rely on what the
        // stored employee has there. Equal texts are the state in which Known As follows.
        setText(page, CEmpPage1::IDC_KNOWN_AS, forename);
        setText(page, CEmpPage1::IDC_FORENAME, QStringLiteral("Jo"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_KNOWN_AS), QStringLiteral("Jo"));
        // A second change shows that the following goes on and is not used up by the first.
        setText(page, CEmpPage1::IDC_FORENAME, QStringLiteral("Joe"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_KNOWN_AS), QStringLiteral("Joe"));
        // Now the two texts differ, so the next forename must leave Known As alone.
        setText(page, CEmpPage1::IDC_KNOWN_AS, QStringLiteral("JJ"));
        setText(page, CEmpPage1::IDC_FORENAME, QStringLiteral("Joseph"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_KNOWN_AS), QStringLiteral("JJ"));
    }

    // The birth dates are counted back from today, so the expected ages hold on whatever day the
    // test runs.
    void ageText_data()
    {
        QTest::addColumn<QDate>("dob");
        QTest::addColumn<QString>("expected");
        const QDate today = QDate::currentDate();
        QTest::newRow("no date") << QDate() << "0 years 0 months";
        // Exactly 1 takes the singular and 0 the plural, which gives "1 year 0 months"; the next
        // row has both in the singular.
        QTest::newRow("one year ago") << today.addYears(-1) << "1 year 0 months";
        QTest::newRow("a year and a month") << today.addYears(-1).addMonths(-1) << "1 year 1 month";
        QTest::newRow("34 years 2 months") << today.addYears(-34).addMonths(-2) << "34 years 2 months";
        // A birth date in the future gives zeros and not a negative age.
        QTest::newRow("tomorrow") << today.addDays(1) << "0 years 0 months";
    }
    // The age label follows the date of birth when the field is left.
    void ageText()
    {
        QFETCH(QDate, dob);
        QFETCH(QString, expected);
        CEmpView* view = w.openNew();
        CEmpPage1* page = mainPage(view);
        setText(page, CEmpPage1::IDC_DOB, dob.isValid() ? displayDate(dob) : QString());
        // The event is sent to the field directly, so the test does not need the window to be
        // active. It is handled before sendEvent returns, and the label can be read at once.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(page->GetDlgItem(CEmpPage1::IDC_DOB), &out);
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_AGE), expected);
    }

    // Unticking Disabled makes Reg. No read-only and saves it empty, while the page still
    // shows the number.
    void regNoFollowsDisabled()
    {
        CEmpView* view = w.open(4);
        CEmpPage1* page = mainPage(view);
        // Brings the box to unticked whatever the stored employee has, so that the next click is
        // sure to tick it.
        if (page->IsDlgButtonChecked(CEmpPage1::IDC_DISABLED))
            click(page, CEmpPage1::IDC_DISABLED);
        QVERIFY(isReadOnly(page, CEmpPage1::IDC_REGDISNO));
        click(page, CEmpPage1::IDC_DISABLED);
        QVERIFY(!isReadOnly(page, CEmpPage1::IDC_REGDISNO));
        QVERIFY(view->GetDocument()->IsModified());
        setText(page, CEmpPage1::IDC_REGDISNO, QStringLiteral("RD-1234"));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(4, QStringLiteral("regdisno")), QStringLiteral("RD-1234"));
        // The number is still in the field when the box is unticked; the save after this must
        // clear the column but not the field.
        click(page, CEmpPage1::IDC_DISABLED);
        QVERIFY(isReadOnly(page, CEmpPage1::IDC_REGDISNO));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(w.column(4, QStringLiteral("regdisno")), QString());
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_REGDISNO), QStringLiteral("RD-1234"));
    }

    // Opening an employee changes nothing; what the user types does.
    void changedOnlyByTheUser()
    {
        CEmpView* view = w.open(2);
        CEmpPage1* page = mainPage(view);
        // The page has been shown by now, so filling its controls from the record must not have
        // counted as a change.
        QVERIFY(!view->GetDocument()->IsModified());
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_SURNAME), w.column(2, QStringLiteral("Surname")));
        setText(page, CEmpPage1::IDC_NINO, QStringLiteral("AB123456C"));
        QVERIFY(view->GetDocument()->IsModified());
    }

    // An employee the user may not see in full shows the number and names only, read-only;
    // the same user enters a new employee on the full page.
    void restrictedLayout_data()
    {
        // Each row names one cause alone, and each must lead to the same restricted page.
        QTest::addColumn<QString>("why");
        QTest::newRow("Main right 1") << "main";
        QTest::newRow("Total right 1") << "total";
        QTest::newRow("security level") << "level";
        QTest::newRow("outside the user's departments") << "access";
    }
    void restrictedLayout()
    {
        QFETCH(QString, why);
        // Only one condition is altered, before the record is opened. The last case leaves the
        // profile alone and empties the table of departments instead.
        if (why == QLatin1String("main"))
            w.profile().m_Main = 1;
        else if (why == QLatin1String("total"))
            w.profile().m_Total = 1;
        else if (why == QLatin1String("level"))
            w.profile().m_nSecLevel = 99;
        else
            w.exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        CEmpView* view = w.open(2);
        QVERIFY(view);
        CEmpPage1* page = mainPage(view);
        QVERIFY(page);
        // The complete list of what may show: four controls given by number and the three fields.
        const int shown[] = {
            1272, 1273, 1274, 1275, CEmpPage1::IDC_EMPID, CEmpPage1::IDC_SURNAME, CEmpPage1::IDC_FORENAME};
        // Only direct children are examined, so the inner widgets of a compound control are not
        // taken for controls of the page.
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int id = ControlId(child);
            // Widgets without a control id are not part of the layout being checked.
            if (id == 0)
                continue;
            const bool expected = std::find(std::begin(shown), std::end(shown), id) != std::end(shown);
            // Works in both directions: a listed control that is hidden fails, and so does an
            // unlisted one that shows. The message gives the id.
            QVERIFY2(!child->isHidden() == expected, qPrintable(QString::number(id)));
        }
        for (int id : {CEmpPage1::IDC_EMPID, CEmpPage1::IDC_SURNAME, CEmpPage1::IDC_FORENAME})
            QVERIFY(isReadOnly(page, id));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_SURNAME), w.column(2, QStringLiteral("Surname")));

        // The rights are unchanged, so the restriction depends on the record being an existing one
        // and not on the user alone.
        CEmpView* fresh = w.openNew();
        CEmpPage1* full = mainPage(fresh);
        // None of these controls is in the list above, so they show only if the full layout is
        // used.
        for (int id : {CEmpPage1::IDC_RIGHT_GROUP, CEmpPage1::IDC_DOB, CEmpPage1::IDC_NINO,
                       CEmpPage1::IDC_TITLE, CEmpPage1::IDC_MALE, CEmpPage1::IDC_AGE})
            QVERIFY2(visible(full, id), qPrintable(QString::number(id)));
        QVERIFY(!isReadOnly(full, CEmpPage1::IDC_EMPID));
        QVERIFY(!isReadOnly(full, CEmpPage1::IDC_SURNAME));
    }

    // A converted applicant's personal details reach the page and the saved row.
    void copiedFromApplicant()
    {
        // Known As differs from the forename here, and the row is marked female and disabled, so
        // that each of these can be recognised on the page.
        w.exec(QStringLiteral(
            "INSERT INTO [Applicant] ([ApplicantID], [Surname], [Forename], [OtherNames], [KnownAs], "
            "[Title], [Sex], [DateOfBirth], [MaritalStatus], [Disabled], [EmpID]) VALUES (31, "
            "'Okafor', 'Ngozi', 'Ada', 'Nne', 'Ms', FALSE, '1990-04-05 00:00:00', 'Single', TRUE, 0)"));
        // The number must be set before the call, which takes no argument and finds the applicant
        // through it.
        w.app->SetPendingNumber(31);
        CEmpDoc* doc = NewEmployeeFromApplicant();
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        CEmpPage1* page = mainPage(view);
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_SURNAME), QStringLiteral("Okafor"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_KNOWN_AS), QStringLiteral("Nne"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_TITLE), QStringLiteral("Ms"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_DOB), QStringLiteral("05/04/1990"));
        QVERIFY(page->IsDlgButtonChecked(CEmpPage1::IDC_FEMALE));
        // The applicant is marked as disabled, so Reg. No must be open for entry without a click
        // on the box.
        QVERIFY(!isReadOnly(page, CEmpPage1::IDC_REGDISNO));
        // The applicant came with a Known As of his own, so a new forename must not replace it.
        setText(page, CEmpPage1::IDC_FORENAME, QStringLiteral("Ngozika"));
        QCOMPARE(page->GetDlgItemText(CEmpPage1::IDC_KNOWN_AS), QStringLiteral("Nne"));
        QVERIFY(view->SaveRecord(true));
        // No id was typed, so the new employee is expected under the next number after the
        // existing ones.
        const long empid = PersonalWindow::kEmployees + 1;
        // The employee's columns have other names than the applicant's: Forename goes to
        // Firstname, OtherNames to Middle Names and MaritalStatus to status.
        QCOMPARE(w.column(empid, QStringLiteral("Firstname")), QStringLiteral("Ngozika"));
        QCOMPARE(w.column(empid, QStringLiteral("Middle Names")), QStringLiteral("Ada"));
        QCOMPARE(w.column(empid, QStringLiteral("status")), QStringLiteral("Single"));
    }
};

// As the class is defined in this .cpp file, its generated .moc file is included after it.
PERSONNEL_TEST(PersonalMainPageTest)
#include "tst_PersonalMainPage.moc"
